// Starts the real program as a user does and waits until its main window is
// up, as the program's own start-up log line reports.

#include "platform/settings.h"
#include "tests/host/pluginfolder.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QProcess>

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

void startIn(QProcess& process, const QString& root, const QString& program)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QLatin1String("/config"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), root + QLatin1String("/state"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qir.startup.info=true"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(root);
    process.start(program, {});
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

    void shouldStartAgainAfterDyingInAPluginLibrary()
    {
        const QString root = prepareRoot(QStringLiteral("process-crash"));
        const QString program = root + QLatin1String("/QIR");
        QVERIFY(QFile::copy(kProgram, program));
        qirtest::MakePluginFolder(QStringLiteral("process-crash/plugin"), {"Orvo", "Broken=AbortingFactory", "Pelk"});

        QProcess first;
        startIn(first, root, program);
        QVERIFY(first.waitForFinished(120000));
        QCOMPARE(first.exitStatus(), QProcess::CrashExit);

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
};

QIR_TEST_MAIN(HostProcessTest)
#include "tst_hostprocess.moc"
