/*
 * Builds and drives a lazily loaded folder tree. LoadTreeView lays down Desktop, My Computer, the
 * drives and the special folders, and a node with tag 0 carries one placeholder child, so it shows
 * an expand button. Expanding such a node swaps the placeholder for its real sub-folders through
 * LoadSubFolders, which asks ProbeSubFolders which of them need placeholders of their own;
 * collapsing drops them again and resets the tag. View events become signals keyed by folder path,
 * or by root type for the special roots. Since a signal handler may remove nodes, each step after
 * an emit first checks a weak NodeGuard.
 */
#include "host/explorer/FolderTree.h"

#include "host/explorer/ExplorerDelegate.h"
#include "host/explorer/ExplorerShell.h"
#include "host/explorer/shellhelpers.h"
#include "platform/filenames.h"

#include <QDir>
#include <QEvent>
#include <QHeaderView>

#include <algorithm>
#include <atomic>
#include <thread>

namespace host {
namespace {

// Suffixes added to a node's key to form its placeholder's key: drives and special folders use
// DriveStandIn, sub-folders found while loading use FolderStandIn.
const QString DriveStandIn = QStringLiteral("_empty_child");
const QString FolderStandIn = QStringLiteral("/a");

// Whether each folder has sub-folders of its own. A big folder is looked into
// by several threads at once: the answers are the same as one after the
// other, and the tree's events still come one by one on the caller's thread.
// With a memory, a folder answered before is not looked into again, and the
// new answers join it.
std::vector<char> ProbeSubFolders(const ExplorerShell& shell, const QStringList& folders,
                                  QHash<QString, bool>* memory)
{
    // char rather than bool: std::vector<bool> packs bits, so threads writing neighbouring answers
    // would share memory; char elements are separate.
    std::vector<char> found(folders.size(), 0);
    std::vector<int> asked;
    asked.reserve(folders.size());
    // Remembered answers are filled in at once; only the rest are queued in asked.
    for (int i = 0; i < int(folders.size()); ++i) {
        if (memory && memory->contains(folders.at(i)))
            found[i] = memory->value(folders.at(i)) ? 1 : 0;
        else
            asked.push_back(i);
    }
    const int count = int(asked.size());
    // Fewer than 64 folders use one thread; otherwise hardware_concurrency is clamped to 1..8,
    // which also turns a reported 0 into 1. With 200 folders on 16 cores: 8 threads, the caller
    // plus 7 helpers.
    const int threads = count < 64 ? 1 : int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::atomic<int> next{0};
    auto work = [&] {
        // Each worker claims the next index from the atomic counter, so every folder is asked
        // exactly once and each write goes to its own slot.
        for (int k = next++; k < count; k = next++)
            found[asked[k]] = shell.hasSubFolders(folders.at(asked[k])) ? 1 : 0;
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
    // The caller works too, and all helpers are joined before found is read or the memory is
    // written, so the memory is touched on this thread alone.
    work();
    for (std::thread& helper : helpers) helper.join();
    if (memory)
        for (const int i : asked) memory->insert(folders.at(i), found[i] != 0);
    return found;
}

// Whether a node's folder lies on the way to target: whole steps only, with letter case.
bool IsOnPath(const QString& key, const QString& target)
{
    // An empty target matches no node, so SelectTreePath with no target selects nothing.
    return !target.isEmpty() && AddBackslash(target).startsWith(AddBackslash(key));
}

} // namespace

// The view is a child of viewParent and lives with it; the image list is built for 16 pixels, the
// icon size set below.
FolderTree::FolderTree(const ExplorerShell& shell, const QString& shellLibrary, QWidget* viewParent)
    : QObject(viewParent), m_shell(shell), m_shellLibrary(shellLibrary), m_images(shell, 16), m_model(m_images),
      m_view(new RelayView<QTreeView>(viewParent))
{
    m_view->setObjectName(QStringLiteral("TreeView1"));
    m_view->setModel(&m_model);
    m_view->setHeaderHidden(true);
    m_view->setUniformRowHeights(true);
    m_view->setAnimated(false);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setIconSize(QSize(16, 16));
    // The column takes the width of its widest text instead of the view's width.
    m_view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_view->header()->setStretchLastSection(false);
    m_delegate = new ExplorerDelegate(m_view->relay(), *m_view);
    m_view->setItemDelegate(m_delegate);

    // The filter watches for the view's Show so that a scroll put off by SelectTreePath can run.
    m_view->installEventFilter(this);
    connect(m_view, &QTreeView::expanded, this, &FolderTree::onExpanded);
    connect(m_view, &QTreeView::collapsed, this, &FolderTree::onCollapsed);
    connect(&m_view->relay(), &ViewRelay::itemChosen, this, &FolderTree::onChosen);
    // The model calls back on check and rename; onRename's result decides whether the model takes
    // the new text.
    m_model.onCheck = [this](TreeNode* node) { onCheck(node); };
    m_model.onRename = [this](TreeNode* node, const QString& text) { return onRename(node, text); };
}

bool FolderTree::eventFilter(QObject* watched, QEvent* event)
{
    // A pending scroll runs once, on the first show, then is cleared; a persistent index whose
    // node was removed meanwhile is invalid and is skipped.
    if (watched == m_view && event->type() == QEvent::Show && m_pendingScroll.isValid()) {
        m_view->scrollTo(m_pendingScroll);
        m_pendingScroll = QPersistentModelIndex();
    }
    return QObject::eventFilter(watched, event);
}

TreeNode* FolderTree::addLazyNode(TreeNode* parent, const QString& key, const QString& text, int image,
                                  const QString& standInSuffix)
{
    // Tag 0 marks the node as not loaded; an empty suffix, as for the control panel, gives no
    // placeholder and so no expand button.
    TreeNode* node = m_model.addNode(parent, key, text, image);
    node->tag = 0;
    if (!standInSuffix.isEmpty()) m_model.addPlaceholder(node, key + standInSuffix);
    return node;
}

void FolderTree::LoadTreeView(const QString& startPath, const HiddenNodes& hidden)
{
    // Builds only into an empty model; Clear must come first to rebuild.
    if (!m_model.isEmpty()) return;
    const auto text = [this](int number) { return LoadDllString(m_shell, m_shellLibrary, number); };

    TreeNode* desktop = m_model.addNode(nullptr, WorkSpaceKey, text(ShellText::Desktop),
                                        m_images.GetIconIndex(WorkSpaceKey, ShellIcon::Desktop, true));
    // Held weakly, so a Clear leaves them expired rather than dangling.
    m_desktop = desktop->weak_from_this();
    TreeNode* computer = m_model.addNode(desktop, MyComputerKey, text(ShellText::MyComputer),
                                         m_images.GetIconIndex(MyComputerKey, ShellIcon::Computer, true));
    m_computer = computer->weak_from_this();

    for (const Drive& drive : m_shell.drives()) {
        const QString label = DriveLabel(m_shell, m_shellLibrary, drive);
        const QString key = AddBackslash(drive.path);
        addLazyNode(computer, key, label + QStringLiteral(" (") + qir::ShownName(drive.path) + QLatin1Char(')'),
                    m_images.GetIconIndex(key, PathKind::Folder), DriveStandIn);
    }
    // Desktop and My Computer start open, and onCollapsed never unloads them.
    m_view->expand(m_model.indexOf(desktop));
    m_view->expand(m_model.indexOf(computer));

    // A special folder the system does not have gets no node.
    const auto special = [this](int folder) { return GetSpecialFolderPath(m_shell, folder); };
    if (!hidden.favorites) {
        const QString path = special(SpecialFolder::Favorites);
        if (!path.isEmpty())
            addLazyNode(computer, path, qir::ShownName(FolderName(path)), m_images.GetIconIndex(path), DriveStandIn);
    }
    if (!hidden.myDocuments) {
        const QString path = special(SpecialFolder::Documents);
        if (!path.isEmpty())
            addLazyNode(computer, path, qir::ShownName(FolderName(path)),
                        m_images.GetIconIndex(path, ShellIcon::Documents, true), DriveStandIn);
    }
    if (!hidden.network) {
        const QString path = special(SpecialFolder::NetworkPlaces);
        // Named as the desktop names network places, not after the folder
        // that holds them ("gvfs").
        if (!path.isEmpty())
            addLazyNode(desktop, path, text(ShellText::NetworkPlaces),
                        m_images.GetIconIndex(path, ShellIcon::Network, true), DriveStandIn);
    }
    if (!hidden.controlPanel)
        addLazyNode(desktop, ControlPanelKey, text(ShellText::ControlPanel),
                    m_images.GetIconIndex(ControlPanelKey, ShellIcon::ControlPanel, true), QString());

    // The start folder is loaded now when it is a drive's top folder, which
    // then counts as loaded; any other start folder is loaded when the walk
    // of SelectTreePath reaches it.
    for (const auto& child : computer->children) {
        TreeNode* drive = child.get();
        // The start path must equal the drive's key exactly, in AddBackslash form; a drive already
        // loaded is skipped.
        if (drive->key != startPath || drive->tag != 0) continue;
        // Row 0 is the placeholder, dropped before the real children are added.
        m_model.removeChildren(drive, 0, 0);
        const NodeGuard alive = drive->weak_from_this();
        const bool loaded = LoadSubFolders(drive);
        // Handlers of LoadSubFolders' signals may remove the node; nothing more is done once it is
        // gone.
        if (alive.expired()) return;
        drive->tag = loaded ? 1 : 0;
        // After a failed load the placeholder comes back if nothing was added, so expanding tries
        // again.
        if (!loaded && drive->children.empty()) m_model.addPlaceholder(drive, drive->key + DriveStandIn);
        break;
    }
}

bool FolderTree::LoadSubFolders(TreeNode* node)
{
    const NodeGuard alive = node->weak_from_this();
    const QString folder = node->key;
    const FolderListing listing = m_shell.subFolders(folder);
    bool failed = false;
    // An unreadable folder still runs the empty listing through the rest, so Progress is reset and
    // false is returned.
    if (!listing.ok) {
        failed = true;
        emit DriveNotReady(folder);
        if (alive.expired()) return false;
        emit Progress(0);
        if (alive.expired()) return false;
    }
    // deeper[i] is nonzero when listing.paths[i] has sub-folders; answers are remembered only
    // after setProbeMemory(true).
    const std::vector<char> deeper = ProbeSubFolders(m_shell, listing.paths, m_probeMemory ? &*m_probeMemory : nullptr);
    const QString network = GetSpecialFolderPath(m_shell, SpecialFolder::NetworkPlaces);
    // Only direct children of the network places folder get the network-folder icon.
    const bool underNetwork = !network.isEmpty() && folder == network;
    const QString prefix = AddBackslash(folder);
    const int count = int(listing.paths.size());
    for (int i = 0; i < count; ++i) {
        // Progress comes before each child is added; since a handler may delete the node, the
        // guard is checked each time.
        emit Progress(qint16(PercentOf(i + 1, count)));
        if (alive.expired()) return false;
        const QString& path = listing.paths.at(i);
        const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        const QString iconKey = prefix + name;
        const int image = underNetwork ? m_images.GetIconIndex(iconKey, ShellIcon::NetworkFolder, true)
                                       : m_images.GetIconIndex(iconKey, PathKind::Folder);
        TreeNode* child = m_model.addNode(node, path, qir::ShownName(name), image);
        // Only children with sub-folders get a placeholder, and so an expand button.
        if (deeper[i]) {
            child->tag = 0;
            m_model.addPlaceholder(child, path + FolderStandIn);
        }
    }
    emit Progress(0);
    return !failed && !alive.expired();
}

void FolderTree::onExpanded(const QModelIndex& index)
{
    TreeNode* node = FolderTreeModel::nodeAt(index);
    // Tag 1 means already loaded; onCollapsed resets it to 0, so the next expand reloads.
    if (!node || node->tag != 0) return;
    const NodeGuard alive = node->weak_from_this();
    const QString key = node->key;
    QString standIn = key + DriveStandIn;
    if (!node->children.empty()) {
        standIn = node->children.front()->key;
        m_model.removeChildren(node, 0, 0);
    }
    const bool loaded = LoadSubFolders(node);
    if (alive.expired()) return;
    // A negative root type is an ordinary folder; special roots report their type through
    // RootExpand instead.
    const int root = RootTypeOf(key);
    if (root < 0) {
        emit FolderExpand(key);
        if (alive.expired()) return;
        emit Change();
    } else {
        emit RootExpand(root);
    }
    if (alive.expired()) return;
    if (loaded) {
        node->tag = 1;
        return;
    }
    // The folder could not be read: it keeps its stand-in, and so its expand
    // button, and folds up again, so expanding it tries again.
    node->tag = 0;
    if (node->children.empty()) m_model.addPlaceholder(node, standIn);
    // Collapsing runs onCollapsed, which emits the collapse signal as well.
    m_view->collapse(m_model.indexOf(node));
}

void FolderTree::onCollapsed(const QModelIndex& index)
{
    TreeNode* node = FolderTreeModel::nodeAt(index);
    // Desktop and My Computer are never unloaded.
    if (!node || node == m_desktop.lock().get() || node == m_computer.lock().get()) return;
    const NodeGuard alive = node->weak_from_this();
    const QString key = node->key;
    const int root = RootTypeOf(key);
    if (root < 0)
        emit FolderCollapse(key);
    else
        emit RootCollapse(root);
    if (alive.expired()) return;
    node->tag = 0;
    // The last child stays, so the node keeps its expand button.
    if (node->children.size() >= 2) m_model.removeChildren(node, 0, int(node->children.size()) - 2);
}

void FolderTree::onChosen(const QModelIndex& index)
{
    TreeNode* node = FolderTreeModel::nodeAt(index);
    // Placeholders cannot be chosen.
    if (!node || node->placeholder) return;
    const NodeGuard alive = node->weak_from_this();
    const QString key = node->key;
    const int root = RootTypeOf(key);
    if (root < 0) {
        emit FolderClick(key);
        emit Change();
        emit folderChosen(key);
    } else {
        emit RootClick(root);
    }
    // In single-selection mode the chosen node opens and the one chosen before closes, unless it
    // is the same node or an ancestor of the new one.
    if (!m_singleSel || alive.expired()) return;
    TreeNode* previous = m_lastChosen.lock().get();
    m_lastChosen = alive;
    m_view->expand(m_model.indexOf(node));
    if (!previous || previous == node || alive.expired()) return;
    for (TreeNode* step = node->parent; step; step = step->parent)
        if (step == previous) return;
    m_view->collapse(m_model.indexOf(previous));
}

void FolderTree::onCheck(TreeNode* node)
{
    const QString key = node->key;
    const bool checked = node->checked;
    const int root = RootTypeOf(key);
    if (root < 0) {
        emit FolderCheck(key, checked);
        emit Change();
    } else {
        emit RootCheck(root, checked);
    }
}

bool FolderTree::onRename(TreeNode*, const QString& text)
{
    qint16 cancel = 0;
    QString newName = text;
    emit AfterRename(cancel, newName);
    return cancel == 0;
}

void FolderTree::SelectTreePath(const QString& target)
{
    TreeNode* computer = m_computer.lock().get();
    if (!computer || computer->children.empty()) return;
    // cleanPath drops trailing and doubled separators and "." steps, so "/home//a/" compares as
    // "/home/a".
    const QString wanted = target.isEmpty() ? QString() : QDir::cleanPath(target);
    // The walk starts at My Computer's first child; it descends into the first child when a node
    // lies on the path and otherwise moves to the next sibling.
    TreeNode* node = computer->children.front().get();
    TreeNode* reached = node;
    NodeGuard selected;
    while (node) {
        reached = node;
        if (!node->placeholder && IsOnPath(node->key, wanted)) {
            const NodeGuard alive = node->weak_from_this();
            m_view->expand(m_model.indexOf(node));
            if (alive.expired()) return;
            m_view->selectionModel()->setCurrentIndex(m_model.indexOf(node), QItemSelectionModel::ClearAndSelect);
            selected = alive;
            // Children still a placeholder after expanding, because the folder could not be read,
            // end the walk there.
            if (node->children.empty() || node->children.front()->placeholder) break;
            node = node->children.front().get();
        } else {
            const auto& siblings = node->parent ? node->parent->children : m_model.topNodes();
            // Running out of siblings ends the walk with no deeper match; reached is the last node
            // looked at.
            if (node->row + 1 >= int(siblings.size())) break;
            node = siblings[node->row + 1].get();
        }
    }
    // The folder reached is shown, not the last of its sub-folders that the
    // walk looked at. A hidden view does not know its size yet: it scrolls
    // when it is shown.
    const auto shown = selected.lock();
    // For target "/home/a/b" where "/home/a" has no "b", the walk selects "/home/a", and that node
    // is scrolled to.
    const QModelIndex end = m_model.indexOf(shown ? shown.get() : reached);
    if (m_view->isVisible())
        m_view->scrollTo(end);
    else
        m_pendingScroll = end;
}

void FolderTree::Clear()
{
    // After Clear the weak node pointers expire and LoadTreeView can build again.
    m_model.clear();
}

void FolderTree::setProbeMemory(bool on)
{
    // Turning memory on keeps answers already remembered; turning it off discards them all.
    if (on && !m_probeMemory)
        m_probeMemory.emplace();
    else if (!on)
        m_probeMemory.reset();
}

TreeNode* FolderTree::selectedNode() const
{
    const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
    // The view allows a single selection, so the first index is the selected node.
    return selected.isEmpty() ? nullptr : FolderTreeModel::nodeAt(selected.first());
}

} // namespace host
