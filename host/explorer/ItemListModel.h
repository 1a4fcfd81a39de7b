#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace host {

class IconCache;

// One row of the item list.
struct ListRow {
    QString key;                       // a full path or a root key
    QString text;                      // the name in column 1
    int largeIcon = 0;                 // positions in the large and small icon caches; 0 none
    int smallIcon = 0;
    std::array<QString, 4> subItems;   // columns 2 to 5
    bool ghosted = false;              // drawn dimmed
    qint16 tag = 0;                    // 0 folder or drive, 1 file or applet, 2 root entry
    bool checked = false;
    quint64 serial = 0;                // given by the model: tells this row from every other one, ever
};

// The item list's rows as a Qt model of five columns.
class ItemListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int ColumnCount = 5;
    static constexpr int LargeIconRole = Qt::UserRole + 10;

    ItemListModel(const IconCache& large, const IconCache& small, QObject* parent = nullptr);

    void clear();
    // Appends a row and returns its position (0-based).
    int addRow(ListRow row);
    int count() const { return int(m_rows.size()); }
    const ListRow& row(int position) const { return m_rows.at(position); }
    // Changes a row in place; views are told.
    void updateRow(int position, const std::function<void(ListRow&)>& change);
    // 0-based position of the row with that key, or -1.
    int find(const QString& key) const;
    // 0-based position of the row with that serial, looked for at `hint`
    // first; -1 when the row is gone.
    int findSerial(quint64 serial, int hint = -1) const;

    void setHeaderText(int column, const QString& text);
    QString headerText(int column) const { return m_headers.at(column); }
    void setCheckBoxes(bool on);
    bool checkBoxes() const { return m_checkBoxes; }
    void setRenamable(bool on) { m_renamable = on; }

    // Orders the rows by a column's text, without regard to letter case; rows
    // with equal texts keep their order.
    void sortRows(int column, Qt::SortOrder order);

    // Called when the user edits a row's name; the name changes only when it returns true.
    std::function<bool(int, QString)> onRename;
    // Called after the user ticked or cleared a row's check box.
    std::function<void(int)> onCheck;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDragActions() const override;

private:
    const IconCache& m_large;
    const IconCache& m_small;
    std::vector<ListRow> m_rows;
    QStringList m_headers;
    bool m_checkBoxes = false;
    bool m_renamable = true;
    quint64 m_lastSerial = 0;
};

} // namespace host
