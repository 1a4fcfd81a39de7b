// Throughput of the JPEG writer against the encoder a user would pick:
// libjpeg-turbo's library at its defaults (its integer DCT, standard Huffman
// tables), encoding into memory. Both encode the same 4000 × 3000 photo-like
// pixels in this process, at quality 100 and 75, with chroma sampled 4:2:0
// (2:2) and 4:4:4 (1:1). Ours is SampleHDC and BuildStream; the library's is
// the whole compression from jpeg_create_compress to jpeg_destroy_compress.
// Medians of several runs; ratio = our time / the library's.

#include "bench/median.h"
#include "plugin/export/cImage.h"
#include "plugin/export/cJpeg.h"
#include "tests/support/photopicture.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <vector>

#if defined(QIR_BENCH_LIBJPEG)
#include <jpeglib.h>
#endif

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kRuns = 7;

struct Case {
    const char* name;
    int quality;
    int lumaFactor; // H1 = V1; the chroma factors are 1
};

constexpr Case kCases[] = {
    {"q100 4:2:0", 100, 2},
    {"q100 4:4:4", 100, 1},
    {"q75 4:2:0", 75, 2},
    {"q75 4:4:4", 75, 1},
};

// Seconds of one encode and the stream's size; a negative time on failure.
struct Run {
    double seconds = -1;
    qint64 bytes = 0;
};

Run encodeOurs(const qirjpeg::cImage& image, const Case& c)
{
    QElapsedTimer timer;
    timer.start();
    qirjpeg::cJpeg jpeg(QStringLiteral("Orvo"));
    jpeg.setQuality(c.quality);
    if (jpeg.SetSamplingFrequencies(c.lumaFactor, c.lumaFactor, 1, 1, 1, 1).failed()) return {};
    if (jpeg.SampleHDC(image.hDC(), image.Width(), image.Height(), 0, 0) != 0) return {};
    QByteArray stream;
    if (jpeg.BuildStream(stream).failed()) return {};
    return {timer.nsecsElapsed() / 1e9, stream.size()};
}

#if defined(QIR_BENCH_LIBJPEG)
constexpr bool kHaveLibrary = true;

// The image's pixels as the library reads them: rows of red, green, blue, top first.
struct LibraryInput {
    std::vector<JSAMPLE> rgb;
    int width = 0;
    int height = 0;
};

LibraryInput libraryInput(const qirjpeg::cImage& image)
{
    LibraryInput in{{}, image.Width(), image.Height()};
    in.rgb.resize(size_t(in.width) * size_t(in.height) * 3);
    for (int y = 0; y < in.height; ++y) {
        // The section is stored bottom-up, blue, green, red.
        const uchar* from = image.DIBitsPtr() + qint64(in.height - 1 - y) * image.BytesPerScanLine();
        JSAMPLE* to = in.rgb.data() + size_t(y) * size_t(in.width) * 3;
        for (int x = 0; x < in.width; ++x) {
            to[3 * x] = from[3 * x + 2];
            to[3 * x + 1] = from[3 * x + 1];
            to[3 * x + 2] = from[3 * x];
        }
    }
    return in;
}

Run encodeLibrary(const LibraryInput& in, const Case& c)
{
    QElapsedTimer timer;
    timer.start();
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors); // exits the program on an error
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = JDIMENSION(in.width);
    cinfo.image_height = JDIMENSION(in.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, c.quality, TRUE);
    cinfo.comp_info[0].h_samp_factor = c.lumaFactor;
    cinfo.comp_info[0].v_samp_factor = c.lumaFactor;
    jpeg_start_compress(&cinfo, TRUE);
    const size_t stride = size_t(in.width) * 3;
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPLE*>(in.rgb.data() + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::free(out);
    return {seconds, qint64(size)};
}
#else
constexpr bool kHaveLibrary = false;
struct LibraryInput {};
LibraryInput libraryInput(const qirjpeg::cImage&)
{
    return {};
}
Run encodeLibrary(const LibraryInput&, const Case&)
{
    return {};
}
#endif

void printLine(const Case& c, const Run& ours, const Run* library)
{
    std::printf("%-11s ours %7.1f ms %9lld bytes", c.name, ours.seconds * 1e3, static_cast<long long>(ours.bytes));
    if (library)
        std::printf("   libjpeg-turbo %7.1f ms %9lld bytes   ratio %.2f\n", library->seconds * 1e3,
                    static_cast<long long>(library->bytes), ours.seconds / library->seconds);
    else
        std::printf("   libjpeg-turbo missing\n");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qirjpeg::cImage image;
    qint16 bits = 0;
    if (!image.CopyStdPicture(qirtest::PhotoPicture(kWidth, kHeight), bits)) {
        std::fprintf(stderr, "cannot copy the picture\n");
        return 1;
    }
    const LibraryInput input = libraryInput(image);
    if (kHaveLibrary)
        std::printf("JPEG writer against libjpeg-turbo at its defaults, %d x %d, median of %d runs\n", kWidth,
                    kHeight, kRuns);
    else
        std::printf("JPEG writer, %d x %d, median of %d runs; libjpeg-turbo is missing (Debian package "
                    "libjpeg62-turbo-dev), so there is nothing to compare with\n",
                    kWidth, kHeight, kRuns);
    // Ours shares a large picture out over the processors; the library works on one.
    std::printf("threads: ours up to %d, libjpeg-turbo 1\n", qirjpeg::cJpeg::MaxThreads());

    for (const Case& c : kCases) {
        std::vector<double> ours, theirs;
        Run oursRun, theirsRun;
        for (int run = 0; run < kRuns; ++run) {
            oursRun = encodeOurs(image, c);
            if (oursRun.seconds < 0) {
                std::fprintf(stderr, "our encoding failed at %s\n", c.name);
                return 1;
            }
            ours.push_back(oursRun.seconds);
            if (kHaveLibrary) {
                theirsRun = encodeLibrary(input, c);
                theirs.push_back(theirsRun.seconds);
            }
        }
        oursRun.seconds = bench::Median(ours);
        if (kHaveLibrary) theirsRun.seconds = bench::Median(theirs);
        printLine(c, oursRun, kHaveLibrary ? &theirsRun : nullptr);
    }
    return 0;
}
