// The explorer control in its tree style: building the tree, the walk of
// Path, lazy loading, the events and their order, and the stored values.

#include "host/explorer/FolderTreeModel.h"
#include "host/explorer/IconCache.h"
#include "host/explorer/ItemListView.h"
#include "host/explorer/PropertyBag.h"
#include "host/explorer/ViewRelay.h"
#include "host/explorer/ctlExplorer.h"
#include "tests/host/explorer/ExplorerEvents.h"
#include "tests/host/explorer/FakeShell.h"
#include "platform/filenames.h"
#include "tests/support/testmain.h"

#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMimeData>

#include <sys/stat.h>

using namespace host;
using qirtest::ExplorerEvents;
using qirtest::FakeShell;

namespace {

FolderTreeModel& treeModel(ctlExplorer& control)
{
    // The tree view's model is taken to be the FolderTreeModel, so every helper below reads and
    // changes the same nodes the view shows.
    return *static_cast<FolderTreeModel*>(control.TreeView1().model());
}

// The first node with that key, stand-ins left out.
TreeNode* nodeOf(ctlExplorer& control, const QString& key)
{
    for (TreeNode* node : treeModel(control).allNodes())
        if (node->key == key && !node->placeholder) return node;
    return nullptr;
}

QModelIndex indexOf(ctlExplorer& control, const QString& key)
{
    return treeModel(control).indexOf(nodeOf(control, key));
}

QStringList childKeys(const TreeNode* node)
{
    QStringList keys;
    for (const auto& child : node->children) keys << child->key;
    return keys;
}

QStringList childTexts(const TreeNode* node)
{
    QStringList texts;
    for (const auto& child : node->children) texts << child->text;
    return texts;
}

void clickNode(ctlExplorer& control, const QModelIndex& index)
{
    QTreeView& view = control.TreeView1();
    // The row is scrolled into view first, because visualRect gives an empty rectangle for a row
    // outside the viewport, and the click would then miss it.
    view.scrollTo(index);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
}

// The host's stored values for its control.
PropertyBag HostValues(const QString& path)
{
    // Only LabelEdit, the two hide flags and Path are written; every other value is left for
    // ReadProperties to supply, which is why the tests see Filter "*.*", ShowFolders true and
    // HideSelection true after reading this bag.
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("LabelEdit"), 1, 0);
    bag.WriteProperty(QStringLiteral("HideControlPanel"), true, false);
    bag.WriteProperty(QStringLiteral("HideFavorites"), true, false);
    bag.WriteProperty(QStringLiteral("Path"), path);
    return bag;
}

} // namespace

class ExplorerTreeTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void buildsTheDesktopComputerDrivesAndSpecialFolders();
    void specialFoldersInTheSystemsLanguage_data();
    void specialFoldersInTheSystemsLanguage();
    void folderNamedWithAnInvalidByteExpandsAndReadsBack();
    void draggedFolderCarriesItsNamesOwnBytes();
    void hostValuesAreReadInTheirOrder();
    void pathWalksDownRaisingEventsInOrder();
    void walkMatchesWholeStepsWithLetterCase_data();
    void walkMatchesWholeStepsWithLetterCase();
    void pathShowsTheFolderItReached();
    void progressCountsTheSubFolders();
    void unreadableFolderIsReportedAndCanBeRetried();
    void startFolderThatIsADriveLoadsOnce();
    void rootDriveAsStartFolderLoadsOnce();
    void documentsNodeAndBrowsedFolderAreTwoNodes();
    void onlyTheThreeRootKeysAreRoots();
    void clickAndKeyboardRaiseTheSameEvents();
    void rootNodeClickKeepsThePathValue();
    void collapseThrowsLoadedFoldersAway();
    void topNodesCollapseWithoutPruning();
    void noExpansionReadsALoadedFolderAgain();
    void otherStylesShowNoViewAndReportFileClick();
    void hideFlagRebuildsTheTree();
    void buildsAfterReadingTheStoredValuesLookAfresh();
    void checkBoxesReportFoldersAndRoots();
    void handlersMayChangeTheArguments();
    void renameChangesOnlyTheNode();
    void renameWhoseHandlerRebuildsTheTree();
    void selectionIsHiddenFromTheStart();
    void dropsAreReportedWhenTheContainerTakesThem();
    void handlerMayEmptyTheTreeWhileItLoads();
    void storedValuesComeBack();

private:
    std::unique_ptr<ctlExplorer> shownControl(FakeShell& shell);
};

// Mouse, keyboard, focus and scrolling tests need a real shown window; a failed wait only warns,
// so the test's own checks report the problem.
std::unique_ptr<ctlExplorer> ExplorerTreeTest::shownControl(FakeShell& shell)
{
    auto control = std::make_unique<ctlExplorer>(shell);
    control->resize(320, 480);
    control->show();
    if (!QTest::qWaitForWindowExposed(control.get())) qWarning("the control was not shown");
    return control;
}

