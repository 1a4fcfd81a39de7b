/*
 * Exercises the editor window's recent-files menu against two stored lists: the plug-in's five
 * entries, stored under Model::word(), and the host's longer list. Each test seeds the settings
 * and opens the window, whose first activation loads the list into Globals().RecentFiles and the
 * mnuRecentNIco captions. It picks menu items with choose and then checks the in-memory list, both
 * stored lists, the document's current file and the file label. ScriptedServices supplies queued
 * answers and file names and records every message. init resets editor state and cleanup closes
 * the window, so each test sees only what it stores itself.
 */
#include "EditorFixture.h"

#include "platform/filenames.h"
#include "platform/schemefile.h"
#include "platform/settings.h"
#include "plugin/Model.h"
#include "plugin/window/RecentLists.h"
#include "tests/support/ScriptedServices.h"

#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QLabel>

using editor::frmMain;
using namespace editortest;

namespace {

// Five schemes A to E on disk, listed newest first in the plug-in's store.
QStringList storeFiveSchemes()
{
    const QString folder = qirtest::TempRoot() + QLatin1String("/recent");
    QDir().mkpath(folder);
    QStringList paths;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(name) + QLatin1String(".col");
        // QFile::copy does not overwrite an existing file, so any copy left by an earlier run is
        // removed first.
        QFile::remove(path);
        QFile::copy(QStringLiteral(QIR_TEST_DATA_DIR "/blue.col"), path);
        paths.append(path);
    }
    // The stored order A to E puts A in slot 1.
    qir::SettingsChange().setPluginRecentFiles(editor::Model::word(), paths).store();
    return paths;
}

QStringList storedPluginList()
{
    return qir::StoredPluginRecentFiles(editor::Model::word());
}

QString storedHostFirst()
{
    return qir::StoredHostRecentFiles().value(0);
}

frmMain* openEditor()
{
    frmMain* w = loadEditor();
    w->show();
    QTest::qWait(10); // the first activation reads the list
    return w;
}

// Fifteen older entries on the host's Recent tab.
QStringList storeHostList()
{
    QStringList entries;
    // kHostRecentCount entries fill the host list, so the drop of its oldest entry is visible.
    for (int i = 1; i <= qir::kHostRecentCount; ++i) entries.append(QStringLiteral("/older/H%1.col").arg(i));
    qir::SettingsChange().setHostRecentFiles(entries).store();
    return entries;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    // An unreadable or missing file yields an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString caption(frmMain& w, int n)
{
    return ui(&w).ctlMenu->Caption(QStringLiteral("mnuRecent%1Ico").arg(n));
}

} // namespace

class RecentListsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { resetEditorState(); }
    void cleanup() { closeEditor(); }

    void shouldOpenRecentSchemeAndKeepEarlierEntries()
    {
        const QStringList paths = storeFiveSchemes();
        const QStringList older = storeHostList();
        frmMain* w = openEditor();
        // 'A' + n - 1 names slots 1 to 5 as A.col to E.col.
        for (int n = 1; n <= 5; ++n) QCOMPARE(caption(*w, n), QStringLiteral("%1.col").arg(QChar('A' + n - 1)));

        choose(*w, "mnuRecent3Ico");
        // Opening slot 3 puts C on top and shifts the rest down without removing the old C: the
        // list becomes C, A, B, C, D, and E falls off the five slots.
        const QStringList expected{paths[2], paths[0], paths[1], paths[2], paths[3]};
        QCOMPARE(editor::Globals().RecentFiles, expected);
        QCOMPARE(storedPluginList(), expected);
        // The host list gets C in front and loses its oldest entry, keeping its length.
        QCOMPARE(qir::StoredHostRecentFiles(), QStringList{paths[2]} + older.mid(0, qir::kHostRecentCount - 1));
        QCOMPARE(w->document().CurrentFile, paths[2]);
        QCOMPARE(ui(w).lblFile->text(), QStringLiteral("C.col"));
        QCOMPARE(caption(*w, 1), QStringLiteral("C.col"));
        QCOMPARE(caption(*w, 2), QStringLiteral("A.col"));
    }

    void shouldChangeNothingWhenSaveQuestionIsCancelled()
    {
        const QStringList paths = storeFiveSchemes();
        frmMain* w = openEditor();
        w->document().SchemeModified = true;
        qirtest::ScriptedServices dialogs;
        // The only queued answer is Cancel at the save question.
        dialogs.answers.enqueue(qir::MsgResult::Cancel);
        const QString label = ui(w).lblFile->text();
        choose(*w, "mnuRecent2Ico");
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(editor::Globals().RecentFiles, paths);
        QCOMPARE(storedPluginList(), paths);
        // The host list is never written here, so its first entry stays empty.
        QVERIFY(storedHostFirst().isEmpty());
        QVERIFY(w->document().CurrentFile.isEmpty());
        QCOMPARE(ui(w).lblFile->text(), label);
        QVERIFY(w->document().SchemeModified);
    }

    void shouldFillTwoSlotsWithTheSameFileTwice()
    {
        const QString path = QStringLiteral(QIR_TEST_DATA_DIR "/blue.col");
        frmMain* w = openEditor();
        qirtest::ScriptedServices dialogs;
        dialogs.fileNames.enqueue(path);
        // The same path is chosen twice through the open dialog.
        dialogs.fileNames.enqueue(path);
        choose(*w, "mnuOtevritIco");
        choose(*w, "mnuOtevritIco");
        // Duplicates are kept as separate slots, and unused slots hold empty strings.
        const QStringList expected{path, path, QString(), QString(), QString()};
        QCOMPARE(editor::Globals().RecentFiles, expected);
        QCOMPARE(storedPluginList(), expected);
        QCOMPARE(qir::StoredHostRecentFiles().mid(0, 3), (QStringList{path, path, QString()}));
        QCOMPARE(caption(*w, 1), QStringLiteral("blue.col"));
        QCOMPARE(caption(*w, 2), QStringLiteral("blue.col"));
        // An empty slot gets the Czech empty-slot caption; the last test shows its English form.
        QCOMPARE(caption(*w, 3), QStringLiteral("(žádný)"));
    }

    void shouldLeaveBothListsOnDamagedFile()
    {
        QStringList paths = storeFiveSchemes();
        QFile::remove(paths[1]);
        // B is replaced on disk by the damaged fixture, while its list entry stays the same.
        QVERIFY(QFile::copy(QStringLiteral(QIR_TEST_DATA_DIR "/damaged.col"), paths[1]));
        const QStringList older = storeHostList();
        frmMain* w = openEditor();
        const QString label = ui(w).lblFile->text();
        qirtest::ScriptedServices dialogs;
        choose(*w, "mnuRecent2Ico");
        // The read failure shows exactly one message.
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.messages().first().title, QStringLiteral("Chyba"));
        QCOMPARE(editor::Globals().RecentFiles, paths);
        QCOMPARE(storedPluginList(), paths);
        QCOMPARE(qir::StoredHostRecentFiles(), older);
        QVERIFY(w->document().CurrentFile.isEmpty());
        QCOMPARE(ui(w).lblFile->text(), label);
        // Slot 2 still offers B after the failure.
        QCOMPARE(caption(*w, 2), QStringLiteral("B.col"));
    }

    // Yes at the save question saves the scheme in the editor to its own file,
    // never to the chosen one; a save that does not happen keeps the scheme.
    void shouldSaveOwnSchemeBeforeOpeningRecent_data()
    {
        QTest::addColumn<bool>("ownFile");
        QTest::newRow("saved to its own file, then C opened") << true;
        QTest::newRow("Save As cancelled: nothing changes") << false;
    }
    void shouldSaveOwnSchemeBeforeOpeningRecent()
    {
        QFETCH(bool, ownFile);
        const QStringList paths = storeFiveSchemes();
        // The chosen file's bytes are kept to prove that Yes never writes into it.
        const QByteArray chosenBytes = bytesOf(paths[2]);
        frmMain* w = openEditor();
        const QString own = qirtest::TempRoot() + QLatin1String("/recent/own.col");
        QFile::remove(own);
        // Without an own file, Yes leads to Save As. No file name is queued, so ScriptedServices
        // cancels that dialog.
        if (ownFile) w->document().CurrentFile = own;
        w->document().ElementColors[1] = 0x123456;
        w->document().SchemeModified = true;
        qirtest::ScriptedServices dialogs;
        dialogs.answers.enqueue(qir::MsgResult::Yes);
        choose(*w, "mnuRecent3Ico");

        QCOMPARE(bytesOf(paths[2]), chosenBytes);
        if (ownFile) {
            const qir::SchemeReadResult saved = qir::ReadSchemeFile(own);
            QCOMPARE(saved.status, qir::SchemeReadStatus::Ok);
            QCOMPARE(saved.scheme.colours[0], 0x123456u);
            QCOMPARE(w->document().CurrentFile, paths[2]);
            QCOMPARE(editor::Globals().RecentFiles.first(), paths[2]);
            QVERIFY(!w->document().SchemeModified);
        } else {
            // Exactly one Save As dialog was shown before the open was abandoned.
            QCOMPARE(dialogs.callsOf(QStringLiteral("save")).size(), 1);
            QVERIFY(w->document().CurrentFile.isEmpty());
            QCOMPARE(w->document().ElementColors[1], 0x123456u);
            QVERIFY(w->document().SchemeModified);
            QCOMPARE(editor::Globals().RecentFiles, paths);
            QVERIFY(storedHostFirst().isEmpty());
        }
    }

    // A file name is shown as it stands: no "&" read as a shortcut mark, and
    // the bytes of a name that is not UTF-8 as a visible replacement mark;
    // the item still opens the file.
    void shouldShowFileNamesAsTheyStand()
    {
        const QString folder = qirtest::TempRoot() + QLatin1String("/names");
        QDir().mkpath(folder);
        const QString ampersand = folder + QLatin1String("/a & b.col");
        QFile::remove(ampersand);
        QVERIFY(QFile::copy(QStringLiteral(QIR_TEST_DATA_DIR "/blue.col"), ampersand));
        // NameFromNative turns raw native bytes into the name, one of which is not valid UTF-8.
        const QString kept = folder + qir::NameFromNative("/zimn\xed.col"); // never opened here
        qir::SettingsChange().setPluginRecentFiles(editor::Model::word(), {ampersand, kept}).store();
        frmMain* w = openEditor();
        const QAction* first = menuAction(*w, "mnuRecent1Ico");
        // iconText is the text as drawn, without shortcut processing.
        QCOMPARE(first->iconText(), QStringLiteral("a & b.col")); // the text as the menu draws it
        // An empty mnemonic means the "&" was not read as a shortcut marker.
        QVERIFY(QKeySequence::mnemonic(first->text()).isEmpty());
        // The byte that is not UTF-8 appears as U+FFFD, encoded here in UTF-8.
        QCOMPARE(menuAction(*w, "mnuRecent2Ico")->iconText(), QString::fromUtf8("zimn\xef\xbf\xbd.col"));

        choose(*w, "mnuRecent1Ico");
        QCOMPARE(w->document().CurrentFile, ampersand);
        QCOMPARE(ui(w).lblFile->text(), QStringLiteral("a & b.col"));
        // Slots 1 and 2 now both hold the ampersand file, so the kept entry moves to slot 3.
        QCOMPARE(menuAction(*w, "mnuRecent1Ico")->iconText(), QStringLiteral("a & b.col"));
        QCOMPARE(menuAction(*w, "mnuRecent3Ico")->iconText(), QString::fromUtf8("zimn\xef\xbf\xbd.col"));
        // The moved entry keeps its original path in the store.
        QCOMPARE(storedPluginList().value(2), kept);
    }

    void shouldIgnoreEmptySlotsAndKeepTheirLanguageText()
    {
        qir::SettingsChange()
            .setPluginRecentFiles(editor::Model::word(), {QStringLiteral(QIR_TEST_DATA_DIR "/blue.col")})
            .store();
        frmMain* w = openEditor();
        qirtest::ScriptedServices dialogs;
        choose(*w, "mnuRecent2Ico");
        // Choosing an empty slot shows no dialog and no message.
        QVERIFY(dialogs.calls.isEmpty());
        QVERIFY(w->document().CurrentFile.isEmpty());
        // Switching language re-texts the empty captions but keeps file names as they are.
        choose(*w, "mnuEnglishIco");
        QCOMPARE(caption(*w, 1), QStringLiteral("blue.col"));
        QCOMPARE(caption(*w, 2), QStringLiteral("(none)"));
    }
};

QIR_TEST_MAIN(RecentListsTest)
#include "tst_recentlists.moc"
