/*
 * Tests qir::PopMenu, which takes over a main window's menu bar that BuildMenuBar builds from a
 * flat list of item definitions with depth levels. Items are numbered from 1 in list order. The
 * kit maps these numbers to keys, captions and QActions, appends items added later, and emits
 * Click with the item number when an action triggers. It also sets icons from an ImageList and
 * paints menus with a gutter strip and a highlight. The Fixture sets the background picture and
 * highlight style before SubClassMenu, and every test works through it.
 */
#include "platform/popmenu.h"
#include "tests/support/testmain.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

namespace {

// Each entry gives key, depth, kind and shortcut. Level 1 entries are top-level menus, and the
// deeper entries follow the menu they belong to.
const std::vector<qir::MenuItemDef> kTree = {
    {"mnuFileTOP", 1, qir::MenuItemKind::Menu, ""},
    {"mnuSubIco", 2, qir::MenuItemKind::Submenu, ""},
    {"mnuAIco", 3, qir::MenuItemKind::Command, "Ctrl+K"},
    {"mnuSep", 2, qir::MenuItemKind::Separator, ""},
    {"mnuBIco", 2, qir::MenuItemKind::Command, ""},
    {"mnuHelpTOP", 1, qir::MenuItemKind::Menu, ""},
    {"mnuCIco", 2, qir::MenuItemKind::Command, "F2"},
};

// The draw test looks for these exact colours in the grabbed menu image.
const QRgb kGutter = qRgb(222, 222, 214);
const QRgb kItemBackground = qRgb(247, 247, 247);
const QRgb kIconColour = qRgb(200, 0, 0);

QImage strip()
{
    // A one-row picture whose left 24 columns form the gutter band. The test expects this band at
    // x = 12 in the menu's rows.
    QImage image(500, 1, QImage::Format_RGB32);
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, 0, x < 24 ? kGutter : kItemBackground);
    return image;
}

QImage icon()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(kIconColour);
    return image;
}

// A window with its menu bar built from the test tree, taken over by the kit.
struct Fixture {
    QMainWindow window;
    qir::PopMenu kit;

    Fixture()
    {
        // The caption function takes four characters from offset 3 of each key, so mnuSubIco gets
        // the caption SubI.
        qir::BuildMenuBar(*window.menuBar(), kTree, [](const QString& key) { return key.mid(3, 4); });
        kit.setBackgroundPicture(strip());
        kit.setHighlightStyle(2);
        kit.SubClassMenu(&window);
    }
    // Menus are found by object name, which holds the item key.
    QMenu* menu(const char* key) { return window.menuBar()->findChild<QMenu*>(QLatin1String(key)); }
};

} // namespace

class PopMenuTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shouldNumberItemsInTreeOrder()
    {
        Fixture f;
        QCOMPARE(f.kit.Count(), int(kTree.size()));
        for (int i = 1; i <= f.kit.Count(); ++i) {
            QCOMPARE(f.kit.MenuKey(i), QLatin1String(kTree[i - 1].key));
            QCOMPARE(f.kit.MenuIndex(QLatin1String(kTree[i - 1].key)), i);
        }
        // Numbers outside 1 to Count give an empty key and unknown keys give 0, so 0 names no
        // item.
        QCOMPARE(f.kit.MenuKey(0), QString());
        QCOMPARE(f.kit.MenuKey(f.kit.Count() + 1), QString());
        QCOMPARE(f.kit.MenuIndex(QStringLiteral("mnuNone")), 0);
        QVERIFY(!f.kit.MenuExists(QStringLiteral("mnuNone")));
        QCOMPARE(f.kit.Caption(QStringLiteral("mnuSubIco")), QStringLiteral("SubI"));
        // A separator's caption reads as a single dash.
        QCOMPARE(f.kit.Caption(QStringLiteral("mnuSep")), QStringLiteral("-"));
        QCOMPARE(f.menu("mnuSubIco")->title(), QStringLiteral("SubI"));

        f.kit.setCaption(QStringLiteral("mnuFileTOP"), QStringLiteral("File"));
        QCOMPARE(f.menu("mnuFileTOP")->title(), QStringLiteral("File"));
        // A caption set on an unknown key is ignored, and such a key reports itself disabled.
        f.kit.setCaption(QStringLiteral("mnuNone"), QStringLiteral("ignored"));
        QVERIFY(!f.kit.Enabled(QStringLiteral("mnuNone")));
    }

    void shouldAppendAddedItemsAndReportEveryClick()
    {
        Fixture f;
        QSignalSpy clicks(&f.kit, &qir::PopMenu::Click);
        const int parent = f.kit.MenuIndex(QStringLiteral("mnuHelpTOP"));
        // The parent is given by item number. The result is the new item's number, here one past
        // the end of the tree.
        const int added = f.kit.AddItem(QStringLiteral("Extra"), QStringLiteral("mnuPlug1"), QString(), 0, parent, -1,
                                        false, true);
        QCOMPARE(added, int(kTree.size()) + 1);
        QCOMPARE(f.kit.MenuKey(added), QStringLiteral("mnuPlug1"));
        QCOMPARE(f.menu("mnuHelpTOP")->actions().last(), f.kit.action(QStringLiteral("mnuPlug1")));
        // A command cannot carry items.
        QCOMPARE(f.kit.AddItem(QStringLiteral("No"), QStringLiteral("mnuNo"), QString(), 0,
                               f.kit.MenuIndex(QStringLiteral("mnuBIco")), -1, false, true),
                 0);

        f.kit.action(QStringLiteral("mnuPlug1"))->trigger();
        f.kit.action(QStringLiteral("mnuBIco"))->trigger();
        QCOMPARE(clicks.count(), 2);
        // Each Click carries the item number as its first argument, for added and built items
        // alike.
        QCOMPARE(clicks.at(0).at(0).toInt(), added);
        QCOMPARE(clicks.at(1).at(0).toInt(), f.kit.MenuIndex(QStringLiteral("mnuBIco")));
    }

    void shouldShowIconsOnceTheListHasThem()
    {
        Fixture f;
        const int item = f.kit.MenuIndex(QStringLiteral("mnuBIco"));
        qir::ImageList empty;
        // An entry with a null image leaves the action without an icon, even though ItemIcon
        // records index 0.
        empty.add(QStringLiteral("mnuBIco"), QImage());
        f.kit.setImageList(empty);
        f.kit.setItemIcon(item, 0);
        QCOMPARE(f.kit.ItemIcon(item), 0);
        QVERIFY(f.kit.action(QStringLiteral("mnuBIco"))->icon().isNull());

        qir::ImageList icons;
        icons.add(QStringLiteral("mnuBIco"), icon());
        // Replacing the list updates the icon of the item that already points at index 0, with no
        // second setItemIcon call.
        f.kit.setImageList(icons);
        const QIcon shown = f.kit.action(QStringLiteral("mnuBIco"))->icon();
        QVERIFY(!shown.isNull());
        QCOMPARE(shown.pixmap(16, 16).toImage().pixel(8, 8), kIconColour);
    }

    void shouldDrawGutterStripIconAndHighlight()
    {
        Fixture f;
        qir::ImageList icons;
        icons.add(QStringLiteral("mnuBIco"), icon());
        f.kit.setImageList(icons);
        f.kit.setItemIcon(f.kit.MenuIndex(QStringLiteral("mnuBIco")), 0);
        QMenu* file = f.menu("mnuFileTOP");
        f.window.show();
        file->popup(QPoint(40, 40));
        QTRY_VERIFY(file->isVisible());
        QAction* highlighted = f.kit.action(QStringLiteral("mnuBIco"));
        // Making the action active makes it draw highlighted in the grab.
        file->setActiveAction(highlighted);
        const QImage shot = file->grab().toImage();

        const QRect plain = file->actionGeometry(f.kit.action(QStringLiteral("mnuSubIco")));
        QCOMPARE(shot.pixel(12, plain.center().y()), kGutter);
        QCOMPARE(shot.pixel(plain.right() - 2, plain.top() + 2), kItemBackground);

        const QRect lit = file->actionGeometry(highlighted);
        // With highlight style 2, the lit item shows one colour just inside its right edge and
        // another on the edge itself.
        QCOMPARE(shot.pixel(lit.right() - 4, lit.center().y()), qRgb(193, 210, 238));
        QCOMPARE(shot.pixel(lit.right() - 1, lit.center().y()), qRgb(49, 106, 197));
        // The icon is drawn over the gutter strip at the item's row.
        QCOMPARE(shot.pixel(12, lit.center().y()), kIconColour);

        // Between items (the menu's margin) the gutter runs on.
        QCOMPARE(shot.pixel(12, 1), kGutter);
        file->hide();
    }

    void shouldIgnoreShortcutOfDisabledItem()
    {
        Fixture f;
        f.window.show();
        f.window.activateWindow();
        // A key shortcut only reaches an active window, so the test waits for it.
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QSignalSpy triggered(f.kit.action(QStringLiteral("mnuAIco")), &QAction::triggered);

        QTest::keyClick(&f.window, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(triggered.count(), 1);
        // Disabling through the kit must also stop the shortcut, and enabling must bring it back.
        f.kit.setEnabled(QStringLiteral("mnuAIco"), false);
        QTest::keyClick(&f.window, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(triggered.count(), 1);
        f.kit.setEnabled(QStringLiteral("mnuAIco"), true);
        QTest::keyClick(&f.window, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(triggered.count(), 2);
    }
};

QIR_TEST_MAIN(PopMenuTest)
#include "tst_popmenu.moc"
