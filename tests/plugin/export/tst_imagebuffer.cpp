/*
 * Checks cImage, the bitmap buffer whose device context the JPEG encoding samples. The tests cover
 * row padding, refusals, starting grey tables, copying in QImage pictures, colour tables and
 * indices, raster operations, mirroring, turning and resampling. The helpers read pixels straight
 * from the stored bits, not through cImage's own accessors, so each test also checks the memory
 * layout. That layout is bottom-up rows padded to four bytes, blue-green-red order at 24 bits, and
 * packed indices looked up in the colour table. pictureOf and imageOf build small pictures from
 * rows of QRgb, and pixelsOf reads them back in the same shape, so expected results are written as
 * literal grids.
 */
#include "plugin/export/cImage.h"
#include "tests/support/testmain.h"

#include <QImage>

using qirjpeg::cImage;
using qirjpeg::RgbQuad;

namespace {

// Reads the stored bits the way a bitmap reader would: bottom-up rows, blue
// first, indices through the section's colour table.
QRgb storedPixel(const cImage& image, int x, int y)
{
    // Rows are stored bottom-up, so picture row y sits at stored row Height − 1 − y. With height
    // 2, y = 0 reads stored row 1.
    const uchar* row = image.DIBitsPtr() + qint64(image.Height() - 1 - y) * image.BytesPerScanLine();
    if (image.BitCount() == 24) return qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    int index = 0;
    switch (image.BitCount()) {
    case 8:
        index = row[x];
        break;
    case 4:
        // At 4 bits two pixels share a byte, and the even x is in the high nibble.
        index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
        break;
    default:
        // At 1 bit eight pixels share a byte, with the leftmost in the highest bit. Any depth not
        // handled above also lands here.
        index = (row[x / 8] >> (7 - x % 8)) & 1;
        break;
    }
    RgbQuad entry;
    qirjpeg::GetDIBColorTable(image.hDC(), index, 1, &entry);
    return qRgb(entry.red, entry.green, entry.blue);
}

int storedIndex(const cImage& image, int x, int y)
{
    const uchar* row = image.DIBitsPtr() + qint64(image.Height() - 1 - y) * image.BytesPerScanLine();
    // One byte is read per pixel, so storedIndex fits only 8-bit images.
    return row[x];
}

QImage pictureOf(const QList<QList<QRgb>>& rows, QImage::Format format = QImage::Format_RGB32)
{
    // rows[0] sets the width, so rows must not be empty. The picture is built in RGB32 and then
    // converted, so each source format carries the same colours.
    QImage image(int(rows[0].size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, rows[y][x]);
    return image.convertToFormat(format);
}

QList<QList<QRgb>> pixelsOf(const cImage& image)
{
    QList<QList<QRgb>> rows;
    for (int y = 0; y < image.Height(); ++y) {
        rows.append(QList<QRgb>());
        for (int x = 0; x < image.Width(); ++x) rows.back().append(storedPixel(image, x, y));
    }
    return rows;
}

// Six colours whose 5-6-5 forms are exact, so 16-bit pictures keep them.
const QRgb A = qRgb(255, 0, 0), B = qRgb(0, 255, 0), C = qRgb(0, 0, 255);
const QRgb D = qRgb(255, 255, 0), E = qRgb(0, 255, 255), F = qRgb(255, 255, 255);
// The grid is A B C over D E F, and the mirror and turn rows are read against it.
const QList<QList<QRgb>> kThreeByTwo = {{A, B, C}, {D, E, F}};

std::unique_ptr<cImage> imageOf(const QList<QList<QRgb>>& rows)
{
    auto image = std::make_unique<cImage>();
    qint16 bits = 0;
    // Q_ASSERT checks only in debug builds. The bits value of 0 is compared in other tests, where
    // it comes back as the depth chosen for the copy.
    const bool ok = image->CopyStdPicture(pictureOf(rows), bits);
    Q_ASSERT(ok);
    return image;
}

} // namespace

class ImageBufferTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shouldPadRowsToFourBytes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("bytes");
        // Bytes per row is ceil(width·bits / 32)·4. For example, 303·24 = 7272 bits is 909 bytes,
        // padded to 912; 303·4 = 1212 bits is 151.5 bytes, padded to 152; 33·1 gives 5 bytes,
        // padded to 8.
        QTest::newRow("strip 24") << 303 << 24 << 912;
        QTest::newRow("strip 8") << 303 << 8 << 304;
        QTest::newRow("strip 4") << 303 << 4 << 152;
        QTest::newRow("strip 1") << 303 << 1 << 40;
        QTest::newRow("one pixel 24") << 1 << 24 << 4;
        QTest::newRow("one pixel 1") << 1 << 1 << 4;
        QTest::newRow("33 pixels 1") << 33 << 1 << 8;
    }
    void shouldPadRowsToFourBytes()
    {
        QFETCH(int, width);
        QFETCH(int, bits);
        QFETCH(int, bytes);
        cImage image;
        QVERIFY(image.Create(width, 3, qint16(bits)));
        QCOMPARE(image.BytesPerScanLine(), bytes);
        QVERIFY(image.hDC() != nullptr);
        QVERIFY(image.DIBitsPtr() != nullptr);
    }

    void shouldRefuseUnsupportedImagesAndKeepTheLastDescription_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("reportedWidth");
        // reportedWidth shows whether the earlier 10 × 5 description was kept (10) or overwritten
        // before failing (0).
        QTest::newRow("16 bits") << 20 << 20 << 16 << 10;
        QTest::newRow("32 bits") << 20 << 20 << 32 << 10;
        QTest::newRow("no bits") << 20 << 20 << 0 << 10;
        // Fails after filling the description, so that is what it reports.
        QTest::newRow("no width") << 0 << 20 << 24 << 0;
    }
    void shouldRefuseUnsupportedImagesAndKeepTheLastDescription()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, bits);
        QFETCH(int, reportedWidth);
        cImage image;
        // A valid image comes first, so the refused Create must also drop it: no context and no
        // bits remain.
        QVERIFY(image.Create(10, 5, 8));
        QVERIFY(!image.Create(width, height, qint16(bits)));
        QCOMPARE(image.hDC(), nullptr);
        QCOMPARE(image.DIBitsPtr(), nullptr);
        QCOMPARE(image.Width(), reportedWidth);
    }

    void shouldStartIndexedImagesWithGreys_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("step");
        QTest::newRow("1 bit") << 1 << 255;
        // The steps fill each table from 0 to 255: 0 and 255 at 1 bit, 0, 17, …, 255 at 4 bits
        // (15·17 = 255), and every level at 8 bits.
        QTest::newRow("4 bits") << 4 << 17;
        QTest::newRow("8 bits") << 8 << 1;
    }
    void shouldStartIndexedImagesWithGreys()
    {
        QFETCH(int, bits);
        QFETCH(int, step);
        cImage image;
        QVERIFY(image.Create(4, 4, qint16(bits)));
        RgbQuad table[256];
        const int n = qirjpeg::GetDIBColorTable(image.hDC(), 0, 256, table);
        // The table has 2^bits entries, and GetDIBColorTable returns how many it filled.
        QCOMPARE(n, 1 << bits);
        for (int i = 0; i < n; ++i) {
            QCOMPARE(int(table[i].red), i * step);
            QCOMPARE(int(table[i].green), i * step);
            QCOMPARE(int(table[i].blue), i * step);
        }
    }

    void shouldCopyPicturesOfEveryDepthAsTrueColour_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("16 bits") << int(QImage::Format_RGB16);
        QTest::newRow("24 bits") << int(QImage::Format_RGB888);
        QTest::newRow("32 bits") << int(QImage::Format_RGB32);
        QTest::newRow("32 bits with alpha") << int(QImage::Format_ARGB32);
    }
    void shouldCopyPicturesOfEveryDepthAsTrueColour()
    {
        QFETCH(int, format);
        cImage image;
        qint16 bits = 0;
        QVERIFY(image.CopyStdPicture(pictureOf(kThreeByTwo, QImage::Format(format)), bits));
        // Every true-colour source, including 16-bit and one with alpha, comes out at 24 bits, and
        // bits reports that.
        QCOMPARE(bits, qint16(24));
        QCOMPARE(image.BitCount(), qint16(24));
        QCOMPARE(image.Width(), 3);
        QCOMPARE(image.Height(), 2);
        QCOMPARE(pixelsOf(image), kThreeByTwo);
    }

    void shouldKeepIndicesAndColourTableOfIndexedPictures()
    {
        QImage picture(5, 2, QImage::Format_Indexed8);
        picture.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 0), qRgb(10, 20, 30)});
        const int indices[2][5] = {{0, 1, 2, 1, 0}, {2, 2, 1, 0, 0}};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 5; ++x) picture.setPixel(x, y, uint(indices[y][x]));
        cImage image;
        qint16 bits = 0;
        QVERIFY(image.CopyStdPicture(picture, bits));
        // An indexed source stays at 8 bits and keeps its own colour table.
        QCOMPARE(bits, qint16(8));
        RgbQuad second;
        QCOMPARE(qirjpeg::GetDIBColorTable(image.hDC(), 1, 1, &second), 1);
        QCOMPARE(qRgb(second.red, second.green, second.blue), qRgb(200, 100, 0));
        // Entry 2 repeats entry 0; the indices still come through as they are.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 5; ++x) QCOMPARE(storedIndex(image, x, y), indices[y][x]);
    }

    void shouldMapColoursToTheNearestGreyOfAGivenDepth()
    {
        cImage image;
        // Asking for 8 bits turns colours into grey indices. (10, 20, 30) is expected at index 20,
        // which equals the mean of its channels, and white at 255.
        qint16 bits = 8;
        QVERIFY(image.CopyStdPicture(pictureOf({{qRgb(10, 20, 30), qRgb(255, 255, 255)}}), bits));
        QCOMPARE(bits, qint16(8));
        QCOMPARE(storedIndex(image, 0, 0), 20);
        QCOMPARE(storedIndex(image, 1, 0), 255);
        // Greyscale on an image that is already grey leaves its pixels as they are.
        QCOMPARE(pixelsOf(*image.Greyscale()), pixelsOf(image));
    }

    void shouldChooseTheBitCountOfACopyFromTheColourTable_data()
    {
        QTest::addColumn<int>("bits");
        QTest::newRow("1 bit") << 1;
        QTest::newRow("4 bits") << 4;
        QTest::newRow("8 bits") << 8;
        QTest::newRow("24 bits") << 24;
    }
    void shouldChooseTheBitCountOfACopyFromTheColourTable()
    {
        QFETCH(int, bits);
        cImage source;
        QVERIFY(source.Create(8, 4, qint16(bits)));
        auto painted = imageOf({{F, A}, {C, F}});
        // The 2 × 2 picture is painted at column 6, row 2 of the 8 × 4 source, so it fills the
        // last two columns of rows 2 and 3.
        painted->PaintHDC(source.hDC(), 6, 2, qirjpeg::RasterOp::SrcCopy);
        cImage copy;
        // The 3 × 2 copy starts at that painted corner. Its columns 0 and 1 hold F A over C F, and
        // column 2 falls past the source's 8-pixel width.
        QVERIFY(copy.CopyHDC(source.hDC(), 3, 2, 0, 6, 2));
        QCOMPARE(copy.BitCount(), qint16(bits));
        QCOMPARE(pixelsOf(copy)[0][0], qRgb(255, 255, 255));
        QCOMPARE(pixelsOf(copy)[1][1], qRgb(255, 255, 255));
        // Past the source's right edge: black.
        QCOMPARE(pixelsOf(copy)[0][2], qRgb(0, 0, 0));
        // CopyPalletHDC reports true only for an indexed source, since only that has a table to
        // copy.
        QCOMPARE(copy.CopyPalletHDC(source.hDC()), bits != 24);
    }

    void shouldCombineWithTheTargetByRasterOperation_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<QRgb>("result");
        // Target pixel (0, 255, 255) under source pixel (255, 0, 255).
        QTest::newRow("copy") << int(qirjpeg::RasterOp::SrcCopy) << qRgb(255, 0, 255);
        // Per channel, (0, 255, 255) AND (255, 0, 255) gives (0, 0, 255). XOR gives (255, 255, 0),
        // and inverting the target gives (255, 0, 0).
        QTest::newRow("and") << int(qirjpeg::RasterOp::SrcAnd) << qRgb(0, 0, 255);
        QTest::newRow("or") << int(qirjpeg::RasterOp::SrcPaint) << qRgb(255, 255, 255);
        QTest::newRow("xor") << int(qirjpeg::RasterOp::SrcInvert) << qRgb(255, 255, 0);
        QTest::newRow("not source") << int(qirjpeg::RasterOp::NotSrcCopy) << qRgb(0, 255, 0);
        QTest::newRow("invert target") << int(qirjpeg::RasterOp::DstInvert) << qRgb(255, 0, 0);
    }
    void shouldCombineWithTheTargetByRasterOperation()
    {
        QFETCH(int, op);
        QFETCH(QRgb, result);
        auto target = imageOf({{E, E}});
        auto source = imageOf({{qRgb(255, 0, 255)}});
        // The source is painted at x = 1, so the target's first pixel must stay E.
        source->PaintHDC(target->hDC(), 1, 0, qirjpeg::RasterOp(op));
        QCOMPARE(pixelsOf(*target), (QList<QList<QRgb>>{{E, result}}));
    }

    void shouldMirrorAndRotate_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QList<QList<QRgb>>>("expected");
        QTest::newRow("upside down") << "mirror vertical" << QList<QList<QRgb>>{{D, E, F}, {A, B, C}};
        QTest::newRow("left to right") << "mirror" << QList<QList<QRgb>>{{C, B, A}, {F, E, D}};
        // Turning 90° anticlockwise makes the 3 × 2 grid 2 × 3, and its right column C F becomes
        // the top row.
        QTest::newRow("90 anticlockwise") << "90" << QList<QList<QRgb>>{{C, F}, {B, E}, {A, D}};
        QTest::newRow("180") << "180" << QList<QList<QRgb>>{{F, E, D}, {C, B, A}};
        QTest::newRow("270 clockwise") << "270" << QList<QList<QRgb>>{{D, A}, {E, B}, {F, C}};
        // −90 and 450 are brought into range and match 270 and 90.
        QTest::newRow("-90 is 270") << "-90" << QList<QList<QRgb>>{{D, A}, {E, B}, {F, C}};
        QTest::newRow("450 is 90") << "450" << QList<QList<QRgb>>{{C, F}, {B, E}, {A, D}};
    }
    void shouldMirrorAndRotate()
    {
        QFETCH(QString, how);
        QFETCH(QList<QList<QRgb>>, expected);
        auto image = imageOf(kThreeByTwo);
        std::unique_ptr<cImage> result;
        if (how == "mirror vertical")
            result = image->Mirror(true);
        else if (how == "mirror")
            result = image->Mirror(false);
        else
            result = image->Rotate(how.toInt());
        QVERIFY(result);
        QCOMPARE(pixelsOf(*result), expected);
    }

    void shouldTurnOnlyByQuarterTurns()
    {
        auto image = imageOf(kThreeByTwo);
        QVERIFY(!image->Rotate(45));
        // Turns of 0 and 360 give no result either, like 45.
        QVERIFY(!image->Rotate(0));
        QVERIFY(!image->Rotate(360));
    }

    void shouldKeepIndicesWhenTurningIndexedImages()
    {
        cImage image;
        QVERIFY(image.Create(2, 1, 8));
        // With height 1 the only stored row is row 0, so the two indices are written straight into
        // it.
        image.DIBitsPtr()[0] = 7;
        image.DIBitsPtr()[1] = 200;
        auto turned = image.Rotate(90);
        QCOMPARE(turned->BitCount(), qint16(8));
        // The turn keeps raw indices: the right-hand 200 ends up on top and 7 below it.
        QCOMPARE(storedIndex(*turned, 0, 0), 200);
        QCOMPARE(storedIndex(*turned, 0, 1), 7);
    }

    void shouldResampleByAreaAverageOrNearestPixel()
    {
        const QRgb k = qRgb(0, 0, 0), w = qRgb(255, 255, 255), g = qRgb(100, 50, 10);
        auto image = imageOf({{k, w, g, g, k, k}, {w, w, g, g, w, w}});
        // Going from 6 × 2 to 3 × 1, each output pixel averages a 2 × 2 block. 127.5 is expected
        // as 128, so halves round up.
        auto halved = image->Resample(3, 1);
        // (0 + 255 + 255 + 255) / 4 = 191.25; (0 + 0 + 255 + 255) / 4 = 127.5
        QCOMPARE(pixelsOf(*halved), (QList<QList<QRgb>>{{qRgb(191, 191, 191), g, qRgb(128, 128, 128)}}));
        // Resampling to the same size must give back identical pixels.
        QCOMPARE(pixelsOf(*image->Resample(6, 2)), pixelsOf(*image));

        cImage nearest;
        QVERIFY(nearest.Create(3, 1, 24));
        // In ColourOnColour mode, StretchBlt takes single source pixels instead of averaging as
        // Resample does.
        nearest.hDC()->SetStretchBltMode(qirjpeg::StretchMode::ColourOnColour);
        QVERIFY(qirjpeg::StretchBlt(nearest.hDC(), 0, 0, 3, 1, image->hDC(), 0, 0, 6, 2));
        // Centres at source columns 1, 3 and 5 of row 1.
        QCOMPARE(pixelsOf(nearest), (QList<QList<QRgb>>{{w, g, w}}));
    }
};

QIR_TEST_MAIN(ImageBufferTest)
#include "tst_imagebuffer.moc"
