// The explorer control on the main window's Existing tab.

#include "host/explorer/FolderTreeModel.h"
#include "host/explorer/ctlExplorer.h"
#include "host/frmMain.h"
#include "tests/support/testmain.h"

#include <QTabWidget>

class ExistingExplorerTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensAtTheProgramFolderWithTheHostsValues();
};

void ExistingExplorerTest::opensAtTheProgramFolderWithTheHostsValues()
{
    host::frmMain main;
    main.Load();
    host::ctlExplorer* explorer = main.ctlExplorer1;
    QVERIFY(explorer);
    auto* tabs = main.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    QVERIFY(tabs->widget(1)->isAncestorOf(explorer));
    QCOMPARE(explorer->Path(), QCoreApplication::applicationDirPath());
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

QIR_TEST_MAIN(ExistingExplorerTest)
#include "tst_existingexplorer.moc"
