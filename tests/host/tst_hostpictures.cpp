// The form the host keeps its pictures in, and the pictures the program carries.

#include "host/HostPictures.h"
#include "host/hostassets.h"
#include "tests/support/testmain.h"

#include <QtEndian>

#include <cstring>

namespace {

// A picture whose every pixel differs, with transparency where asked for.
QImage pattern(const QSize& size, QImage::Format format)
{
    // Alpha is set only for ARGB32 and is 255 otherwise. For example, pixel (2,1) gets red 74,
    // green 53 and blue 33, with alpha 15 in ARGB32.
    QImage image(size, format);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgba(x * 37 % 256, y * 53 % 256, (x + y) * 11 % 256,
                                       format == QImage::Format_ARGB32 ? (x * 7 + y) % 256 : 255));
    return image;
}

} // namespace

class HostPicturesTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shouldGiveBackThePixelsItWasGiven_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<int>("offset"); // of the bytes from an aligned address
        QTest::newRow("1x1 opaque") << QSize(1, 1) << QImage::Format_RGB32 << 0;
        QTest::newRow("7x9 opaque") << QSize(7, 9) << QImage::Format_RGB32 << 0;
        QTest::newRow("7x9 transparent") << QSize(7, 9) << QImage::Format_ARGB32 << 0;
        // Odd widths and offsets of 1 and 2 put the pixel bytes at addresses that are not aligned
        // to four or eight bytes.
        QTest::newRow("17x33 transparent, unaligned") << QSize(17, 33) << QImage::Format_ARGB32 << 1;
        QTest::newRow("17x33 opaque, unaligned") << QSize(17, 33) << QImage::Format_RGB32 << 2;
    }
    void shouldGiveBackThePixelsItWasGiven()
    {
        QFETCH(QSize, size);
        QFETCH(QImage::Format, format);
        QFETCH(int, offset);
        const QImage original = pattern(size, format);
        const QByteArray bytes = host::PictureBytes(original);
        QByteArray placed(bytes.size() + 8, '\0');
        auto* start = reinterpret_cast<uchar*>(placed.data());
        // Rounds start up to the next multiple of alignof(quint64), then adds offset. With 8-byte
        // alignment, an address ending in 3 moves up by 5, and offset 1 then leaves it one byte
        // past the boundary.
        start += (alignof(quint64) - quintptr(start) % alignof(quint64)) % alignof(quint64) + offset;
        std::memcpy(start, bytes.constData(), size_t(bytes.size()));
        // Reads the copied bytes back at the shifted address; the result must match the original
        // in both format and every pixel.
        const QImage read = host::PictureOver(start, bytes.size(), format);
        QCOMPARE(read.format(), format);
        QCOMPARE(read, original);
    }

    void shouldRefuseBytesOfAnotherForm_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Every bad row is made from one good 3×2 picture, so each differs from an accepted form
        // in a single way.
        const QByteArray good = host::PictureBytes(pattern(QSize(3, 2), QImage::Format_RGB32));
        QTest::newRow("empty") << QByteArray();
        // Keeps only the first eight bytes, so no pixel follows.
        QTest::newRow("header only") << good.left(8);
        // chopped(4) drops one 32-bit pixel, and the next row adds one stray byte; either way the
        // length no longer matches the picture.
        QTest::newRow("a pixel short") << good.chopped(4);
        QTest::newRow("a byte over") << good + '\0';
        QByteArray noWidth = good;
        // The first four bytes hold the width, little-endian; writing zero there leaves a picture
        // of no width.
        qToLittleEndian<quint32>(0, noWidth.data());
        QTest::newRow("no width") << noWidth;
        // Prefixing the BMP signature shifts every field by two bytes, so the header no longer
        // fits what follows.
        QTest::newRow("a BMP file") << QByteArray("BM").append(good);
    }
    void shouldRefuseBytesOfAnotherForm()
    {
        QFETCH(QByteArray, bytes);
        // Each malformed buffer must give a null picture rather than a partial one.
        QVERIFY(host::PictureOver(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size(),
                                  QImage::Format_RGB32)
                    .isNull());
    }

    // What the build drew reaches the program whole: the sizes it was drawn
    // at, transparency only where the pictures clear their key colour.
    void shouldCarryEveryPicture()
    {
        const qir::ImageList icons = host::HostMenuIcons();
        QCOMPARE(icons.count(), host::HostIconKeys().size());
        // The image list is indexed from 1 to count, with one icon per key, each at the host icon
        // size.
        for (int i = 1; i <= icons.count(); ++i) QCOMPARE(icons.image(i).size(), host::kHostIconSize);
        QCOMPARE(host::HostMenuStrip().size(), host::kHostMenuStripSize);
        QCOMPARE(host::SchemeRowIcon().size(), host::kSchemeRowIconSize);
        QCOMPARE(host::HostRefreshPicture().size(), host::kHostIconSize);
        QCOMPARE(host::SchemeFileIcon().size(), host::kSchemeFileIconSize);
        QCOMPARE(host::AboutBackground().size(), host::kAboutBackgroundSize);
        QVERIFY(!host::AboutPicture().isNull());
        const QImage background = host::HostBackgroundPicture();
        QVERIFY(!background.isNull());
        // The background must have no alpha channel at all.
        QVERIFY(!background.hasAlphaChannel());
        const QImage icon = host::ProgramIcon();
        QCOMPARE(icon.size(), host::kProgramIconSize);
        QCOMPARE(icon.format(), QImage::Format_ARGB32);
        // A fully transparent top-left pixel in an ARGB32 icon shows that its key colour was
        // cleared.
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    }
};

QIR_TEST_MAIN(HostPicturesTest)
#include "tst_hostpictures.moc"
