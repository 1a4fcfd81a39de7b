/*
 * Presents TreeNode objects as a one-column Qt item model. Each node is owned by a shared_ptr in
 * its parent's children vector, or in m_top for top-level nodes, and every QModelIndex carries a
 * raw pointer to its node together with that node's row. Insertions and removals are wrapped in
 * the begin/end row notifications so attached views stay in step, and removals renumber the later
 * siblings so that row always equals the vector position. User edits arrive through setData, which
 * passes them to the onRename and onCheck callbacks.
 */
#include "host/explorer/FolderTreeModel.h"

#include "host/explorer/IconCache.h"
#include "host/explorer/ViewRelay.h"

namespace host {

FolderTreeModel::FolderTreeModel(const IconCache& images, QObject* parent) : QAbstractItemModel(parent), m_images(images) {}

FolderTreeModel::~FolderTreeModel() = default;

std::vector<std::shared_ptr<TreeNode>>& FolderTreeModel::childrenOf(TreeNode* parent)
{
    // A null parent selects the top level, matching indexOf, which maps a null node to the invalid
    // root index.
    return parent ? parent->children : m_top;
}

void FolderTreeModel::renumber(std::vector<std::shared_ptr<TreeNode>>& nodes, int from)
{
    // Keeps each node's row equal to its vector position, which index and parent rely on; nodes
    // before `from` are untouched by an erase there.
    for (int i = from; i < int(nodes.size()); ++i) nodes[i]->row = i;
}

TreeNode* FolderTreeModel::addNode(TreeNode* parent, const QString& key, const QString& text, int image)
{
    auto& siblings = childrenOf(parent);
    // Appending makes the new row the current size: with three siblings the node gets row 3, and
    // no renumbering is needed.
    const int row = int(siblings.size());
    beginInsertRows(indexOf(parent), row, row);
    auto node = std::make_shared<TreeNode>();
    node->key = key;
    node->text = text;
    node->image = image;
    node->parent = parent;
    node->row = row;
    siblings.push_back(std::move(node));
    endInsertRows();
    // The vector holds pointers to nodes, so a node does not move when the vector grows, and the
    // returned pointer survives later appends.
    return siblings.back().get();
}

TreeNode* FolderTreeModel::addPlaceholder(TreeNode* parent, const QString& key)
{
    TreeNode* node = addNode(parent, key, QString(), 0);
    // It gets empty text and image 0, so data gives it no label and no icon; the flag is what
    // tells it apart from a real folder node.
    node->placeholder = true;
    return node;
}

void FolderTreeModel::removeChildren(TreeNode* parent, int first, int last)
{
    auto& siblings = childrenOf(parent);
    // An out-of-range or reversed span is ignored without notifying views: first 2 and last 5 on
    // four children does nothing.
    if (first < 0 || last >= int(siblings.size()) || first > last) return;
    beginRemoveRows(indexOf(parent), first, last);
    siblings.erase(siblings.begin() + first, siblings.begin() + last + 1);
    // Erasing rows 1..2 of five children moves the old rows 3 and 4 to positions 1 and 2;
    // renumbering from `first` sets their row fields to match.
    renumber(siblings, first);
    endRemoveRows();
}

void FolderTreeModel::clear()
{
    beginResetModel();
    // A reset rather than row removals, so views drop all their indexes at once; node pointers
    // handed out earlier must not be used afterwards.
    m_top.clear();
    endResetModel();
}

std::vector<TreeNode*> FolderTreeModel::allNodes() const
{
    std::vector<TreeNode*> nodes;
    std::vector<TreeNode*> pending;
    // Pushing children in reverse onto a stack pops the first child first, which gives pre-order:
    // for top nodes A and B, where A has child A1, the result is A, A1, B.
    for (auto it = m_top.rbegin(); it != m_top.rend(); ++it) pending.push_back(it->get());
    while (!pending.empty()) {
        TreeNode* node = pending.back();
        pending.pop_back();
        nodes.push_back(node);
        for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) pending.push_back(it->get());
    }
    return nodes;
}

