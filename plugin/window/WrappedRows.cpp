#include "plugin/window/WrappedRows.h"

#include <QListView>
#include <QStyle>
#include <QTextLayout>
#include <QtMath>
#include <QTimer>

namespace QIR_MODEL_NS {
namespace {

// The height of the text broken into lines at word boundaries, as the style
// breaks a wrapping row's text when it draws it.
int wrappedTextHeight(const QString& text, const QFont& font, qreal width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    return qCeil(height);
}

} // namespace

void WrapRows(QListView& list)
{
    list.setItemDelegate(new WrappedRowDelegate(&list));
    list.setWordWrap(true);
    list.setTextElideMode(Qt::ElideNone);
    list.setUniformItemSizes(false);
    // Laid out again at every width, the first real one at the first showing.
    list.setResizeMode(QListView::Adjust);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A list view keeps its rows' heights when their texts change, as they
    // all do when the language does; one new layout serves them all.
    auto* relayout = new QTimer(&list);
    relayout->setSingleShot(true);
    relayout->setInterval(0);
    QObject::connect(relayout, &QTimer::timeout, &list, [&list] { list.doItemsLayout(); });
    QObject::connect(list.model(), &QAbstractItemModel::dataChanged, relayout, qOverload<>(&QTimer::start));
}

QSize WrappedRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem oneLine = option;
    oneLine.features &= ~QStyleOptionViewItem::WrapText;
    QSize size = QStyledItemDelegate::sizeHint(oneLine, index);
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (!view) return size;
    size.setWidth(view->viewport()->width());

    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    if (row.text.isEmpty()) return size;
    row.rect = QRect(QPoint(0, 0), size);
    row.features |= QStyleOptionViewItem::WrapText;
    const QStyle* style = view->style();
    // The style keeps this margin on either side of a row's text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int textWidth = style->subElementRect(QStyle::SE_ItemViewItemText, &row, view).width() - 2 * margin;
    const int added = wrappedTextHeight(row.text, row.font, textWidth)
                      - wrappedTextHeight(row.text, row.font, QWIDGETSIZE_MAX);
    size.setHeight(size.height() + qMax(0, added));
    return size;
}

} // namespace QIR_MODEL_NS
