#include "EditorFixture.h"

#include "plugin/window/ElementListController.h"
#include "plugin/window/PictureBox.h"
#include "plugin/preview/PreviewRenderer.h"
#include "tests/support/ScriptedServices.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>

using editor::frmMain;
using namespace editortest;

namespace {

// Clicks the check box of a list row as a user does.
void clickTick(frmMain& w, int position)
{
    QListWidget* list = ui(&w).lstItem;
    QListWidgetItem* item = list->item(position);
    list->scrollToItem(item);
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = list->visualItemRect(item);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
}

bool ticked(const frmMain& w, int element)
{
    return ui(&w).lstItem->item(element - 1)->checkState() == Qt::Checked;
}

frmMain* openEditor()
{
    frmMain* w = loadEditor();
    w->show();
    QTest::qWait(10); // first activation
    w->document().SchemeModified = false;
    return w;
}

} // namespace

class ElementListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { resetEditorState(); }
    void cleanup() { closeEditor(); }

    void shouldShowSelectedElement()
    {
        frmMain* w = openEditor();
        w->document().ElementColors[9] = 0xFF0000; // pure blue
        ui(w).lstItem->setCurrentRow(8);
        QCOMPARE(ui(w).lblSelItem->text(), ui(w).lstItem->item(8)->text());
        QCOMPARE(ui(w).lblRS->text(), QStringLiteral("0"));
        QCOMPARE(ui(w).lblGS->text(), QStringLiteral("0"));
        QCOMPARE(ui(w).lblBS->text(), QStringLiteral("255"));
        QCOMPARE(ui(w).Picture6->backgroundColour(), QColor(0, 0, 255));
        // With nothing selected there is nothing to show, and nothing breaks.
        ui(w).lstItem->setCurrentRow(-1);
        QCOMPARE(ui(w).lblBS->text(), QStringLiteral("255"));
    }

    void shouldHideAndShowOperatorName()
    {
        frmMain* w = openEditor();
        const int before = w->renderer()->drawCount(0);
        const int screen1 = w->renderer()->drawCount(1);
        ui(w).chkOP->click();
        QVERIFY(!ticked(*w, 23));
        QVERIFY(!ticked(*w, 24));
        QCOMPARE(ui(w).lstItem->currentRow(), 23);
        QCOMPARE(w->renderer()->drawCount(0), before + 1);
        QCOMPARE(w->renderer()->drawCount(1), screen1);
        QVERIFY(w->document().SchemeModified);
        ui(w).chkOP->click();
        QVERIFY(ticked(*w, 23));
        QVERIFY(ticked(*w, 24));
        QVERIFY(!ui(w).chkOP->isChecked());
    }

    void shouldFollowOperatorTicksAtNextSelection()
    {
        frmMain* w = openEditor();
        clickTick(*w, 22);
        QVERIFY(!ticked(*w, 23));
        QVERIFY(!ui(w).chkOP->isChecked());
        clickTick(*w, 23);
        QVERIFY(!ui(w).chkOP->isChecked());
        ui(w).lstItem->setCurrentRow(5);
        QVERIFY(ui(w).chkOP->isChecked());
    }

    void shouldKeepSafeSchemeAgainstClicks()
    {
        frmMain* w = openEditor();
        ui(w).lstItem->setCurrentRow(6);
        const int drawsBefore = w->renderer()->drawCount(0);
        ui(w).chkSecure->click();
        int nonAllowed = 0;
        for (int p = 0; p < 60; ++p) {
            if (!editor::ElementListController::SafeTransparentPosition(p)) {
                ++nonAllowed;
                QVERIFY2(ui(w).lstItem->item(p)->checkState() == Qt::Checked, qPrintable(QString::number(p + 1)));
            }
        }
        QCOMPARE(nonAllowed, 40);
        QVERIFY(!ticked(*w, 45) == true); // the templates hide element 45, an allowed one: left alone
        QCOMPARE(ui(w).lstItem->currentRow(), 6);
        QVERIFY(w->renderer()->drawCount(0) > drawsBefore);

        w->document().SchemeModified = false;
        const int draws7 = w->renderer()->drawCount(0);
        clickTick(*w, 6); // element 7, not allowed
        QVERIFY(ticked(*w, 7));
        QVERIFY(!w->document().SchemeModified);
        QCOMPARE(w->renderer()->drawCount(0), draws7);

        clickTick(*w, 3); // element 4, allowed
        QVERIFY(!ticked(*w, 4));
        QVERIFY(w->document().SchemeModified);
        QVERIFY(w->renderer()->drawCount(1) > 0);

        // Leaving the safe scheme changes no tick.
        ui(w).chkSecure->click();
        QVERIFY(!ticked(*w, 4));
        QVERIFY(ticked(*w, 7));
    }

    void shouldMarkCodeChangesToOtherRowsInSafeScheme()
    {
        frmMain* w = openEditor();
        ui(w).chkSecure->click();
        ui(w).lstItem->setCurrentRow(6); // element 7: not allowed to be transparent
        w->document().SchemeModified = false;
        const int before = w->renderer()->drawCount(0);
        ui(w).chkOP->click();
        QVERIFY(!ticked(*w, 23));
        QVERIFY(!ticked(*w, 24));
        QVERIFY(w->document().SchemeModified);
        QVERIFY(w->renderer()->drawCount(0) > before);
    }

    void shouldIgnoreTicksWhileNotReady()
    {
        frmMain* w = openEditor();
        const int before = w->renderer()->drawCount(1);
        {
            const editor::FillGuard::Fill fill = w->fillGuard().open();
            ui(w).lstItem->item(3)->setCheckState(Qt::Unchecked);
        }
        QVERIFY(!w->document().SchemeModified);
        QCOMPARE(w->renderer()->drawCount(1), before);
        // Renaming the rows is no tick change either.
        ui(w).lstItem->item(3)->setText(QStringLiteral("renamed"));
        QVERIFY(!w->document().SchemeModified);
    }
};

QIR_TEST_MAIN(ElementListTest)
#include "tst_elementlist.moc"