// Three special folders are placed under the fixture's temporary root; their folder names ("My
// Papers", "Links.old", "gvfs") differ from the texts the tree gives network places and the
// computer.
void ExplorerTreeTest::buildsTheDesktopComputerDrivesAndSpecialFolders()
{
    FakeShell shell;
    shell.specialFolders.insert(SpecialFolder::Documents, shell.makeFolder(QStringLiteral("My Papers")));
    shell.specialFolders.insert(SpecialFolder::Favorites, shell.makeFolder(QStringLiteral("Links.old")));
    shell.specialFolders.insert(SpecialFolder::NetworkPlaces, shell.makeFolder(QStringLiteral("gvfs")));
    ctlExplorer control(shell);
    const auto& top = treeModel(control).topNodes();
    QCOMPARE(int(top.size()), 1);
    const TreeNode* desktop = top.front().get();
    QCOMPARE(desktop->key, QStringLiteral("Root_WorkSpace"));
    QCOMPARE(desktop->text, QStringLiteral("Desktop"));
    QCOMPARE(desktop->image, 1);
    // Network places sit between the computer and the control panel under the desktop, keyed by
    // their folder's path but named "My Network Places".
    QCOMPARE(childKeys(desktop), (QStringList{"Root_MyComputer", shell.path("gvfs"), "Root_ControlPanel"}));
    QCOMPARE(childTexts(desktop), (QStringList{"My Computer", "My Network Places", "Control Panel"}));
    const TreeNode* computer = desktop->children.front().get();
    QCOMPARE(computer->image, 2);
    // Under the computer the drive comes first, then favourites and documents, each keyed by its
    // path and shown by its folder name.
    QCOMPARE(childKeys(computer), (QStringList{shell.root() + "/", shell.path("Links.old"), shell.path("My Papers")}));
    QCOMPARE(childTexts(computer), (QStringList{"Fixture (" + shell.root() + ")", "Links.old", "My Papers"}));
    // Drives and special folders wait with a stand-in; the control panel has none.
    const TreeNode* drive = computer->children.front().get();
    QCOMPARE(drive->tag, std::optional<int>(0));
    QCOMPARE(childKeys(drive), QStringList{shell.root() + "/_empty_child"});
    QVERIFY(drive->children.front()->placeholder);
    QCOMPARE(desktop->children.back()->tag, std::optional<int>(0));
    QVERIFY(desktop->children.back()->children.empty());
    // The computer node is expanded from the start, while the drive below it is not.
    QVERIFY(control.TreeView1().isExpanded(indexOf(control, QStringLiteral("Root_MyComputer"))));
}

void ExplorerTreeTest::specialFoldersInTheSystemsLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("network");
    QTest::newRow("Czech") << QLocale(QLocale::Czech) << "Místa v síti";
    QTest::newRow("English") << QLocale(QLocale::English) << "My Network Places";
    QTest::newRow("German") << QLocale(QLocale::German) << "Netzwerkumgebung";
}

// Network places are named as the desktop names them, not after their
// folder; a home folder with a dot in its name, standing in for documents,
// shows its whole name.
void ExplorerTreeTest::specialFoldersInTheSystemsLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, network);
    // FakeShell is given the locale, so the network text in each row depends only on the chosen
    // language.
    FakeShell shell(locale);
    shell.specialFolders.insert(SpecialFolder::Documents, shell.makeFolder(QStringLiteral("first.last")));
    shell.specialFolders.insert(SpecialFolder::NetworkPlaces, shell.makeFolder(QStringLiteral("gvfs")));
    ctlExplorer control(shell);
    QCOMPARE(nodeOf(control, shell.path("gvfs"))->text, network);
    QCOMPARE(nodeOf(control, shell.path("first.last"))->text, QStringLiteral("first.last"));
}

void ExplorerTreeTest::folderNamedWithAnInvalidByteExpandsAndReadsBack()
{
    FakeShell shell;
    // The byte 0xff is not valid UTF-8; NameFromNative gives a QString that NameToNative turns
    // back into the same bytes, so the folder can be created and found on disk.
    const QString bad = qir::NameFromNative("bad\xff" "dir");
    shell.makeFolder(bad + QStringLiteral("/sub"));
    const auto found = [](const QString& path) {
        struct stat facts;
        // stat on the native bytes proves that the path the control reports is the real folder,
        // not a version spoiled by the replacement character.
        return ::stat(qir::NameToNative(path).constData(), &facts) == 0 && S_ISDIR(facts.st_mode);
    };
    auto control = shownControl(shell);
    control->setPath(shell.root());
    const QString folder = shell.path(bad);
    TreeNode* node = nodeOf(*control, folder);
    QVERIFY(node);
    // The shown text replaces the bad byte with U+FFFD, while the node's key keeps the name's own
    // bytes.
    QCOMPARE(node->text, QStringLiteral("bad\uFFFDdir"));
    // It has an expand button, expands, and a click passes a path the disk knows.
    QVERIFY(treeModel(*control).hasChildren(indexOf(*control, folder)));
    control->TreeView1().expand(indexOf(*control, folder));
    QCOMPARE(childKeys(nodeOf(*control, folder)), QStringList{shell.path(bad + "/sub")});
    ExplorerEvents log(*control, shell.root());
    clickNode(*control, indexOf(*control, folder));
    // A left click raises FolderClick with the folder's path, then Change and Click, in that
    // order; the log writes paths under the root as "~".
    QCOMPARE(log.take(), (QStringList{"FolderClick ~/" + bad, "Change", "Click"}));
    QVERIFY(found(control->Path()));
    // The walk of Path goes down through it.
    control->setPath(shell.path(bad + "/sub"));
    QCOMPARE(control->Path(), shell.path(bad + "/sub"));
    QVERIFY(found(control->Path()));
}

void ExplorerTreeTest::draggedFolderCarriesItsNamesOwnBytes()
{
    FakeShell shell;
    const QString bad = qir::NameFromNative("bad\xff" "dir");
    shell.makeFolder(bad);
    ctlExplorer control(shell);
    control.setPath(shell.root());
    // OLE drag mode 1 lets the view start a drag; the drag is started directly through the view's
    // relay, with no mouse gesture.
    control.setOleDragMode(1);
    QByteArray uris, later;
    QString text;
    // The OLESetData handler fills in a format that OLEStartDrag left empty; reading that format
    // inside OLEStartDrag must already give the handler's bytes.
    connect(&control, &ctlExplorer::OLESetData, this, [](QMimeData* Data, qint16&) {
        Data->setData(QStringLiteral("application/x-later"), "given when asked");
    });
    connect(&control, &ctlExplorer::OLEStartDrag, this, [&](QMimeData* Data, qint32& AllowedEffects) {
        uris = Data->data(QStringLiteral("text/uri-list"));
        text = Data->text();
        Data->setData(QStringLiteral("application/x-later"), QByteArray());
        later = Data->data(QStringLiteral("application/x-later"));
        // Setting the allowed effects to 0 ends the drag before any drop target sees it, so the
        // test gets no blocking drag loop.
        AllowedEffects = 0; // no drag after all
    });
    control.TreeView1().setCurrentIndex(indexOf(control, shell.path(bad)));
    static_cast<RelayView<QTreeView>&>(control.TreeView1()).relay().startDrag(Qt::CopyAction,
                                                                              {indexOf(control, shell.path(bad))});
    // The URI list percent-encodes the native bytes, so the 0xff byte travels as %FF, while the
    // plain text carries the replacement character.
    QCOMPARE(uris.trimmed(), "file://" + qir::NameToNative(shell.root()).toPercentEncoding("/") + "/bad%FFdir");
    QCOMPARE(text, shell.root() + QStringLiteral("/bad\uFFFDdir"));
    // A format put in empty is asked for when a reader wants it.
    QCOMPARE(later, QByteArray("given when asked"));
}

