// The element list's rules on the controller alone: a list, two check boxes
// and a read-out built here, a document, and the redraws it asks for.

#include "plugin/document/SafeScheme.h"
#include "plugin/document/SchemeDocument.h"
#include "plugin/preview/PictureBox.h"
#include "plugin/window/ElementListController.h"
#include "plugin/window/FillGuard.h"
#include "tests/support/testmain.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

#include <memory>

using editor::ElementListController;

namespace {

// The controls as the editor window has them, on a window of their own.
struct ListBench {
    // Declared first, the window is destroyed last, after the controller and spies that refer to
    // its children, which it owns.
    QWidget window;
    QListWidget* list = new QListWidget(&window);
    QCheckBox* operatorName = new QCheckBox(QStringLiteral("chkOP"), &window);
    QCheckBox* safeScheme = new QCheckBox(QStringLiteral("chkSecure"), &window);
    QLabel* name = new QLabel(&window);
    editor::PictureBox* swatch = new editor::PictureBox(&window);
    QLabel* red = new QLabel(&window);
    QLabel* green = new QLabel(&window);
    QLabel* blue = new QLabel(&window);
    // The document and guard are passed to the controller and declared before it, so they outlive
    // it.
    editor::SchemeDocument document;
    editor::FillGuard guard;
    std::unique_ptr<ElementListController> controller;
    // The spies are made after showFlags, so the first fill's signals are not counted.
    std::unique_ptr<QSignalSpy> elementRedraws;
    std::unique_ptr<QSignalSpy> allRedraws;

    // Elements 35 and 45 hidden, as in the templates; element n gets the
    // colour n.
    ListBench()
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{list, operatorName, safeScheme, name, swatch, red, green, blue})
            layout->addWidget(w);
        for (int n = 1; n <= qir::kSchemeElements; ++n) {
            // Row texts are zero-padded to two digits: element 7 reads "07 - element".
            auto* item = new QListWidgetItem(QStringLiteral("%1 - element").arg(n, 2, 10, QLatin1Char('0')), list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
            // The colour of element n is n itself, for example 9 for element 9.
            document.ElementColors[n] = quint32(n);
            // Opacity 0 marks elements 35 and 45 hidden; every other element is at 100.
            document.ElementOpacity[n] = n == 35 || n == 45 ? 0 : 100;
        }
        ElementListController::Controls controls;
        controls.list = list;
        controls.operatorName = operatorName;
        controls.safeScheme = safeScheme;
        controls.selectedName = name;
        controls.selectedSwatch = swatch;
        controls.red = red;
        controls.green = green;
        controls.blue = blue;
        controller = std::make_unique<ElementListController>(controls, document, guard);
        {
            // showFlags runs inside a fill so its tick changes count as no edit; the first test
            // checks SchemeModified stays false.
            const editor::FillGuard::Fill fill = guard.open();
            controller->showFlags();
        }
        elementRedraws = std::make_unique<QSignalSpy>(controller.get(), &ElementListController::elementRedrawNeeded);
        allRedraws = std::make_unique<QSignalSpy>(controller.get(), &ElementListController::allRedrawNeeded);
        window.resize(300, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Element numbers start at 1, list rows at 0.
    bool ticked(int element) const { return list->item(element - 1)->checkState() == Qt::Checked; }

    // The elements whose screens were asked to be drawn again, in order.
    QList<int> redrawnElements() const
    {
        QList<int> elements;
        // The first argument of each signal is the element number.
        for (const QList<QVariant>& call : *elementRedraws) elements.append(call.at(0).toInt());
        return elements;
    }

    // Clicks the check box of a list row as a user does.
    void clickTick(int position)
    {
        QListWidgetItem* item = list->item(position);
        // Scrolling first puts the row inside the viewport, so its rectangle is where the click
        // lands.
        list->scrollToItem(item);
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.rect = list->visualItemRect(item);
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        // The check box rectangle comes from the list's own style for a view-item option of that
        // row, so the click hits the box, not the text, whatever style is in use.
        const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
    }
};

} // namespace

class ElementListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shouldShowFlagsAndFirstElement()
    {
        ListBench b;
        for (int n = 1; n <= qir::kSchemeElements; ++n) QCOMPARE(b.ticked(n), n != 35 && n != 45);
        QCOMPARE(b.controller->selectedPosition(), 0);
        QCOMPARE(b.name->text(), QStringLiteral("01 - element"));
        QVERIFY(b.list->isEnabled());
        QVERIFY(!b.safeScheme->isChecked()); // two elements are hidden
        QVERIFY(!b.document.SchemeModified);
    }

