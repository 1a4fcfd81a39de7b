#pragma once

#include "host/explorer/FolderTreeModel.h"
#include "host/explorer/IconCache.h"
#include "host/explorer/ViewRelay.h"

#include <QHash>
#include <QObject>
#include <QTreeView>

#include <optional>

namespace host {

class ExplorerDelegate;
class ExplorerShell;

// The special nodes a container left out of the tree.
struct HiddenNodes {
    bool favorites = false;
    bool myDocuments = false;
    bool network = false;
    bool controlPanel = false;
};

// The explorer's folder tree: the desktop on top, the computer with its drives
// and the favourites and documents folders below it, network places and the
// control panel beside the computer. A folder's sub-folders are loaded when it
// is first expanded (each with a stand-in child where it has sub-folders of
// its own) and thrown away when it collapses, so the next expansion reads the
// disk again. The tree's events are raised synchronously, in the order each
// step gives, and their handlers may change the tree.
class FolderTree final : public QObject {
    Q_OBJECT
public:
    FolderTree(const ExplorerShell& shell, const QString& shellLibrary, QWidget* viewParent);

    RelayView<QTreeView>& view() { return *m_view; }
    FolderTreeModel& model() { return m_model; }
    IconCache& images() { return m_images; }
    ExplorerDelegate& delegate() { return *m_delegate; }

    // Builds the tree when it has no node; `startPath` names the drive whose
    // sub-folders are loaded at once, when it is one.
    void LoadTreeView(const QString& startPath, const HiddenNodes& hidden);
    // Expands and selects the nodes down to `target`, from the first drive on,
    // and scrolls the deepest one selected into view. Only whole path steps match
    // ("/data/data" is no step of "/data/database"), with letter case.
    void SelectTreePath(const QString& target);
    // Removes every node.
    void Clear();
    // While on, each folder is looked into once for sub-folders of its own and
    // the answer is used again: for runs of rebuilds within one call, which
    // change nothing on the disk in between. Turning it off forgets the answers.
    void setProbeMemory(bool on);

    // The selected node, or null.
    TreeNode* selectedNode() const;
    // Every node, stand-ins included, in tree order (position 1 first).
    std::vector<TreeNode*> nodes() const { return m_model.allNodes(); }

    // Selecting a node expands it and collapses the one selected before,
    // unless that one lies on the way to it.
    void setSingleSel(bool on) { m_singleSel = on; }
    bool singleSel() const { return m_singleSel; }

Q_SIGNALS:
    void Change();
    void DriveNotReady(const QString& DriveName);
    void FolderCheck(const QString& FolderName, bool Value);
    void FolderClick(const QString& FolderName);
    void FolderExpand(const QString& FolderName);
    void FolderCollapse(const QString& FolderName);
    void Progress(qint16 Percent);
    void RootClick(qint32 RootType);
    void RootCheck(qint32 RootType, bool Value);
    void RootExpand(qint32 RootType);
    void RootCollapse(qint32 RootType);
    void AfterRename(qint16& Cancel, QString& NewName);
    // The user chose a folder node: its key becomes the control's Path.
    void folderChosen(const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Adds a folder's sub-folders under its node; false when the folder could
    // not be read (reported through DriveNotReady) or a handler removed the node.
    bool LoadSubFolders(TreeNode* node);
    void onExpanded(const QModelIndex& index);
    void onCollapsed(const QModelIndex& index);
    void onChosen(const QModelIndex& index);
    void onCheck(TreeNode* node);
    bool onRename(TreeNode* node, const QString& text);
    TreeNode* addLazyNode(TreeNode* parent, const QString& key, const QString& text, int image,
                          const QString& standInSuffix);

    const ExplorerShell& m_shell;
    const QString m_shellLibrary;
    IconCache m_images;
    FolderTreeModel m_model;
    RelayView<QTreeView>* m_view;
    ExplorerDelegate* m_delegate;
    NodeGuard m_desktop;
    NodeGuard m_computer;
    NodeGuard m_lastChosen;
    QPersistentModelIndex m_pendingScroll;
    bool m_singleSel = false;
    // The probe answers kept while setProbeMemory is on, by folder.
    std::optional<QHash<QString, bool>> m_probeMemory;
};

} // namespace host
