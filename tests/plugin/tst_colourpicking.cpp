/*
 * Exercises the editor's colour picking against a 160 by 160 palette of four solid quarters that
 * replaces the palette picture. Moving the pointer shows the colour under it in the R, G and B
 * labels and a swatch. Clicking assigns that colour to the element selected in the list, marks the
 * scheme modified, enables undo and redraws previews when auto redraw is on. Fractional pointer
 * positions, points off the palette, an empty selection and the mixed custom colour are covered as
 * well. Each test starts from resetEditorState, and cleanup closes the editor.
 */
#include "EditorFixture.h"

#include "plugin/preview/PictureBox.h"
#include "plugin/preview/PreviewRenderer.h"
#include "tests/support/ScriptedServices.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QToolButton>

using editor::frmMain;
using editor::PictureBox;
using namespace editortest;

namespace {

// A palette of four known quarters.
QImage testPalette()
{
    QImage p(160, 160, QImage::Format_RGB32);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x)
            p.setPixel(x, y, x < 80 ? (y < 80 ? qRgb(255, 0, 0) : qRgb(0, 255, 0)) : (y < 80 ? qRgb(17, 34, 51) : qRgb(255, 255, 255)));
    return p;
}

frmMain* openEditor()
{
    frmMain* w = loadEditor();
    w->show();
    // The short wait lets the shown window settle before the palette image is swapped.
    QTest::qWait(10);
    ui(w).Picture1->setImage(testPalette());
    // Cleared after the palette swap, so a test's later checks see only its own clicks.
    w->document().SchemeModified = false;
    return w;
}

quint32 toScheme(const QColor& c)
{
    // Scheme colours are stored as 0x00BBGGRR with red in the low byte; (17, 34, 51), for example,
    // becomes 0x332211.
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}

void moveOver(PictureBox* palette, QPoint p)
{
    // Palette pixels are offset by innerRect's top left within the widget, so pixel (0, 0) maps to
    // that corner.
    QTest::mouseMove(palette, p + palette->innerRect().topLeft());
}

void clickOn(PictureBox* palette, QPoint p)
{
    moveOver(palette, p);
    QTest::mouseClick(palette, Qt::LeftButton, {}, p + palette->innerRect().topLeft());
}

// Pointer events at a point between pixels, as a fractional scale (1.5, a
// fractional desktop scale) reports them; straight to the palette.
void sendAt(PictureBox* palette, QEvent::Type type, QPointF p)
{
    const QPointF at = p + palette->innerRect().topLeft();
    // A move carries no button; a press reports the left button and holds it, while a release
    // reports it with nothing held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton) : Qt::NoButton;
    // A QPointF position keeps the fraction, which QTest's integer points would drop.
    QMouseEvent event(type, at, palette->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(palette, &event);
}

} // namespace

// Registers QColor so it can serve as a QTest data column.
Q_DECLARE_METATYPE(QColor)

class ColourPickingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { resetEditorState(); }
    void cleanup() { closeEditor(); }

    void shouldReadOutTheColourUnderThePointer()
    {
        frmMain* w = openEditor();
        ui(w).SSTab1->setCurrentIndex(0);
        moveOver(ui(w).Picture1, QPoint(100, 20));
        QCOMPARE(ui(w).lblR->text(), QStringLiteral("17"));
        QCOMPARE(ui(w).lblG->text(), QStringLiteral("34"));
        QCOMPARE(ui(w).lblB->text(), QStringLiteral("51"));
        QCOMPARE(ui(w).picOver->backgroundColour(), QColor(17, 34, 51));
    }

    void shouldAssignPickedColourWithUndo()
    {
        frmMain* w = openEditor();
        ui(w).chkLCD->setChecked(true); // changes how previews look, not what is stored
        ui(w).lstItem->setCurrentRow(57);        // element 58, the icon menu's background
        const quint32 original = w->document().ElementColors[58];
        // Read before the click so the check can see exactly one redraw of screen 1.
        const int draws = w->renderer()->drawCount(1);
        clickOn(ui(w).Picture1, QPoint(10, 10));
        QCOMPARE(w->document().ElementColors[58], 0x0000FFu); // red, as 0x00BBGGRR
        QCOMPARE(ui(w).Picture6->backgroundColour(), QColor(255, 0, 0));
        // The swatch's numbers follow the new colour at once.
        QCOMPARE(ui(w).lblRS->text(), QStringLiteral("255"));
        QCOMPARE(ui(w).lblGS->text(), QStringLiteral("0"));
        QCOMPARE(ui(w).lblBS->text(), QStringLiteral("0"));
        QVERIFY(w->document().SchemeModified);
        QCOMPARE(w->renderer()->drawCount(1), draws + 1);
        QVERIFY(ui(w).ctlMenu->Enabled(QStringLiteral("mnuUndoIco")));

        clickOn(ui(w).Picture1, QPoint(10, 100));
        QCOMPARE(w->document().ElementColors[58], 0x00FF00u);
        // Undo steps back one assignment at a time: first to red, then to the original colour,
        // after which undo is disabled.
        choose(*w, "mnuUndoIco");
        QCOMPARE(w->document().ElementColors[58], 0x0000FFu);
        choose(*w, "mnuUndoIco");
        QCOMPARE(w->document().ElementColors[58], original);
        QVERIFY(!ui(w).ctlMenu->Enabled(QStringLiteral("mnuUndoIco")));
    }

    void shouldChangeColourButNotScreensWithoutAutoRedraw()
    {
        frmMain* w = openEditor();
        ui(w).chkAuto->setChecked(false);
        ui(w).lstItem->setCurrentRow(57);
        const QImage before = ui(w).picPrev[1]->image();
        clickOn(ui(w).Picture1, QPoint(10, 10));
        QCOMPARE(w->document().ElementColors[58], 0x0000FFu);
        QVERIFY(w->document().SchemeModified);
        QVERIFY(ui(w).ctlMenu->Enabled(QStringLiteral("mnuUndoIco")));
        // With auto redraw off, the colour is stored but the preview image stays as it was.
        QCOMPARE(ui(w).picPrev[1]->image(), before);
    }

    void shouldAssignNothingWithoutSelectionOrOffPalette()
    {
        frmMain* w = openEditor();
        const auto colours = w->document().ElementColors;
        // Row -1 leaves nothing selected, so a click has no element to colour.
        ui(w).lstItem->setCurrentRow(-1);
        clickOn(ui(w).Picture1, QPoint(10, 10));
        QCOMPARE(w->document().ElementColors, colours);
        QVERIFY(!w->document().SchemeModified);
        QVERIFY(!ui(w).ctlMenu->Enabled(QStringLiteral("mnuUndoIco")));
        ui(w).lstItem->setCurrentRow(3);
        // x 170 lies past the palette's 160 pixels; PaletteClick is called directly with that
        // point.
        w->PaletteClick(ui(w).Picture1, QPoint(170, 10));
        QCOMPARE(w->document().ElementColors, colours);
        QVERIFY(!w->document().SchemeModified);
    }

    // The colour under the pointer is that of the pixel whose square holds
    // the point, never a neighbour's the point lies closer to.
    void shouldPickThePixelUnderAFractionalPointer_data()
    {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<QColor>("colour"); // invalid: off the palette, nothing read or assigned
        const QColor red(255, 0, 0);
        const QColor blueGrey(17, 34, 51);
        const QColor green(0, 255, 0);
        QTest::newRow("on the corner") << QPointF(79.0, 10.0) << red;
        QTest::newRow("0.3 past it") << QPointF(79.3, 10.3) << red;
        QTest::newRow("0.7 past it") << QPointF(79.7, 79.7) << red;
        QTest::newRow("0.99 past it") << QPointF(79.99, 79.99) << red;
        QTest::newRow("the next pixel") << QPointF(80.0, 10.0) << blueGrey;
        QTest::newRow("the row below") << QPointF(10.5, 80.0) << green;
        QTest::newRow("the last pixel") << QPointF(159.99, 159.99) << QColor(255, 255, 255);
        QTest::newRow("just left of the palette") << QPointF(-0.3, 10.0) << QColor();
        QTest::newRow("just above the palette") << QPointF(10.0, -0.01) << QColor();
        QTest::newRow("just right of the palette") << QPointF(160.0, 10.0) << QColor();
    }
    void shouldPickThePixelUnderAFractionalPointer()
    {
        QFETCH(QPointF, at);
        QFETCH(QColor, colour);
        frmMain* w = openEditor();
        ui(w).lstItem->setCurrentRow(3);
        const quint32 before = w->document().ElementColors[4];
        PictureBox* palette = ui(w).Picture1;
        // Starting on white lets the off-palette rows show that the last on-palette colour stays
        // in the swatch.
        sendAt(palette, QEvent::MouseMove, QPointF(120, 120)); // white, shown until a point on the palette
        sendAt(palette, QEvent::MouseMove, at);
        const QColor shown = colour.isValid() ? colour : QColor(255, 255, 255);
        QCOMPARE(ui(w).picOver->backgroundColour(), shown);
        QCOMPARE(ui(w).lblR->text(), QString::number(shown.red()));

        sendAt(palette, QEvent::MouseButtonPress, at);
        sendAt(palette, QEvent::MouseButtonRelease, at);
        if (colour.isValid()) {
            // The pixel is found by dropping the fraction: (79.99, 79.99) is pixel (79, 79), which
            // is red and stored as 0x0000FF.
            QCOMPARE(w->document().ElementColors[4], toScheme(colour));
            QVERIFY(w->document().SchemeModified);
        } else {
            QCOMPARE(w->document().ElementColors[4], before);
            QVERIFY(!w->document().SchemeModified);
        }
    }

    void shouldMixAndAssignCustomColour()
    {
        qirtest::ScriptedServices dialogs;
        frmMain* w = openEditor();
        ui(w).SSTab1->setCurrentIndex(3);
        ui(w).lstItem->setCurrentRow(3);
        // Before any mixing the custom colour is white.
        clickOn(ui(w).Picture7, QPoint(10, 10));
        QCOMPARE(w->document().ElementColors[4], 0xFFFFFFu);

        dialogs.colours.enqueue(QColor(1, 2, 3));
        ui(w).cmdColorMixed->click();
        QCOMPARE(dialogs.calls.last().kind, QStringLiteral("color"));
        // The colour dialog opens on the current custom colour, passed as its name, "#ffffff".
        QCOMPARE(dialogs.calls.last().text, QColor(Qt::white).name());
        QCOMPARE(ui(w).Picture7->backgroundColour(), QColor(1, 2, 3));
        QCOMPARE(ui(w).lblB->text(), QStringLiteral("3"));
        QCOMPARE(w->document().ElementColors[4], 0xFFFFFFu); // mixing alone assigns nothing
        // The colour queue is now empty, so this run ends cancelled and the mixed colour stays.
        ui(w).cmdColorMixed->click();                             // cancelled
        QCOMPARE(ui(w).Picture7->backgroundColour(), QColor(1, 2, 3));
        clickOn(ui(w).Picture7, QPoint(10, 10));
        // (1, 2, 3) is stored as 0x030201, red in the low byte.
        QCOMPARE(w->document().ElementColors[4], 0x030201u);
    }
};

QIR_TEST_MAIN(ColourPickingTest)
#include "tst_colourpicking.moc"
