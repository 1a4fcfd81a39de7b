#include "host/PluginLoadGuard.h"
#include "tests/host/pluginfolder.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

Q_DECLARE_METATYPE(qirtest::Ending)


namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

class PluginLoadGuardTest : public QObject {
    Q_OBJECT
private:
    QString m_state;
    QString m_library;
    QString m_other;

    // The names in the state folder.
    QStringList stateFiles() const
    {
        return QDir(m_state).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

private Q_SLOTS:
    void init()
    {
        const QString root = qirtest::TempRoot() + QLatin1String("/guard");
        QDir(root).removeRecursively();
        QVERIFY(QDir().mkpath(root + QLatin1String("/plugin")));
        m_state = root + QLatin1String("/state");
        m_library = root + QLatin1String("/plugin/Broken.so");
        m_other = root + QLatin1String("/plugin/Orvo.so");
        QVERIFY(writeFile(m_library, "not really a library"));
        QVERIFY(writeFile(m_other, "nor this one"));
    }

    void shouldPassOverTheLibraryTheLastStartDiedIn()
    {
        qirtest::DieWhileTrying(m_library, m_state);
        host::PluginLoadGuard next(m_state);
        QCOMPARE(next.RecoverFromLastStart(), QStringList{m_library});
        QVERIFY(next.IsSkipped(m_library));
        QVERIFY(!next.IsSkipped(m_other));

        // Told once; passed over at every later start all the same.
        host::PluginLoadGuard later(m_state);
        QCOMPARE(later.RecoverFromLastStart(), QStringList());
        QVERIFY(later.IsSkipped(m_library));
    }

    void shouldTryAReplacedLibraryAgain()
    {
        qirtest::DieWhileTrying(m_library, m_state);
        host::PluginLoadGuard(m_state).RecoverFromLastStart();
        QVERIFY(writeFile(m_library, "a new version of the library"));
        host::PluginLoadGuard next(m_state);
        QCOMPARE(next.RecoverFromLastStart(), QStringList());
        QVERIFY(!next.IsSkipped(m_library));
    }

    void shouldForgetALibraryThatIsGone()
    {
        qirtest::DieWhileTrying(m_library, m_state);
        QVERIFY(QFile::remove(m_library));
        host::PluginLoadGuard next(m_state);
        QCOMPARE(next.RecoverFromLastStart(), QStringList());
        // Put back, it is a new file to be tried.
        QVERIFY(writeFile(m_library, "not really a library"));
        QVERIFY(!next.IsSkipped(m_library));
    }

    void shouldLeaveNothingAfterALibraryThatWasTriedToTheEnd()
    {
        {
            host::PluginLoadGuard guard(m_state);
            guard.Begin(m_library);
            guard.End();
            guard.Begin(m_other); // cleared by the destructor
        }
        host::PluginLoadGuard next(m_state);
        QCOMPARE(next.RecoverFromLastStart(), QStringList());
        QVERIFY(!next.IsSkipped(m_library));
        QVERIFY(!next.IsSkipped(m_other));
        QCOMPARE(stateFiles(), QStringList());
    }

    void shouldDoNothingWhereNothingCanBeWritten()
    {
        // A file where the state folder belongs.
        QVERIFY(writeFile(m_state, "x"));
        qirtest::DieWhileTrying(m_library, m_state);
        host::PluginLoadGuard next(m_state);
        QCOMPARE(next.RecoverFromLastStart(), QStringList());
        QVERIFY(!next.IsSkipped(m_library));
    }

    // Only a crash condemns a library: a start that someone ended, however,
    // says nothing about it, and leaves nothing behind once a later start
    // has looked.
    void shouldPassOverOnlyALibraryThatCrashedTheProgram_data()
    {
        QTest::addColumn<qirtest::Ending>("ending");
        QTest::addColumn<bool>("condemned");
        QTest::newRow("abort") << qirtest::Ending::Abort << true;
        QTest::newRow("fault") << qirtest::Ending::Fault << true;
        QTest::newRow("stack overflow") << qirtest::Ending::Overflow << true;
        QTest::newRow("killed") << qirtest::Ending::Killed << false;
        QTest::newRow("logout") << qirtest::Ending::Terminated << false;
        QTest::newRow("terminal closed") << qirtest::Ending::HungUp << false;
        QTest::newRow("Ctrl+C") << qirtest::Ending::Interrupted << false;
    }
    void shouldPassOverOnlyALibraryThatCrashedTheProgram()
    {
        QFETCH(qirtest::Ending, ending);
        QFETCH(bool, condemned);
        qirtest::DieWhileTrying(m_library, m_state, ending);
        host::PluginLoadGuard next(m_state);
        QCOMPARE(next.RecoverFromLastStart(), condemned ? QStringList{m_library} : QStringList());
        QCOMPARE(next.IsSkipped(m_library), condemned);
        QCOMPARE(stateFiles(), condemned ? QStringList{"plugins-skipped"} : QStringList());
    }

    // Several starts at once, as a file manager makes them for several
    // schemes: one that is still trying a library never condemns it.
    void shouldLeaveTheNoteOfAStartThatStillRuns()
    {
        {
            qirtest::LivingStart living(m_library, m_state);
            QVERIFY(living.started());
            host::PluginLoadGuard other(m_state);
            QCOMPARE(other.RecoverFromLastStart(), QStringList());
            QVERIFY(!other.IsSkipped(m_library));
            QCOMPARE(stateFiles().size(), 1);
            // It tries a library of its own meanwhile, and takes that note
            // along when it ends.
            other.Begin(m_other);
        } // the living start crashes now
        host::PluginLoadGuard later(m_state);
        QCOMPARE(later.RecoverFromLastStart(), QStringList{m_library});
        QCOMPARE(stateFiles(), QStringList{"plugins-skipped"});
    }

    // Named pipes in the places of the state files: never opened, so nothing
    // waits on them. The skip list is then this run's alone.
    void shouldNeverOpenStateFilesThatAreNoFiles()
    {
        QVERIFY(QDir().mkpath(m_state));
        for (const char* name : {"plugins-skipped", "plugin-being-tried", "plugin-being-tried-1-a"})
            QCOMPARE(mkfifo(QFile::encodeName(m_state + QLatin1Char('/') + QLatin1String(name)).constData(), 0600), 0);
        qirtest::DieWhileTrying(m_library, m_state);
        host::PluginLoadGuard next(m_state);
        QCOMPARE(next.RecoverFromLastStart(), QStringList{m_library});
        QVERIFY(next.IsSkipped(m_library));
        QCOMPARE(stateFiles(), (QStringList{"plugin-being-tried", "plugin-being-tried-1-a", "plugins-skipped"}));
        struct stat list {};
        QCOMPARE(lstat(QFile::encodeName(m_state + QLatin1String("/plugins-skipped")).constData(), &list), 0);
        QVERIFY(S_ISFIFO(list.st_mode));
        host::PluginLoadGuard later(m_state);
        QCOMPARE(later.RecoverFromLastStart(), QStringList());
        QVERIFY(!later.IsSkipped(m_library));
    }

    void shouldKeepNotesInTheUsersStateFolder()
    {
        QCOMPARE(host::PluginLoadGuard::DefaultFolder(),
                 qirtest::TempRoot() + QLatin1String("/state/Halvik/QIR"));
    }
};

QIR_TEST_MAIN(PluginLoadGuardTest)
#include "tst_pluginloadguard.moc"