QModelIndex FolderTreeModel::indexOf(const TreeNode* node) const
{
    return node ? createIndex(node->row, 0, const_cast<TreeNode*>(node)) : QModelIndex();
}

TreeNode* FolderTreeModel::nodeAt(const QModelIndex& index)
{
    return index.isValid() ? static_cast<TreeNode*>(index.internalPointer()) : nullptr;
}

void FolderTreeModel::setCheckBoxes(bool on)
{
    // Setting the same value again emits nothing.
    if (m_checkBoxes == on) return;
    // A layout change, not a reset: the view keeps what is expanded and selected.
    emit layoutAboutToBeChanged();
    m_checkBoxes = on;
    emit layoutChanged();
}

void FolderTreeModel::setChecked(TreeNode* node, bool checked)
{
    node->checked = checked;
    const QModelIndex at = indexOf(node);
    emit dataChanged(at, at, {Qt::CheckStateRole});
}

void FolderTreeModel::setNodeText(TreeNode* node, const QString& text)
{
    node->text = text;
    const QModelIndex at = indexOf(node);
    emit dataChanged(at, at, {Qt::DisplayRole});
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // Only column 0 exists; other columns and negative rows give the invalid index.
    if (column != 0 || row < 0) return {};
    const auto& siblings = parent.isValid() ? nodeAt(parent)->children : m_top;
    return row < int(siblings.size()) ? createIndex(row, 0, siblings[row].get()) : QModelIndex();
}

QModelIndex FolderTreeModel::parent(const QModelIndex& child) const
{
    const TreeNode* node = nodeAt(child);
    return node ? indexOf(node->parent) : QModelIndex();
}

int FolderTreeModel::rowCount(const QModelIndex& parent) const
{
    // Following Qt convention, only items in column 0 have children.
    if (parent.column() > 0) return 0;
    return int(parent.isValid() ? nodeAt(parent)->children.size() : m_top.size());
}

int FolderTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool FolderTreeModel::hasChildren(const QModelIndex& parent) const
{
    // Only loaded children count, so a folder shows an expander only when it has at least one
    // child, such as a placeholder.
    return rowCount(parent) > 0;
}

QVariant FolderTreeModel::data(const QModelIndex& index, int role) const
{
    const TreeNode* node = nodeAt(index);
    if (!node) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return node->text;
    case Qt::DecorationRole: return node->image ? QVariant(m_images.icon(node->image)) : QVariant();
    // While check boxes are off, no check state is reported, so views draw no box.
    case Qt::CheckStateRole: return m_checkBoxes ? QVariant(node->checked ? Qt::Checked : Qt::Unchecked) : QVariant();
    case ExplorerRole::Key: return node->key;
    default: return {};
    }
}

bool FolderTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TreeNode* node = nodeAt(index);
    if (!node) return false;
    if (role == Qt::EditRole) {
        // The handler may empty or rebuild the tree: a node it removed is
        // renamed no more.
        const NodeGuard alive = node->weak_from_this();
        if (onRename && !onRename(node, value.toString())) return false;
        if (alive.expired()) return false;
        setNodeText(node, value.toString());
        return true;
    }
    if (role == Qt::CheckStateRole && m_checkBoxes) {
        // The state is stored and views are notified before onCheck runs, so the handler reads the
        // new value.
        setChecked(node, value.toInt() == Qt::Checked);
        if (onCheck) onCheck(node);
        return true;
    }
    return false;
}

Qt::ItemFlags FolderTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    // Renaming is allowed by default (m_renamable starts true), while check boxes start off.
    if (m_renamable) flags |= Qt::ItemIsEditable;
    if (m_checkBoxes) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

Qt::DropActions FolderTreeModel::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

} // namespace host
