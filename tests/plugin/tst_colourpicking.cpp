#include "EditorFixture.h"

#include "plugin/window/PictureBox.h"
#include "plugin/preview/PreviewRenderer.h"
#include "tests/support/ScriptedServices.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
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
    QTest::qWait(10);
    w->Picture1->setImage(testPalette());
    w->document().SchemeModified = false;
    return w;
}

void moveOver(PictureBox* palette, QPoint p)
{
    QTest::mouseMove(palette, p + palette->innerRect().topLeft());
}

void clickOn(PictureBox* palette, QPoint p)
{
    moveOver(palette, p);
    QTest::mouseClick(palette, Qt::LeftButton, {}, p + palette->innerRect().topLeft());
}

} // namespace

class ColourPickingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { resetEditorState(); }
    void cleanup() { closeEditor(); }

    void shouldReadOutTheColourUnderThePointer()
    {
        frmMain* w = openEditor();
        w->SSTab1->setCurrentIndex(0);
        moveOver(w->Picture1, QPoint(100, 20));
        QCOMPARE(w->lblR->text(), QStringLiteral("17"));
        QCOMPARE(w->lblG->text(), QStringLiteral("34"));
        QCOMPARE(w->lblB->text(), QStringLiteral("51"));
        QCOMPARE(w->picOver->backgroundColour(), QColor(17, 34, 51));
    }

    void shouldAssignPickedColourWithUndo()
    {
        frmMain* w = openEditor();
        w->chkLCD->setChecked(true); // changes how previews look, not what is stored
        w->lstItem->setCurrentRow(57);        // element 58, the icon menu's background
        const quint32 original = w->document().ElementColors[58];
        const QString lblBefore = w->lblRS->text();
        const int draws = w->renderer()->drawCount(1);
        clickOn(w->Picture1, QPoint(10, 10));
        QCOMPARE(w->document().ElementColors[58], 0x0000FFu); // red, as 0x00BBGGRR
        QCOMPARE(w->Picture6->backgroundColour(), QColor(255, 0, 0));
        QCOMPARE(w->lblRS->text(), lblBefore); // the selection read-out waits for the next selection
        QVERIFY(w->document().SchemeModified);
        QCOMPARE(w->renderer()->drawCount(1), draws + 1);
        QVERIFY(w->ctlMenu->Enabled(QStringLiteral("mnuUndoIco")));

        clickOn(w->Picture1, QPoint(10, 100));
        QCOMPARE(w->document().ElementColors[58], 0x00FF00u);
        choose(*w, "mnuUndoIco");
        QCOMPARE(w->document().ElementColors[58], 0x0000FFu);
        choose(*w, "mnuUndoIco");
        QCOMPARE(w->document().ElementColors[58], original);
        QVERIFY(!w->ctlMenu->Enabled(QStringLiteral("mnuUndoIco")));
    }

    void shouldChangeColourButNotScreensWithoutAutoRedraw()
    {
        frmMain* w = openEditor();
        w->chkAuto->setChecked(false);
        w->lstItem->setCurrentRow(57);
        const QImage before = w->picPrev[1]->image();
        clickOn(w->Picture1, QPoint(10, 10));
        QCOMPARE(w->document().ElementColors[58], 0x0000FFu);
        QVERIFY(w->document().SchemeModified);
        QVERIFY(w->ctlMenu->Enabled(QStringLiteral("mnuUndoIco")));
        QCOMPARE(w->picPrev[1]->image(), before);
    }

    void shouldAssignNothingWithoutSelectionOrOffPalette()
    {
        frmMain* w = openEditor();
        const auto colours = w->document().ElementColors;
        w->lstItem->setCurrentRow(-1);
        clickOn(w->Picture1, QPoint(10, 10));
        QCOMPARE(w->document().ElementColors, colours);
        QVERIFY(!w->document().SchemeModified);
        QVERIFY(!w->ctlMenu->Enabled(QStringLiteral("mnuUndoIco")));
        w->lstItem->setCurrentRow(3);
        w->PaletteClick(w->Picture1, QPoint(170, 10));
        QCOMPARE(w->document().ElementColors, colours);
        QVERIFY(!w->document().SchemeModified);
    }

    void shouldMixAndAssignCustomColour()
    {
        qirtest::ScriptedServices dialogs;
        frmMain* w = openEditor();
        w->SSTab1->setCurrentIndex(3);
        w->lstItem->setCurrentRow(3);
        // Before any mixing the custom colour is white.
        clickOn(w->Picture7, QPoint(10, 10));
        QCOMPARE(w->document().ElementColors[4], 0xFFFFFFu);

        dialogs.colours.enqueue(QColor(1, 2, 3));
        w->cmdColorMixed->click();
        QCOMPARE(dialogs.calls.last().kind, QStringLiteral("color"));
        QCOMPARE(dialogs.calls.last().text, QColor(Qt::white).name());
        QCOMPARE(w->Picture7->backgroundColour(), QColor(1, 2, 3));
        QCOMPARE(w->lblB->text(), QStringLiteral("3"));
        QCOMPARE(w->document().ElementColors[4], 0xFFFFFFu); // mixing alone assigns nothing
        w->cmdColorMixed->click();                             // cancelled
        QCOMPARE(w->Picture7->backgroundColour(), QColor(1, 2, 3));
        clickOn(w->Picture7, QPoint(10, 10));
        QCOMPARE(w->document().ElementColors[4], 0x030201u);
    }
};

QIR_TEST_MAIN(ColourPickingTest)
#include "tst_colourpicking.moc"
