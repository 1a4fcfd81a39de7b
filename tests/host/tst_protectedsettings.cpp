// Settings that their user may not read, or may not change, are never
// written over: a start that answers the first-run question and opens a
// scheme in its editor leaves the file byte for byte as it was, and the user
// is told once, naming the file. Root reads and writes every file whatever
// its mode, so the start runs as another user (setpriv) when the test runs
// as root.

#include "tests/support/fixtures.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t kOtherUser = 65534;

// Five recent schemes of the host and of both editors, and the language
// question not yet answered.
const QByteArray kSettings = "[Software]\n"
                             "Halvik\\QIR\\Plug-in\\Orvo\\Recent\\File1=/home/eva/orvo-1.col\n"
                             "Halvik\\QIR\\Plug-in\\Pelk\\Recent\\File1=/home/eva/pelk-1.col\n"
                             "Halvik\\QIR\\Recent\\File1=/home/eva/1.col\n"
                             "Halvik\\QIR\\Recent\\File2=/home/eva/2.col\n"
                             "Halvik\\QIR\\Recent\\File3=/home/eva/3.col\n"
                             "Halvik\\QIR\\Recent\\File4=/home/eva/4.col\n"
                             "Halvik\\QIR\\Recent\\File5=/home/eva/5.col\n"
                             "Halvik\\QIR\\Settings\\Hover=False\n";

// The command that runs a program as a user whom the permission bits bind:
// empty for this process's own user, nothing when no such user can be had.
std::optional<QStringList> asBoundUser()
{
    if (geteuid() != 0) return QStringList();
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty()) return std::nullopt;
    return QStringList{setpriv, QStringLiteral("--reuid=%1").arg(kOtherUser),
                       QStringLiteral("--regid=%1").arg(kOtherUser), QStringLiteral("--clear-groups"),
                       QStringLiteral("--")};
}

bool setMode(const QString& path, int mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}

// The other user's own, as a user's settings folder is; nothing to do when
// the test already runs as that user.
bool handOver(const QStringList& paths)
{
    if (geteuid() != 0) return true;
    for (const QString& path : paths)
        if (::chown(QFile::encodeName(path).constData(), kOtherUser, kOtherUser) != 0) return false;
    return true;
}

} // namespace

class ProtectedSettingsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shouldNeverWriteOverSettingsItMayNotReadOrChange_data()
    {
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<QString>("told");     // in the one message, %1 the file
        QTest::addColumn<bool>("keptInMemory"); // the editor speaks the answer too
        QTest::newRow("may write but not read") << 0200 << 0700 << "The settings file \"%1\" cannot be read." << true;
        QTest::newRow("read-only file") << 0400 << 0700 << QString::fromUtf8("„%1“ lässt sich nicht schreiben") << false;
        QTest::newRow("read-only folder") << 0600 << 0500 << QString::fromUtf8("„%1“ lässt sich nicht schreiben")
                                          << false;
    }
    void shouldNeverWriteOverSettingsItMayNotReadOrChange()
    {
        QFETCH(int, fileMode);
        QFETCH(int, folderMode);
        QFETCH(QString, told);
        QFETCH(bool, keptInMemory);
        const std::optional<QStringList> asUser = asBoundUser();
        if (!asUser) QSKIP("root without setpriv: the permission bits would bind nobody");

        // Outside the test's own temporary folder, which only its user may enter.
        QTemporaryDir root(QDir::tempPath() + QLatin1String("/qir-protected-XXXXXX"));
        QVERIFY(root.isValid());
        const QString config = root.filePath(QStringLiteral("config"));
        const QString folder = config + QLatin1String("/Halvik");
        const QString file = folder + QLatin1String("/QIR.ini");
        const QString scheme = root.filePath(QStringLiteral("blue.col"));
        const QString runtime = root.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(runtime));
        {
            QFile settings(file);
            QVERIFY(settings.open(QIODevice::WriteOnly));
            QCOMPARE(settings.write(kSettings), kSettings.size());
        }
        QVERIFY(QFile::copy(QStringLiteral(QIR_SCHEME_FIXTURE), scheme));
        QVERIFY(setMode(root.path(), 0755) && setMode(runtime, 0700) && setMode(scheme, 0644));
        QVERIFY(handOver({root.path(), config, folder, file, scheme, runtime}));
        QVERIFY(setMode(file, fileMode));
        QVERIFY(setMode(folder, folderMode));

        QProcess start;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("HOME"), root.path());
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qir.*=false"));
        start.setProcessEnvironment(environment);
        start.setWorkingDirectory(root.path());
        const QStringList command = *asUser + QStringList{QStringLiteral(QIR_PROTECTED_START), config, scheme};
        start.start(command.first(), command.mid(1));
        QVERIFY2(start.waitForFinished(120000), "the start did not end");
        const QString output = QString::fromUtf8(start.readAllStandardOutput());
        const QByteArray errors = start.readAllStandardError();

        // Given back to this user, so that it can read what is left.
        QVERIFY(setMode(folder, 0700) && setMode(file, 0600));
        QCOMPARE(qirtest::bytesOf(file), kSettings);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"QIR.ini"});

        QVERIFY2(start.exitStatus() == QProcess::NormalExit && start.exitCode() == 0,
                 qPrintable(output + QString::fromLocal8Bit(errors)));
        QStringList messages;
        QString editorTitle;
        for (const QString& line : output.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("message: "))) messages << line.mid(9);
            if (line.startsWith(QLatin1String("editor: "))) editorTitle = line.mid(8);
        }
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.constFirst().contains(told.arg(file)), qPrintable(messages.constFirst()));
        QVERIFY2(!editorTitle.isEmpty(), qPrintable(output));
        if (keptInMemory) QVERIFY2(editorTitle.contains(QLatin1String("Editor farbig schema")), qPrintable(editorTitle));
    }
};

QIR_TEST_MAIN(ProtectedSettingsTest)
#include "tst_protectedsettings.moc"