void ExplorerTreeTest::hostValuesAreReadInTheirOrder()
{
    FakeShell shell;
    shell.specialFolders.insert(SpecialFolder::Favorites, shell.makeFolder(QStringLiteral("favourites")));
    const QString start = shell.makeFolder(QStringLiteral("program"));
    ctlExplorer control(shell);
    QStringList notified;
    connect(&control, &ctlExplorer::PropertyChanged, this, [&](const QString& name) { notified << name; });
    // Reading the host's bag raises PropertyChanged once for each value in a fixed order: the four
    // hide flags, Filter, Path, Style and ShowFolders. LabelEdit is not among them, though its
    // value is still set.
    control.ReadProperties(HostValues(start));
    QCOMPARE(notified, (QStringList{"HideControlPanel", "HideFavorites", "HideMyDocuments", "HideNetwork", "Filter", "Path",
                                    "Style", "ShowFolders"}));
    QCOMPARE(control.Path(), start);
    QCOMPARE(control.LabelEdit(), 1);
    // HideControlPanel removes the control panel node and HideFavorites removes the favourites
    // folder from the computer's children.
    QVERIFY(!nodeOf(control, QStringLiteral("Root_ControlPanel")));
    QVERIFY(!childKeys(nodeOf(control, QStringLiteral("Root_MyComputer"))).contains(shell.path("favourites")));
    QVERIFY(control.HideSelection());
    QCOMPARE(control.Filter(), QStringLiteral("*.*"));
    QVERIFY(control.ShowFolders());
    // The user may not rename.
    control.show();
    // With LabelEdit 1, F2 opens no line editor in the viewport; with 0, as
    // handlersMayChangeTheArguments shows, it does.
    QTest::keyClick(&control.TreeView1(), Qt::Key_F2);
    QVERIFY(!control.TreeView1().viewport()->findChild<QLineEdit*>());
}

void ExplorerTreeTest::pathWalksDownRaisingEventsInOrder()
{
    FakeShell shell;
    // The root holds a and z and a holds b and other, so loading each gives two progress steps
    // (50, 100); b and c each hold one sub-folder, so they give a single step of 100.
    shell.makeFolder(QStringLiteral("a/b/c/d"));
    shell.makeFolder(QStringLiteral("a/other"));
    shell.makeFolder(QStringLiteral("z"));
    ctlExplorer control(shell);
    ExplorerEvents log(control, shell.root());
    const QString target = shell.path(QStringLiteral("a/b/c/d"));
    control.setPath(target);
    // Each step of the walk loads its folder, reports Progress ending in 0, then FolderExpand and
    // Change; at the end the target is selected with a Change and reported with FolderClick, and d
    // itself is never expanded.
    QCOMPARE(log.take(), (QStringList{"Progress 50", "Progress 100", "Progress 0", "FolderExpand ~/", "Change",
                                      "Progress 50", "Progress 100", "Progress 0", "FolderExpand ~/a", "Change",
                                      "Progress 100", "Progress 0", "FolderExpand ~/a/b", "Change",
                                      "Progress 100", "Progress 0", "FolderExpand ~/a/b/c", "Change",
                                      "Change", "FolderClick ~/a/b/c/d"}));
    QCOMPARE(control.Path(), target);
    QCOMPARE(control.SelectedFolder(), target);
    // A folder without sub-folders gets no stand-in and so no expand button.
    QVERIFY(nodeOf(control, target)->children.empty());
    QVERIFY(!nodeOf(control, target)->tag);
}

void ExplorerTreeTest::walkMatchesWholeStepsWithLetterCase_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reached");
    // "Data" is a prefix of "Database"; the walk must match each step as a whole name, so neither
    // sibling is taken for the other.
    QTest::newRow("the longer sibling") << "Database/x" << "Database/x";
    QTest::newRow("the shorter sibling") << "Data/y" << "Data/y";
    // A missing step ends the walk at the deepest folder it could reach.
    QTest::newRow("a folder that is not there") << "Database/none" << "Database";
    // Matching is case-sensitive, so "database" fails at the first step and the selection stays on
    // the drive, whose key ends with "/".
    QTest::newRow("other letter case") << "database/x" << "";
    // A trailing separator adds no empty step, so the walk still ends at x.
    QTest::newRow("a separator at the end") << "Database/x/" << "Database/x";
}

void ExplorerTreeTest::walkMatchesWholeStepsWithLetterCase()
{
    QFETCH(QString, target);
    QFETCH(QString, reached);
    FakeShell shell;
    shell.makeFolder(QStringLiteral("Data/y"));
    shell.makeFolder(QStringLiteral("Database/x"));
    ctlExplorer control(shell);
    control.setPath(shell.path(target));
    // The current index's ExplorerRole::Key is the node key of the folder the walk reached.
    QCOMPARE(control.TreeView1().currentIndex().data(ExplorerRole::Key).toString(),
             reached.isEmpty() ? shell.root() + "/" : shell.path(reached));
}

