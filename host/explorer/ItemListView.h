#pragma once

#include "host/explorer/ViewRelay.h"

#include <QListView>
#include <QTreeView>
#include <QWidget>

class QStackedLayout;

namespace host {

class ExplorerDelegate;
class ItemListModel;

// The explorer's item list: one set of rows shown as large icons (View 0),
// small icons (1), a list (2) or a report with five columns (3), with one
// selection whatever the view. Settings that the classic list view kept are
// held here and given to both inner views.
class ItemListView final : public QWidget {
    Q_OBJECT
public:
    ItemListView(ItemListModel& model, QWidget* parent = nullptr);

    // 0 large icons, 1 small icons, 2 list, 3 report; other values give large icons.
    void setView(int view);
    int view() const { return m_view; }
    // 0 none, 1 icons arranged down the left, 2 along the top.
    void setArrange(int arrange);
    int arrange() const { return m_arrange; }
    void setFullRowSelect(bool on);
    bool fullRowSelect() const { return m_fullRowSelect; }
    void setGridLines(bool on);
    bool gridLines() const { return m_gridLines; }
    void setHideColumnHeaders(bool on);
    bool hideColumnHeaders() const { return m_hideColumnHeaders; }
    void setLabelWrap(bool on);
    bool labelWrap() const { return m_labelWrap; }
    void setMultiSelect(bool on);
    bool multiSelect() const { return m_multiSelect; }
    void setViewFont(const QFont& font);

    // Sorting by the text of column sortKey (0-based), ascending (0) or descending (1).
    void setSorted(bool on);
    bool sorted() const { return m_sorted; }
    void setSortKey(int column);
    int sortKey() const { return m_sortKey; }
    void setSortOrder(int order);
    int sortOrder() const { return m_sortOrder; }
    // Sorts the rows again when sorting is on.
    void resort();

    // Column widths in pixels (0-based columns).
    int columnWidth(int column) const;
    void setColumnWidth(int column, int width);
    // Fits a column to its widest cell and its header.
    void autoSizeColumn(int column);

    // Both inner views' relays: every relay setting is made on both.
    ViewRelay& reportRelay() { return m_report->relay(); }
    ViewRelay& iconRelay() { return m_icons->relay(); }
    template <class Change>
    void forEachRelay(Change change)
    {
        change(m_report->relay());
        change(m_icons->relay());
    }

    QItemSelectionModel* selectionModel() const { return m_report->selectionModel(); }
    QAbstractItemView* currentView() const;
    QHeaderView* header() const { return m_report->header(); }

Q_SIGNALS:
    // A click on a column header, 1-based.
    void columnClicked(qint32 Column);

private:
    ItemListModel& m_model;
    QStackedLayout* m_stack;
    RelayView<QTreeView>* m_report;
    RelayView<QListView>* m_icons;
    ExplorerDelegate* m_reportDelegate;
    ExplorerDelegate* m_iconDelegate;
    int m_view = 0;
    int m_arrange = 0;
    bool m_fullRowSelect = false;
    bool m_gridLines = false;
    bool m_hideColumnHeaders = false;
    bool m_labelWrap = false;
    bool m_multiSelect = false;
    bool m_sorted = false;
    int m_sortKey = 0;
    int m_sortOrder = 0;
};

} // namespace host
