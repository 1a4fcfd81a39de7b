/*
 * Shows the one item-list model through two stacked views: a tree view that serves as the column
 * report, and a list view for the icon and list styles. setView chooses which of the two is
 * visible. Both views share one selection model, so switching style keeps the selection. Display
 * settings are kept in fields and reapplied to the views: changing the arrangement or label
 * wrapping re-runs setView, and the sort setters re-sort the model only while sorting is on.
 */
#include "host/explorer/ItemListView.h"

#include "host/explorer/ExplorerDelegate.h"
#include "host/explorer/ItemListModel.h"

#include <QHeaderView>
#include <QStackedLayout>

namespace host {
namespace {

// 1440 twips at 15 twips per pixel gives 96 pixels, the starting width of each report column.
constexpr int DesignedColumnWidth = 1440 / 15; // one inch

} // namespace

ItemListView::ItemListView(ItemListModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_stack(new QStackedLayout(this)), m_report(new RelayView<QTreeView>),
      m_icons(new RelayView<QListView>)
{
    setObjectName(QStringLiteral("ListView1"));
    m_stack->setContentsMargins(0, 0, 0, 0);

    m_report->setModel(&m_model);
    m_report->setRootIsDecorated(false);
    m_report->setItemsExpandable(false);
    m_report->setUniformRowHeights(true);
    m_report->setFrameShape(QFrame::NoFrame);
    m_report->setIconSize(QSize(16, 16));
    m_report->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_report->header()->setSectionsMovable(false);
    m_report->header()->setStretchLastSection(false);
    m_report->header()->setSectionsClickable(true);
    m_report->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int column = 0; column < ItemListModel::ColumnCount; ++column)
        m_report->header()->resizeSection(column, DesignedColumnWidth);
    connect(m_report->header(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit columnClicked(qint32(section + 1)); });

    m_icons->setModel(&m_model);
    // This must come after both setModel calls: the report's call creates the selection model, and
    // the icon view's own call would otherwise replace the shared one.
    m_icons->setSelectionModel(m_report->selectionModel());
    m_icons->setFrameShape(QFrame::NoFrame);
    m_icons->setResizeMode(QListView::Adjust);

    // Each view has its own delegate, so the large-icon setting reaches only the icon view and the
    // full-row and grid-line settings reach only the report.
    m_reportDelegate = new ExplorerDelegate(m_report->relay(), *m_report);
    m_report->setItemDelegate(m_reportDelegate);
    m_iconDelegate = new ExplorerDelegate(m_icons->relay(), *m_icons);
    m_icons->setItemDelegate(m_iconDelegate);

    m_stack->addWidget(m_icons);
    m_stack->addWidget(m_report);
    // Calling the setters once pushes the fields' starting values into both views; they need the
    // delegates, so the delegates are created first.
    setFullRowSelect(m_fullRowSelect);
    setMultiSelect(m_multiSelect);
    setView(m_view);
}

QAbstractItemView* ItemListView::currentView() const
{
    // Only view 3 uses the report; every other value uses the icon view.
    return m_view == 3 ? static_cast<QAbstractItemView*>(m_report) : m_icons;
}

void ItemListView::setView(int view)
{
    m_view = view;
    const bool report = view == 3;
    // The report's look is fixed in the constructor, so only the icon view is reconfigured here.
    if (!report) {
        // Views 1 and 2 draw 16-pixel icons in list mode; any other non-report value, such as 0,
        // draws 32-pixel icons on a 76 by 64 grid.
        const bool large = view != 1 && view != 2;
        m_iconDelegate->setLargeIcons(large);
        m_icons->setViewMode(large ? QListView::IconMode : QListView::ListMode);
        m_icons->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
        m_icons->setMovement(QListView::Static);
        m_icons->setWrapping(true);
        m_icons->setGridSize(large ? QSize(76, 64) : QSize());
        // In the lists every name is shown whole, so items differ in width.
        m_icons->setUniformItemSizes(large);
        m_icons->setSpacing(view == 1 ? 4 : 0);
        m_icons->setWordWrap(large && m_labelWrap);
        // Items run top to bottom in view 2, or in any style when the arrangement is 1; otherwise
        // they run left to right.
        m_icons->setFlow(view == 2 || m_arrange == 1 ? QListView::TopToBottom : QListView::LeftToRight);
    }
    m_stack->setCurrentWidget(report ? static_cast<QWidget*>(m_report) : m_icons);
}

void ItemListView::setArrange(int arrange)
{
    m_arrange = arrange;
    // Re-running setView applies the new flow to the icon view.
    setView(m_view);
}

void ItemListView::setFullRowSelect(bool on)
{
    m_fullRowSelect = on;
    m_reportDelegate->setFullRowSelect(on);
    m_report->setAllColumnsShowFocus(on);
    m_report->viewport()->update();
}

void ItemListView::setGridLines(bool on)
{
    m_gridLines = on;
    m_reportDelegate->setGridLines(on);
    m_report->viewport()->update();
}

void ItemListView::setHideColumnHeaders(bool on)
{
    m_hideColumnHeaders = on;
    m_report->setHeaderHidden(on);
}

void ItemListView::setLabelWrap(bool on)
{
    m_labelWrap = on;
    setView(m_view);
}

void ItemListView::setMultiSelect(bool on)
{
    m_multiSelect = on;
    const auto mode = on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
    m_report->setSelectionMode(mode);
    m_icons->setSelectionMode(mode);
}

void ItemListView::setViewFont(const QFont& font)
{
    m_report->setFont(font);
    m_icons->setFont(font);
}

void ItemListView::setSorted(bool on)
{
    m_sorted = on;
    resort();
}

void ItemListView::setSortKey(int column)
{
    m_sortKey = column;
    resort();
}

void ItemListView::setSortOrder(int order)
{
    m_sortOrder = order;
    resort();
}

void ItemListView::resort()
{
    // A sort order of 1 sorts descending and any other value ascending. While sorting is off, the
    // key and order are only stored and the rows keep their order.
    if (m_sorted) m_model.sortRows(m_sortKey, m_sortOrder == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

int ItemListView::columnWidth(int column) const
{
    // Widths are always read from the report, because only it has columns.
    return m_report->columnWidth(column);
}

void ItemListView::setColumnWidth(int column, int width)
{
    // A column outside the model's five is ignored.
    if (column >= 0 && column < ItemListModel::ColumnCount) m_report->setColumnWidth(column, width);
}

void ItemListView::autoSizeColumn(int column)
{
    if (column >= 0 && column < ItemListModel::ColumnCount) m_report->resizeColumnToContents(column);
}

} // namespace host
