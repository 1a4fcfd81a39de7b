/*
 * Tests the preview pixel code at two levels: RecolorRoutine, DisplayColour and PicturesEqual on
 * small hand-made buffers, and PreviewRenderer on layer pictures supplied by a callback taking a
 * screen and a layer. makeCase builds a three by two bitmap whose zeroed source pixels mark where
 * the fill may go, and pixelAt reads one pixel back using the row stride. The renderer tests fill
 * a PreviewInputs with pointers to local colour and opacity arrays and call draw with a
 * PreviewsToDraw selection. They then read surface(n) converted to RGB32. Expected colours pass
 * through inFormat, so 16- and 24-bit surfaces are compared after the same rounding the surface
 * applies.
 */
#include "plugin/preview/PreviewRenderer.h"
#include "plugin/window/frmMain.h"
#include "tests/support/testmain.h"

#include <cstring>

using namespace editor;

namespace {

// A 3 x 2 bitmap with two pixels of padding bytes at the end of each row
// where the format allows; mask pixels at (0,0) and (2,1).
struct Case {
    QByteArray source;
    QByteArray target;
    PixelGeometry geometry;
};

// The stride is three pixels plus two padding bytes, except at 32 bpp where 12 bytes leave no
// padding. At 16 bpp that gives 8 bytes a row and 16 in all, with the two mask pixels at offsets 0
// and 8 + 2 * 2 = 12. Only the source's mask pixels are zeroed, so any byte the routine writes
// shows up against the target's 0x77 bytes.
Case makeCase(int bpp)
{
    const int bytesPerPixel = bpp / 8;
    const int stride = bpp == 32 ? 12 : 3 * bytesPerPixel + 2;
    Case c;
    c.geometry = {3, 2, stride, bpp};
    c.source = QByteArray(stride * 2, char(0x55)); // not black
    c.target = QByteArray(stride * 2, char(0x77));
    for (int i = 0; i < bytesPerPixel; ++i) {
        c.source[i] = 0;
        c.source[stride + 2 * bytesPerPixel + i] = 0;
    }
    return c;
}

// The offset is the row times the stride plus the column times the bytes per pixel. At 24 bpp the
// stride is 11, so pixel (2,1) starts at 11 + 2 * 3 = 17.
QByteArray pixelAt(const Case& c, const QByteArray& buffer, int x, int y)
{
    const int bytesPerPixel = c.geometry.bitsPerPixel / 8;
    return buffer.mid(y * c.geometry.bytesPerRow + x * bytesPerPixel, bytesPerPixel);
}

// The colour as a surface of that format holds it.
QColor inFormat(const QColor& colour, QImage::Format format)
{
    // Filling a one-pixel image of the given format and converting back gives the expected colour
    // the same precision loss that a 16- or 24-bit surface applies.
    QImage one(1, 1, format);
    one.fill(colour);
    return QColor(one.convertToFormat(QImage::Format_RGB32).pixel(0, 0));
}

// Every picture handed to the renderer in these tests is 101 by 80 and filled with a single
// colour.
QImage solid(QRgb colour)
{
    QImage image(101, 80, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

class PreviewRendererTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shouldFillOnlyMaskPixels_data()
    {
        // Each row gives the expected fill as raw bytes of the pixel's size: 2, 3 or 4 bytes.
        QTest::addColumn<int>("bpp");
        QTest::addColumn<quint32>("colour");
        QTest::addColumn<QByteArray>("fill");
        QTest::newRow("16 white") << 16 << 0xFFFFFFu << QByteArray("\xFF\xFF", 2);
        QTest::newRow("16 (8,4,8)") << 16 << 0x080408u << QByteArray("\x21\x08", 2);
        QTest::newRow("24 orange") << 24 << 0x0080FFu << QByteArray("\x00\x80\xFF", 3);
        QTest::newRow("32 orange opaque") << 32 << 0x0080FFu << QByteArray("\x00\x80\xFF\xFF", 4);
    }
    void shouldFillOnlyMaskPixels()
    {
        QFETCH(int, bpp);
        QFETCH(quint32, colour);
        QFETCH(QByteArray, fill);
        Case c = makeCase(bpp);
        const QByteArray before = c.target;
        // The buffer sizes travel apart from the geometry, so the routine can compare them against
        // the rows and stride it is told.
        RecolorRoutine(reinterpret_cast<const uchar*>(c.source.constData()), c.source.size(),
                       reinterpret_cast<uchar*>(c.target.data()), c.target.size(), c.geometry, colour);
        QCOMPARE(pixelAt(c, c.target, 0, 0), fill);
        QCOMPARE(pixelAt(c, c.target, 2, 1), fill);
        // Everything else, padding included, keeps its bytes.
        QByteArray expected = before;
        const int n = bpp / 8;
        // Patching exactly the two mask pixels into a copy of the old target means any write
        // elsewhere fails the comparison. That includes the two padding bytes per row at 16 and 24
        // bpp.
        expected.replace(0, n, fill);
        expected.replace(c.geometry.bytesPerRow + 2 * n, n, fill);
        QCOMPARE(c.target, expected);
    }

    void shouldChangeNothingOnOtherDepthsOrShortBuffers_data()
    {
        QTest::addColumn<int>("bpp");
        QTest::addColumn<int>("shortBy");
        QTest::newRow("8 bpp") << 8 << 0;
        QTest::newRow("1 bpp") << 1 << 0;
        QTest::newRow("short 32") << 32 << 1;
        QTest::newRow("short 16") << 16 << 3;
    }
    void shouldChangeNothingOnOtherDepthsOrShortBuffers()
    {
        QFETCH(int, bpp);
        QFETCH(int, shortBy);
        // Depths below 16 have no layout of their own, so they borrow the 32-bit one and then
        // change only bitsPerPixel.
        Case c = makeCase(bpp >= 16 ? bpp : 32);
        c.geometry.bitsPerPixel = bpp;
        const QByteArray before = c.target;
        // shortBy trims the source size that is passed. At 32 bpp 24 bytes become 23, one short of
        // the last pixel. At 16 bpp 16 become 13, which cuts into pixel (2,1) at bytes 12 and 13.
        // The whole target must still match, so nothing may be written, not even the first pixel.
        RecolorRoutine(reinterpret_cast<const uchar*>(c.source.constData()), c.source.size() - shortBy,
                       reinterpret_cast<uchar*>(c.target.data()), c.target.size(), c.geometry, 0xFFFFFF);
        QCOMPARE(c.target, before);
    }

    void shouldGiveDisplayColours_data()
    {
        QTest::addColumn<quint32>("colour");
        QTest::addColumn<quint32>("shown");
        // Expected colours are packed with red in the low byte, green in the next and blue above,
        // the same layout as the input colour.
        QTest::newRow("black") << 0x000000u << (81u | 25u << 8 | 95u << 16);
        QTest::newRow("white") << 0xFFFFFFu << (235u | 235u << 8 | 208u << 16);
        QTest::newRow("mid grey") << 0x808080u << (158u | 130u << 8 | 152u << 16);
    }
    void shouldGiveDisplayColours()
    {
        QFETCH(quint32, colour);
        // QTEST fetches the "shown" column by name and compares it with the result.
        QTEST(DisplayColour(colour), "shown");
    }

    void shouldComparePixelsNotPadding()
    {
        QImage a(7, 3, QImage::Format_BGR888); // 21 bytes a row, padded to 24
        a.fill(Qt::red);
        QImage b = a.copy();
        // Scribble into the padding of b only.
        for (int y = 0; y < b.height(); ++y) std::memset(b.scanLine(y) + 21, y + 1, 3);
        // Each row's bytes 21 to 23 now hold y + 1 in b only, yet the pictures must still compare
        // equal.
        QVERIFY(PicturesEqual(a, b));
        b.setPixel(6, 2, qRgb(0, 0, 255));
        QVERIFY(!PicturesEqual(a, b));
        // Dropping a row gives a different size, which must compare unequal.
        QVERIFY(!PicturesEqual(a, a.copy(0, 0, 7, 2)));
        // The same red held as RGB32 compares equal, so equality goes by pixel colour, not by
        // format or raw bytes.
        QVERIFY(PicturesEqual(a, a.convertToFormat(QImage::Format_RGB32)));
    }

    void shouldDrawLayersInOrderWithKeyAndInverse_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("32") << int(QImage::Format_RGB32);
        QTest::newRow("24 padded") << int(QImage::Format_BGR888);
        QTest::newRow("16 padded") << int(QImage::Format_RGB16);
    }
    void shouldDrawLayersInOrderWithKeyAndInverse()
    {
        QFETCH(int, format);
        // Screen 5: 2, 4, 22, P, 3, 31, 34, 30, 7, 6, 57, "neg2", "neg57".
        // Layer 1 covers everything, the plain picture (layer 4) is a green
        // dot at (10,10) on magenta, the inverse mask of element 2 (layer 12)
        // covers x = 20; every other layer is empty.
        auto pictures = [](int screen, int layer) {
            // Layer 1 is black and every other layer magenta. The checks below expect magenta to
            // leave lower layers showing.
            QImage p = solid(layer == 1 ? qRgb(0, 0, 0) : qRgb(255, 0, 255));
            if (screen == 5 && layer == 4) p.setPixel(10, 10, qRgb(0, 200, 0));
            if (screen == 5 && layer == 12)
                for (int y = 0; y < 80; ++y) p.setPixel(20, y, qRgb(0, 0, 0));
            return p;
        };
        PreviewRenderer renderer(QImage::Format(format), pictures, frmMain::StockPicture());
        std::array<quint32, 61> colours{};
        std::array<int, 61> opacity{};
        // With red in the low byte, 0x0080FF is QColor(255, 128, 0), which the check at (0,0)
        // expects.
        colours[2] = 0x0080FF; // orange
        PreviewInputs in;
        in.colours = &colours;
        in.opacity = &opacity;
        in.shown.fill(true);
        std::array<bool, 10> drawn{};
        // Of(2) asks only for the screens that carry element 2. drawn receives one flag per screen
        // for the screens actually drawn.
        QCOMPARE(renderer.draw(PreviewsToDraw::Of(2), in, &drawn), PreviewRenderer::Status::Drawn);
        // Screens 0 and 5 to 9 are the ones carrying element 2.
        QCOMPARE(drawn, (std::array<bool, 10>{true, false, false, false, false, true, true, true, true, true}));
        const QImage shown = renderer.surface(5).convertToFormat(QImage::Format_RGB32);
        const auto f = QImage::Format(format);
        QCOMPARE(QColor(shown.pixel(0, 0)), inFormat(QColor(255, 128, 0), f));
        QCOMPARE(QColor(shown.pixel(10, 10)), inFormat(QColor(0, 200, 0), f));
        // Each channel of orange subtracted from 255 gives (0, 127, 255) on the inverse-mask
        // column at x = 20.
        QCOMPARE(QColor(shown.pixel(20, 40)), inFormat(QColor(0, 127, 255), f)); // the inverse of orange
        QCOMPARE(qAlpha(shown.pixel(0, 0)), 255);

        // Unticked: the stock checkerboard shows where only layer 1 was.
        in.shown[2] = false;
        // This call redraws every screen without asking which ones were drawn.
        renderer.draw(PreviewsToDraw::All(), in);
        QCOMPARE(QColor(renderer.surface(5).convertToFormat(QImage::Format_RGB32).pixel(0, 0)), inFormat(QColor(204, 204, 204), f));
        // The two probes fall on differently coloured squares of the stock picture.
        QCOMPARE(QColor(renderer.surface(5).convertToFormat(QImage::Format_RGB32).pixel(8, 0)), inFormat(Qt::white, f));

        // No layer is tagged 27: nothing is drawn.
        renderer.draw(PreviewsToDraw::Of(27), in, &drawn);
        // When no layer carries the element, every flag is false, which shows that draw writes
        // each flag and does not only set the true ones.
        QCOMPARE(drawn, (std::array<bool, 10>{}));
    }

    void shouldPutOwnBackgroundUnderScreenZero()
    {
        auto pictures = [](int, int layer) { return solid(layer == 1 ? qRgb(0, 0, 0) : qRgb(255, 0, 255)); };
        PreviewRenderer renderer(QImage::Format_RGB32, pictures, frmMain::StockPicture());
        std::array<quint32, 61> colours{};
        std::array<int, 61> opacity{};
        colours[2] = 0x00FF00;
        // The own background is only 50 by 40, smaller than the 101 by 80 surface, so part of
        // screen 0 lies outside it.
        QImage background = solid(qRgb(10, 20, 30)).copy(0, 0, 50, 40);
        PreviewInputs in;
        in.colours = &colours;
        in.opacity = &opacity;
        in.shown.fill(true);
        in.background = &background;
        renderer.draw(PreviewsToDraw::All(), in);
        QCOMPARE(renderer.surface(0).pixel(5, 5), qRgb(10, 20, 30));
        QCOMPARE(renderer.surface(0).pixel(60, 60), qRgb(255, 255, 255)); // beyond a small picture
        // colours[2] = 0x00FF00 packs to qRgb(0, 255, 0), layer 1's fill on screens without an own
        // background.
        QCOMPARE(renderer.surface(5).pixel(5, 5), qRgb(0, 255, 0));       // other screens keep layer 1
        const QImage stock = frmMain::StockPicture();
        // Passing the stock picture as the background is expected to give the same result as
        // having no own background: layer 1's colour on screen 0.
        in.background = &stock;
        renderer.draw(PreviewsToDraw::All(), in);
        QCOMPARE(renderer.surface(0).pixel(5, 5), qRgb(0, 255, 0));
    }

    void shouldRefuseDepthBelowSixteen()
    {
        auto pictures = [](int, int) { return solid(qRgb(255, 0, 255)); };
        // Indexed8 is an 8-bit format, below the 16 bits draw requires.
        PreviewRenderer renderer(QImage::Format_Indexed8, pictures, frmMain::StockPicture());
        std::array<quint32, 61> colours{};
        std::array<int, 61> opacity{};
        PreviewInputs in;
        in.colours = &colours;
        in.opacity = &opacity;
        in.shown.fill(true);
        QCOMPARE(renderer.draw(PreviewsToDraw::All(), in), PreviewRenderer::Status::DepthTooLow);
    }

    void shouldRejectMissingPicture()
    {
        // One null picture, for screen 3 layer 7, is expected to make the constructor throw, so
        // the pictures are checked when the renderer is built, not at draw time.
        auto pictures = [](int screen, int layer) { return screen == 3 && layer == 7 ? QImage() : solid(qRgb(0, 0, 0)); };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 PreviewRenderer(QImage::Format_RGB32, pictures, frmMain::StockPicture()));
    }
};

QIR_TEST_MAIN(PreviewRendererTest)
#include "tst_previewrenderer.moc"
