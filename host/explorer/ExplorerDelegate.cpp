/*
 * Adjusts Qt's standard item drawing for the explorer views: initStyleOption reshapes each cell's
 * style option before the base class draws it, and paint adds grid lines afterwards. The three
 * switches are plain fields set from outside, and the hot item comes from the view's relay.
 */
#include "host/explorer/ExplorerDelegate.h"

#include "host/explorer/ItemListModel.h"
#include "host/explorer/ViewRelay.h"

#include <QAbstractItemView>
#include <QPainter>

namespace host {

ExplorerDelegate::ExplorerDelegate(const ViewRelay& relay, QAbstractItemView& view)
    : QStyledItemDelegate(&view), m_relay(relay)
{
}

void ExplorerDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Only the name column takes the large icon, and the decoration flag follows whether one
    // exists, so a row without a large icon draws none.
    if (m_largeIcons && index.column() == 0) {
        option->icon = index.data(ItemListModel::LargeIconRole).value<QIcon>();
        option->features.setFlag(QStyleOptionViewItem::HasDecoration, !option->icon.isNull());
        option->decorationSize = QSize(32, 32);
        option->decorationAlignment = Qt::AlignHCenter | Qt::AlignTop;
        option->displayAlignment = Qt::AlignHCenter | Qt::AlignTop;
    }
    // Clearing the selected state in every column after the first keeps the highlight on the name
    // alone.
    if (!m_fullRowSelect && index.column() > 0) option->state &= ~QStyle::State_Selected;
    // The row's column-0 cell is compared, so every column of the hot row is drawn as a link.
    if (m_relay.hotTracking() && index.siblingAtColumn(0) == m_relay.hotIndex()) {
        option->font.setUnderline(true);
        option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Link));
    }
    if (index.data(ExplorerRole::Ghosted).toBool()) {
        option->state &= ~QStyle::State_Enabled;
        option->palette.setCurrentColorGroup(QPalette::Disabled);
    }
}

void ExplorerDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    // The lines along each cell's bottom and right edges are drawn after the base class, so they
    // lie over the selection.
    if (!m_gridLines) return;
    painter->save();
    painter->setPen(option.palette.color(QPalette::Mid));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->restore();
}

} // namespace host
