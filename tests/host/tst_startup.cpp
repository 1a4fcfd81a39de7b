/*
 * Drives the host's start-up end to end and checks what the user sees at each step: the language
 * dialog on an empty store, the display-depth refusal, the processor facts, and the plug-in
 * loading with its skip list for libraries that killed an earlier start. Most tests fill the
 * fields of a `qirtest::HostStartup` harness (`button`, `depth`, `cpuinfo`, `platform`) before
 * calling `start()`. They then read back what it recorded: the dialog count, the status shown at
 * the dialog, the splash and the main window. `init` clears the store, resets `host::Globals()`,
 * points the host at an empty plug-in folder and wipes the load guard's folder, so no test sees
 * another's state. `cleanup` removes whatever a test put where the store file belongs and closes
 * any editor window left open.
 */
#include "host/frmLanguage.h"
#include "host/frmMain.h"
#include "host/frmSplash.h"
#include "host/globals.h"
#include "host/modPlugin.h"
#include "host/PluginLoadGuard.h"
#include "platform/coollist.h"
#include "platform/settings.h"
#include "tests/host/hoststartup.h"
#include "tests/host/pluginfolder.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/testmain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QToolButton>

#include <cstdio>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void storeLanguage(const QString& language)
{
    // `SettingsChange` collects changes and writes them in one `store()`; tests store a language
    // first so the start skips the language dialog.
    qir::SettingsChange().setLanguage(language).store();
}

QString storedLanguage()
{
    // Empty text stands for "nothing stored", so comparisons need no `optional`.
    return qir::StoredLanguage().value_or(QString());
}

// The Hover value as text, as the store holds it.
QString storedHoverText()
{
    return qir::ReadSetting(qir::SettingKeys::Settings(), qir::SettingKeys::Hover(), qir::SettingKind::Text).toString();
}

using Startup = qirtest::HostStartup;

// The editor window a plug-in opened, if one is on screen.
QMainWindow* editorWindow(const QWidget* host)
{
    // With `nullptr` as the host, no window is excluded and any visible main window is returned,
    // which lets `cleanup` close every leftover editor.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != host && w->isVisible() && qobject_cast<QMainWindow*>(w)) return static_cast<QMainWindow*>(w);
    return nullptr;
}

// What the call wrote to standard error.
template <typename Call>
QByteArray standardErrorOf(Call&& call)
{
    // If the temporary file cannot be opened, this returns empty without running the call.
    QTemporaryFile capture;
    if (!capture.open()) return {};
    // Flushing before the redirect keeps output buffered earlier out of the capture; the second
    // flush pushes the call's own buffered output into the file before descriptor 2 is restored.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(capture.handle(), STDERR_FILENO);
    call();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    // Writing left the position at the end, so reading starts over from the beginning.
    capture.seek(0);
    return capture.readAll();
}

