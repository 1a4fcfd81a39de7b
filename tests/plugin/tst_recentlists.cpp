#include "EditorFixture.h"

#include "platform/settings.h"
#include "plugin/Model.h"
#include "plugin/window/RecentLists.h"
#include "tests/support/ScriptedServices.h"

#include <QDir>
#include <QFile>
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
        QFile::remove(path);
        QFile::copy(QStringLiteral(QIR_TEST_DATA_DIR "/blue.col"), path);
        paths.append(path);
    }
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
        frmMain* w = openEditor();
        for (int n = 1; n <= 5; ++n) QCOMPARE(caption(*w, n), QStringLiteral("%1.col").arg(QChar('A' + n - 1)));

        choose(*w, "mnuRecent3Ico");
        const QStringList expected{paths[2], paths[0], paths[1], paths[2], paths[3]};
        QCOMPARE(editor::Globals().RecentFiles, expected);
        QCOMPARE(storedPluginList(), expected);
        QCOMPARE(storedHostFirst(), paths[2]);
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
        dialogs.answers.enqueue(qir::MsgResult::Cancel);
        const QString label = ui(w).lblFile->text();
        choose(*w, "mnuRecent2Ico");
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(editor::Globals().RecentFiles, paths);
        QCOMPARE(storedPluginList(), paths);
        QVERIFY(storedHostFirst().isEmpty());
        QVERIFY(w->document().CurrentFile.isEmpty());
        QCOMPARE(ui(w).lblFile->text(), label);
        QVERIFY(w->document().SchemeModified);
    }

    void shouldIgnoreEmptySlotsAndKeepTheirLanguageText()
    {
        qir::SettingsChange()
            .setPluginRecentFiles(editor::Model::word(), {QStringLiteral(QIR_TEST_DATA_DIR "/blue.col")})
            .store();
        frmMain* w = openEditor();
        qirtest::ScriptedServices dialogs;
        choose(*w, "mnuRecent2Ico");
        QVERIFY(dialogs.calls.isEmpty());
        QVERIFY(w->document().CurrentFile.isEmpty());
        choose(*w, "mnuEnglishIco");
        QCOMPARE(caption(*w, 1), QStringLiteral("blue.col"));
        QCOMPARE(caption(*w, 2), QStringLiteral("(none)"));
    }
};

QIR_TEST_MAIN(RecentListsTest)
#include "tst_recentlists.moc"
