#pragma once

#include <QAbstractItemModel>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace host {

class IconCache;

// One node of the folder tree. Nodes are told apart by identity, not by key:
// the documents node and the same folder reached through its drive are two
// nodes with one key.
struct TreeNode : std::enable_shared_from_this<TreeNode> {
    QString key;
    QString text;
    int image = 0;              // position in the tree's icon cache; 0 none
    // None: never loaded lazily; 0: its sub-folders are not loaded (its first
    // child stands in for them); 1: they were loaded by an expansion.
    std::optional<int> tag;
    bool placeholder = false;   // stands in for sub-folders not yet loaded
    bool checked = false;
    TreeNode* parent = nullptr;
    int row = 0;                // position among the parent's children
    std::vector<std::shared_ptr<TreeNode>> children;
};

// Watches a node across code that may remove it, such as the handlers of
// the events the tree raises.
using NodeGuard = std::weak_ptr<TreeNode>;

// The folder tree's nodes as a Qt model of one column.
class FolderTreeModel final : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit FolderTreeModel(const IconCache& images, QObject* parent = nullptr);
    ~FolderTreeModel() override;

    // Appends a node under `parent` (null: a top-level node).
    TreeNode* addNode(TreeNode* parent, const QString& key, const QString& text, int image);
    TreeNode* addPlaceholder(TreeNode* parent, const QString& key);
    // Removes children first..last of a node (or top-level nodes when null).
    void removeChildren(TreeNode* parent, int first, int last);
    void clear();
    bool isEmpty() const { return m_top.empty(); }
    const std::vector<std::shared_ptr<TreeNode>>& topNodes() const { return m_top; }
    // Every node in tree order (each node before its children).
    std::vector<TreeNode*> allNodes() const;

    QModelIndex indexOf(const TreeNode* node) const;
    static TreeNode* nodeAt(const QModelIndex& index);

    void setCheckBoxes(bool on);
    bool checkBoxes() const { return m_checkBoxes; }
    void setRenamable(bool on) { m_renamable = on; }
    void setChecked(TreeNode* node, bool checked);
    void setNodeText(TreeNode* node, const QString& text);

    // Called when the user edits a node's text; the text changes only when it returns true.
    std::function<bool(TreeNode*, QString)> onRename;
    // Called after the user ticked or cleared a node's check box.
    std::function<void(TreeNode*)> onCheck;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDragActions() const override;

private:
    std::vector<std::shared_ptr<TreeNode>>& childrenOf(TreeNode* parent);
    static void renumber(std::vector<std::shared_ptr<TreeNode>>& nodes, int from);

    const IconCache& m_images;
    std::vector<std::shared_ptr<TreeNode>> m_top;
    bool m_checkBoxes = false;
    bool m_renamable = true;
};

} // namespace host