void ExplorerTreeTest::pathShowsTheFolderItReached()
{
    FakeShell shell;
    // Sixty two-digit sub-folders make "many" long enough that, once it is expanded, its own row
    // could be scrolled off the viewport.
    for (int i = 0; i < 60; ++i) shell.makeFolder(QStringLiteral("many/%1").arg(i, 2, 10, QLatin1Char('0')));
    const QString many = shell.path(QStringLiteral("many"));
    const auto visible = [&](ctlExplorer& control) {
        QTreeView& view = control.TreeView1();
        const QRect row = view.visualRect(indexOf(control, many));
        // The row counts as visible only if it lies wholly inside the viewport's height.
        return row.top() >= 0 && row.bottom() < view.viewport()->height();
    };
    // Set while shown, and set before the control was first shown.
    auto shown = shownControl(shell);
    shown->setPath(many);
    QVERIFY(visible(*shown));
    // This control is walked while hidden and shown afterwards, so scrolling to the reached folder
    // must still happen once the view has a size.
    ctlExplorer hidden(shell);
    hidden.resize(320, 240);
    hidden.setPath(many);
    hidden.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hidden));
    QVERIFY(visible(hidden));
}

void ExplorerTreeTest::progressCountsTheSubFolders()
{
    FakeShell shell;
    // Eight sub-folders give steps of 12.5; the expected values round halves to the even number,
    // so 12.5 gives 12, 37.5 gives 38, 62.5 gives 62 and 87.5 gives 88.
    for (int i = 1; i <= 8; ++i) shell.makeFolder(QStringLiteral("eight/%1").arg(i));
    shell.makeFolder(QStringLiteral("empty"));
    ctlExplorer control(shell);
    control.setPath(shell.root());
    ExplorerEvents log(control, shell.root());
    control.TreeView1().expand(indexOf(control, shell.path("eight")));
    QCOMPARE(log.take(), (QStringList{"Progress 12", "Progress 25", "Progress 38", "Progress 50", "Progress 62",
                                      "Progress 75", "Progress 88", "Progress 100", "Progress 0", "FolderExpand ~/eight",
                                      "Change"}));
}

void ExplorerTreeTest::unreadableFolderIsReportedAndCanBeRetried()
{
    FakeShell shell;
    shell.makeFolder(QStringLiteral("locked/inner"));
    ctlExplorer control(shell);
    control.setPath(shell.root());
    const QString locked = shell.path(QStringLiteral("locked"));
    shell.unreadable.insert(locked);
    ExplorerEvents log(control, shell.root());
    QTreeView& view = control.TreeView1();
    view.expand(indexOf(control, locked));
    // A failed read raises DriveNotReady and progress resets, the expansion is still reported, and
    // the folder is then collapsed again with FolderCollapse.
    QCOMPARE(log.take(), (QStringList{"DriveNotReady ~/locked", "Progress 0", "Progress 0", "FolderExpand ~/locked",
                                      "Change", "FolderCollapse ~/locked"}));
    TreeNode* node = nodeOf(control, locked);
    QVERIFY(!view.isExpanded(indexOf(control, locked)));
    QCOMPARE(node->tag, std::optional<int>(0));
    QCOMPARE(int(node->children.size()), 1);
    QVERIFY(node->children.front()->placeholder);
    // The drive it lies on stays open.
    QVERIFY(view.isExpanded(indexOf(control, shell.root() + "/")));

    shell.unreadable.clear();
    view.expand(indexOf(control, locked));
    // takeWithoutProgress drops the Progress entries, so only the order of the other events is
    // checked.
    QCOMPARE(log.takeWithoutProgress(), (QStringList{"FolderExpand ~/locked", "Change"}));
    QCOMPARE(childKeys(nodeOf(control, locked)), QStringList{shell.path("locked/inner")});
    // A tag of 1 marks a folder whose sub-folders have been loaded.
    QCOMPARE(nodeOf(control, locked)->tag, std::optional<int>(1));
}

void ExplorerTreeTest::startFolderThatIsADriveLoadsOnce()
{
    FakeShell shell;
    shell.makeFolder(QStringLiteral("one"));
    shell.makeFolder(QStringLiteral("two/deeper"));
    ctlExplorer control(shell);
    control.setPath(shell.root() + "/");
    // The listing counts are cleared, so the later check counts only the listings made by the
    // rebuild and the expand.
    shell.listings.clear();
    ExplorerEvents log(control, shell.root());
    // Rebuilt with the drive's folder as the start folder: it is loaded at once.
    control.setHideNetwork(false);
    QCOMPARE(log.take(), (QStringList{"Progress 50", "Progress 100", "Progress 0"}));
    const TreeNode* drive = nodeOf(control, shell.root() + "/");
    QCOMPARE(childKeys(drive), (QStringList{shell.path("one"), shell.path("two")}));
    QCOMPARE(drive->tag, std::optional<int>(1));
    control.TreeView1().expand(indexOf(control, shell.root() + "/"));
    QCOMPARE(log.take(), QStringList());
    QCOMPARE(childKeys(nodeOf(control, shell.root() + "/")), (QStringList{shell.path("one"), shell.path("two")}));
    // The drive, already loaded, is expanded without a second listing: the count stays at 1 and no
    // events are raised.
    QCOMPARE(shell.listings.value(shell.root() + "/"), 1);
}

