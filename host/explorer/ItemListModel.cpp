/*
 * Keeps the item list's rows in a vector and presents them to Qt views as a flat table of five
 * columns: column 0 shows a row's text and columns 1 to 4 show its four sub-items. Each added row
 * gets a serial from a counter that only grows and is never reset here, so a row can be found
 * again after sorting or relisting has moved it. Every change is wrapped in the begin/end,
 * dataChanged or layout signals Qt needs to keep attached views and persistent indexes in step.
 * Icons are looked up in the two caches by the row's stored positions, where 0 means none.
 */
#include "host/explorer/ItemListModel.h"

#include "host/explorer/IconCache.h"
#include "host/explorer/ViewRelay.h"

#include <algorithm>

namespace host {

ItemListModel::ItemListModel(const IconCache& large, const IconCache& small, QObject* parent)
    : QAbstractTableModel(parent), m_large(large), m_small(small),
      m_headers{QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Type"), QStringLiteral("Modified"),
                QStringLiteral("Created in")}
{
}

void ItemListModel::clear()
{
    // An empty model skips the reset, so views are not told of a change that did not happen.
    if (m_rows.empty()) return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int ItemListModel::addRow(ListRow row)
{
    // The row is appended, so its position is the count before the insert: with three rows it
    // lands at position 3.
    const int position = count();
    // Pre-incrementing means the first row gets serial 1, so the default serial 0 never matches a
    // row that was added.
    row.serial = ++m_lastSerial;
    beginInsertRows({}, position, position);
    m_rows.push_back(std::move(row));
    endInsertRows();
    return position;
}

void ItemListModel::updateRow(int position, const std::function<void(ListRow&)>& change)
{
    // An out-of-range position, such as one that went stale after the rows changed, is quietly
    // ignored.
    if (position < 0 || position >= count()) return;
    change(m_rows[position]);
    // All five columns are reported because `change` may alter any field of the row.
    emit dataChanged(index(position, 0), index(position, ColumnCount - 1));
}

int ItemListModel::find(const QString& key) const
{
    const auto it = std::find_if(m_rows.cbegin(), m_rows.cend(), [&](const ListRow& row) { return row.key == key; });
    return it == m_rows.cend() ? -1 : int(it - m_rows.cbegin());
}

int ItemListModel::findSerial(quint64 serial, int hint) const
{
    // When nothing has moved, the hint finds the row without a scan; otherwise every row is
    // searched in order.
    if (hint >= 0 && hint < count() && m_rows[hint].serial == serial) return hint;
    const auto it = std::find_if(m_rows.cbegin(), m_rows.cend(), [&](const ListRow& row) { return row.serial == serial; });
    return it == m_rows.cend() ? -1 : int(it - m_rows.cbegin());
}

void ItemListModel::setHeaderText(int column, const QString& text)
{
    if (column < 0 || column >= ColumnCount || m_headers.at(column) == text) return;
    m_headers[column] = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void ItemListModel::setCheckBoxes(bool on)
{
    if (m_checkBoxes == on) return;
    // Turning check boxes on or off changes what data and flags return for column 0 of every row,
    // so the layout signals make views ask again.
    emit layoutAboutToBeChanged();
    m_checkBoxes = on;
    emit layoutChanged();
}

void ItemListModel::sortRows(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount) return;
    // Column 0 compares the row's text and columns 1 to 4 compare subItems[column - 1], so column
    // 1 compares subItems[0].
    const auto textOf = [column](const ListRow& row) -> const QString& {
        return column == 0 ? row.text : row.subItems[column - 1];
    };
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes, such as the selection and the current item, are captured first so they
    // can be moved to their rows' new positions.
    const QModelIndexList before = persistentIndexList();
    // The sort works on positions rather than rows, so afterwards it is known where each old row
    // went.
    std::vector<int> moved(m_rows.size());
    for (int i = 0; i < count(); ++i) moved[i] = i;
    // A descending order flips the comparison instead of reversing the result, so rows with equal
    // texts keep their order in both directions.
    std::stable_sort(moved.begin(), moved.end(), [&](int a, int b) {
        const int compared = textOf(m_rows[a]).compare(textOf(m_rows[b]), Qt::CaseInsensitive);
        return order == Qt::AscendingOrder ? compared < 0 : compared > 0;
    });
    std::vector<ListRow> sorted;
    sorted.reserve(m_rows.size());
    std::vector<int> newPosition(m_rows.size());
    for (int i = 0; i < int(moved.size()); ++i) {
        // For rows [b, A, c] sorted ascending, moved is [1, 0, 2], and newPosition maps old row 1
        // to 0, old row 0 to 1 and old row 2 to 2.
        newPosition[moved[i]] = i;
        sorted.push_back(std::move(m_rows[moved[i]]));
    }
    m_rows = std::move(sorted);
    QModelIndexList after;
    after.reserve(before.size());
    // Each old index is rebuilt at its row's new position and keeps its column.
    for (const QModelIndex& old : before) after.append(index(newPosition[old.row()], old.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int ItemListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent has no children, which keeps the model a flat table.
    return parent.isValid() ? 0 : count();
}

int ItemListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ItemListModel::data(const QModelIndex& index, int role) const
{
    // An index past the last row, such as one a view still holds after rows were removed, yields
    // an empty value.
    if (!index.isValid() || index.row() >= count()) return {};
    const ListRow& row = m_rows[index.row()];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return column == 0 ? row.text : row.subItems[column - 1];
    // Only column 0 carries an icon, and only when the row's cache position is nonzero.
    case Qt::DecorationRole: return column == 0 && row.smallIcon ? QVariant(m_small.icon(row.smallIcon)) : QVariant();
    case LargeIconRole: return column == 0 && row.largeIcon ? QVariant(m_large.icon(row.largeIcon)) : QVariant();
    case Qt::CheckStateRole:
        return column == 0 && m_checkBoxes ? QVariant(row.checked ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::TextAlignmentRole:
        // Column 1 is right-aligned, the same as its header.
        return column == 1 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case ExplorerRole::Key: return row.key;
    case ExplorerRole::Ghosted: return row.ghosted;
    default: return {};
    }
}

bool ItemListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= count() || index.column() != 0) return false;
    const int position = index.row();
    if (role == Qt::EditRole) {
        // The handler may list another folder or sort the rows: the name
        // goes to the row the edit began on, or nowhere when it is gone.
        const quint64 serial = m_rows[position].serial;
        // A handler that refuses the name leaves the row unchanged and tells the view that the
        // edit failed.
        if (onRename && !onRename(position, value.toString())) return false;
        const int now = findSerial(serial, position);
        if (now < 0) return false;
        updateRow(now, [&](ListRow& row) { row.text = value.toString(); });
        return true;
    }
    // The check state is accepted only while check boxes are shown, which matches the flags that
    // make rows checkable.
    if (role == Qt::CheckStateRole && m_checkBoxes) {
        // Only Qt::Checked ticks the box; every other state clears it.
        updateRow(position, [&](ListRow& row) { row.checked = value.toInt() == Qt::Checked; });
        // The handler runs after the row is updated, so it reads the new state.
        if (onCheck) onCheck(position);
        return true;
    }
    return false;
}

QVariant ItemListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) return {};
    if (role == Qt::DisplayRole) return m_headers.at(section);
    if (role == Qt::TextAlignmentRole)
        return section == 1 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags ItemListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
    // Only the name column is editable, matching setData, which refuses edits to any other column.
    if (index.column() == 0 && m_renamable) flags |= Qt::ItemIsEditable;
    if (index.column() == 0 && m_checkBoxes) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

Qt::DropActions ItemListModel::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

} // namespace host
