/*
 * Checks the owner-drawn `CoolList` and its `ImageList` through what a user sees and does, on a
 * shown list built by `ShownList`. Each row holds its text plus two 1-based indexes into the image
 * list, one for its normal icon and one for its icon when selected; 0 draws nothing. Rows have one
 * fixed height, stacked from the top of the viewport, so `rowRect(row).top()` is `row` times the
 * height. Drawing is checked by sampling grabbed viewport pixels, and selection and signals by
 * simulated mouse and key events after the window is exposed.
 */
#include "platform/coollist.h"
#include "platform/imagelist.h"
#include "tests/support/testmain.h"

#include <QSignalSpy>

namespace {

QImage square(QRgb colour, int side = 20)
{
    // A solid RGB32 square, so any sampled pixel inside it has exactly the given colour.
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);

// A shown list of three rows, 50 pixels high, icons left of a 40-pixel offset.
struct ShownList {
    qir::ImageList images;
    qir::CoolList list;

    ShownList()
    {
        // Added in this order, red is image 1 and blue image 2.
        images.add(QStringLiteral("red"), square(kRed));
        images.add(QStringLiteral("blue"), square(kBlue));
        list.SetImageList(&images);
        list.setItemHeight(50);
        list.setTextOffset(40);
        list.resize(240, 200);
        // Row 0 shows red and turns blue when selected; row 1 is red either way; row 2 passes no
        // indexes and so gets 0, no icon.
        list.AddItem(QStringLiteral("First\r\nsecond line\r\nthird line"), 1, 2);
        list.AddItem(QStringLiteral("Second"), 1, 1);
        list.AddItem(QStringLiteral("Third"));
        list.show();
    }
    QPoint rowCentre(int row) const { return list.rowRect(row).center(); }
};

} // namespace

class CoolListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shouldKeepRowsWithTheirIcons()
    {
        ShownList s;
        QCOMPARE(s.list.count(), 3);
        QCOMPARE(s.list.itemText(0), QStringLiteral("First\r\nsecond line\r\nthird line"));
        QCOMPARE(s.list.itemIcon(0), 1);
        QCOMPARE(s.list.itemSelectedIcon(0), 2);
        QCOMPARE(s.list.itemIcon(2), 0);
        QCOMPARE(s.list.selectedRow(), -1);
        // A row past the end reads as empty text rather than failing.
        QCOMPARE(s.list.itemText(7), QString());
    }

    void shouldAddRowsInBatchesAndEmptyAtOnce()
    {
        ShownList s;
        // Every text of a batch gets the same two indexes; the empty batch adds nothing, so 3 + 2
        // gives 5 rows.
        s.list.AddItems({QStringLiteral("Fourth"), QStringLiteral("Fifth\r\nline")}, 2, 1);
        s.list.AddItems({});
        QCOMPARE(s.list.count(), 5);
        QCOMPARE(s.list.itemText(2), QStringLiteral("Third"));
        QCOMPARE(s.list.itemText(4), QStringLiteral("Fifth\r\nline"));
        QCOMPARE(s.list.itemIcon(3), 2);
        QCOMPARE(s.list.itemSelectedIcon(4), 1);
        // `AddItem` returns the new row's index, here 5, whose top is 5 × 50 = 250; row 6 does not
        // exist, so its area is empty.
        QCOMPARE(s.list.AddItem(QStringLiteral("Sixth")), 5);
        QVERIFY(QTest::qWaitForWindowExposed(&s.list));
        QCOMPARE(s.list.rowRect(5).top(), 5 * 50);
        QVERIFY(s.list.rowRect(6).isEmpty());
        s.list.setSelectedRow(4);
        QCOMPARE(s.list.selectedRow(), 4);

        // `clear` also drops the selection to -1, and indexes restart at 0.
        s.list.clear();
        QCOMPARE(s.list.count(), 0);
        QCOMPARE(s.list.selectedRow(), -1);
        QCOMPARE(s.list.itemText(0), QString());
        QVERIFY(s.list.rowRect(0).isEmpty());
        QCOMPARE(s.list.AddItem(QStringLiteral("Again")), 0);
    }

    // Rows that join a list on screen, a batch at a time, never leave it
    // drawn without rows, even for a paint that comes before anything else.
    void shouldDrawItsRowsRightAfterABatchJoins()
    {
        ShownList s;
        QVERIFY(QTest::qWaitForWindowExposed(&s.list));
        const QPoint iconCentre(20, 25);
        for (int batch = 0; batch < 3; ++batch) {
            // Each batch adds 100 rows; row 0, unselected, must still show red at (20, 25), the
            // middle of the 40-pixel offset and of the 50-pixel row.
            s.list.AddItems(QStringList(100, QStringLiteral("More")), 2, 2);
            QCOMPARE(s.list.viewport()->grab().toImage().pixel(iconCentre), kRed);
        }
    }

    void shouldGiveEveryRowTheItemHeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("50") << 50;
        QTest::newRow("70") << 70;
        QTest::newRow("13") << 13;
    }
    void shouldGiveEveryRowTheItemHeight()
    {
        QFETCH(int, height);
        ShownList s;
        // Changed after the rows exist; 13 is smaller than the 20-pixel icon.
        s.list.setItemHeight(height);
        QVERIFY(QTest::qWaitForWindowExposed(&s.list));
        for (int row = 0; row < s.list.count(); ++row) {
            const QRect area = s.list.rowRect(row);
            QCOMPARE(area.height(), height);
            QCOMPARE(area.top(), row * height);
        }
    }

    void shouldDrawTheIconOfTheRowState()
    {
        ShownList s;
        QVERIFY(QTest::qWaitForWindowExposed(&s.list));
        // Centred in the 40 pixels before the text, vertically in the row.
        const QPoint iconCentre(20, 25);
        QCOMPARE(s.list.viewport()->grab().toImage().pixel(iconCentre), kRed);
        s.list.setSelectedRow(0);
        // Selecting row 0 swaps in its selected icon, image 2, blue.
        QCOMPARE(s.list.viewport()->grab().toImage().pixel(iconCentre), kBlue);
        // A row without an icon shows none.
        const QImage picture = s.list.viewport()->grab().toImage();
        // y = 125 is the middle of row 2, which spans 100 to 150 and has icon 0.
        QVERIFY(picture.pixel(20, 125) != kRed && picture.pixel(20, 125) != kBlue);
    }

    void shouldSelectByHoverOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("hover");
        QTest::newRow("hover selection") << true;
        QTest::newRow("click selection") << false;
    }
    void shouldSelectByHoverOnlyWhenAsked()
    {
        QFETCH(bool, hover);
        ShownList s;
        s.list.setHoverSelection(hover);
        QVERIFY(QTest::qWaitForWindowExposed(&s.list));
        s.list.setSelectedRow(0);
        QTest::mouseMove(s.list.viewport(), s.rowCentre(1));
        // Waiting allows for hover selection following the move a little later; a click selects in
        // both modes.
        QTRY_COMPARE(s.list.selectedRow(), hover ? 1 : 0);
        QTest::mouseClick(s.list.viewport(), Qt::LeftButton, {}, s.rowCentre(2));
        QCOMPARE(s.list.selectedRow(), 2);
    }

    void shouldReportDoubleClickAndEnter()
    {
        ShownList s;
        QVERIFY(QTest::qWaitForWindowExposed(&s.list));
        QSignalSpy doubleClicks(&s.list, &qir::CoolList::rowDoubleClicked);
        QSignalSpy keys(&s.list, &qir::CoolList::keyPressed);
        QTest::mouseDClick(s.list.viewport(), Qt::LeftButton, {}, s.rowCentre(1));
        QCOMPARE(doubleClicks.size(), 1);
        QCOMPARE(doubleClicks.constFirst().constFirst().toInt(), 1);
        QCOMPARE(s.list.selectedRow(), 1);
        // Below the last row nothing is double-clicked.
        QTest::mouseDClick(s.list.viewport(), Qt::LeftButton, {}, QPoint(100, 190));
        QCOMPARE(doubleClicks.size(), 1);

        s.list.setFocus();
        // Arrow keys move the selection without emitting `keyPressed`; Return and keypad Enter
        // both report code 13.
        QTest::keyClick(&s.list, Qt::Key_Down);
        QCOMPARE(s.list.selectedRow(), 2);
        QVERIFY(keys.isEmpty());
        QTest::keyClick(&s.list, Qt::Key_Return);
        QTest::keyClick(&s.list, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(keys.size(), 2);
        QCOMPARE(keys.at(0).constFirst().toInt(), 13);
        QCOMPARE(keys.at(1).constFirst().toInt(), 13);
    }

    void shouldSelectTheRowUnderARightPressBeforeReportingIt()
    {
        ShownList s;
        QVERIFY(QTest::qWaitForWindowExposed(&s.list));
        s.list.setSelectedRow(0);
        // -2 can be neither a row nor "no row", so it shows whether the slot ran at all.
        int selectedWhenReported = -2;
        QList<int> reported;
        QObject::connect(&s.list, &qir::CoolList::rightPressed, &s.list, [&](int row, const QPoint&) {
            selectedWhenReported = s.list.selectedRow();
            reported << row;
        });
        QTest::mousePress(s.list.viewport(), Qt::RightButton, Qt::NoModifier, s.rowCentre(2));
        QCOMPARE(selectedWhenReported, 2);
        // Below the last row: reported without a row, the selection kept.
        QTest::mousePress(s.list.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(10, 190));
        QCOMPARE(reported, (QList<int>{2, -1}));
        QCOMPARE(s.list.selectedRow(), 2);
    }

    void shouldKeyImagesUniquely()
    {
        qir::ImageList images;
        QVERIFY(images.add(QStringLiteral("orvo"), square(kRed)));
        // A repeated key and an empty key are both refused, leaving 2 images. Lookups are 1-based:
        // an unknown key gives 0, and index 0 or one past the count gives a null image.
        QVERIFY(!images.add(QStringLiteral("orvo"), square(kBlue)));
        QVERIFY(!images.add(QString(), square(kBlue)));
        QVERIFY(images.add(QStringLiteral("pelk"), square(kBlue)));
        QCOMPARE(images.count(), 2);
        QCOMPARE(images.indexOf(QStringLiteral("pelk")), 2);
        QCOMPARE(images.indexOf(QStringLiteral("none")), 0);
        QCOMPARE(images.image(1).pixel(0, 0), kRed);
        QVERIFY(images.image(0).isNull());
        QVERIFY(images.image(3).isNull());
    }
};

QIR_TEST_MAIN(CoolListTest)
#include "tst_coollist.moc"
