// The JPEG writer with any picture, quality, sampling factors, area and
// comment: it ends, and every stream it builds decodes (Qt's JPEG reader, on
// libjpeg-turbo) to a picture of the area's size.
//
// Input: quality; three bytes of factors (a nibble each, H1 V1 H2 V2 H3 V3,
// taken modulo 5); the area's width and height (1 to 64) and its left and top
// (-8 to 55); the picture's width and height (1 to 48) and a grey flag; the
// comment's length (up to 31) and its Latin-1 characters; the rest the
// picture's pixels, repeated as needed.

#include "plugin/export/cImage.h"
#include "plugin/export/cJpeg.h"
#include "tests/fuzz/fuzzcheck.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <algorithm>

namespace {

constexpr size_t kHeaderSize = 12;

QImage pictureOf(const uint8_t* pixels, size_t count, int width, int height, bool grey)
{
    QImage picture(width, height, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    size_t at = 0;
    for (int y = 0; y < height; ++y) {
        uchar* row = picture.scanLine(y);
        for (int x = 0; x < width * (grey ? 1 : 3); ++x) row[x] = count == 0 ? uchar(x + y) : pixels[at++ % count];
    }
    return picture;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kHeaderSize) return 0;
    const int quality = data[0]; // 0 and above 100 are ignored by the writer
    int factors[6];
    for (int i = 0; i < 6; ++i) factors[i] = (data[1 + i / 2] >> (i % 2 ? 0 : 4) & 0x0F) % 5;
    const int areaWidth = 1 + data[4] % 64, areaHeight = 1 + data[5] % 64;
    const int left = int(data[6] % 64) - 8, top = int(data[7] % 64) - 8;
    const int pictureWidth = 1 + data[8] % 48, pictureHeight = 1 + data[9] % 48;
    const bool grey = data[10] & 1;
    const size_t commentLength = std::min<size_t>(data[11] % 32, size - kHeaderSize);
    const QString comment = QString::fromLatin1(reinterpret_cast<const char*>(data + kHeaderSize), qsizetype(commentLength));
    const size_t pixelsAt = kHeaderSize + commentLength;
    const QImage picture = pictureOf(data + pixelsAt, size - pixelsAt, pictureWidth, pictureHeight, grey);

    qirjpeg::cImage image;
    qint16 bits = 0;
    QIR_FUZZ_CHECK(image.CopyStdPicture(picture, bits), QString());
    qirjpeg::cJpeg jpeg(QStringLiteral("Orvo"));
    jpeg.setQuality(quality);
    const QString setting = QStringLiteral("quality %1, factors %2 %3 %4 %5 %6 %7, area %8 x %9 at %10,%11, comment \"%12\"")
                                .arg(quality)
                                .arg(factors[0])
                                .arg(factors[1])
                                .arg(factors[2])
                                .arg(factors[3])
                                .arg(factors[4])
                                .arg(factors[5])
                                .arg(areaWidth)
                                .arg(areaHeight)
                                .arg(left)
                                .arg(top)
                                .arg(comment);
    if (jpeg.SetSamplingFrequencies(factors[0], factors[1], factors[2], factors[3], factors[4], factors[5]).failed()) {
        // Refused factors keep the earlier ones, so the writer still works.
        QIR_FUZZ_CHECK(jpeg.componentCount() > 0, setting);
    }
    QIR_FUZZ_CHECK(!jpeg.setComment(comment).failed(), setting);
    QIR_FUZZ_CHECK(jpeg.SampleHDC(image.hDC(), areaWidth, areaHeight, left, top) == 0, setting);

    QByteArray stream;
    if (jpeg.BuildStream(stream).failed()) return 0;
    QBuffer buffer(&stream);
    QImageReader reader(&buffer, "jpeg");
    const QImage decoded = reader.read();
    QIR_FUZZ_CHECK(!decoded.isNull(), setting + QStringLiteral(": ") + reader.errorString());
    QIR_FUZZ_CHECK(decoded.size() == QSize(areaWidth, areaHeight), setting);
    return 0;
}