    void shouldShowSelectedElement()
    {
        ListBench b;
        // Row 8 is element 9; its 0xFF0000 reads low byte red, then green, then blue, giving 0, 0
        // and 255.
        b.document.ElementColors[9] = 0xFF0000; // pure blue
        b.list->setCurrentRow(8);
        QCOMPARE(b.name->text(), b.list->item(8)->text());
        QCOMPARE(b.red->text(), QStringLiteral("0"));
        QCOMPARE(b.green->text(), QStringLiteral("0"));
        QCOMPARE(b.blue->text(), QStringLiteral("255"));
        QCOMPARE(b.swatch->backgroundColour(), QColor(0, 0, 255));
        // With nothing selected there is nothing to show, and nothing breaks.
        b.list->setCurrentRow(-1);
        // The read-out keeps the last element's values.
        QCOMPARE(b.blue->text(), QStringLiteral("255"));
    }

    void shouldHideAndShowOperatorName()
    {
        ListBench b;
        // Ticking the operator-name box hides elements 23 and 24 and selects row 23, element 24.
        b.operatorName->click();
        QVERIFY(!b.ticked(23));
        QVERIFY(!b.ticked(24));
        QCOMPARE(b.list->currentRow(), 23);
        // Both lie on screen 0 only: one redraw shows both.
        QCOMPARE(b.redrawnElements(), QList<int>{24});
        QVERIFY(b.document.SchemeModified);
        b.operatorName->click();
        QVERIFY(b.ticked(23));
        QVERIFY(b.ticked(24));
        QVERIFY(!b.operatorName->isChecked());
        // Unticking it shows both again, with one more redraw of element 24.
        QCOMPARE(b.redrawnElements(), (QList<int>{24, 24}));
    }

    void shouldFollowOperatorTicksAtNextSelection()
    {
        ListBench b;
        // Row 22 is element 23; the operator box does not follow each tick at once.
        b.clickTick(22);
        QVERIFY(!b.ticked(23));
        QVERIFY(!b.operatorName->isChecked());
        b.clickTick(23);
        QVERIFY(!b.operatorName->isChecked());
        QCOMPARE(b.redrawnElements(), (QList<int>{23, 24}));
        // The box follows the ticks at the next selection change: both elements are hidden, so it
        // becomes ticked.
        b.list->setCurrentRow(5);
        QVERIFY(b.operatorName->isChecked());
        // Following the ticks is no request: nothing else changed.
        QVERIFY(!b.ticked(23));
        QVERIFY(!b.ticked(24));
        QCOMPARE(b.redrawnElements(), (QList<int>{23, 24}));
    }

    void shouldKeepSafeSchemeAgainstClicks()
    {
        ListBench b;
        // Element 2 may not be transparent under the safe scheme.
        b.list->item(1)->setCheckState(Qt::Unchecked); // element 2, not allowed
        b.list->setCurrentRow(6);
        // Ticking the safe scheme shows again every element that may not be transparent, 40 of the
        // 60 positions, keeps the selection and asks for one full redraw.
        b.safeScheme->click();
        int nonAllowed = 0;
        for (int p = 0; p < 60; ++p) {
            if (!editor::SafeTransparentPosition(p)) {
                ++nonAllowed;
                QVERIFY2(b.list->item(p)->checkState() == Qt::Checked, qPrintable(QString::number(p + 1)));
            }
        }
        QCOMPARE(nonAllowed, 40);
        QVERIFY(!b.ticked(35)); // allowed ones: left alone
        QVERIFY(!b.ticked(45));
        QVERIFY(b.ticked(2)); // not allowed: shown again
        QCOMPARE(b.list->currentRow(), 6);
        QCOMPARE(b.allRedraws->size(), 1);

        b.document.SchemeModified = false;
        b.elementRedraws->clear();
        // A click that would hide a kept element is undone: the tick stays, the document stays
        // unmodified and nothing is redrawn.
        b.clickTick(6); // element 7, not allowed
        QVERIFY(b.ticked(7));
        QVERIFY(!b.document.SchemeModified);
        QVERIFY(b.redrawnElements().isEmpty());

        // Element 4 may be transparent, so hiding it goes through as a normal edit.
        b.clickTick(3); // element 4, allowed
        QVERIFY(!b.ticked(4));
        QVERIFY(b.document.SchemeModified);
        QCOMPARE(b.redrawnElements(), QList<int>{4});

        // Leaving the safe scheme changes no tick.
        b.safeScheme->click();
        QVERIFY(!b.ticked(4));
        QVERIFY(b.ticked(7));
        // Unticking the safe scheme asks for no further full redraw.
        QCOMPARE(b.allRedraws->size(), 1);
    }

