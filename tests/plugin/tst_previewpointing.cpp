// Pointing at the preview screens and the zoom view: the element named under
// the pointer, the selection of a click and its flash, checked against the
// click map as the plug-in interface hands it out (the byte map, not the
// editor's own lookup form).

#include "EditorFixture.h"

#include "plugin/ModelData.h"
#include "plugin/modeldata/ClickTable.h"
#include "plugin/preview/PreviewRenderer.h"
#include "plugin/preview/ScreenDepth.h"
#include "plugin/window/PreviewPointer.h"

#include <QMouseEvent>

using editor::frmMain;
using editor::PictureBox;
using namespace editortest;

namespace {

// Built once on first use, through clickData's function-local static, so every lookup below shares
// one copy of the map and the tags.
struct ClickData {
    QByteArray map = editor::ModelData::BuildClickMap();
    QByteArray tags = editor::ModelData::BuildClickTags();
};

const ClickData& clickData()
{
    static const ClickData data;
    return data;
}

bool covers(int screen, int layer, int x, int y)
{
    // The byte map the plug-in interface hands out; 1 means the layer takes a click at that pixel.
    return clickData().map.at(qir::ClickIndex(screen, layer, x, y)) == 1;
}

int topLayer(int screen, int x, int y)
{
    // Scans from the highest layer down, so the first covering layer found is the one on top;
    // returns 0 when no layer covers the pixel.
    for (int l = qir::LayerTable()[screen].count; l >= 1; --l)
        if (covers(screen, l, x, y)) return l;
    return 0;
}

int tagOf(int screen, int layer)
{
    // Cast through unsigned char so that tag bytes above 127 do not turn negative.
    return static_cast<unsigned char>(clickData().tags.at(qir::TagIndex(screen, layer)));
}

int elementAt(int screen, QPoint p)
{
    // When no layer covers the point, this looks up the tag of layer 0.
    return tagOf(screen, topLayer(screen, p.x(), p.y()));
}

// A pixel of the screen, at most on row lastRow, whose topmost layer is the
// layer given; (-1, -1) when that layer is hidden everywhere.
QPoint pixelOfLayer(int screen, int layer, int lastRow = qir::kScreenHeight - 2)
{
    // lastRow defaults to the second-to-last row because the bottom row of a preview screen is not
    // looked up, so a pixel there could not be hovered.
    for (int y = 0; y <= lastRow; ++y)
        for (int x = 0; x < qir::kScreenWidth; ++x)
            if (topLayer(screen, x, y) == layer) return {x, y};
    return {-1, -1};
}

// A pixel of the screen showing an element other than the one given, on its
// highest layer that shows one; (-1, -1) when there is none.
QPoint elementPixel(int screen, int except = 0)
{
    // Goes from the top layer down, so the pixel found lies on the highest layer with a usable
    // element; layers tagged 0 carry no element.
    for (int l = qir::LayerTable()[screen].count; l >= 1; --l) {
        if (tagOf(screen, l) == 0 || tagOf(screen, l) == except) continue;
        const QPoint p = pixelOfLayer(screen, l);
        // A layer hidden everywhere gives (-1, -1) and is passed over.
        if (p.x() >= 0) return p;
    }
    return {-1, -1};
}

// The first element layer of any screen that a higher layer partly hides, so
// that a flash must leave out pixels of the layer itself.
std::pair<int, int> partlyHiddenElementLayer()
{
    for (int s = 0; s < qir::kScreenCount; ++s)
        for (int l = 1; l < qir::LayerTable()[s].count; ++l) {
            // Layers with no element, and layers visible nowhere, cannot be clicked and are
            // skipped.
            if (tagOf(s, l) == 0 || pixelOfLayer(s, l).x() < 0) continue;
            for (int y = 0; y < qir::kScreenHeight; ++y)
                for (int x = 0; x < qir::kScreenWidth; ++x)
                    if (covers(s, l, x, y) && topLayer(s, x, y) != l) return {s, l};
        }
    return {-1, -1};
}

// Events go straight to the box, so no timer can run in between. A point
// may lie between pixels, as a fractional scale reports it.
void send(PictureBox* box, QEvent::Type type, QPointF inner, Qt::MouseButton button)
{
    // inner is relative to the box's inner area, so the area's top-left offset is added to get
    // widget coordinates.
    const QPointF at = inner + box->innerRect().topLeft();
    // Only a press reports the button as held; a move or a release reports none, as Qt does after
    // a release.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, at, box->mapToGlobal(at), button, held, Qt::NoModifier);
    // sendEvent delivers synchronously, so the box has handled the event by the time send returns.
    QCoreApplication::sendEvent(box, &event);
}

void moveTo(PictureBox* box, QPointF inner)
{
    send(box, QEvent::MouseMove, inner, Qt::NoButton);
}

void pressAndRelease(PictureBox* box, QPointF inner)
{
    send(box, QEvent::MouseButtonPress, inner, Qt::LeftButton);
    send(box, QEvent::MouseButtonRelease, inner, Qt::LeftButton);
}

// Moving first sets the hover hit, as a real pointer would, before the press.
void clickAt(PictureBox* box, QPointF inner)
{
    moveTo(box, inner);
    pressAndRelease(box, inner);
}

// The middle of a preview pixel in the zoom view, which stretches the screen
// over its inner area.
QPoint zoomPoint(QPoint pixel)
{
    const frmMain* w = frmMain::instance();
    const QSize area = ui(w).imgMap->innerRect().size();
    // Adding 0.5 aims at the pixel's centre: with a 202 by 160 area over a 101 by 80 screen, pixel
    // (10, 5) maps to (21, 11).
    return {int((pixel.x() + 0.5) * area.width() / qir::kScreenWidth),
            int((pixel.y() + 0.5) * area.height() / qir::kScreenHeight)};
}

QString listedName(frmMain& w, int element)
{
    // Element numbers start at 1 while list rows start at 0; element 0 gives an empty name.
    return element > 0 ? ui(&w).lstItem->item(element - 1)->text() : QString();
}

QString over(frmMain& w)
{
    // lblOver shows the name of the element under the pointer.
    return w.findChild<QLabel*>(QStringLiteral("lblOver"))->text();
}

QImage rgb32(const QImage& image)
{
    // Converting to RGB32 lets images from 16-bit and 32-bit surfaces be compared pixel for pixel.
    return image.convertToFormat(QImage::Format_RGB32);
}

// The screen as a flash of the layer, clicked at p, must show it.
QImage expectedFlash(const QImage& screenImage, int screen, int layer, QPoint p)
{
    QImage expected = rgb32(screenImage);
    // Only pixels that share the clicked pixel's colour, belong to the layer and have it on top
    // are inverted; a clicked (255, 0, 0) turns into (0, 255, 255).
    const QRgb clicked = expected.pixel(p);
    for (int y = 0; y < qir::kScreenHeight; ++y)
        for (int x = 0; x < qir::kScreenWidth; ++x)
            if (covers(screen, layer, x, y) && topLayer(screen, x, y) == layer && expected.pixel(x, y) == clicked)
                expected.setPixel(x, y, qRgb(255 - qRed(clicked), 255 - qGreen(clicked), 255 - qBlue(clicked)));
    return expected;
}

} // namespace

class PreviewPointingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each slot starts with the editor state reset. It ends with the editor closed and the test
    // depth cleared, so a failing slot leaves nothing for the next.
    void init() { resetEditorState(); }
    void cleanup()
    {
        closeEditor();
        editor::SetScreenDepthForTesting(0);
    }

    void shouldNameTopmostElementUnderPointer_data()
    {
        QTest::addColumn<int>("screen");
        for (int s = 0; s < qir::kScreenCount; ++s) QTest::addRow("screen %d", s) << s;
    }
    void shouldNameTopmostElementUnderPointer()
    {
        QFETCH(int, screen);
        frmMain* w = loadEditor();
        w->setZoomScreen(screen);
        // For each layer visible somewhere, hovering its pixel must name the layer's element, both
        // on the preview and in the zoom view.
        for (int l = 1; l <= qir::LayerTable()[screen].count; ++l) {
            const QPoint p = pixelOfLayer(screen, l);
            if (p.x() < 0) continue;
            const QString expected = listedName(*w, tagOf(screen, l));
            const QString where = QStringLiteral("layer %1 at %2, %3").arg(l).arg(p.x()).arg(p.y());
            moveTo(ui(w).picPrev[screen], p);
            QVERIFY2(over(*w) == expected, qPrintable(where + QStringLiteral(" shows ") + over(*w)));
            // lastHit records the layer found, so the right name reached through the wrong layer
            // is caught too.
            QCOMPARE(w->previewPointer().lastHit()->layer, l);
            moveTo(ui(w).picPrev[(screen + 1) % qir::kScreenCount], {0, 0}); // some other name
            // After setZoomScreen the zoom view shows the same screen, so zoomPoint of p must name
            // the same element.
            moveTo(ui(w).imgMap, zoomPoint(p));
            QVERIFY2(over(*w) == expected, qPrintable(where + QStringLiteral(" in the zoom view")));
        }
    }

    void shouldIgnoreBottomRowAndPointsOffTheScreen()
    {
        frmMain* w = loadEditor();
        // A bottom-row pixel with an element, and a point showing another one.
        int screen = -1;
        QPoint bottom;
        QPoint other;
        // screen < 0 in both loop conditions ends the search at the first find; the break only
        // leaves the layer loop.
        for (int s = 0; s < qir::kScreenCount && screen < 0; ++s)
            for (int x = 0; x < qir::kScreenWidth && screen < 0; ++x) {
                const int element = elementAt(s, {x, 79});
                if (element == 0) continue;
                for (int l = 1; l <= qir::LayerTable()[s].count; ++l) {
                    const QPoint p = pixelOfLayer(s, l);
                    if (p.x() >= 0 && tagOf(s, l) != 0 && tagOf(s, l) != element) {
                        screen = s;
                        bottom = {x, 79};
                        other = p;
                        break;
                    }
                }
            }
        QVERIFY(screen >= 0);
        const QString otherName = listedName(*w, elementAt(screen, other));
        // Hovering the other element first gives a known name and last hit to check against.
        moveTo(ui(w).picPrev[screen], other);
        QCOMPARE(over(*w), otherName);
        // The bottom row, points just outside a 101 by 80 screen and far points must all leave the
        // name and the last hit unchanged.
        for (const QPoint off : {bottom, QPoint(-1, 10), QPoint(101, 10), QPoint(10, -1), QPoint(10, 80),
                                 QPoint(500, 900), QPoint(-400, -30)}) {
            moveTo(ui(w).picPrev[screen], off);
            QCOMPARE(over(*w), otherName);
            QCOMPARE(w->previewPointer().lastHit()->y, other.y());
        }
        w->setZoomScreen(screen);
        const QSize area = ui(w).imgMap->innerRect().size();
        // Outside the zoom view's inner area nothing changes either; the area's width and height
        // are one past its last point.
        for (const QPoint off : {QPoint(-1, 20), QPoint(20, -1), QPoint(area.width(), 20), QPoint(20, area.height()),
                                 QPoint(3000, 3000)}) {
            moveTo(ui(w).imgMap, off);
            QCOMPARE(over(*w), otherName);
        }
        // Unlike the small previews, the zoom view does look up row 79.
        moveTo(ui(w).imgMap, zoomPoint(bottom));
        QCOMPARE(over(*w), listedName(*w, elementAt(screen, bottom)));
        QCOMPARE(w->previewPointer().lastHit()->y, 79);
    }

    // At a fractional scale the pointer lies between pixels: the pixel named
    // is the one whose square holds the point, on every pixel of every
    // screen and of the zoom view, never a right or lower neighbour.
    void shouldNamePixelUnderFractionalPointer_data()
    {
        QTest::addColumn<double>("past"); // how far past the pixel's top-left corner
        QTest::newRow("on the corner") << 0.0;
        QTest::newRow("0.3 past") << 0.3;
        QTest::newRow("0.7 past") << 0.7;
        QTest::newRow("0.99 past") << 0.99;
    }
    void shouldNamePixelUnderFractionalPointer()
    {
        QFETCH(double, past);
        frmMain* w = loadEditor();
        const Controls controls = ui(w);
        int wrong = 0;
        int looked = 0;
        QString first;
        // check counts every miss but keeps only the first one for the message, so one run reports
        // all misses instead of stopping at the first.
        const auto check = [&](const QString& where, QPoint pixel) {
            ++looked;
            const std::optional<editor::PreviewHit>& hit = w->previewPointer().lastHit();
            if (hit && hit->x == pixel.x() && hit->y == pixel.y()) return;
            if (wrong++ == 0) first = where;
        };
        for (int s = 0; s < qir::kScreenCount; ++s) {
            // The bottom row of a small screen is not looked up.
            for (int y = 0; y < qir::kScreenHeight - 1; ++y)
                for (int x = 0; x < qir::kScreenWidth; ++x) {
                    // The point lies past the pixel's top-left corner by past on both axes; any
                    // value below 1 must still name the same pixel.
                    moveTo(controls.picPrev[s], QPointF(x + past, y + past));
                    check(QStringLiteral("screen %1 at %2, %3").arg(s).arg(x).arg(y), {x, y});
                }
        }
        // The zoom view shows each pixel as two by two of its own.
        w->setZoomScreen(4);
        for (int y = 0; y < qir::kScreenHeight; ++y)
            for (int x = 0; x < qir::kScreenWidth; ++x)
                for (const int half : {0, 1}) {
                    moveTo(controls.imgMap, QPointF(2 * x + half + past, 2 * y + half + past));
                    check(QStringLiteral("zoom at %1, %2").arg(x).arg(y), {x, y});
                }
        // Confirms that every lookup was checked: the small screens without their bottom row, plus
        // two points per pixel of the zoom view.
        QCOMPARE(looked, qir::kScreenCount * qir::kScreenWidth * (qir::kScreenHeight - 1)
                             + 2 * qir::kScreenWidth * qir::kScreenHeight);
        const QString report = QStringLiteral("%1 lookups named another pixel, first %2");
        QVERIFY2(wrong == 0, qPrintable(report.arg(wrong).arg(first)));
    }

    // The edges: the last pixel is reached up to the edge, a point just
    // outside changes nothing, and a click there selects nothing.
    void shouldTakePixelUnderPointerAtTheEdges_data()
    {
        // On the 101 by 80 preview, column 100 is named up to 100.99 and row 78 up to 78.99, while
        // row 79 and points past the edges keep the last hit. The zoom view, at twice the size,
        // names pixels up to (201.99, 159.99).
        QTest::addColumn<bool>("zoom");
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<QPoint>("pixel"); // (-1, -1): ignored
        QTest::newRow("last column") << false << QPointF(100.99, 40.5) << QPoint(100, 40);
        QTest::newRow("last row looked up") << false << QPointF(40.5, 78.99) << QPoint(40, 78);
        QTest::newRow("bottom row") << false << QPointF(40.5, 79.0) << QPoint(-1, -1);
        QTest::newRow("just left") << false << QPointF(-0.3, 40.5) << QPoint(-1, -1);
        QTest::newRow("just above") << false << QPointF(40.5, -0.01) << QPoint(-1, -1);
        QTest::newRow("just right") << false << QPointF(101.0, 40.5) << QPoint(-1, -1);
        QTest::newRow("zoom, last pixel") << true << QPointF(201.99, 159.99) << QPoint(100, 79);
        QTest::newRow("zoom, just left") << true << QPointF(-0.3, 40.5) << QPoint(-1, -1);
        QTest::newRow("zoom, just above") << true << QPointF(40.5, -0.3) << QPoint(-1, -1);
        QTest::newRow("zoom, just right") << true << QPointF(202.0, 40.5) << QPoint(-1, -1);
        QTest::newRow("zoom, just below") << true << QPointF(40.5, 160.0) << QPoint(-1, -1);
    }
    void shouldTakePixelUnderPointerAtTheEdges()
    {
        QFETCH(bool, zoom);
        QFETCH(QPointF, at);
        QFETCH(QPoint, pixel);
        frmMain* w = loadEditor();
        // Flashing is off, so a click selects and moves the zoom view without starting a flash.
        ui(w).chkBlink->setChecked(false);
        const int screen = 6;
        w->setZoomScreen(screen);
        PictureBox* box = zoom ? ui(w).imgMap : ui(w).picPrev[screen];
        // Hovering a fixed pixel first gives a known last hit, which ignored points must leave in
        // place.
        const QPoint start(50, 20);
        moveTo(ui(w).picPrev[screen], start);
        // The selection is cleared and, for a preview box, the zoom view is set to screen 0, so a
        // click's effects can be seen; for the zoom box it stays on screen 6.
        ui(w).lstItem->setCurrentRow(-1);
        w->setZoomScreen(zoom ? screen : 0);

        moveTo(box, at);
        // An ignored point leaves the hit at start.
        const QPoint expected = pixel.x() < 0 ? start : pixel;
        QCOMPARE(w->previewPointer().lastHit()->x, expected.x());
        QCOMPARE(w->previewPointer().lastHit()->y, expected.y());

        // A click inside the box (its border included) acts on its screen,
        // with the last hit there; a click beside it does nothing.
        pressAndRelease(box, at);
        const QPointF widgetAt = at + box->innerRect().topLeft();
        // A point just outside the inner area can still lie on the box's border, which is inside
        // the widget.
        const bool inside =
            widgetAt.x() >= 0 && widgetAt.y() >= 0 && widgetAt.x() < box->width() && widgetAt.y() < box->height();
        // A click inside the widget moves the zoom view to the box's screen; a click outside keeps
        // what it showed.
        QCOMPARE(w->zoomScreen(), inside ? screen : (zoom ? screen : 0));
        const int element = elementAt(screen, expected);
        // The click selects the element at the last hit, if there is one; otherwise the selection
        // stays cleared.
        QCOMPARE(ui(w).lstItem->currentRow(), inside && element > 0 ? element - 1 : -1);
    }

    void shouldFollowLanguageOfTheList()
    {
        frmMain* w = loadEditor();
        const QPoint p = elementPixel(1);
        const int element = elementAt(1, p);
        QVERIFY(element > 0);
        moveTo(ui(w).picPrev[1], p);
        // After the menu switches the language, the hover label must be rebuilt from the list's
        // new text, whose entries then contain " - ".
        choose(*w, "mnuEnglishIco");
        QCOMPARE(over(*w), listedName(*w, element));
        QVERIFY(over(*w).contains(QLatin1String(" - ")));
    }

    void shouldFlashClickedLayerAndRestore_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("oneColour"); // every element white: higher layers share the clicked colour
        QTest::newRow("32 bpp") << 32 << false;
        QTest::newRow("16 bpp") << 16 << false;
        QTest::newRow("32 bpp, one colour") << 32 << true;
        QTest::newRow("16 bpp, one colour") << 16 << true;
    }
    void shouldFlashClickedLayerAndRestore()
    {
        QFETCH(int, depth);
        QFETCH(bool, oneColour);
        editor::SetScreenDepthForTesting(depth);
        frmMain* w = loadEditor();
        // A layer partly hidden by higher ones, so the flash must skip the hidden pixels.
        const auto [s, l] = partlyHiddenElementLayer();
        QVERIFY(s >= 0);
        const int element = tagOf(s, l);
        // With every element white, higher layers match the clicked colour, so expectedFlash must
        // use topLayer rather than colour to leave them out.
        if (oneColour) {
            for (int n = 1; n <= qir::kSchemeElements; ++n) w->document().ElementColors[n] = 0xFFFFFF;
            w->DrawPreviews(editor::PreviewsToDraw::All());
        }
        const QPoint p = pixelOfLayer(s, l);
        // copy() keeps a snapshot that later drawing on the box cannot change.
        const QImage before = ui(w).picPrev[s]->image().copy();
        // The preview image keeps the renderer's own format at both depths.
        QCOMPARE(int(before.format()), int(w->renderer()->format()));

        clickAt(ui(w).picPrev[s], p);
        QCOMPARE(ui(w).lstItem->currentRow(), element - 1);
        QCOMPARE(w->zoomScreen(), s);
        QVERIFY(w->previewPointer().flashing());
        const QImage expected = expectedFlash(before, s, l, p);
        // The flash must change something, or the comparisons that follow would prove nothing.
        QVERIFY(expected != rgb32(before));
        QVERIFY(rgb32(ui(w).imgMap->image()) == expected);
        QVERIFY(rgb32(ui(w).picPrev[s]->image()) == expected);
        // White inverts to black.
        if (oneColour) QCOMPARE(QColor(ui(w).imgMap->image().pixel(p)), QColor(0, 0, 0));

        // A second click while it flashes changes nothing at all.
        const int otherScreen = (s + 1) % qir::kScreenCount;
        // A pixel of a different element on the next screen; clicking it during the flash must
        // leave the selection, the zoom screen and the flashed image as they were.
        const QPoint q = elementPixel(otherScreen, element);
        QVERIFY(q.x() >= 0);
        clickAt(ui(w).picPrev[otherScreen], q);
        QCOMPARE(ui(w).lstItem->currentRow(), element - 1);
        QCOMPARE(w->zoomScreen(), s);
        QVERIFY(rgb32(ui(w).imgMap->image()) == expected);

        // QTRY_VERIFY then polls until the flash ends or its timeout runs out; afterwards both
        // images equal the snapshot and the zoom view stays on the clicked screen.
        QTest::qWait(100);
        QTRY_VERIFY(!w->previewPointer().flashing());
        QVERIFY(ui(w).picPrev[s]->image() == before);
        QVERIFY(ui(w).imgMap->image() == before);
        QCOMPARE(w->zoomScreen(), s);
    }

    void shouldInvertRedToCyan()
    {
        frmMain* w = loadEditor();
        const int screen = 1;
        const QPoint p = elementPixel(screen);
        const int element = elementAt(screen, p);
        QVERIFY(element > 0);
        w->document().ElementColors[element] = 0x0000FF; // red, as 0x00BBGGRR
        w->DrawPreviews(editor::PreviewsToDraw::All());
        clickAt(ui(w).picPrev[screen], p);
        // The flash inverts each channel, so (255, 0, 0) becomes (0, 255, 255).
        QCOMPARE(QColor(ui(w).imgMap->image().pixel(p)), QColor(0, 255, 255));
    }

    void shouldEndFlashBeforeRedrawing()
    {
        frmMain* w = loadEditor();
        const int screen = 1;
        const QPoint p = elementPixel(screen);
        const int element = elementAt(screen, p);
        clickAt(ui(w).picPrev[screen], p);
        QVERIFY(w->previewPointer().flashing());
        // Redrawing during the flash must end it first, so the new colour shows at once and the
        // flash cannot later put back an old image.
        w->document().ElementColors[element] = 0x00FF00;
        w->DrawPreviews(editor::PreviewsToDraw::Of(element));
        QVERIFY(!w->previewPointer().flashing());
        QVERIFY(ui(w).picPrev[screen]->image() == w->renderer()->surface(screen));
        QCOMPARE(QColor(ui(w).picPrev[screen]->image().pixel(p)), QColor(0, 255, 0));
        // Even after the wait, both images still match the renderer's surface.
        QTest::qWait(100);
        QVERIFY(ui(w).picPrev[screen]->image() == w->renderer()->surface(screen));
        QVERIFY(ui(w).imgMap->image() == w->renderer()->surface(screen));
    }

    void shouldTreatPictureLayersAsNoElement_data()
    {
        QTest::addColumn<bool>("flash");
        QTest::newRow("flash ticked: nothing happens") << true;
        QTest::newRow("flash unticked: zoom moves") << false;
    }
    void shouldTreatPictureLayersAsNoElement()
    {
        QFETCH(bool, flash);
        frmMain* w = loadEditor();
        ui(w).chkBlink->setChecked(flash);
        int screen = -1;
        QPoint p;
        // Looks for a visible layer tagged 0 on any screen but 0, so the clicked screen differs
        // from screen 0, which the zoom view shows when flash is ticked.
        for (int s = 1; s < qir::kScreenCount && screen < 0; ++s)
            for (int l = 1; l <= qir::LayerTable()[s].count && screen < 0; ++l)
                if (tagOf(s, l) == 0 && (p = pixelOfLayer(s, l)).x() >= 0) screen = s;
        QVERIFY(screen > 0);
        // Row 9 is a known selection that the click must not change; hovering screen 0 gives the
        // label a name that the click must clear.
        ui(w).lstItem->setCurrentRow(9);
        moveTo(ui(w).picPrev[0], elementPixel(0));
        QVERIFY(!over(*w).isEmpty());
        clickAt(ui(w).picPrev[screen], p);
        QCOMPARE(over(*w), QString());
        QCOMPARE(ui(w).lstItem->currentRow(), 9);
        QVERIFY(!w->previewPointer().flashing());
        // With flash ticked, a click on no element does nothing; unticked, it still moves the zoom
        // view to the clicked screen.
        QCOMPARE(w->zoomScreen(), flash ? 0 : screen);
        QVERIFY(ui(w).imgMap->image() == ui(w).picPrev[flash ? 0 : screen]->image());
    }

    void shouldSelectWithoutFlashOnOwnBackground_data()
    {
        QTest::addColumn<bool>("ownPicture");
        QTest::newRow("own background picture") << true;
        QTest::newRow("stock picture") << false;
    }
    void shouldSelectWithoutFlashOnOwnBackground()
    {
        QFETCH(bool, ownPicture);
        frmMain* w = loadEditor();
        if (ownPicture) {
            // A one-colour picture of screen size replaces the stock background.
            QImage picture(qir::kScreenWidth, qir::kScreenHeight, QImage::Format_RGB32);
            picture.fill(qRgb(10, 120, 30));
            w->setBackgroundPicture(picture);
            w->DrawPreviews(editor::PreviewsToDraw::All());
        }
        w->setZoomScreen(3);
        const QPoint p = pixelOfLayer(0, 1);
        QVERIFY(p.x() >= 0);
        // Layer 1 of screen 0 must belong to element 2, so the click selects row 1.
        QCOMPARE(tagOf(0, 1), 2);
        clickAt(ui(w).picPrev[0], p);
        QCOMPARE(ui(w).lstItem->currentRow(), 1);
        QCOMPARE(w->zoomScreen(), 0);
        // A click over the user's own background picture selects without a flash; over the stock
        // picture it flashes.
        QCOMPARE(w->previewPointer().flashing(), !ownPicture);
    }

    void shouldClickWithTheHitOfItsOwnScreen()
    {
        frmMain* w = loadEditor();
        ui(w).chkBlink->setChecked(false);
        // b is on screen 5 and a is a pixel of another element on screen 3, so a stale hit left
        // from screen 3 would select the wrong row.
        const QPoint b = elementPixel(5);
        const int elementB = elementAt(5, b);
        const QPoint a = elementPixel(3, elementB);
        QVERIFY(elementB != 0 && a.x() >= 0);
        moveTo(ui(w).picPrev[3], a);
        // No move reaches screen 5 before its click.
        pressAndRelease(ui(w).picPrev[5], b);
        // The press must look up its own point on screen 5, not reuse the hover from screen 3.
        QCOMPARE(ui(w).lstItem->currentRow(), elementB - 1);
        QCOMPARE(w->zoomScreen(), 5);
        QVERIFY(ui(w).imgMap->image() == ui(w).picPrev[5]->image());

        // A click in the zoom view is a click on the screen it shows.
        const QPoint c = elementPixel(5, elementB);
        QVERIFY(c.x() >= 0);
        pressAndRelease(ui(w).imgMap, zoomPoint(c));
        // The zoom view shows screen 5, so its point selects the element at c on that screen.
        QCOMPARE(ui(w).lstItem->currentRow(), elementAt(5, c) - 1);
        QCOMPARE(w->zoomScreen(), 5);
    }
};

QIR_TEST_MAIN(PreviewPointingTest)
#include "tst_previewpointing.moc"
