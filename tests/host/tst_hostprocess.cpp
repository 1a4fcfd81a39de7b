// Starts the real program as a user does and waits until its main window is
// up, as the program's own start-up log line reports.

#include "host/modAssociate.h"
#include "platform/settings.h"
#include "tests/host/desktopentry.h"
#include "tests/host/pluginfolder.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <memory>
#include <vector>

#include <sys/stat.h>

namespace {

const QString kProgram = QStringLiteral(QIR_BUILD_BIN_DIR "/QIR");

// Points this process's settings store at another config folder while it lives.
class ConfigHome {
public:
    explicit ConfigHome(const QString& folder)
        : m_old(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
    }
    ~ConfigHome() { qputenv("XDG_CONFIG_HOME", m_old); }

private:
    QByteArray m_old;
};

// Reads the program's output until the line appears or the program ends.
bool waitForLine(QProcess& process, const QByteArray& line, QByteArray* seen)
{
    while (!seen->contains(line)) {
        if (process.state() == QProcess::NotRunning) return false;
        // A guard against a hang only; the sanitizer build starts slowly.
        if (!process.waitForReadyRead(120000)) {
            seen->append(process.readAll());
            return seen->contains(line);
        }
        seen->append(process.readAll());
    }
    return true;
}

// A folder for one run of the program: its settings with a language already
// chosen (so no question holds the start-up), state and working folders.
QString prepareRoot(const QString& name)
{
    const QString root = qirtest::TempRoot() + QLatin1Char('/') + name;
    QDir(root).removeRecursively();
    const ConfigHome home(root + QLatin1String("/config"));
    qir::SettingsChange().setLanguage(QStringLiteral("English")).store();
    return root;
}

void startIn(QProcess& process, const QString& root, const QString& program, const QStringList& arguments = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QLatin1String("/config"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), root + QLatin1String("/state"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qir.startup.info=true"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(root);
    process.start(program, arguments);
}

// Starts the command in the root's folders and waits for its main window;
// what went wrong, or empty. executable: the file that runs, links resolved.
QByteArray reachMainWindow(const QString& root, const QStringList& command, QString* executable = nullptr)
{
    QProcess process;
    startIn(process, root, command.value(0), command.mid(1));
    if (!process.waitForStarted()) return "not started: " + process.errorString().toUtf8();
    QByteArray seen;
    const bool reached = waitForLine(process, "main window shown with 2 plug-ins", &seen);
    if (executable) *executable = QFileInfo(QStringLiteral("/proc/%1/exe").arg(process.processId())).symLinkTarget();
    process.terminate();
    process.waitForFinished();
    return reached ? QByteArray() : seen;
}

} // namespace

class HostProcessTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shouldReachMainWindowWithThePluginsBesideIt_data()
    {
        QTest::addColumn<bool>("besidePlugins");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("build tree") << true << QByteArray("main window shown with 2 plug-ins");
        QTest::newRow("no plugin folder") << false << QByteArray("main window shown with 0 plug-ins");
    }
    void shouldReachMainWindowWithThePluginsBesideIt()
    {
        QFETCH(bool, besidePlugins);
        QFETCH(QByteArray, line);
        const QString root = prepareRoot(QLatin1String("process-") + QLatin1String(QTest::currentDataTag()));
        QString program = kProgram;
        if (!besidePlugins) {
            program = root + QLatin1String("/QIR");
            QVERIFY(QFile::copy(kProgram, program));
        }
        QProcess process;
        startIn(process, root, program);
        QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
        QByteArray seen;
        const bool reached = waitForLine(process, line, &seen);
        process.terminate();
        process.waitForFinished();
        QVERIFY2(reached, seen.constData());

        const ConfigHome home(root + QLatin1String("/config"));
        QCOMPARE(qir::StoredHover(), std::optional<bool>(true));
    }

