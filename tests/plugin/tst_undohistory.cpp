#include "plugin/window/PictureBox.h"
#include "plugin/document/UndoHistory.h"
#include "tests/plugin/EditorFixture.h"

#include <QListWidget>

using editor::frmMain;
using namespace editortest;

namespace {

bool undoOn(const frmMain& w) { return ui(&w).ctlMenu->Enabled(QStringLiteral("mnuUndoIco")); }
bool redoOn(const frmMain& w) { return ui(&w).ctlMenu->Enabled(QStringLiteral("mnuRedoIco")); }

} // namespace

class UndoHistoryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { resetEditorState(); }
    void cleanup() { closeEditor(); }

    void shouldEnableItemsFromCountAndPosition_data()
    {
        QTest::addColumn<int>("picks");
        QTest::addColumn<int>("undos");
        QTest::addColumn<bool>("undo");
        QTest::addColumn<bool>("redo");
        QTest::newRow("empty") << 0 << 0 << false << false;
        QTest::newRow("all undone") << 2 << 2 << false << true;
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
        for (int i = 0; i < picks; ++i) pick(*w, 10 + i, 0x101010u * quint32(i + 1));
        for (int i = 0; i < undos; ++i) choose(*w, "mnuUndoIco");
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
        doc.SchemeModified = true;

        choose(*w, "mnuUndoIco");
        QCOMPARE(doc.ElementColors[7], old7);
        QCOMPARE(ui(w).lstItem->currentRow(), 6);
        choose(*w, "mnuUndoIco");
        QCOMPARE(doc.ElementColors[3], old3);
        QCOMPARE(ui(w).lstItem->currentRow(), 2);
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
        pick(*w, 8, 0x333333);
        QCOMPARE(w->undoHistory().Count(), 2);
        QVERIFY(!redoOn(*w));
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
        pick(*w, 12, 0x445566);
        pick(*w, 12, 0x445566);
        QCOMPARE(w->undoHistory().Count(), 2);
        choose(*w, "mnuUndoIco");
        QCOMPARE(doc.ElementColors[12], quint32(0x445566));
        choose(*w, "mnuUndoIco");
        QCOMPARE(doc.ElementColors[12], old);
    }

    void shouldUndoHiddenElementAndSelectIt()
    {
        frmMain* w = loadEditor();
        ui(w).lstItem->setCurrentRow(0);
        const quint32 old = w->document().ElementColors[45];
        QCOMPARE(ui(w).lstItem->item(44)->checkState(), Qt::Unchecked);
        pick(*w, 45, 0xABCDEF);
        choose(*w, "mnuUndoIco");
        QCOMPARE(w->document().ElementColors[45], old);
        QCOMPARE(ui(w).lstItem->currentRow(), 44);
        QCOMPARE(ui(w).lstItem->item(44)->checkState(), Qt::Unchecked);
    }

    void shouldEmptyHistoryOnSaveAndNew_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("save") << "save";
        QTest::newRow("new") << "new";
    }
    void shouldEmptyHistoryOnSaveAndNew()
    {
        QFETCH(QString, how);
        frmMain* w = loadEditor();
        pick(*w, 2, 0x010101);
        pick(*w, 3, 0x020202);
        choose(*w, "mnuUndoIco");
        if (how == QLatin1String("save"))
            w->ClearUndoHistory(); // what a successful save does
        else
            choose(*w, "mnuRedIco");
        QVERIFY(!undoOn(*w));
        QVERIFY(!redoOn(*w));
        QCOMPARE(w->undoHistory().Count(), 0);

        const quint32 before = w->document().ElementColors[9];
        pick(*w, 9, 0x0A0A0A);
        QCOMPARE(w->undoHistory().Count(), 1);
        choose(*w, "mnuUndoIco");
        QCOMPARE(w->document().ElementColors[9], before);
        QVERIFY(!undoOn(*w));
    }

    void shouldNotRecordPickWithoutElement()
    {
        frmMain* w = loadEditor();
        const quint32 unused = w->document().ElementColors[0];
        w->PushUndoEntry(-1, 0, 0x00FFFFFF);
        w->PushUndoEntry(60, 0, 0x00FFFFFF);
        w->UpdateUndoMenu();
        QCOMPARE(w->undoHistory().Count(), 0);
        QVERIFY(!undoOn(*w));
        choose(*w, "mnuUndoIco");
        QCOMPARE(w->document().ElementColors[0], unused);
    }

    void shouldKeepPositionBeyondSixteenBits()
    {
        editor::UndoHistory history;
        const int picks = 40000;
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