    void shouldMarkCodeChangesToOtherRowsInSafeScheme()
    {
        ListBench b;
        b.safeScheme->click();
        b.list->setCurrentRow(6); // element 7: not allowed to be transparent
        b.document.SchemeModified = false;
        b.elementRedraws->clear();
        // The operator box hides rows other than the selected one; such code changes still mark
        // the document modified and ask for a redraw.
        b.operatorName->click();
        QVERIFY(!b.ticked(23));
        QVERIFY(!b.ticked(24));
        QVERIFY(b.document.SchemeModified);
        QCOMPARE(b.redrawnElements(), QList<int>{24});
    }

    // Code that ticks or unticks a row (the showcase's sheets) meets the same
    // rules as a click on its check box.
    void shouldSetShownLikeATick_data()
    {
        QTest::addColumn<bool>("safe");
        QTest::addColumn<int>("element");
        QTest::addColumn<bool>("shownAfter");
        QTest::newRow("hide, no safe scheme") << false << 7 << false;
        QTest::newRow("hide an allowed one, safe scheme") << true << 4 << false;
        QTest::newRow("hide a kept one, safe scheme") << true << 7 << true;
    }
    void shouldSetShownLikeATick()
    {
        QFETCH(bool, safe);
        QFETCH(int, element);
        QFETCH(bool, shownAfter);
        ListBench b;
        if (safe) b.safeScheme->click();
        b.document.SchemeModified = false;
        b.elementRedraws->clear();
        // setShown meets the safe-scheme rule as a click does: a refused hide leaves the element
        // shown, the document unmodified and nothing redrawn.
        b.controller->setShown(element, false);
        QCOMPARE(b.controller->shown(element), shownAfter);
        QCOMPARE(b.document.SchemeModified, !shownAfter);
        QCOMPARE(b.redrawnElements(), shownAfter ? QList<int>{} : QList<int>{element});

        // Showing is never refused; element 35 comes back whether or not the safe scheme is on.
        b.controller->setShown(35, true); // hidden in the bench
        QVERIFY(b.controller->shown(35));
        QVERIFY(b.document.SchemeModified);
        QCOMPARE(b.redrawnElements().last(), 35);
    }

    void shouldIgnoreTicksWhileFilling()
    {
        ListBench b;
        {
            const editor::FillGuard::Fill fill = b.guard.open();
            // A tick change inside a fill is neither an edit nor a redraw request.
            b.list->item(3)->setCheckState(Qt::Unchecked);
            QVERIFY(!b.guard.EditorReady());
        }
        QVERIFY(b.guard.EditorReady());
        QVERIFY(!b.document.SchemeModified);
        QVERIFY(b.redrawnElements().isEmpty());
        // Renaming the rows is no tick change either, and keeps ticks and selection.
        b.list->setCurrentRow(33);
        QStringList names;
        for (int n = 1; n <= 60; ++n) names.append(QStringLiteral("renamed %1").arg(n));
        // setNames takes one name per row in order, rewrites texts, tooltips and the selected-name
        // label, and leaves ticks, selection and the modified flag as they were.
        b.controller->setNames(names);
        QVERIFY(!b.document.SchemeModified);
        QVERIFY(!b.ticked(4));
        QCOMPARE(b.list->currentRow(), 33);
        QCOMPARE(b.name->text(), QStringLiteral("renamed 34"));
        QCOMPARE(b.list->item(33)->toolTip(), QStringLiteral("renamed 34"));
    }
};

QIR_TEST_MAIN(ElementListTest)
#include "tst_elementlist.moc"