    // A library that takes the program down, by a crash or by ending it.
    void shouldStartAgainAfterDyingInAPluginLibrary_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QProcess::ExitStatus>("status");
        QTest::newRow("abort") << "AbortingFactory" << QProcess::CrashExit;
        QTest::newRow("exit") << "ExitingFactory" << QProcess::NormalExit;
    }
    void shouldStartAgainAfterDyingInAPluginLibrary()
    {
        QFETCH(QString, library);
        const QString root = prepareRoot(QStringLiteral("process-crash"));
        const QString program = root + QLatin1String("/QIR");
        QVERIFY(QFile::copy(kProgram, program));
        qirtest::MakePluginFolder(QStringLiteral("process-crash/plugin"), {"Orvo", "Broken=" + library, "Pelk"});

        QProcess first;
        startIn(first, root, program);
        QVERIFY(first.waitForFinished(120000));
        QTEST(first.exitStatus(), "status");

        QProcess second;
        startIn(second, root, program);
        QVERIFY2(second.waitForStarted(), qPrintable(second.errorString()));
        QByteArray seen;
        const bool reached = waitForLine(second, "main window shown with 2 plug-ins", &seen);
        second.terminate();
        second.waitForFinished();
        QVERIFY2(reached, seen.constData());
        QVERIFY2(seen.contains("passing over " + QFile::encodeName(root) + "/plugin/Broken.so"), seen.constData());
    }

    // A file manager that opens several schemes starts as many programs at
    // once, all with one user's settings: none takes another's plug-in
    // library for one that crashed it, nor does a start after them.
    void shouldKeepEveryPluginWhenStartedManyAtOnce_data()
    {
        QTest::addColumn<int>("round");
        for (int round = 1; round <= 3; ++round) QTest::addRow("round %d", round) << round;
    }
    void shouldKeepEveryPluginWhenStartedManyAtOnce()
    {
        QFETCH(int, round);
        // One settings and state folder for every round, as for one user.
        const QString root = qirtest::TempRoot() + QLatin1String("/process-many");
        if (round == 1) prepareRoot(QStringLiteral("process-many"));
        std::vector<std::unique_ptr<QProcess>> starts;
        for (int i = 0; i < 8; ++i) {
            starts.push_back(std::make_unique<QProcess>());
            startIn(*starts.back(), root, kProgram);
        }
        QList<QByteArray> seen(int(starts.size()));
        for (size_t i = 0; i < starts.size(); ++i) {
            QVERIFY2(starts[i]->waitForStarted(), qPrintable(starts[i]->errorString()));
            QByteArray& output = seen[int(i)];
            const QByteArray line = "main window shown with ";
            // The whole line: the count and the words after it.
            if (waitForLine(*starts[i], line, &output))
                while (!output.mid(output.indexOf(line)).contains('\n') && starts[i]->waitForReadyRead(120000))
                    output += starts[i]->readAll();
        }
        for (auto& start : starts) {
            start->terminate();
            start->waitForFinished();
        }
        for (const QByteArray& output : qAsConst(seen)) {
            QVERIFY2(output.contains("main window shown with 2 plug-ins"), output.constData());
            QVERIFY2(!output.contains("passing over"), output.constData());
        }
        const QByteArray failed = reachMainWindow(root, {kProgram});
        QVERIFY2(failed.isEmpty(), failed.constData());
    }

    // Named pipes where the plug-in guard keeps its state: never opened.
    void shouldStartOverPipesInTheStateFolder()
    {
        const QString root = prepareRoot(QStringLiteral("process-pipes"));
        const QString state = root + QLatin1String("/state/Halvik/QIR");
        QVERIFY(QDir().mkpath(state));
        // The last name is one a start's own note could have.
        for (const char* name : {"plugin-being-tried", "plugins-skipped", "plugin-being-tried-1-a"})
            QCOMPARE(mkfifo(QFile::encodeName(state + QLatin1Char('/') + QLatin1String(name)).constData(), 0600), 0);
        const QByteArray failed = reachMainWindow(root, {kProgram});
        QVERIFY2(failed.isEmpty(), failed.constData());
    }

    // Installed into a prefix that the menu entry must quote or spell through
    // env, the program starts from its menu entry with a scheme file, finds
    // its plug-ins beside it in lib/qir, and registers that place for the
    // file association.
    void shouldRunWhereItIsInstalled_data()
    {
        QTest::addColumn<QString>("prefixName");
        QTest::addColumn<bool>("throughEnv");
        QTest::newRow("a space") << "my prefix" << false;
        QTest::newRow("a percent sign") << "100% prefix" << true;
    }
    void shouldRunWhereItIsInstalled()
    {
        QFETCH(QString, prefixName);
        QFETCH(bool, throughEnv);
        const QString root = prepareRoot(QStringLiteral("installed"));
        const QString prefix = root + QLatin1Char('/') + prefixName;
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(QIR_CMAKE_COMMAND),
                      {QStringLiteral("--install"), QStringLiteral(QIR_BUILD_DIR), QStringLiteral("--prefix"), prefix});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitCode() == 0, install.readAll().constData());
        for (const char* path : {"lib/qir/QIR", "lib/qir/plugin/Orvo.so", "lib/qir/plugin/Pelk.so", "lib/qir/help",
                                 "lib/qir/plugin/help", "bin/QIR", "share/applications/QIR.desktop",
                                 "share/icons/hicolor/48x48/apps/QIR.png"})
            QVERIFY2(QFileInfo::exists(prefix + QLatin1Char('/') + QLatin1String(path)), path);
        QCOMPARE(QImage(prefix + QLatin1String("/share/icons/hicolor/48x48/apps/QIR.png")).size(), QSize(48, 48));

        const QString scheme = root + QLatin1String("/my schemes/blue $1.col");
        QVERIFY(QDir().mkpath(QFileInfo(scheme).path()));
        QVERIFY(QFile::copy(QStringLiteral(QIR_SCHEME_FIXTURE), scheme));
        const QMap<QString, QString> entry = qirtest::ReadDesktopEntry(prefix + QLatin1String("/share/applications/QIR.desktop"));
        const QStringList fromMenu = qirtest::ExecCommand(entry.value(QStringLiteral("Exec")), scheme);
        QStringList menuCommand = {prefix + QLatin1String("/bin/QIR"), scheme};
        if (throughEnv) menuCommand.prepend(QStringLiteral("env"));
        QCOMPARE(fromMenu, menuCommand);
        QString running;
        const QByteArray failed = reachMainWindow(root, fromMenu, &running);
        QVERIFY2(failed.isEmpty(), failed.constData());

        // The file that runs is what the program takes for its own path, and
        // so what it registers.
        const QString installed = prefix + QLatin1String("/lib/qir/QIR");
        QCOMPARE(running, QFileInfo(installed).canonicalFilePath());
        qirtest::ScriptedServices services;
        QVERIFY(host::CreateAssociation(QStringLiteral("QIR.FileColourScheme"), QStringLiteral(".col"),
                                        QStringLiteral("QIR File Colour Scheme"), QImage(), QString(),
                                        QFile::encodeName(installed))
                    .done());
        const QString associated = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                   + QLatin1String("/applications/QIR.FileColourScheme.desktop");
        const QStringList fromFileManager =
            qirtest::ExecCommand(qirtest::ReadDesktopEntry(associated).value(QStringLiteral("Exec")), scheme);
        // The file manager starts the link to the installed program; the
        // program, started so, finds its plug-ins beside its real file.
        const QString link = host::AssociationProgramLink(QStringLiteral("QIR.FileColourScheme"));
        QCOMPARE(fromFileManager, QStringList({link, scheme}));
        QCOMPARE(QFileInfo(link).symLinkTarget(), installed);
        QString runningAgain;
        const QByteArray failedAgain = reachMainWindow(root, fromFileManager, &runningAgain);
        QVERIFY2(failedAgain.isEmpty(), failedAgain.constData());
        QCOMPARE(runningAgain, running);
        QVERIFY(host::RemoveAssociation(QStringLiteral("QIR.FileColourScheme")).isEmpty());
    }
};

QIR_TEST_MAIN(HostProcessTest)
#include "tst_hostprocess.moc"
