/*
 * Checks that qir::GetDesktopPath gives a non-empty absolute path on the running system.
 */
#include "host/mDesktop.h"
#include "tests/support/testmain.h"

#include <QDir>

class DesktopTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shouldFindTheDesktop()
    {
        const QString desktop = qir::GetDesktopPath();
        QVERIFY(!desktop.isEmpty());
        QVERIFY(QDir::isAbsolutePath(desktop));
    }
};

QIR_TEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
