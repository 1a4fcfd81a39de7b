// The explorer control on the main window's Existing tab.

#include "host/explorer/FolderTreeModel.h"
#include "host/explorer/ctlExplorer.h"
#include "host/frmMain.h"
#include "host/mDesktop.h"
#include "platform/filenames.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QTabWidget>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Where the explorer opens for a user with that home folder, as a user who
// is not root (root may write into every folder): the answer of a child
// process, which drops root's rights first where the test runs as root.
QString startFolderAsUser(const QString& programFolder, const QString& home)
{
    int answer[2];
    if (pipe(answer) != 0) return QStringLiteral("no pipe");
    fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(answer[0]);
        setenv("HOME", qir::NameToNative(home).constData(), 1);
        const uid_t nobody = 65534;
        if (geteuid() == 0
            && (setgroups(0, nullptr) != 0 || setresgid(nobody, nobody, nobody) != 0
                || setresuid(nobody, nobody, nobody) != 0))
            _exit(2);
        const QByteArray folder = qir::NameToNative(qir::ExistingStartFolder(programFolder));
        const bool told = write(answer[1], folder.constData(), size_t(folder.size())) == folder.size();
        _exit(told ? 0 : 3);
    }
    close(answer[1]);
    QByteArray folder;
    char chunk[512];
    for (ssize_t got; (got = read(answer[0], chunk, sizeof chunk)) > 0;) folder.append(chunk, got);
    close(answer[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return QStringLiteral("child ended with %1").arg(status);
    return qir::NameFromNative(folder);
}

} // namespace

class ExistingExplorerTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensAtTheProgramFolderWithTheHostsValues();
    void opensWhereItsUserMayKeepSchemes_data();
    void opensWhereItsUserMayKeepSchemes();
};

void ExistingExplorerTest::opensAtTheProgramFolderWithTheHostsValues()
{
    host::frmMain main;
    main.Load();
    host::ctlExplorer* explorer = &main.explorer();
    QVERIFY(explorer);
    auto* tabs = main.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    QVERIFY(tabs->widget(1)->isAncestorOf(explorer));
    // The build tree's folder where this user may write there, else documents.
    QCOMPARE(explorer->Path(), qir::ExistingStartFolder(QCoreApplication::applicationDirPath()));
    QCOMPARE(explorer->Style(), 0);
    QCOMPARE(explorer->LabelEdit(), 1);
    QVERIFY(explorer->HideFavorites());
    QVERIFY(explorer->HideControlPanel());
    QVERIFY(!explorer->HideNetwork());
    QCOMPARE(explorer->Font().pointSizeF(), 8.25);
    const auto& model = *static_cast<host::FolderTreeModel*>(explorer->TreeView1().model());
    for (const host::TreeNode* node : model.allNodes()) QVERIFY(node->key != QLatin1String("Root_ControlPanel"));

    tabs->setCurrentIndex(1);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QVERIFY(explorer->TreeView1().isVisible());
    QVERIFY(explorer->width() > 200 && explorer->height() > 300);
}

// A build tree or a copy in the user's own folders opens at the program's
// folder; an installed program, whose folder is not the user's to write, at
// the user's documents folder, or at home without one.
void ExistingExplorerTest::opensWhereItsUserMayKeepSchemes_data()
{
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("hasDocuments");
    QTest::addColumn<QString>("expected"); // below the stand-in root
    QTest::newRow("writable program folder") << true << true << "/lib/qir";
    QTest::newRow("installed") << false << true << "/home/Documents";
    QTest::newRow("installed, no documents folder") << false << false << "/home";
}

void ExistingExplorerTest::opensWhereItsUserMayKeepSchemes()
{
    QFETCH(bool, writable);
    QFETCH(bool, hasDocuments);
    QFETCH(QString, expected);
    const QString root = qirtest::TempRoot() + QLatin1String("/start");
    QDir(root).removeRecursively();
    const QString program = root + QLatin1String("/lib/qir");
    const QString home = root + QLatin1String("/home");
    QVERIFY(QDir().mkpath(program));
    QVERIFY(QDir().mkpath(hasDocuments ? home + QLatin1String("/Documents") : home));
    QCOMPARE(chmod(QFile::encodeName(program).constData(), writable ? 0777 : 0555), 0);
    // The other user passes through the test's temporary folder.
    const QByteArray temporary = QFile::encodeName(qirtest::TempRoot());
    struct stat before {};
    QCOMPARE(stat(temporary.constData(), &before), 0);
    QCOMPARE(chmod(temporary.constData(), 0711), 0);
    const QString folder = startFolderAsUser(program, home);
    chmod(temporary.constData(), before.st_mode & 07777);
    QCOMPARE(folder, root + expected);
}

QIR_TEST_MAIN(ExistingExplorerTest)
#include "tst_existingexplorer.moc"