void ExplorerTreeTest::rootDriveAsStartFolderLoadsOnce()
{
    FakeShell shell;
    // A drive at the file system root "/" is the only drive shown, so its key ends in a separator
    // without any added "/".
    Drive root;
    root.path = QStringLiteral("/");
    root.type = DriveType::Fixed;
    root.ready = true;
    shell.drivesShown = {root};
    ctlExplorer control(shell);
    ExplorerEvents log(control, shell.root());
    control.setHideNetwork(false);
    QVERIFY(!log.events.join(' ').contains(QLatin1String("DriveNotReady")));
    const TreeNode* drive = nodeOf(control, QStringLiteral("/"));
    QCOMPARE(drive->text, QStringLiteral("Local Disk (/)"));
    QVERIFY(!drive->children.empty());
    QVERIFY(!drive->children.front()->placeholder);
    QStringList keys = childKeys(drive);
    keys.removeDuplicates();
    // Removing duplicates must not shorten the list, so no folder under "/" was added twice.
    QCOMPARE(keys.size(), int(drive->children.size()));
    QVERIFY(keys.contains(QStringLiteral("/tmp")));
    log.take();
    control.setPath(shell.root());
    QVERIFY(!log.events.join(' ').contains(QLatin1String("DriveNotReady")));
    // The walk down to the fixture's root reuses the loaded "/" node and never lists it a third
    // time.
    QCOMPARE(shell.listings.value(QStringLiteral("/")), 2); // created, then rebuilt: never again by the walk
    QCOMPARE(control.Path(), shell.root());
}

void ExplorerTreeTest::documentsNodeAndBrowsedFolderAreTwoNodes()
{
    FakeShell shell;
    const QString documents = shell.makeFolder(QStringLiteral("docs"));
    shell.makeFolder(QStringLiteral("docs/letters"));
    shell.specialFolders.insert(SpecialFolder::Documents, documents);
    ctlExplorer control(shell);
    // The walk goes through docs under the drive; the documents special folder gets its own node
    // under the computer with the same key.
    control.setPath(shell.path(QStringLiteral("docs/letters")));
    ExplorerEvents log(control, shell.root());
    const TreeNode* computer = nodeOf(control, QStringLiteral("Root_MyComputer"));
    TreeNode* documentsNode = computer->children.back().get();
    QCOMPARE(documentsNode->key, documents);
    QVERIFY(documentsNode != nodeOf(control, documents));
    // Expanding the documents node loads that node itself: one sub-folder gives a single progress
    // step of 100, and its child is letters.
    control.TreeView1().expand(treeModel(control).indexOf(documentsNode));
    QCOMPARE(log.take(), (QStringList{"Progress 100", "Progress 0", "FolderExpand ~/docs", "Change"}));
    QCOMPARE(childKeys(documentsNode), QStringList{shell.path("docs/letters")});
}

void ExplorerTreeTest::onlyTheThreeRootKeysAreRoots()
{
    FakeShell shell;
    // A real folder whose name starts like the root keys must act as an ordinary folder: it raises
    // FolderClick, FolderExpand and FolderCollapse, not RootClick.
    shell.makeFolder(QStringLiteral("Root_x/sub"));
    auto control = shownControl(shell);
    control->setPath(shell.root());
    ExplorerEvents log(*control, shell.root());
    const QString folder = shell.path(QStringLiteral("Root_x"));
    clickNode(*control, indexOf(*control, folder));
    QCOMPARE(log.take(), (QStringList{"FolderClick ~/Root_x", "Change", "Click"}));
    QCOMPARE(control->Path(), folder);
    control->TreeView1().expand(indexOf(*control, folder));
    QCOMPARE(log.takeWithoutProgress(), (QStringList{"FolderExpand ~/Root_x", "Change"}));
    control->TreeView1().collapse(indexOf(*control, folder));
    QCOMPARE(log.take(), QStringList{"FolderCollapse ~/Root_x"});
}

void ExplorerTreeTest::clickAndKeyboardRaiseTheSameEvents()
{
    FakeShell shell;
    shell.makeFolder(QStringLiteral("apples"));
    shell.makeFolder(QStringLiteral("bananas"));
    auto control = shownControl(shell);
    control->setPath(shell.root());
    // With the third argument true the log also records mouse and key events, as the expected
    // lists show.
    ExplorerEvents log(*control, shell.root(), true);
    clickNode(*control, indexOf(*control, shell.path("apples")));
    QCOMPARE(log.take(), (QStringList{"MouseDown 1", "MouseUp 1", "FolderClick ~/apples", "Change", "Click"}));
    QTest::keyClick(&control->TreeView1(), Qt::Key_Down);
    // Key code 40 is the Down key; moving with it raises the same FolderClick, Change and Click as
    // a mouse click, between KeyDown and KeyUp.
    QCOMPARE(log.take(), (QStringList{"KeyDown 40", "FolderClick ~/bananas", "Change", "Click", "KeyUp 40"}));
    QCOMPARE(control->Path(), shell.path("bananas"));
    // A right click chooses nothing.
    QTreeView& view = control->TreeView1();
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, view.visualRect(indexOf(*control, shell.path("apples"))).center());
    QCOMPARE(log.take(), (QStringList{"MouseDown 2", "MouseUp 2"}));
    QCOMPARE(control->Path(), shell.path("bananas"));
}

void ExplorerTreeTest::rootNodeClickKeepsThePathValue()
{
    FakeShell shell;
    auto control = shownControl(shell);
    control->setPath(shell.root());
    // Clear empties the tree but leaves Path as it was.
    control->Clear();
    QCOMPARE(control->Path(), shell.root());
    control->setStyle(0); // builds the tree again
    ExplorerEvents log(*control, shell.root());
    clickNode(*control, indexOf(*control, QStringLiteral("Root_WorkSpace")));
    // The desktop reports RootClick with 0 and the computer with 1, followed by Click; no Change
    // is raised, and Path becomes the root node's key.
    QCOMPARE(log.take(), (QStringList{"RootClick 0", "Click"}));
    QCOMPARE(control->Path(), QStringLiteral("Root_WorkSpace"));
    clickNode(*control, indexOf(*control, QStringLiteral("Root_MyComputer")));
    QCOMPARE(log.take(), (QStringList{"RootClick 1", "Click"}));
    QCOMPARE(control->Path(), QStringLiteral("Root_MyComputer"));
}

