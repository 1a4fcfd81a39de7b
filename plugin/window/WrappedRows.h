#pragma once

#include "plugin/EditorNamespace.h"

#include <QStyledItemDelegate>

class QListView;

namespace QIR_MODEL_NS {

// Gives every row of a list the list's whole width and as many lines as its
// text needs there, broken at word boundaries, so a long name is never cut
// off and no horizontal scroll bar appears. The vertical scroll bar stays on,
// so the width the rows wrap at does not depend on how many rows fit.
// Replaces the list's item delegate; rows whose texts change are laid out
// again once the events waiting have run. The list keeps its model.
void WrapRows(QListView& list);

// The row delegate of WrapRows: the style's one-line row, as wide as the
// viewport and taller by the lines that the style's own text layout needs at
// that width.
class WrappedRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace QIR_MODEL_NS
