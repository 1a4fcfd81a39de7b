/*
 * Checks the undo history of colour picks twice over: through the editor window, where picks and
 * the Undo and Redo menu entries change element colours, the list selection and a preview picture,
 * and on an editor::UndoHistory alone, driven by a small step script. Each window test loads a
 * fresh editor after init has reset the shared editor state, and cleanup closes it again. The
 * helpers pick and choose stand for a colour pick of an element and a click on a named menu entry.
 * Dialogs during save and open are answered by a ScriptedServices object that lives for the scope
 * of the test.
 */
#include "plugin/preview/PictureBox.h"
#include "plugin/document/UndoHistory.h"
#include "platform/schemefile.h"
#include "tests/plugin/EditorFixture.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/fixtures.h"

#include <QListWidget>
#include <QTemporaryDir>

using editor::frmMain;
using namespace editortest;

namespace {

// True when the Undo menu entry is enabled, which is how the window shows UndoHistory::CanUndo to
// the user.
bool undoOn(const frmMain& w) { return ui(&w).ctlMenu->Enabled(QStringLiteral("mnuUndoIco")); }
// Same for the Redo entry.
bool redoOn(const frmMain& w) { return ui(&w).ctlMenu->Enabled(QStringLiteral("mnuRedoIco")); }

} // namespace

class UndoHistoryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function, so no pick or history carries over from the test before.
    void init() { resetEditorState(); }
    void cleanup() { closeEditor(); }

    // Each row gives a number of picks followed by a number of undos, and the menu states expected
    // afterwards.
    void shouldEnableItemsFromCountAndPosition_data()
    {
        QTest::addColumn<int>("picks");
        QTest::addColumn<int>("undos");
        QTest::addColumn<bool>("undo");
        QTest::addColumn<bool>("redo");
        QTest::newRow("empty") << 0 << 0 << false << false;
        QTest::newRow("all undone") << 2 << 2 << false << true;
        // Three picks and one undo leave the position at 2 of 3, so both directions remain open.
        QTest::newRow("in between") << 3 << 1 << true << true;
        QTest::newRow("at the end") << 2 << 0 << true << false;
    }
    void shouldEnableItemsFromCountAndPosition()
    {
        QFETCH(int, picks);
        QFETCH(int, undos);
        QFETCH(bool, undo);
        QFETCH(bool, redo);
        frmMain* w = loadEditor();
        // Picks go to elements 10, 11, … with distinct colours, e.g. i = 1 gives 0x202020, so no
        // two entries match.
        for (int i = 0; i < picks; ++i) pick(*w, 10 + i, 0x101010u * quint32(i + 1));
        for (int i = 0; i < undos; ++i) choose(*w, "mnuUndoIco");
        // Each undo moves the position back by one, so it ends at picks - undos, e.g. 3 - 1 = 2.
        QCOMPARE(w->undoHistory().Position(), picks - undos);
        QCOMPARE(undoOn(*w), undo);
        QCOMPARE(redoOn(*w), redo);
    }

    void shouldUndoAndRedoPicksInTurn()
    {
        frmMain* w = loadEditor();
        editor::SchemeDocument& doc = w->document();
        const quint32 old3 = doc.ElementColors[3];
        const quint32 old7 = doc.ElementColors[7];
        pick(*w, 3, 0x0000AA);
        pick(*w, 7, 0x00BB00);
        // The flag is set by hand so that the last check can show that undo and redo leave it as
        // it is.
        doc.SchemeModified = true;

        choose(*w, "mnuUndoIco");
        QCOMPARE(doc.ElementColors[7], old7);
        // Undoing element 7 selects list row 6: list rows sit one below the element number.
        QCOMPARE(ui(w).lstItem->currentRow(), 6);
        choose(*w, "mnuUndoIco");
        QCOMPARE(doc.ElementColors[3], old3);
        QCOMPARE(ui(w).lstItem->currentRow(), 2);
        // Picture6 now shows the colour of the selected element; the stored value keeps red in its
        // low byte, green in the next and blue in the third, as unpacked here.
        QCOMPARE(ui(w).Picture6->backgroundColour(),
                 QColor(int(old3 & 0xFF), int(old3 >> 8 & 0xFF), int(old3 >> 16 & 0xFF)));
        QVERIFY(!undoOn(*w));
        QVERIFY(redoOn(*w));

        choose(*w, "mnuRedoIco");
        choose(*w, "mnuRedoIco");
        QCOMPARE(doc.ElementColors[3], quint32(0x0000AA));
        QCOMPARE(doc.ElementColors[7], quint32(0x00BB00));
        QCOMPARE(ui(w).lstItem->currentRow(), 6);
        QCOMPARE(ui(w).Picture6->backgroundColour(), QColor(0, 0xBB, 0));
        QVERIFY(undoOn(*w));
        QVERIFY(!redoOn(*w));
        QVERIFY(doc.SchemeModified); // untouched by both
    }

    void shouldDropRedoTailAtNextPick()
    {
        frmMain* w = loadEditor();
        editor::SchemeDocument& doc = w->document();
        const quint32 old5 = doc.ElementColors[5];
        pick(*w, 5, 0x111111);
        pick(*w, 6, 0x222222);
        choose(*w, "mnuUndoIco");
        // The undone pick of element 6 is dropped and this pick takes its place, so the history
        // holds 5 and 8, and no redo is left.
        pick(*w, 8, 0x333333);
        QCOMPARE(w->undoHistory().Count(), 2);
        QVERIFY(!redoOn(*w));
        // Two undos take back element 8, then element 5, which selects row 4.
        choose(*w, "mnuUndoIco");
        choose(*w, "mnuUndoIco");
        QCOMPARE(doc.ElementColors[5], old5);
        QCOMPARE(ui(w).lstItem->currentRow(), 4);
        QVERIFY(!undoOn(*w));
    }

    void shouldRecordSameColourPickedTwice()
    {
        frmMain* w = loadEditor();
        editor::SchemeDocument& doc = w->document();
        const quint32 old = doc.ElementColors[12];
        // The second pick changes nothing but is still recorded, with 0x445566 as its before
        // colour.
        pick(*w, 12, 0x445566);
        pick(*w, 12, 0x445566);
        QCOMPARE(w->undoHistory().Count(), 2);
        choose(*w, "mnuUndoIco");
        // The first undo gives back that before colour, so the element still shows the picked
        // value.
        QCOMPARE(doc.ElementColors[12], quint32(0x445566));
        choose(*w, "mnuUndoIco");
        QCOMPARE(doc.ElementColors[12], old);
    }

    void shouldUndoHiddenElementAndSelectIt()
    {
        frmMain* w = loadEditor();
        // Row 0 is selected first, so the undo has to move the selection to the element it
        // restores.
        ui(w).lstItem->setCurrentRow(0);
        const quint32 old = w->document().ElementColors[45];
        // The element's item is unchecked before the pick and must stay so after the undo selects
        // it.
        QCOMPARE(ui(w).lstItem->item(44)->checkState(), Qt::Unchecked);
        pick(*w, 45, 0xABCDEF);
        choose(*w, "mnuUndoIco");
        QCOMPARE(w->document().ElementColors[45], old);
        QCOMPARE(ui(w).lstItem->currentRow(), 44);
        QCOMPARE(ui(w).lstItem->item(44)->checkState(), Qt::Unchecked);
    }

    void shouldEmptyHistoryOnSaveOpenAndNew_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("save") << "save";
        QTest::newRow("open") << "open";
        QTest::newRow("new") << "new";
    }
    // Each row leaves one pick applied and one undone, runs one of save, open or new, and expects
    // an empty history that then works again from the start.
    void shouldEmptyHistoryOnSaveOpenAndNew()
    {
        QFETCH(QString, how);
        frmMain* w = loadEditor();
        pick(*w, 2, 0x010101);
        pick(*w, 3, 0x020202);
        choose(*w, "mnuUndoIco");
        // The temporary folder and everything written into it is removed when the test ends.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saved.col"));
        qirtest::ScriptedServices dialogs;
        if (how == QLatin1String("save")) {
            // The queued path is the answer to the save dialog that Save As opens.
            dialogs.fileNames.enqueue(path);
            choose(*w, "mnuSaveAsIco");
            // Element 2 lands at index 1 of the file's colours; the undone pick of element 3 was
            // not applied at the time of saving.
            QCOMPARE(qir::ReadSchemeFile(path).scheme.colours[1], 0x010101u);
        } else if (how == QLatin1String("open")) {
            // The modified flag is cleared before open and new, and the test then expects no
            // message at all.
            w->document().SchemeModified = false;
            dialogs.fileNames.enqueue(qirtest::fixture(QStringLiteral("blue.col")));
            choose(*w, "mnuOtevritIco");
            QCOMPARE(w->document().CurrentFile, qirtest::fixture(QStringLiteral("blue.col")));
        } else {
            w->document().SchemeModified = false;
            choose(*w, "mnuRedIco");
        }
        QVERIFY(dialogs.messages().isEmpty());
        QVERIFY(!undoOn(*w));
        QVERIFY(!redoOn(*w));
        QCOMPARE(w->undoHistory().Count(), 0);

        // After the clear the history records, undoes and stops at its start as it does on a fresh
        // document.
        const quint32 before = w->document().ElementColors[9];
        pick(*w, 9, 0x0A0A0A);
        QCOMPARE(w->undoHistory().Count(), 1);
        choose(*w, "mnuUndoIco");
        QCOMPARE(w->document().ElementColors[9], before);
        QVERIFY(!undoOn(*w));
    }

    // The history alone: "p<n>" pushes the pick of list position n, "u" and
    // "r" undo and redo, "c" clears. The answers are the positions of the
    // entries each undo or redo gave back, "-" for none.
    void shouldKeepEntriesAndPosition_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("position");
        QTest::newRow("empty") << "" << "" << 0 << 0;
        QTest::newRow("pushes") << "p1 p2 p3" << "" << 3 << 3;
        QTest::newRow("undo newest first") << "p1 p2 p3 u u" << "3 2" << 3 << 1;
        QTest::newRow("redo after undo") << "p1 p2 u u r" << "2 1 1" << 2 << 1;
        QTest::newRow("a push drops the redo tail") << "p1 p2 p3 u u p4 r" << "3 2 -" << 2 << 2;
        QTest::newRow("nothing to undo at the start") << "p1 u u" << "1 -" << 1 << 0;
        QTest::newRow("nothing to redo at the end") << "p1 r" << "-" << 1 << 1;
        QTest::newRow("clear") << "p1 p2 u c u r" << "2 - -" << 0 << 0;
    }
    // Runs the script on a bare history and compares the answers, then Count and Position, and
    // derives the expected CanUndo and CanRedo from them.
    void shouldKeepEntriesAndPosition()
    {
        QFETCH(QString, steps);
        QFETCH(int, count);
        QFETCH(int, position);
        editor::UndoHistory history;
        QStringList answers;
        for (const QString& step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            std::optional<editor::UndoEntry> entry;
            // An unknown step letter leaves the entry empty and is answered with "-".
            switch (step.at(0).toLatin1()) {
            case 'p': {
                const int p = step.mid(1).toInt();
                // An entry for position p has before colour p and after colour p + 100, which the
                // check below uses to show the colours survive. E.g. "p1 p2 p3 u u p4 r": the
                // undos answer 3 and 2, p4 drops entries 2 and 3, so the count is 2, the position
                // 2, and the redo finds nothing.
                history.Push({p, quint32(p), quint32(p + 100)});
                continue;
            }
            case 'u': entry = history.Undo(); break;
            case 'r': entry = history.Redo(); break;
            case 'c': history.Clear(); continue;
            }
            answers.append(entry ? QString::number(entry->ListPosition) : QStringLiteral("-"));
            // An entry keeps its colours: before for undo, after for redo.
            if (entry) QCOMPARE(entry->ColourAfter, entry->ColourBefore + 100);
        }
        QTEST(answers.join(QLatin1Char(' ')), "answers");
        QCOMPARE(history.Count(), count);
        QCOMPARE(history.Position(), position);
        QCOMPARE(history.CanUndo(), position > 0);
        QCOMPARE(history.CanRedo(), position < count);
    }

    void shouldNotRecordPickWithoutElement()
    {
        frmMain* w = loadEditor();
        const quint32 unused = w->document().ElementColors[0];
        // Element -1 and element 60 are expected to record nothing, so the history stays empty and
        // the undo that follows changes no colour.
        w->PushUndoEntry(-1, 0, 0x00FFFFFF);
        w->PushUndoEntry(60, 0, 0x00FFFFFF);
        w->UpdateUndoMenu();
        QCOMPARE(w->undoHistory().Count(), 0);
        QVERIFY(!undoOn(*w));
        choose(*w, "mnuUndoIco");
        QCOMPARE(w->document().ElementColors[0], unused);
    }

    // 40000 entries take the position past 32767, the largest signed 16-bit value.
    void shouldKeepPositionBeyondSixteenBits()
    {
        editor::UndoHistory history;
        const int picks = 40000;
        // i % 60 keeps each list position below 60 while the colours still count up, so the last
        // entry has before 39999 and after 40000.
        for (int i = 0; i < picks; ++i) history.Push({i % 60, quint32(i), quint32(i + 1)});
        QCOMPARE(history.Position(), picks);
        const std::optional<editor::UndoEntry> last = history.Undo();
        QVERIFY(last);
        QCOMPARE(last->ColourBefore, quint32(picks - 1));
        QCOMPARE(history.Position(), picks - 1);
        QVERIFY(history.CanRedo());
        QCOMPARE(history.Redo()->ColourAfter, quint32(picks));
    }
};

QIR_TEST_MAIN(UndoHistoryTest)
#include "tst_undohistory.moc"
