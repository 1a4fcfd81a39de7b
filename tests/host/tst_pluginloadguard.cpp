#include "host/PluginLoadGuard.h"
#include "tests/host/pluginfolder.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>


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
        QCOMPARE(next.RecoverFromLastStart(), m_library);
        QVERIFY(next.IsSkipped(m_library));
        QVERIFY(!next.IsSkipped(m_other));

        // Told once; passed over at every later start all the same.
        host::PluginLoadGuard later(m_state);
        QCOMPARE(later.RecoverFromLastStart(), QString());
        QVERIFY(later.IsSkipped(m_library));
    }

    void shouldTryAReplacedLibraryAgain()
    {
        qirtest::DieWhileTrying(m_library, m_state);
        host::PluginLoadGuard(m_state).RecoverFromLastStart();
        QVERIFY(writeFile(m_library, "a new version of the library"));
        host::PluginLoadGuard next(m_state);
        QCOMPARE(next.RecoverFromLastStart(), QString());
        QVERIFY(!next.IsSkipped(m_library));
    }

    void shouldForgetALibraryThatIsGone()
    {
        qirtest::DieWhileTrying(m_library, m_state);
        QVERIFY(QFile::remove(m_library));
        host::PluginLoadGuard next(m_state);
        QCOMPARE(next.RecoverFromLastStart(), QString());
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
        QCOMPARE(next.RecoverFromLastStart(), QString());
        QVERIFY(!next.IsSkipped(m_library));
        QVERIFY(!next.IsSkipped(m_other));
    }

    void shouldDoNothingWhereNothingCanBeWritten()
    {
        // A file where the state folder belongs.
        QVERIFY(writeFile(m_state, "x"));
        qirtest::DieWhileTrying(m_library, m_state);
        host::PluginLoadGuard next(m_state);
        QCOMPARE(next.RecoverFromLastStart(), QString());
        QVERIFY(!next.IsSkipped(m_library));
    }

    void shouldKeepNotesInTheUsersStateFolder()
    {
        QCOMPARE(host::PluginLoadGuard::DefaultFolder(),
                 qirtest::TempRoot() + QLatin1String("/state/Halvik/QIR"));
    }
};

QIR_TEST_MAIN(PluginLoadGuardTest)
#include "tst_pluginloadguard.moc"
