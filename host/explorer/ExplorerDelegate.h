#pragma once

#include <QStyledItemDelegate>

namespace host {

class ViewRelay;

// Draws the items of an explorer view: the hot-tracked item underlined, dimmed rows
// dimmed, and in the report view the selection on the name column alone
// unless the whole row is selected, with grid lines when asked for.
class ExplorerDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    ExplorerDelegate(const ViewRelay& relay, QAbstractItemView& view);

    void setFullRowSelect(bool on) { m_fullRowSelect = on; }
    void setGridLines(bool on) { m_gridLines = on; }
    // Items show their large icons (the large-icon view).
    void setLargeIcons(bool on) { m_largeIcons = on; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const ViewRelay& m_relay;
    bool m_fullRowSelect = true;
    bool m_gridLines = false;
    bool m_largeIcons = false;
};

} // namespace host