QString storeFile()
{
    // Tests put a folder or a named pipe at this path to make the store unwritable.
    return qirtest::TempRoot() + QLatin1String("/config/Halvik/QIR.ini");
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        qirtest::ClearSettings();
        // A fresh `HostGlobals` drops the language, Hover and plug-in IDs a previous test left
        // behind.
        host::Globals() = host::HostGlobals();
        host::SetPluginFolder(qirtest::MakePluginFolder(QStringLiteral("plugin"), {}));
        // The guard's folder holds what earlier starts left about libraries they died in; removing
        // it keeps one test's crashes from being reported in the next.
        QDir(host::PluginLoadGuard::DefaultFolder()).removeRecursively();
    }
    void cleanup()
    {
        // Takes away the folder a test may have made in place of the store file.
        QDir(storeFile()).removeRecursively();
        // Each `close` needs the event loop before the window stops counting as visible, so the
        // search is repeated until none is left.
        while (QWidget* editor = editorWindow(nullptr)) {
            editor->close();
            QCoreApplication::processEvents();
        }
    }

    void shouldAskForLanguageFirstOnEmptyStore_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("caption");
        // `button` is the object name of the dialog's button to press; the caption shows which
        // language's texts the main window took.
        QTest::newRow("Czech") << "cmdCzech" << "Czech" << QString::fromUtf8("QIR Tamrel - Editor barevného schéma v2.0");
        QTest::newRow("English") << "cmdEnglish" << "English" << "QIR Tamrel - Colour Scheme Editor v2.0";
        QTest::newRow("Deutsch") << "cmdDeutsch" << "Deutsch" << "QIR Tamrel - Editor farbig schema v2.0";
    }
    void shouldAskForLanguageFirstOnEmptyStore()
    {
        QFETCH(QString, button);
        QFETCH(QString, language);
        QStringList earlier;
        // Six recent files are stored with no language; after the dialog only the sixth survives
        // and the first five read back as empty text.
        for (int n = 1; n <= 6; ++n) earlier.append(QStringLiteral("/schemes/%1.col").arg(n));
        qir::SettingsChange().setHostRecentFiles(earlier).store();
        Startup s;
        s.button = button;
        s.start();

        // The dialog comes once, while the splash shows its Czech registry step, before the main
        // window is loaded or shown.
        QCOMPARE(s.dialogs, 1);
        QCOMPARE(s.statusAtDialog, QString::fromUtf8("Spouštím aplikaci: Čtení registru"));
        QVERIFY(!s.mainLoadedAtDialog);
        QVERIFY(!s.mainVisibleAtDialog);

        QCOMPARE(storedLanguage(), language);
        QCOMPARE(host::Globals().CurrentLanguage, language);
        const QStringList recent = qir::StoredHostRecentFiles();
        for (int n = 1; n <= 5; ++n) QCOMPARE(recent.at(n - 1), QString());
        QCOMPARE(recent.at(5), QStringLiteral("/schemes/6.col"));
        QCOMPARE(s.splash->outcome(), host::frmSplash::Outcome::Started);
        QVERIFY(s.main.isVisible());
        QVERIFY(!s.splash->isVisible());
        QTEST(s.main.windowTitle(), "caption");
    }

    void shouldNotAskWhenLanguageIsStored()
    {
        storeLanguage(QStringLiteral("Deutsch"));
        Startup s;
        s.start();
        QCOMPARE(s.dialogs, 0);
        QCOMPARE(host::Globals().CurrentLanguage, QStringLiteral("Deutsch"));
        QVERIFY(s.main.isVisible());
    }

    void shouldKeepChosenLanguageWhenStoreCannotBeWritten()
    {
        // A folder where the store's file belongs: nothing can be written,
        // and the store keeps the choice for this run only.
        QFile::remove(storeFile());
        // `mkpath` makes a directory at the file's path, so nothing can be written there.
        QVERIFY(QDir().mkpath(storeFile()));
        Startup s;
        s.button = QStringLiteral("cmdDeutsch");
        s.start();
        QCOMPARE(s.dialogs, 1);
        QVERIFY(QFileInfo(storeFile()).isDir());
        // The folder stays empty, yet the German caption and the stored language show the choice
        // still took effect.
        QVERIFY(QDir(storeFile()).isEmpty());
        QCOMPARE(storedLanguage(), QStringLiteral("Deutsch"));
        QCOMPARE(host::Globals().CurrentLanguage, QStringLiteral("Deutsch"));
        QCOMPARE(s.main.windowTitle(), QStringLiteral("QIR Tamrel - Editor farbig schema v2.0"));
    }

    // A named pipe where the store belongs never holds the start-up; the
    // choice of this run reaches the editor, which has its own copy of the
    // store, and the user hears of the pipe once.
    void shouldStartAndKeepChoiceWhenStoreIsAPipe()
    {
        QFile::remove(storeFile());
        // `mkfifo` with mode 0600 puts a named pipe at the store's path; the folder gets one
        // plug-in, Orvo, so an editor can be opened.
        QVERIFY(mkfifo(QFile::encodeName(storeFile()).constData(), 0600) == 0);
        host::SetPluginFolder(qirtest::MakePluginFolder(QStringLiteral("plugin"), {"Orvo"}));
        qirtest::ScriptedServices services;
        Startup s;
        s.button = QStringLiteral("cmdDeutsch");
        s.start();
        QCOMPARE(s.dialogs, 1);
        QCOMPARE(s.splash->outcome(), host::frmSplash::Outcome::Started);
        QCOMPARE(host::Globals().CurrentLanguage, QStringLiteral("Deutsch"));
        // The editor's German title shows that the run's choice reached it.
        s.main.StartNewProject();
        QMainWindow* editor = editorWindow(&s.main);
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), QStringLiteral("QIR - Editor farbig schema (Plug-in Siemens Orvo v1.0)"));
        // The message can come later than the start, so the count is awaited rather than read
        // once.
        QTRY_COMPARE(services.messages().size(), 1);
        QVERIFY(services.messages().constFirst().text.contains(storeFile()));
        // The pipe is never replaced by a regular file; it is removed here, as `cleanup` only
        // takes away folders.
        QVERIFY(!QFileInfo(storeFile()).isFile());
        QFile::remove(storeFile());
    }

    void shouldRefuseDisplaysBelow16Bits_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        // The "other language" row expects these Czech texts too, so a language without texts of
        // its own gets the Czech ones in this step.
        const QString czechStatus = QString::fromUtf8("Spouštím aplikaci: Testuji hloubku barev");
        const QString czechMessage =
            QString::fromUtf8("Barevné rozlišení musí být nejméně 16 bitů na 1 bod!\n\nAplikace bude ukončena.");
        QTest::newRow("15, English") << "English" << 15 << true << "Loading: Test Color"
                                     << "Minimal color must be 16-Bit!" << "Error";
        QTest::newRow("8, Czech") << "Czech" << 8 << true << czechStatus << czechMessage << "Chyba";
        QTest::newRow("15, Deutsch") << "Deutsch" << 15 << true << "Einlesen: Farbetest"
                                     << QString::fromUtf8("Es werden nur 16-Bit, 24-Bit, 32-Bit Bitmaps unterstützt!")
                                     << "Fehler";
        QTest::newRow("15, other language") << "Polski" << 15 << true << czechStatus << czechMessage << "Chyba";
        // The empty texts of the starting rows are never read, because the test returns before
        // fetching them.
        QTest::newRow("16 starts") << "English" << 16 << false << "" << "" << "";
        QTest::newRow("24 starts") << "English" << 24 << false << "" << "" << "";
    }
    void shouldRefuseDisplaysBelow16Bits()
    {
        QFETCH(QString, language);
        QFETCH(int, depth);
        QFETCH(bool, refused);
        storeLanguage(language);
        qirtest::ScriptedServices services;
        Startup s;
        // `depth` replaces the display's colour depth that the splash tests.
        s.depth = depth;
        // The start runs inside the capture so the line written to standard error can be checked.
        const QByteArray errors = standardErrorOf([&s] { s.start(); });

        // Also where a user who started it from a terminal reads it, for a
        // display this shallow may draw the message box unreadable.
        if (refused) {
            QFETCH(QString, message);
            // The expected line is "QIR: ", then the message in UTF-8, then a newline.
            QVERIFY2(errors.contains("QIR: " + message.toUtf8() + '\n'), errors.constData());
        }
        QCOMPARE(s.splash->outcome(), refused ? host::frmSplash::Outcome::Refused : host::frmSplash::Outcome::Started);
        QCOMPARE(s.main.isVisible(), !refused);
        // On refusal the main window is never loaded, not just hidden.
        QCOMPARE(s.main.isLoaded(), !refused);
        QVERIFY(!s.splash->isVisible());
        if (!refused) {
            QVERIFY(services.messages().isEmpty());
            return;
        }
        QTEST(s.splash->infoText(), "status");
        QCOMPARE(services.messages().size(), 1);
        QTEST(services.messages().constFirst().text, "message");
        QTEST(services.messages().constFirst().title, "title");
        QCOMPARE(services.messages().constFirst().icon, qir::MsgIcon::Information);
        QCOMPARE(services.messages().constFirst().buttons, qir::MsgButtons::Ok);
    }

    void shouldEndWithExitCodeOneOnRefusal()
    {
        storeLanguage(QStringLiteral("English"));
        qirtest::ScriptedServices services;
        host::frmMain main;
        host::StartupSources sources;
        // This builds the splash directly, without the harness; a depth of 15 fails the 16-bit
        // test, and the first argument of `refused` is the exit code, 1.
        sources.displayDepth = [] { return 15; };
        host::frmSplash splash(main, sources);
        QSignalSpy refused(&splash, &host::frmSplash::refused);
        splash.Start();
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused.constFirst().constFirst().toInt(), 1);
    }

    void shouldKeepLanguageAndDesignedCaptionsForOtherLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("association");
        QTest::addColumn<QString>("caption");
        // Polski keeps the designed Czech texts, including a caption without "v2.0", unlike the
        // English and Czech rows.
        QTest::newRow("Polski") << "Polski" << QString::fromUtf8("Spouštím aplikaci: Testuji hloubku barev") << "Soubor"
                                << "Asociace *.col" << QString::fromUtf8("QIR Tamrel - Editor barevného schéma");
        QTest::newRow("English") << "English" << "Loading: Test Color" << "File" << "File Association"
                                 << "QIR Tamrel - Colour Scheme Editor v2.0";
        QTest::newRow("Czech") << "Czech" << QString::fromUtf8("Spouštím aplikaci: Testuji hloubku barev") << "Soubor"
                               << "Asociace souboru" << QString::fromUtf8("QIR Tamrel - Editor barevného schéma v2.0");
    }
    void shouldKeepLanguageAndDesignedCaptionsForOtherLanguages()
    {
        QFETCH(QString, language);
        storeLanguage(language);
        Startup s;
        const auto caption = [&s](const char* key) {
            return s.main.menuBar()->findChild<QAction*>(QLatin1String(key))->text();
        };
        // Read before the start, while the menu still has its designed text, which the English row
        // later replaces.
        const QString designedFile = caption("mnuSouborTOP");
        s.start();
        QCOMPARE(designedFile, QStringLiteral("Soubor"));
        QCOMPARE(s.dialogs, 0);
        QCOMPARE(host::Globals().CurrentLanguage, language);
        // No plug-in renames the step afterwards.
        QTEST(s.splash->infoText(), "status");
        QTEST(caption("mnuSouborTOP"), "file");
        QTEST(caption("mnuAsoIco"), "association");
        QTEST(s.main.windowTitle(), "caption");
    }

    void shouldPassProcessorFactsOn_data()
    {
        QTest::addColumn<QString>("cpuinfo");
        QTest::addColumn<qint16>("platform");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("revision");
        // Traced: family 6, model 10 and stepping 7 give "Intel Pentium Pro or Pentium II" and
        // "Model 10, Stepping 7"; "cpu MHz 2893.2" gives "2893". Without an MHz line the speed is
        // "x", and family 15 gives "None". On platform 2 the speed is "x" despite a 200.0 MHz
        // line, and missing model and stepping lines read as 0.
        QTest::newRow("2893.2 MHz") << "cpu family\t: 6\nmodel\t\t: 10\nstepping\t: 7\ncpu MHz\t\t: 2893.2\n" << qint16(1)
                                    << "2893" << "Intel Pentium Pro or Pentium II" << "Model 10, Stepping 7";
        QTest::newRow("no MHz") << "cpu family\t: 15\nmodel\t\t: 4\nstepping\t: 1\n" << qint16(1) << "x" << "None"
                                << "Model 4, Stepping 1";
        QTest::newRow("outside the NT family") << "cpu family\t: 5\ncpu MHz\t\t: 200.0\n" << qint16(2) << "x"
                                               << "Intel Pentium" << "Model 0, Stepping 0";
    }
    void shouldPassProcessorFactsOn()
    {
        QFETCH(QString, cpuinfo);
        QFETCH(qint16, platform);
        QFETCH(QString, speed);
        storeLanguage(QStringLiteral("English"));
        Startup s;
        s.cpuinfo = cpuinfo;
        s.platform = platform;
        s.start();
        QCOMPARE(host::Globals().CpuSpeedText, speed);
        // The splash adds " MHz"; the global keeps the bare number or "x".
        QCOMPARE(s.splash->speedText(), speed + QLatin1String(" MHz"));
        QTEST(s.splash->processorClassText(), "level");
        QTEST(s.splash->revisionText(), "revision");
        // Plug-ins read the speed from the main window's hidden label.
        QCOMPARE(s.main.findChild<QLabel*>(QStringLiteral("lblSpeed"))->text(), speed);
        // All three rows leave the processor facts hidden on the splash.
        QVERIFY(s.splash->processorFactsHidden());
    }

    void shouldStartWithoutPluginFolder()
    {
        storeLanguage(QStringLiteral("English"));
        // A folder that does not exist gives an empty list and no plug-in IDs, and starts without
        // any message.
        host::SetPluginFolder(qirtest::TempRoot() + QLatin1String("/no-plugin-folder"));
        qirtest::ScriptedServices services;
        Startup s;
        s.start();
        QCOMPARE(s.splash->outcome(), host::frmSplash::Outcome::Started);
        QVERIFY(s.main.isVisible());
        QCOMPARE(s.main.newProjectList().count(), 0);
        QVERIFY(host::Globals().PluginProgIDs.isEmpty());
        QVERIFY(services.messages().isEmpty());
    }

    void shouldSelectAsStoredHoverSays_data()
    {
        QTest::addColumn<QString>("stored"); // "-" for no value at all
        QTest::addColumn<bool>("hover");
        QTest::addColumn<QString>("afterwards");
        // Only text that reads as a Boolean, in any letter case, decides the mode and stays as
        // stored. Missing, empty, "abc" and "0" all mean hover and are rewritten as "True", while
        // "fALSE" means click and is kept verbatim.
        QTest::newRow("missing") << "-" << true << "True";
        QTest::newRow("empty") << "" << true << "True";
        QTest::newRow("not a Boolean") << "abc" << true << "True";
        QTest::newRow("False") << "False" << false << "False";
        QTest::newRow("True") << "True" << true << "True";
        QTest::newRow("false in any letter case") << "fALSE" << false << "fALSE";
        QTest::newRow("a number is no Boolean text") << "0" << true << "True";
    }
    void shouldSelectAsStoredHoverSays()
    {
        QFETCH(QString, stored);
        QFETCH(bool, hover);
        storeLanguage(QStringLiteral("English"));
        // The "-" rows write nothing, so the Hover value is missing altogether.
        if (stored != QLatin1String("-"))
            qir::WriteSetting(qir::SettingKeys::Settings(), qir::SettingKeys::Hover(), qir::SettingKind::Text, stored);
        Startup s;
        s.start();
        QCOMPARE(s.main.newProjectList().hoverSelection(), hover);
        QCOMPARE(host::Globals().Hover, hover);
        QTEST(storedHoverText(), "afterwards");
    }

    void shouldOpenNewSchemeInEachPluginAndComeBack_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("doubleClick");
        // Rows follow the order of the libraries given to the folder: 0 is Orvo, 1 is Pelk.
        QTest::newRow("Orvo by double click") << 0 << true;
        QTest::newRow("Pelk by Enter") << 1 << false;
    }
    void shouldOpenNewSchemeInEachPluginAndComeBack()
    {
        QFETCH(int, row);
        QFETCH(bool, doubleClick);
        storeLanguage(QStringLiteral("English"));
        host::SetPluginFolder(qirtest::MakePluginFolder(QStringLiteral("plugin"), {"Orvo", "Pelk"}));
        qirtest::ScriptedServices services;
        Startup s;
        s.start();
        qir::CoolList* list = &s.main.newProjectList();
        QCOMPARE(list->count(), 2);
        // The window must be exposed before mouse and key events reach the list, and before row
        // areas are laid out for the double click.
        QVERIFY(QTest::qWaitForWindowExposed(&s.main));

        if (doubleClick) {
            const QRect rowArea = list->rowRect(row);
            // `rowRect` is in viewport coordinates, so the double click goes to the viewport at
            // the row's centre.
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowArea.center());
        } else {
            // Enter starts the selected row, so a row is selected and the list given focus first.
            list->setSelectedRow(row);
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Return);
        }
        QCOMPARE(s.main.openMode(), QStringLiteral("New"));
        QVERIFY(services.messages().isEmpty());
        QMainWindow* editor = editorWindow(&s.main);
        QVERIFY(editor);
        // The host steps back while the editor is in front, and returns.
        QTRY_VERIFY(!s.main.isVisible());
        editor->close();
        // The host is visible again straight after `close`, while the editor takes until later to
        // leave the list of windows.
        QVERIFY(s.main.isVisible());
        QTRY_VERIFY(!editorWindow(&s.main));
    }

    void shouldStartNothingWithoutSelectedRow()
    {
        storeLanguage(QStringLiteral("English"));
        host::SetPluginFolder(qirtest::MakePluginFolder(QStringLiteral("plugin"), {"Painted"}));
        qirtest::ScriptedServices services;
        Startup s;
        s.start();
        QCOMPARE(s.main.newProjectList().count(), 1);
        // With -1 no row is selected, so `StartNewProject` sets no open mode and shows nothing.
        s.main.newProjectList().setSelectedRow(-1);
        s.main.StartNewProject();
        QVERIFY(s.main.openMode().isEmpty());
        QVERIFY(services.messages().isEmpty());
        // With the row selected, Painted answers through its one message.
        s.main.newProjectList().setSelectedRow(0);
        s.main.StartNewProject();
        QCOMPARE(s.main.openMode(), QStringLiteral("New"));
        QCOMPARE(services.messages().size(), 1);
    }

    void shouldNameTheLibrariesEarlierStartsDiedInInOneMessage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("crashed"); // each crashed a start of its own
        QTest::addColumn<QString>("text");        // how the message begins; %1 the one library
        const QStringList one{"Broken"};
        const QStringList two{"Broken", "Wrecked"};
        QTest::newRow("Czech") << "Czech" << one << QStringLiteral("Plug-in %1 nebyl načten: při minulém spuštění");
        QTest::newRow("English") << "English" << one << "The plug-in %1 was not loaded: at the last start";
        QTest::newRow("Deutsch") << "Deutsch" << one << "Das Plug-in %1 wurde nicht geladen: Beim letzten Start";
        QTest::newRow("other language: English")
            << "Polski" << one << "The plug-in %1 was not loaded: at the last start";
        QTest::newRow("two, Czech") << "Czech" << two
                                    << QStringLiteral("Tyto plug-iny nebyly načteny: při minulých spuštěních");
        QTest::newRow("two, English") << "English" << two << "These plug-ins were not loaded: at earlier starts";
        QTest::newRow("two, Deutsch") << "Deutsch" << two
                                      << QStringLiteral("Diese Plug-ins wurden nicht geladen: Bei früheren Starts");
        QTest::newRow("two, other language: English")
            << "Polski" << two << "These plug-ins were not loaded: at earlier starts";
    }
    void shouldNameTheLibrariesEarlierStartsDiedInInOneMessage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, crashed);
        QFETCH(QString, text);
        storeLanguage(language);
        QStringList libraries{"Orvo"};
        // Orvo loads normally, so the list ends up with Orvo's row alone, as the count check below
        // shows.
        for (const QString& name : crashed) libraries << name + QLatin1String("=AbortingFactory");
        const QString folder = qirtest::MakePluginFolder(QStringLiteral("plugin"), libraries);
        host::SetPluginFolder(folder);
        QStringList paths;
        for (const QString& name : crashed) {
            paths << folder + QLatin1Char('/') + name + QLatin1String(".so");
            // Run once per library path with the guard's folder; the message expected below treats
            // each of these paths as a start that died loading it.
            qirtest::DieWhileTrying(paths.constLast(), host::PluginLoadGuard::DefaultFolder());
        }

        qirtest::ScriptedServices services;
        Startup s;
        s.start();
        QCOMPARE(s.main.newProjectList().count(), 1);
        QTRY_COMPARE(services.messages().size(), 1);
        const auto message = services.messages().constFirst();
        // `replace` changes `text` itself; in the two-library rows the text has no "%1", so it
        // stays as it was.
        QVERIFY2(message.text.startsWith(text.replace(QLatin1String("%1"), paths.constFirst())),
                 qPrintable(message.text));
        // Several: a line each, in name order.
        if (paths.size() > 1)
            QVERIFY2(message.text.contains(QLatin1Char('\n') + paths.join(QLatin1Char('\n')) + QLatin1Char('\n')),
                     qPrintable(message.text));
        // And how to try them again: replace the file, or delete the skip list.
        QVERIFY2(message.text.contains(host::PluginLoadGuard::SkipListPath()), qPrintable(message.text));
        // Title "Plug-in" with the exclamation icon, in every language.
        QCOMPARE(message.title, QStringLiteral("Plug-in"));
        QCOMPARE(message.icon, qir::MsgIcon::Exclamation);

        // Once: the next start passes them over without a word.
        host::Globals() = host::HostGlobals();
        // The reset globals make this a start of its own, while the same `services` keep counting;
        // processing events lets any queued message arrive before the count is read.
        Startup next;
        next.start();
        QCoreApplication::processEvents();
        QCOMPARE(next.main.newProjectList().count(), 1);
        QCOMPARE(services.messages().size(), 1);
    }

    void shouldOfferNoWayOutButAChoice()
    {
        // Neither Escape nor `close` dismisses the dialog; only a language button does, accepting
        // it and setting `chosenLanguage`.
        host::frmLanguage dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        dialog.close();
        QVERIFY(dialog.isVisible());
        dialog.cmdEnglish->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.chosenLanguage(), QStringLiteral("English"));
    }
};

QIR_TEST_MAIN(StartupTest)
#include "tst_startup.moc"