void ExplorerTreeTest::collapseThrowsLoadedFoldersAway()
{
    FakeShell shell;
    for (const char* name : {"p/one/x", "p/two", "p/three"}) shell.makeFolder(QLatin1String(name));
    ctlExplorer control(shell);
    const QString p = shell.path(QStringLiteral("p"));
    control.setPath(p);
    // The walk to p listed p's folder once.
    QCOMPARE(shell.listings.value(p), 1);
    ExplorerEvents log(control, shell.root());
    control.TreeView1().collapse(indexOf(control, p));
    // Collapsing reports only FolderCollapse.
    QCOMPARE(log.take(), QStringList{"FolderCollapse ~/p"});
    TreeNode* node = nodeOf(control, p);
    // The collapse throws the loaded children away: the tag returns to 0 and one child, p/two, is
    // left under p.
    QCOMPARE(node->tag, std::optional<int>(0));
    QCOMPARE(childKeys(node), QStringList{shell.path("p/two")});
    control.TreeView1().expand(indexOf(control, p));
    // Because the node was reset, expanding lists the folder a second time.
    QCOMPARE(shell.listings.value(p), 2);
    // Children come back sorted by name, one, three, two; p/one has a sub-folder of its own, so it
    // waits unloaded with tag 0.
    QCOMPARE(childKeys(nodeOf(control, p)), (QStringList{shell.path("p/one"), shell.path("p/three"), shell.path("p/two")}));
    QCOMPARE(nodeOf(control, shell.path("p/one"))->tag, std::optional<int>(0));
}

void ExplorerTreeTest::topNodesCollapseWithoutPruning()
{
    FakeShell shell;
    ctlExplorer control(shell);
    ExplorerEvents log(control, shell.root());
    QTreeView& view = control.TreeView1();
    // The desktop and the computer are collapsed and expanded again without any events, and the
    // desktop keeps its two children, the computer and the control panel.
    for (const char* key : {"Root_MyComputer", "Root_WorkSpace"}) view.collapse(indexOf(control, QLatin1String(key)));
    for (const char* key : {"Root_WorkSpace", "Root_MyComputer"}) view.expand(indexOf(control, QLatin1String(key)));
    QCOMPARE(log.take(), QStringList());
    QCOMPARE(int(nodeOf(control, QStringLiteral("Root_WorkSpace"))->children.size()), 2);
}

void ExplorerTreeTest::noExpansionReadsALoadedFolderAgain()
{
    FakeShell shell;
    shell.makeFolder(QStringLiteral("a/b/c"));
    ctlExplorer control(shell);
    control.setPath(shell.path(QStringLiteral("a/b/c")));
    control.setPath(shell.path(QStringLiteral("a/b")));
    control.setPath(shell.path(QStringLiteral("a/b/c")));
    // Walking down, back up and down again lists each folder on the path only once.
    for (const QString& folder : {shell.root() + "/", shell.path("a"), shell.path("a/b")})
        QCOMPARE(shell.listings.value(folder), 1);
}

void ExplorerTreeTest::otherStylesShowNoViewAndReportFileClick()
{
    FakeShell shell;
    shell.makeFolder(QStringLiteral("a"));
    auto control = shownControl(shell);
    // Style 2 hides both the tree and the list view.
    control->setStyle(2);
    QVERIFY(!control->TreeView1().isVisible());
    QVERIFY(!control->ListView1().isVisible());
    ExplorerEvents log(*control, shell.root());
    control->setPath(shell.path(QStringLiteral("a")));
    // The hidden tree is still walked: the root is expanded and a is reported with FileClick
    // instead of FolderClick.
    QCOMPARE(log.takeWithoutProgress(), (QStringList{"FolderExpand ~/", "Change", "Change", "FileClick ~/a"}));
    // The hidden tree was still walked.
    QCOMPARE(control->Path(), shell.path(QStringLiteral("a")));
    control->setStyle(0);
    QVERIFY(control->TreeView1().isVisible());
}

void ExplorerTreeTest::hideFlagRebuildsTheTree()
{
    FakeShell shell;
    shell.makeFolder(QStringLiteral("a/b"));
    ctlExplorer control(shell);
    control.setPath(shell.path(QStringLiteral("a/b")));
    // The folder image count is taken now so the check after the rebuild proves that rebuilding
    // adds no images.
    const int images = control.imgFolder().count();
    QVERIFY(nodeOf(control, shell.path(QStringLiteral("a/b"))));
    control.setHideNetwork(false);
    QVERIFY(!nodeOf(control, shell.path(QStringLiteral("a/b"))));
    // After the rebuild the walked nodes are gone, so no folder is selected, while Path still
    // holds the last value set.
    QCOMPARE(control.SelectedFolder(), QString());
    QCOMPARE(control.Path(), shell.path(QStringLiteral("a/b")));
    QCOMPARE(control.imgFolder().count(), images);
    control.setHideControlPanel(true);
    QVERIFY(!nodeOf(control, QStringLiteral("Root_ControlPanel")));
}

// Reading the stored values builds the tree once for each hide flag; a build
// after that looks into the folders again.
void ExplorerTreeTest::buildsAfterReadingTheStoredValuesLookAfresh()
{
    FakeShell shell;
    const QString folder = shell.makeFolder(QStringLiteral("a"));
    ctlExplorer control(shell);
    control.setPath(shell.root());
    control.ReadProperties(HostValues(shell.root()));
    QVERIFY(nodeOf(control, folder));
    QVERIFY(nodeOf(control, folder)->children.empty());
    shell.makeFolder(QStringLiteral("a/b"));
    // Setting HideNetwork to true, a change from false, rebuilds the tree and reads a again, so b,
    // made after the read, now shows up.
    control.setHideNetwork(true);
    QVERIFY(nodeOf(control, folder));
    QCOMPARE(nodeOf(control, folder)->children.size(), size_t(1)); // the stand-in of b
}

