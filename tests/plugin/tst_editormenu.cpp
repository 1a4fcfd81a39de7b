/*
 * Checks the menu the editor builds with its menu kit against a designed table: the order, nesting
 * depth, kind and shortcut of every item, the icon each item draws, which items start disabled,
 * and that a disabled Undo ignores its shortcut. It also checks what the Help, phone-explorer,
 * About and flash-advice items hand to the outside. Each test loads a fresh editor through the
 * fixture in its own body, and cleanup closes it. ScriptedServices records every outside call the
 * editor makes, so a test can assert both the calls and their absence.
 */
#include "tests/plugin/EditorFixture.h"
#include "plugin/ModelData.h"
#include "plugin/modeldata/ModelAssets.h"
#include "tests/support/ScriptedServices.h"

#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

using editor::frmMain;
using namespace editortest;

namespace {

// The menu tree: key, level, kind, shortcut.
struct Row {
    // Menu key the kit uses to name the item.
    const char* key;
    // Nesting depth, from 1 for the menu-bar entries to 3 for items inside submenus.
    int level;
    // Expected kind, in the words kindOf returns.
    const char* kind;
    // Shortcut as portable text; empty means none.
    const char* shortcut;
};
// Table row i-1 describes kit item i, because the kit counts its items from 1.
const Row kTree[] = {
    {"mnuSouborTOP", 1, "menu", ""},
    {"mnuNovyIco", 2, "submenu", ""},
    {"mnuBlueIco", 3, "command", "Ctrl+N"},
    {"mnuRedIco", 3, "command", ""},
    {"mnuGreenIco", 3, "command", ""},
    {"mnuOtevritIco", 2, "command", "Ctrl+O"},
    {"mnuOtevritPosledniIco", 2, "submenu", ""},
    {"mnuRecent1Ico", 3, "command", ""},
    {"mnuRecent2Ico", 3, "command", ""},
    {"mnuRecent3Ico", 3, "command", ""},
    {"mnuRecent4Ico", 3, "command", ""},
    {"mnuRecent5Ico", 3, "command", ""},
    {"mnuSep3", 2, "separator", ""},
    {"mnuMobilExplorerIco", 2, "command", "Ctrl+E"},
    {"mnuSep2", 2, "separator", ""},
    {"mnuUlozitIco", 2, "command", "Ctrl+S"},
    {"mnuSaveAsIco", 2, "command", ""},
    {"mnuSep", 2, "separator", ""},
    {"mnuKonecIco", 2, "command", "Ctrl+Q"},
    {"mnuEditTOP", 1, "menu", ""},
    {"mnuUndoIco", 2, "command", "Ctrl+Z"},
    {"mnuRedoIco", 2, "command", "Ctrl+R"},
    {"mnuToolsTOP", 1, "menu", ""},
    {"mnuLanguageIco", 2, "submenu", ""},
    {"mnuCzechIco", 3, "command", ""},
    {"mnuEnglishIco", 3, "command", ""},
    {"mnuDeutschIco", 3, "command", ""},
    {"mnuCreateScreenIco", 2, "command", ""},
    {"mnuNapovedaTOP", 1, "menu", ""},
    {"mnuNapovedaIco", 2, "command", "F1"},
    {"mnuSep7", 2, "separator", ""},
    {"mnuSecureIco", 2, "command", ""},
    {"mnuFlashIco", 2, "command", ""},
    {"mnuSep4", 2, "separator", ""},
    {"mnuAboutIco", 2, "command", ""},
};

// Walks the actions depth first, recording separators too. Each submenu's actions get one level
// more, so mnuBlueIco under mnuSouborTOP and then mnuNovyIco gets 3.
void collectLevels(const QList<QAction*>& actions, int level, QHash<QAction*, int>& levels)
{
    for (QAction* a : actions) {
        levels.insert(a, level);
        if (a->menu()) collectLevels(a->menu()->actions(), level + 1, levels);
    }
}

// An action with a menu is a menu at the menu bar and a submenu anywhere below it.
QString kindOf(const QAction* a, int level)
{
    if (a->isSeparator()) return QStringLiteral("separator");
    if (a->menu()) return level == 1 ? QStringLiteral("menu") : QStringLiteral("submenu");
    return QStringLiteral("command");
}

} // namespace

class EditorMenuTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { resetEditorState(); }
    void cleanup() { closeEditor(); }

    void shouldBuildDesignedTreeInItemOrder()
    {
        frmMain* w = loadEditor();
        const qir::PopMenu& kit = *ui(w).ctlMenu;
        QHash<QAction*, int> levels;
        collectLevels(w->menuBar()->actions(), 1, levels);
        QCOMPARE(kit.Count(), int(std::size(kTree)));
        // Equal counts both ways mean the menu bar holds no action outside the kit and the kit
        // holds none outside the table.
        QCOMPARE(levels.size(), kit.Count());
        for (int i = 1; i <= kit.Count(); ++i) {
            const Row& row = kTree[i - 1];
            QCOMPARE(kit.MenuKey(i), QLatin1String(row.key));
            QAction* a = kit.action(kit.MenuKey(i));
            QVERIFY(a);
            QCOMPARE(levels.value(a), row.level);
            QCOMPARE(kindOf(a, row.level), QLatin1String(row.kind));
            // Portable text makes the comparison the same on every platform.
            QCOMPARE(a->shortcut().toString(QKeySequence::PortableText), QLatin1String(row.shortcut));
        }
    }

    void shouldGiveEveryIconItemTheIconOfItsKey()
    {
        frmMain* w = loadEditor();
        const qir::PopMenu& kit = *ui(w).ctlMenu;
        const QStringList& keys = qir::MenuIconKeys();
        QCOMPARE(keys.size(), 28);
        QCOMPARE(kit.imageList().count(), keys.size());
        for (int i = 0; i < keys.size(); ++i) QCOMPARE(kit.imageList().key(i + 1), keys[i]);
        int withIcon = 0;
        for (int i = 1; i <= kit.Count(); ++i) {
            const QString key = kit.MenuKey(i);
            // Top-level menus and separators carry no Ico-only key, so they must report icon index
            // -1.
            const bool wantsIcon = key.contains(QLatin1String("Ico")) && !key.contains(QLatin1String("TOP"));
            if (!wantsIcon) {
                QCOMPARE(kit.ItemIcon(i), -1);
                continue;
            }
            ++withIcon;
            QVERIFY2(keys.contains(key), qPrintable(key));
            // The kit counts icons from 0: the picture it draws is its key's.
            QCOMPARE(kit.imageList().key(kit.ItemIcon(i) + 1), key);
            // The image comes from the same shifted index the key check used.
            const QImage drawn = kit.imageList().image(kit.ItemIcon(i) + 1);
            QVERIFY2(!drawn.isNull(), qPrintable(key));
            QCOMPARE(drawn, editor::ModelData::MenuIcon(key));
        }
        // Every key but the host's links and association has its item.
        QCOMPARE(withIcon, keys.size() - 2);
    }

    // Right after load every item except Undo and Redo is enabled, separators and top menus
    // included.
    void shouldDisableOnlyUndoAndRedoAfterLoad()
    {
        frmMain* w = loadEditor();
        const qir::PopMenu& kit = *ui(w).ctlMenu;
        for (int i = 1; i <= kit.Count(); ++i) {
            const QString key = kit.MenuKey(i);
            const bool undoOrRedo = key == QLatin1String("mnuUndoIco") || key == QLatin1String("mnuRedoIco");
            QVERIFY2(kit.Enabled(i) != undoOrRedo, qPrintable(key));
        }
    }

    void shouldIgnoreShortcutWhileUndoIsDisabled()
    {
        frmMain* w = loadEditor();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        const quint32 before = w->document().ElementColors[3];
        // The pick is recorded in the undo history.
        pick(*w, 3, 0x123456);

        // The history still holds the pick, but the item is off.
        w->ResetUndoMenu();
        // With the item off, Ctrl+Z changes nothing, and history position 1 shows the pick is
        // still there to undo.
        QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w->document().ElementColors[3], quint32(0x123456));
        QCOMPARE(w->undoHistory().Position(), 1);

        // Re-enables the items from the history, after which Ctrl+Z undoes the pick and Ctrl+R
        // redoes it.
        w->UpdateUndoMenu();
        QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w->document().ElementColors[3], before);
        QTest::keyClick(w, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(w->document().ElementColors[3], quint32(0x123456));
    }

    void shouldOpenHelpBesideTheLibrarySilently_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::newRow("viewer opens it") << true;
        QTest::newRow("no file or viewer") << false;
    }
    void shouldOpenHelpBesideTheLibrarySilently()
    {
        QFETCH(bool, opens);
        frmMain* w = loadEditor();
        qirtest::ScriptedServices services;
        // Whether the document call reports success. Either way, no message and no modal mark
        // follow.
        services.documentResult = opens;
        choose(*w, "mnuNapovedaIco");
        QCOMPARE(services.calls.size(), 1);
        QCOMPARE(services.calls[0].kind, QStringLiteral("document"));
        // The tests link the editor into their executable: its folder is the library's.
        QCOMPARE(services.calls[0].text, QCoreApplication::applicationDirPath() + QLatin1String("/help/orvo.chm"));
        QVERIFY(services.messages().isEmpty());
        QVERIFY(!editor::Globals().ModalShown);
    }

    void shouldStartNothingForPhoneExplorer()
    {
        frmMain* w = loadEditor();
        qirtest::ScriptedServices services;
        choose(*w, "mnuMobilExplorerIco");
        // The item makes no outside call of any kind.
        QVERIFY(services.calls.isEmpty());
        QVERIFY(!editor::Globals().ModalShown);
    }

    void shouldMarkModalWindowForAboutAndFlashAdvice_data()
    {
        QTest::addColumn<QString>("launcher");
        QTest::newRow("About") << "mnuAboutIco";
        QTest::newRow("flash advice") << "mnuFlashIco";
        QTest::newRow("flash help button") << "cmdFlash";
    }
    void shouldMarkModalWindowForAboutAndFlashAdvice()
    {
        QFETCH(QString, launcher);
        frmMain* w = loadEditor();
        // The window is not shown: only whether it was marked first matters here.
        w->setModalRunner([](QDialog&) { return int(QDialog::Rejected); });
        QVERIFY(!editor::Globals().ModalShown);
        if (launcher == QLatin1String("cmdFlash"))
            ui(w).cmdFlash->click();
        else
            choose(*w, qPrintable(launcher));
        // The mark is set whether or not the dialog was accepted; the runner here always rejects.
        QVERIFY(editor::Globals().ModalShown);
    }
};

QIR_TEST_MAIN(EditorMenuTest)
#include "tst_editormenu.moc"
