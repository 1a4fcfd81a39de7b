// Throughput of the JPEG writer against cjpeg: a 4000 × 3000 photo-like
// picture at quality 100 and 75, sampled 2:2, through SampleHDC and the
// stream building; cjpeg does the same work (float DCT, optimised tables) on
// the same pixels in the same run. Best of several runs each.

#include "plugin/export/cImage.h"
#include "plugin/export/cJpeg.h"
#include "tests/support/photopicture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kRuns = 5;

bool writePpm(const QImage& image, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QByteArray data = QByteArray("P6\n") + QByteArray::number(image.width()) + ' '
        + QByteArray::number(image.height()) + "\n255\n";
    data.reserve(data.size() + qsizetype(image.width()) * image.height() * 3);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            data.append(char(qRed(row[x])));
            data.append(char(qGreen(row[x])));
            data.append(char(qBlue(row[x])));
        }
    }
    return f.write(data) == data.size();
}

// Seconds of the best run, and the stream size of the last one; < 0 on failure.
double timeOurs(const qirjpeg::cImage& image, int quality, qint64& size)
{
    double best = -1;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        qirjpeg::cJpeg jpeg(QStringLiteral("Orvo"));
        jpeg.setQuality(quality);
        if (jpeg.SampleHDC(image.hDC(), image.Width(), image.Height(), 0, 0) != 0) return -1;
        QByteArray stream;
        if (jpeg.BuildStream(stream).failed()) return -1;
        const double s = timer.nsecsElapsed() / 1e9;
        size = stream.size();
        if (best < 0 || s < best) best = s;
    }
    return best;
}

double timeCjpeg(const QString& cjpeg, const QString& ppm, const QString& out, int quality, qint64& size)
{
    double best = -1;
    for (int run = 0; run < kRuns; ++run) {
        QProcess p;
        QElapsedTimer timer;
        timer.start();
        p.start(cjpeg, {"-dct", "float", "-optimize", "-quality", QString::number(quality), "-sample", "2x2",
                        "-outfile", out, ppm});
        if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return -1;
        const double s = timer.nsecsElapsed() / 1e9;
        size = QFile(out).size();
        if (best < 0 || s < best) best = s;
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString cjpeg = QStandardPaths::findExecutable(QStringLiteral("cjpeg"));
    if (cjpeg.isEmpty()) {
        std::fprintf(stderr, "cjpeg not found on PATH (Debian package libjpeg-turbo-progs)\n");
        return 1;
    }
    QTemporaryDir dir;
    const QImage picture = qirtest::PhotoPicture(kWidth, kHeight);
    const QString ppm = dir.filePath(QStringLiteral("photo.ppm"));
    if (!writePpm(picture, ppm)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(ppm));
        return 1;
    }
    qirjpeg::cImage image;
    qint16 bits = 0;
    if (!image.CopyStdPicture(picture, bits)) {
        std::fprintf(stderr, "cannot copy the picture\n");
        return 1;
    }

    const double megapixels = double(kWidth) * kHeight / 1e6;
    std::printf("JPEG writer, %d x %d, sampling 2:2, best of %d runs\n", kWidth, kHeight, kRuns);
    std::printf("%-8s %12s %12s %10s %12s %12s\n", "quality", "ours MP/s", "cjpeg MP/s", "ratio", "ours bytes",
                "cjpeg bytes");
    for (const int quality : {100, 75}) {
        qint64 ourSize = 0, theirSize = 0;
        const double ours = timeOurs(image, quality, ourSize);
        const double theirs = timeCjpeg(cjpeg, ppm, dir.filePath(QStringLiteral("cjpeg.jpg")), quality, theirSize);
        if (ours < 0 || theirs < 0) {
            std::fprintf(stderr, "encoding failed at quality %d\n", quality);
            return 1;
        }
        std::printf("%-8d %12.1f %12.1f %10.2f %12lld %12lld\n", quality, megapixels / ours, megapixels / theirs,
                    theirs / ours, static_cast<long long>(ourSize), static_cast<long long>(theirSize));
    }
    return 0;
}