void ExplorerTreeTest::checkBoxesReportFoldersAndRoots()
{
    FakeShell shell;
    shell.makeFolder(QStringLiteral("a"));
    ctlExplorer control(shell);
    control.setPath(shell.root());
    control.setCheckBoxes(true);
    ExplorerEvents log(control, shell.root());
    FolderTreeModel& model = treeModel(control);
    // Checking nodes through the model raises FolderCheck with the path for a folder and RootCheck
    // with the root number for a root node, and a folder check is followed by Change.
    model.setData(indexOf(control, shell.path("a")), Qt::Checked, Qt::CheckStateRole);
    model.setData(indexOf(control, QStringLiteral("Root_MyComputer")), Qt::Checked, Qt::CheckStateRole);
    QCOMPARE(log.take(), (QStringList{"FolderCheck ~/a on", "Change", "RootCheck 1 on"}));
    QCOMPARE(control.CheckedCount(), 2);
    QVERIFY(control.FolderChecked(2));  // the computer, right below the desktop
    QVERIFY(!control.FolderChecked(0));
    // An index past the end of the nodes leaves the count unchanged; unchecking the computer
    // brings it from 2 to 1.
    control.setFolderChecked(1000, true);
    control.setFolderChecked(2, false);
    QCOMPARE(control.CheckedCount(), 1);
}

void ExplorerTreeTest::handlersMayChangeTheArguments()
{
    FakeShell shell;
    shell.makeFolder(QStringLiteral("apples"));
    shell.makeFolder(QStringLiteral("bananas"));
    auto control = shownControl(shell);
    control->setPath(shell.path(QStringLiteral("apples")));
    // A zeroed key code swallows the key.
    auto swallow = connect(control.get(), &ctlExplorer::KeyDown, this, [](qint16& code, qint16&) {
        // Handlers get the key code and shift state by reference; zeroing the Down key's code 40
        // keeps the selection on apples.
        if (code == 40) code = 0;
    });
    QTest::keyClick(&control->TreeView1(), Qt::Key_Down);
    QCOMPARE(control->Path(), shell.path(QStringLiteral("apples")));
    disconnect(swallow);
    // A cancelled rename opens no editor.
    control->setLabelEdit(0);
    // LabelEdit 0 allows renaming, so the editor is missing only because BeforeRename set Cancel;
    // once the handler is disconnected, F2 opens it.
    auto cancel = connect(control.get(), &ctlExplorer::BeforeRename, this, [](qint16& Cancel) { Cancel = 1; });
    QTest::keyClick(&control->TreeView1(), Qt::Key_F2);
    QVERIFY(!control->TreeView1().viewport()->findChild<QLineEdit*>());
    disconnect(cancel);
    QTest::keyClick(&control->TreeView1(), Qt::Key_F2);
    QVERIFY(control->TreeView1().viewport()->findChild<QLineEdit*>());
}

void ExplorerTreeTest::renameChangesOnlyTheNode()
{
    FakeShell shell;
    shell.makeFolder(QStringLiteral("apples"));
    ctlExplorer control(shell);
    control.setPath(shell.root());
    QString offered;
    qint16 answer = 1;
    // The handler receives the new name by reference and answers through Cancel; answer is read
    // each time, so one connection serves both tries.
    connect(&control, &ctlExplorer::AfterRename, this, [&](qint16& Cancel, QString& NewName) {
        offered = NewName;
        Cancel = answer;
    });
    const QModelIndex apples = indexOf(control, shell.path("apples"));
    // A nonzero Cancel makes setData return false and leaves the node's text as it was.
    QVERIFY(!treeModel(control).setData(apples, QStringLiteral("pears"), Qt::EditRole));
    QCOMPARE(offered, QStringLiteral("pears"));
    QCOMPARE(apples.data().toString(), QStringLiteral("apples"));
    answer = 0;
    QVERIFY(treeModel(control).setData(apples, QStringLiteral("pears"), Qt::EditRole));
    QCOMPARE(apples.data().toString(), QStringLiteral("pears"));
    // An accepted rename changes only the node's text; the folder on disk keeps its name.
    QVERIFY(QFileInfo(shell.path("apples")).isDir());
    QVERIFY(!QFileInfo::exists(shell.path("pears")));
}

