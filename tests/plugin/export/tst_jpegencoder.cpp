/*
 * Checks cJpeg's work before any stream is built: quantisation tables for each quality, validation
 * of sampling factors, the sizes of the component grids, and the DCT coefficients stored per
 * block. Most tests create an encoder, set quality and factors, copy a QImage into a cImage and
 * sample it from the origin through sample(), then read each component's blocks, whose
 * coefficients sit in zig-zag order. Factors are always set before sampling, because setting them
 * afterwards discards the image. Several tests feed two encoders a picture and a hand-padded copy
 * of it and require identical blocks.
 */
#include "plugin/export/cImage.h"
#include "plugin/export/cJpeg.h"
#include "plugin/export/jpegtables.h"
#include "tests/plugin/export/jpegtesttools.h"
#include "tests/support/photopicture.h"
#include "tests/support/testmain.h"

#include <QImage>

using jpegtest::Sampling;
using qirjpeg::cImage;
using qirjpeg::cJpeg;

namespace {

// Returns the first count entries in the table's stored order, which the data rows give in zig-zag
// order; no row asks for more than 64.
QList<int> entries(const qirjpeg::QuantTable& table, int count)
{
    QList<int> out;
    for (int i = 0; i < count; ++i) out.append(table[size_t(i)]);
    return out;
}

QList<int> repeated(int value, int count)
{
    return QList<int>(count, value);
}

// A coefficient by its place in the block (row, column).
int coefficient(const cJpeg::Component& c, int block, int row, int column)
{
    // Blocks keep coefficients in zig-zag order, so kZigZag turns the natural index row × 8 +
    // column into the place where the block stores that coefficient.
    return c.block(size_t(block))[size_t(qirjpeg::kZigZag[size_t(row * 8 + column)])];
}

// Returns -1 if the copy fails, a value no test expects, so that failure is not mistaken for
// SampleHDC's 0 (success) or 1 (failure).
int sample(cJpeg& jpeg, const QImage& picture)
{
    cImage image;
    qint16 bits = 0;
    if (!image.CopyStdPicture(picture, bits)) return -1;
    return jpeg.SampleHDC(image.hDC(), image.Width(), image.Height(), 0, 0);
}


} // namespace

class JpegEncoderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shouldScaleTheQuantisationTablesWithQuality_data()
    {
        QTest::addColumn<int>("quality");
        QTest::addColumn<QList<int>>("luminance");   // first entries, zig-zag order
        QTest::addColumn<QList<int>>("chrominance");
        // A quality of 0 in a row means setQuality is never called, so the row checks the
        // constructor's default, which the body expects to be 75.
        QTest::newRow("new encoder (75)") << 0 << QList<int>{8, 6, 6, 8, 6, 6, 8, 8}
                                          << QList<int>{9, 10, 10, 12, 11, 12, 24, 14};
        QTest::newRow("50: odd entries round up to even")
            << 50 << QList<int>{16, 12, 12, 14, 12, 10, 16, 14} << QList<int>{18, 18, 18, 24, 22, 24, 48, 26};
        QTest::newRow("25") << 25 << QList<int>{32, 22, 24, 28, 24, 20, 32, 28} << QList<int>{34, 36, 36, 48};
        QTest::newRow("1: all clamped to 255") << 1 << repeated(255, 64) << repeated(255, 64);
        QTest::newRow("100: all 1") << 100 << repeated(1, 64) << repeated(1, 64);
    }
    void shouldScaleTheQuantisationTablesWithQuality()
    {
        QFETCH(int, quality);
        QFETCH(QList<int>, luminance);
        QFETCH(QList<int>, chrominance);
        cJpeg jpeg(QStringLiteral("Orvo"));
        if (quality) jpeg.setQuality(quality);
        QCOMPARE(jpeg.Quality(), quality ? quality : 75);
        // Compares only as many entries as the row lists, so the rows for 75, 50 and 25 check a
        // prefix and the rows for 1 and 100 check the whole table.
        QCOMPARE(entries(jpeg.quantTable(0), int(luminance.size())), luminance);
        QCOMPARE(entries(jpeg.quantTable(1), int(chrominance.size())), chrominance);
    }

    // Rejects 0 and 101 without any failure value: quality and table stay those of 50. Together
    // with the rows for 1 and 100, this brackets the accepted range as 1 to 100.
    void shouldIgnoreQualityOutsideItsRange()
    {
        cJpeg jpeg(QStringLiteral("Orvo"));
        jpeg.setQuality(50);
        const qirjpeg::QuantTable before = jpeg.quantTable(0);
        jpeg.setQuality(0);
        jpeg.setQuality(101);
        QCOMPARE(jpeg.Quality(), 50);
        QVERIFY(jpeg.quantTable(0) == before);
    }

    void shouldCheckSamplingFactors_data()
    {
        QTest::addColumn<QList<int>>("factors");
        QTest::addColumn<QString>("error");
        // Holds one H, V pair per component; grey rows leave a single pair. Rejected rows expect
        // the 1:1 state set at the start of the body, so a failed call must change nothing.
        QTest::addColumn<QList<int>>("components"); // H, V of each component afterwards
        // Each row starts from 1, 1, 1, 1, 1, 1.
        QTest::newRow("2:2") << QList<int>{2, 2, 1, 1, 1, 1} << "" << QList<int>{2, 2, 1, 1, 1, 1};
        QTest::newRow("4:4 chroma 4:4") << QList<int>{4, 4, 4, 4, 4, 4} << "" << QList<int>{4, 4, 4, 4, 4, 4};
        QTest::newRow("grey ignores luminance") << QList<int>{3, 1, 0, 0, 0, 0} << "" << QList<int>{1, 1};
        // Factors run from 1 to 4: 5 is rejected for chroma and, even in grey, for luminance. 0 is
        // rejected for luminance, and chroma 0 is accepted only when all four chroma factors are
        // 0.
        QTest::newRow("chroma 5") << QList<int>{2, 2, 5, 1, 1, 1} << "Invalid Sampling Value"
                                  << QList<int>{1, 1, 1, 1, 1, 1};
        QTest::newRow("luminance 0") << QList<int>{0, 1, 1, 1, 1, 1} << "Invalid Sampling Value"
                                     << QList<int>{1, 1, 1, 1, 1, 1};
        QTest::newRow("grey with luminance 5") << QList<int>{1, 5, 0, 0, 0, 0} << "Invalid Sampling Value"
                                               << QList<int>{1, 1, 1, 1, 1, 1};
        QTest::newRow("one chroma factor 0") << QList<int>{2, 2, 0, 0, 0, 1} << "Invalid Sampling Value"
                                             << QList<int>{1, 1, 1, 1, 1, 1};
        // Decoders upsample by whole numbers only.
        const QString unreadable =
            QStringLiteral("Unsupported Sampling Combination: each factor must divide the largest of its direction");
        // Worked through: across, the factors 3, 2, 1 have a largest of 3, which 2 does not
        // divide. The next two rows fail the same way down (4, 1, 3) and across (2, 3, 3); 4:2
        // with 2:1 chroma passes because 4, 2, 2 all divide 4 and 2, 1, 1 all divide 2.
        QTest::newRow("chroma 2 across luminance 3") << QList<int>{3, 1, 2, 1, 1, 1} << unreadable
                                                     << QList<int>{1, 1, 1, 1, 1, 1};
        QTest::newRow("chroma 3 down luminance 4") << QList<int>{4, 4, 1, 1, 1, 3} << unreadable
                                                   << QList<int>{1, 1, 1, 1, 1, 1};
        QTest::newRow("luminance 2 across chroma 3") << QList<int>{2, 1, 3, 1, 3, 1} << unreadable
                                                     << QList<int>{1, 1, 1, 1, 1, 1};
        QTest::newRow("4:2 chroma 2:1") << QList<int>{4, 2, 2, 1, 2, 1} << "" << QList<int>{4, 2, 2, 1, 2, 1};
        // The largest factor may belong to a chroma component: across 1, 2, 1 and down 1, 2, 1 all
        // divide 2, so this is accepted.
        QTest::newRow("chroma finer than luminance") << QList<int>{1, 1, 2, 2, 1, 1} << ""
                                                     << QList<int>{1, 1, 2, 2, 1, 1};
        QTest::newRow("grey with luminance 3 and 2 is no combination") << QList<int>{3, 2, 0, 0, 0, 0} << ""
                                                                       << QList<int>{1, 1};
    }
    void shouldCheckSamplingFactors()
    {
        QFETCH(QList<int>, factors);
        QFETCH(QString, error);
        QFETCH(QList<int>, components);
        cJpeg jpeg(QStringLiteral("Orvo"));
        // Starts from 1:1 everywhere, which differs from the default, so rejected rows can show
        // that a failed call leaves the previous factors in place.
        QVERIFY(!jpeg.SetSamplingFrequencies(1, 1, 1, 1, 1, 1).failed());
        const qirjpeg::JpegError e =
            jpeg.SetSamplingFrequencies(factors[0], factors[1], factors[2], factors[3], factors[4], factors[5]);
        QCOMPARE(e.description, error);
        QList<int> actual;
        for (int i = 0; i < jpeg.componentCount(); ++i) {
            actual << jpeg.component(i).H << jpeg.component(i).V;
            // Component 0 always uses quantisation table 0 and every other component uses table 1,
            // the luminance and chrominance tables returned by quantTable.
            QCOMPARE(jpeg.component(i).Tq, i == 0 ? 0 : 1);
        }
        QCOMPARE(actual, components);
    }

    void shouldLayOutTheComponentGrids()
    {
        cJpeg jpeg(QStringLiteral("Orvo"));
        QCOMPARE(sample(jpeg, qirtest::PhotoPicture(303, 80)), 0);
        QCOMPARE(jpeg.precision(), 8);
        QCOMPARE(jpeg.width(), 303);
        QCOMPARE(jpeg.height(), 80);
        QCOMPARE(jpeg.componentCount(), 3);
        // Default sampling halves chroma both ways: 303 × 80 gives chroma planes of 152 × 40,
        // rounding the odd width up. Blocks round up to eights: 303 → 38, 80 → 10, 152 → 19, 40 →
        // 5. Component ids start at 1.
        const int expected[3][5] = {{1, 303, 80, 38, 10}, {2, 152, 40, 19, 5}, {3, 152, 40, 19, 5}};
        for (int i = 0; i < 3; ++i) {
            const cJpeg::Component& c = jpeg.component(i);
            QCOMPARE(c.id, expected[i][0]);
            QCOMPARE(c.width, expected[i][1]);
            QCOMPARE(c.height, expected[i][2]);
            QCOMPARE(c.blocksWide, expected[i][3]);
            QCOMPARE(c.blocksHigh, expected[i][4]);
        }
    }

    void shouldGiveFlatAreasOnlyADcCoefficient_data()
    {
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<int>("quality");
        QTest::addColumn<Sampling>("sampling");
        QTest::addColumn<QList<int>>("dc"); // Y, Cb, Cr
        QTest::newRow("mid grey") << qRgb(128, 128, 128) << 100 << Sampling{2, 2} << QList<int>{0, 0, 0};
        // At quality 100 every table entry is 1, so DC is unquantised: a flat block's luminance DC
        // is 8 × (sample − 128), giving 0 for 128 and 8 × 127 = 1016 for white, while grey has
        // neutral chroma of 0.
        QTest::newRow("white") << qRgb(255, 255, 255) << 100 << Sampling{2, 2} << QList<int>{1016, 0, 0};
        // 8 × (0.299 × 255 − 128), 8 × (−0.16874 × 255), 8 × (0.5 × 255)
        QTest::newRow("red") << qRgb(255, 0, 0) << 100 << Sampling{2, 2} << QList<int>{-414, -344, 1020};
        // Quantised by the first entries of the tables at 75, 8 for luminance and 9 for
        // chrominance: −414 / 8 = −51.75 → −52, −344 / 9 ≈ −38.2 → −38, 1020 / 9 ≈ 113.3 → 113.
        QTest::newRow("red at 75") << qRgb(255, 0, 0) << 75 << Sampling{2, 2} << QList<int>{-52, -38, 113};
        // Chroma of single pixels is rounded to 8-bit samples: red Cb −43, Cr 127 (not
        // 127.5); blue Cb 127, Cr −21.
        QTest::newRow("red, chroma of each pixel") << qRgb(255, 0, 0) << 100 << Sampling{1, 1}
                                                   << QList<int>{-414, -344, 1016};
        // For blue, 8 × (0.114 × 255 − 128) ≈ −791.4 → −791, while Cb is 8 × 127 = 1016 and Cr is
        // 8 × −21 = −168, both from the rounded samples above.
        QTest::newRow("blue, chroma of each pixel") << qRgb(0, 0, 255) << 100 << Sampling{1, 1}
                                                    << QList<int>{-791, 1016, -168};
    }
    void shouldGiveFlatAreasOnlyADcCoefficient()
    {
        QFETCH(QRgb, colour);
        QFETCH(int, quality);
        QFETCH(Sampling, sampling);
        QFETCH(QList<int>, dc);
        cJpeg jpeg(QStringLiteral("Orvo"));
        jpeg.setQuality(quality);
        // Only the luminance factors vary and chroma stays 1, 1, so Sampling{2, 2} halves chroma
        // both ways and Sampling{1, 1} keeps one chroma sample per pixel.
        QVERIFY(!jpeg.SetSamplingFrequencies(sampling.h, sampling.v, 1, 1, 1, 1).failed());
        QCOMPARE(sample(jpeg, jpegtest::Flat(24, 16, colour)), 0);
        for (int i = 0; i < 3; ++i) {
            const cJpeg::Component& c = jpeg.component(i);
            for (int b = 0; b < c.blocksWide * c.blocksHigh; ++b) {
                const std::array<qint16, 64> block = c.block(size_t(b));
                QCOMPARE(int(block[0]), dc[i]);
                for (int k = 1; k < 64; ++k) QCOMPARE(int(block[size_t(k)]), 0);
                // Every bit but bit 0 of the block's mask must be clear, in step with the 63 zero
                // AC coefficients checked just above.
                QCOMPARE(c.nonZero[size_t(b)] & ~quint64(1), quint64(0));
            }
        }
    }

    void shouldPlaceFrequenciesByDirection_data()
    {
        QTest::addColumn<bool>("leftRight"); // dark left half, bright right half; else top and bottom
        QTest::newRow("left to right") << true;
        QTest::newRow("top to bottom") << false;
    }
    void shouldPlaceFrequenciesByDirection()
    {
        QFETCH(bool, leftRight);
        QImage picture = jpegtest::Flat(8, 8, qRgb(0, 0, 0));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if ((leftRight ? x : y) >= 4) picture.setPixel(x, y, qRgb(255, 255, 255));
        cJpeg jpeg(QStringLiteral("Orvo"));
        jpeg.setQuality(100);
        // Grey at 1:1 and quality 100 turns the 8 × 8 picture into exactly one luminance block
        // with unit quantisation.
        QVERIFY(!jpeg.SetSamplingFrequencies(1, 1, 0, 0, 0, 0).failed());
        QCOMPARE(sample(jpeg, picture), 0);
        const cJpeg::Component& y = jpeg.component(0);
        for (int u = 0; u < 8; ++u) {
            for (int v = 0; v < 8; ++v) {
                // Only the first row (left to right) or column (top to bottom) varies, and only at odd frequencies.
                const int along = leftRight ? v : u, across = leftRight ? u : v;
                const int value = coefficient(y, 0, u, v);
                if (across != 0 || (along % 2 == 0 && along != 0))
                    QCOMPARE(value, 0);
                else if (along % 2 == 1)
                    QVERIFY2(value != 0, qPrintable(QStringLiteral("frequency %1 is 0").arg(along)));
            }
        }
        // Bright on the far side: the first basis function falls across the block.
        QVERIFY(coefficient(y, 0, leftRight ? 0 : 1, leftRight ? 1 : 0) < 0);
    }

    void shouldPadBlocksByRepeatingTheLastColumnAndRow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("9 wide: 16 columns") << QSize(9, 8);
        QTest::newRow("9 high: 16 rows") << QSize(8, 9);
        QTest::newRow("both") << QSize(9, 9);
    }
    void shouldPadBlocksByRepeatingTheLastColumnAndRow()
    {
        QFETCH(QSize, size);
        const QImage picture = qirtest::PhotoPicture(size.width(), size.height());
        // Rounds each side up to whole blocks (9 → 16) and fills the extra pixels from the last
        // column or row, the padding the encoder must match.
        QImage padded((size.width() + 7) / 8 * 8, (size.height() + 7) / 8 * 8, QImage::Format_RGB32);
        for (int y = 0; y < padded.height(); ++y)
            for (int x = 0; x < padded.width(); ++x)
                padded.setPixel(x, y, picture.pixel(std::min(x, size.width() - 1), std::min(y, size.height() - 1)));
        cJpeg a(QStringLiteral("Orvo")), b(QStringLiteral("Orvo"));
        for (cJpeg* j : {&a, &b}) QVERIFY(!j->SetSamplingFrequencies(1, 1, 0, 0, 0, 0).failed());
        QCOMPARE(sample(a, picture), 0);
        QCOMPARE(sample(b, padded), 0);
        const cJpeg::Component& ca = a.component(0);
        const cJpeg::Component& cb = b.component(0);
        QCOMPARE(ca.blocksWide * ca.blocksHigh, cb.blocksWide * cb.blocksHigh);
        // Equal blocks from both encoders show that the encoder fills a partial block by repeating
        // its last column and row; grey 1:1 keeps averaging out of the comparison.
        for (int b = 0; b < ca.blocksWide * ca.blocksHigh; ++b) QCOMPARE(ca.block(size_t(b)), cb.block(size_t(b)));
    }

    // Across, the last pixel column repeats out to the whole blocks of every
    // grid before the boxes are averaged; down, the last row repeats to a
    // whole row group (Vmax rows). So a picture and that extension of it
    // give the same blocks.
    void shouldRepeatEdgePixelsBeforeAveraging_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<Sampling>("sampling");
        for (const QSize size : {QSize(1, 1), QSize(10, 7), QSize(22, 10), QSize(6, 21), QSize(8, 3), QSize(9, 9)})
            for (const Sampling s : {Sampling{2, 2}, Sampling{2, 1}, Sampling{1, 2}, Sampling{4, 1}, Sampling{3, 3},
                                     Sampling{4, 4}, Sampling{1, 1}})
                QTest::newRow(qPrintable(QStringLiteral("%1x%2 %3:%4").arg(size.width()).arg(size.height()).arg(s.h).arg(s.v)))
                    << size << s;
    }
    void shouldRepeatEdgePixelsBeforeAveraging()
    {
        QFETCH(QSize, size);
        QFETCH(Sampling, sampling);
        const QImage picture = qirtest::PhotoPicture(size.width(), size.height());
        cJpeg a(QStringLiteral("Orvo")), b(QStringLiteral("Orvo"));
        for (cJpeg* j : {&a, &b}) QVERIFY(!j->SetSamplingFrequencies(sampling.h, sampling.v, 1, 1, 1, 1).failed());
        QCOMPARE(sample(a, picture), 0);

        // Finds the widest run of pixel columns that any grid covers: blocksWide × 8 samples, each
        // standing for Hmax / H columns, where sampling.h is Hmax because chroma stays 1. For 22 ×
        // 10 at 2:2 the chroma grid is 11 samples wide, so two blocks, and 2 × 8 × 2 = 32 columns.
        int width = 0;
        for (int i = 0; i < a.componentCount(); ++i)
            width = std::max(width, a.component(i).blocksWide * 8 * (sampling.h / a.component(i).H));
        // Rounds the height up to a whole row group of Vmax rows: 7 rows at 2:2 become 8 and 3
        // rows at 4:4 become 4, while 21 rows at 3:3 stay 21.
        const int height = (size.height() + sampling.v - 1) / sampling.v * sampling.v;
        QImage extended(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                extended.setPixel(x, y, picture.pixel(std::min(x, size.width() - 1), std::min(y, size.height() - 1)));
        QCOMPARE(sample(b, extended), 0);

        for (int i = 0; i < a.componentCount(); ++i) {
            const cJpeg::Component& ca = a.component(i);
            const cJpeg::Component& cb = b.component(i);
            // The extended picture may have more blocks across, so only the original's blocks are
            // compared, each found using its own encoder's blocksWide as the row length.
            QVERIFY(cb.blocksWide >= ca.blocksWide && cb.blocksHigh >= ca.blocksHigh);
            for (int by = 0; by < ca.blocksHigh; ++by)
                for (int bx = 0; bx < ca.blocksWide; ++bx) {
                    const std::array<qint16, 64> blockA = ca.block(size_t(by * ca.blocksWide + bx));
                    const std::array<qint16, 64> blockB = cb.block(size_t(by * cb.blocksWide + bx));
                    for (int k = 0; k < 64; ++k)
                        QVERIFY2(blockA[size_t(k)] == blockB[size_t(k)],
                                 qPrintable(QStringLiteral("component %1, block %2, %3, coefficient %4")
                                                .arg(i).arg(bx).arg(by).arg(k)));
                }
        }
    }

    // The encoder keeps its store from picture to picture, growing it when a
    // picture needs more: every sampling gives what a fresh encoder gives.
    void shouldSampleEachPictureAsAFreshEncoderDoes()
    {
        // Going small, large, small, large makes the reused encoder first grow its store and then
        // sample a small picture into a store sized for a larger one.
        const QImage small = qirtest::PhotoPicture(20, 12, 2), large = qirtest::PhotoPicture(300, 200, 3);
        cJpeg again(QStringLiteral("Orvo"));
        for (const QImage& picture : {small, large, small, large}) {
            cJpeg fresh(QStringLiteral("Orvo"));
            QCOMPARE(sample(again, picture), 0);
            QCOMPARE(sample(fresh, picture), 0);
            for (int i = 0; i < fresh.componentCount(); ++i) {
                const cJpeg::Component& a = again.component(i);
                const cJpeg::Component& f = fresh.component(i);
                const size_t blocks = size_t(f.blocksWide) * size_t(f.blocksHigh);
                QCOMPARE(a.blocksWide * a.blocksHigh, int(blocks));
                QVERIFY(std::equal(f.nonZero, f.nonZero + blocks, a.nonZero));
                for (size_t b = 0; b < blocks; ++b) QCOMPARE(a.block(b), f.block(b));
            }
        }
    }

    void shouldFailSamplingWithoutAnImage_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("withPicture");
        QTest::newRow("no width") << 0 << 10 << true;
        QTest::newRow("negative height") << 10 << -1 << true;
        QTest::newRow("no device context") << 10 << 10 << false;
    }
    void shouldFailSamplingWithoutAnImage()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, withPicture);
        cImage image;
        qint16 bits = 0;
        QVERIFY(image.CopyStdPicture(qirtest::PhotoPicture(16, 16), bits));
        cJpeg jpeg(QStringLiteral("Orvo"));
        QCOMPARE(jpeg.SampleHDC(image.hDC(), 16, 16, 0, 0), 0);
        QVERIFY(jpeg.hasImage());
        // SampleHDC returns 1 on failure, yet it still stores the requested width and height, as
        // the next two checks show.
        QCOMPARE(jpeg.SampleHDC(withPicture ? image.hDC() : nullptr, width, height, 0, 0), 1);
        QCOMPARE(jpeg.width(), width);
        QCOMPARE(jpeg.height(), height);
        // The earlier image is gone too: nothing may be written under the new size.
        QVERIFY(!jpeg.hasImage());
    }

    void shouldDiscardTheImageWhenSamplingChanges()
    {
        cJpeg jpeg(QStringLiteral("Orvo"));
        QCOMPARE(sample(jpeg, qirtest::PhotoPicture(16, 16)), 0);
        // 1:1 differs from the default sampling, and setting it after sampling leaves the encoder
        // with no image, so factors must be set before SampleHDC.
        QVERIFY(!jpeg.SetSamplingFrequencies(1, 1, 1, 1, 1, 1).failed());
        QVERIFY(!jpeg.hasImage());
    }
};

QIR_TEST_MAIN(JpegEncoderTest)
#include "tst_jpegencoder.moc"