// A handler of AfterRename that empties and rebuilds the tree: the node the
// edit began on is gone, and nothing is written into it.
void ExplorerTreeTest::renameWhoseHandlerRebuildsTheTree()
{
    FakeShell shell;
    shell.makeFolder(QStringLiteral("apples"));
    auto control = shownControl(shell);
    control->setPath(shell.path("apples"));
    control->setLabelEdit(0);
    int renames = 0;
    connect(control.get(), &ctlExplorer::AfterRename, this, [&](qint16&, QString&) {
        ++renames;
        // Setting HideNetwork to true rebuilds the tree from inside the handler, so the node being
        // renamed no longer exists when the handler returns.
        control->setHideNetwork(true);
    });
    // setData reports failure when the node it began on was removed by the handler.
    QVERIFY(!treeModel(*control).setData(indexOf(*control, shell.path("apples")), QStringLiteral("pears"), Qt::EditRole));
    QCOMPARE(renames, 1);
    // The same through the editor, as the user renames.
    control->setPath(shell.path("apples"));
    QTreeView& view = control->TreeView1();
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_F2);
    auto* editor = view.viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->setText(QStringLiteral("pears"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Return commits the editor's text through the model, which may happen after the key event
    // itself, so the count is polled.
    QTRY_COMPARE(renames, 2);
    // Pending events, such as removal of the editor, are run before the tree is checked.
    QCoreApplication::processEvents();
    QVERIFY(!treeModel(*control).isEmpty());
    // No node of the rebuilt tree may carry the new name.
    for (const TreeNode* node : treeModel(*control).allNodes()) QVERIFY(node->text != QLatin1String("pears"));
}

// HideSelection is on from the start: a new control's view shows no
// selection while it lacks the focus, before it ever had it.
void ExplorerTreeTest::selectionIsHiddenFromTheStart()
{
    FakeShell shell;
    shell.makeFolder(QStringLiteral("apples"));
    ctlExplorer control(shell);
    control.resize(320, 480);
    control.setPath(shell.path("apples"));
    QTreeView& view = control.TreeView1();
    // The walk selects apples even though the control has never been shown.
    QVERIFY(view.selectionModel()->isSelected(indexOf(control, shell.path("apples"))));
    // A selection counts as shown only when the highlight differs from the base colour in both the
    // active and the inactive palette groups.
    const auto selectionShown = [](const QAbstractItemView& shown) {
        const QPalette& palette = shown.palette();
        return palette.color(QPalette::Active, QPalette::Highlight) != palette.color(QPalette::Active, QPalette::Base) &&
               palette.color(QPalette::Inactive, QPalette::Highlight) != palette.color(QPalette::Inactive, QPalette::Base);
    };
    QVERIFY(control.HideSelection());
    QVERIFY(!selectionShown(view));
    // The list view's current view follows HideSelection too.
    QVERIFY(!selectionShown(*control.ListView1().currentView()));
    // Set at run time it reaches the list only.
    control.setHideSelection(false);
    QVERIFY(selectionShown(*control.ListView1().currentView()));
    QVERIFY(!selectionShown(view));
    // With the focus the tree shows its selection.
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    view.setFocus();
    QTRY_VERIFY(view.hasFocus());
    QVERIFY(selectionShown(view));
}

// The drag handlers receive the effect by reference; answer decides what they give back, 0
// refusing and 1 accepting.
void ExplorerTreeTest::dropsAreReportedWhenTheContainerTakesThem()
{
    FakeShell shell;
    auto control = shownControl(shell);
    QWidget* surface = control->TreeView1().viewport();
    QMimeData data;
    data.setText(QStringLiteral("dropped"));
    QStringList seen;
    qint32 answer = 0;
    connect(control.get(), &ctlExplorer::OLEDragOver, this,
            [&](QMimeData* Data, qint32& Effect, qint16&, qint16&, float& x, float&, qint16& State) {
                seen << QStringLiteral("over %1 %2 %3").arg(State).arg(Data ? Data->text() : QString()).arg(x);
                Effect = answer;
            });
    connect(control.get(), &ctlExplorer::OLEDragDrop, this,
            [&](QMimeData* Data, qint32& Effect, qint16&, qint16&, float&, float&) {
                seen << QStringLiteral("drop ") + Data->text();
                Effect = answer;
            });
    const auto enter = [&] {
        QDragEnterEvent event(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &event);
        return event.isAccepted();
    };
    // Without a drop mode the view takes nothing and reports nothing.
    QVERIFY(!enter());
    QCOMPARE(seen, QStringList());
    control->setOleDropMode(1);
    // With drop mode 1 the container is asked through OLEDragOver; the answer 0 still refuses the
    // drag.
    QVERIFY(!enter());
    answer = 1;
    // The answer 1 makes the enter accepted; State is 0 on both enters, and the two "over" entries
    // come from these two enters.
    QVERIFY(enter());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &drop);
    QVERIFY(drop.isAccepted());
    // The drop handler's effect 1 gives a copy action.
    QCOMPARE(drop.dropAction(), Qt::CopyAction);
    QCOMPARE(seen, (QStringList{"over 0 dropped 150", "over 0 dropped 150", "drop dropped"}));
}

void ExplorerTreeTest::handlerMayEmptyTheTreeWhileItLoads()
{
    FakeShell shell;
    // A hundred sub-folders, each with one folder inside, make the expansion raise many progress
    // events, so the handler can stop it early.
    for (int i = 0; i < 100; ++i) shell.makeFolder(QStringLiteral("many/%1/x").arg(i));
    ctlExplorer control(shell);
    control.setPath(shell.root());
    int progress = 0;
    connect(&control, &ctlExplorer::Progress, this, [&](qint16) {
        // Emptying the tree on the third progress event must end the loading: no further Progress
        // is raised and the tree stays empty.
        if (++progress == 3) control.Clear();
    });
    control.TreeView1().expand(indexOf(control, shell.path("many")));
    QVERIFY(treeModel(control).isEmpty());
    QCOMPARE(progress, 3);
}

void ExplorerTreeTest::storedValuesComeBack()
{
    FakeShell shell;
    const QString start = shell.makeFolder(QStringLiteral("start"));
    ctlExplorer first(shell);
    first.ReadProperties(HostValues(start));
    // SortKey 3 is kept by the control, while the list view and the stored bag hold 2.
    first.setSortKey(3);
    first.setGridLines(true);
    first.setBorderStyle(0);
    QCOMPARE(first.ListView1().sortKey(), 2);
    PropertyBag bag;
    first.WriteProperties(bag);
    QCOMPARE(bag.ReadProperty(QStringLiteral("SortKey")).toInt(), 2);
    // Only values that differ from their defaults are written, so HideNetwork, still false, is
    // missing from the bag.
    QVERIFY(!bag.contains(QStringLiteral("HideNetwork"))); // defaults are not kept

    ctlExplorer second(shell);
    second.ReadProperties(bag);
    // Reading a bag that holds SortKey 2 gives the control SortKey 3 back, along with the grid
    // lines, the border style and the host's values.
    QCOMPARE(second.SortKey(), 3);
    QVERIFY(second.GridLines());
    QCOMPARE(second.BorderStyle(), 0);
    QCOMPARE(second.LabelEdit(), 1);
    QVERIFY(second.HideFavorites());
    QVERIFY(second.HideControlPanel());
    QVERIFY(!second.HideNetwork());
    QCOMPARE(second.Path(), start);
    QCOMPARE(second.SortKey(), 3);

    ctlExplorer fresh(shell);
    // InitProperties sets the starting values of a new control without a bag: SortKey 1, Filter
    // "*.*" and ShowFolders on.
    fresh.InitProperties();
    QCOMPARE(fresh.SortKey(), 1);
    QCOMPARE(fresh.Filter(), QStringLiteral("*.*"));
    QVERIFY(fresh.ShowFolders());
}

QIR_TEST_MAIN(ExplorerTreeTest)
#include "tst_explorertree.moc"
