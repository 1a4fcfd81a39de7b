#include "platform/coollist.h"

#include "platform/imagelist.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace qir {
namespace {

enum Role { IconRole = Qt::UserRole + 1, SelectedIconRole };

QStringList textLines(const QString& text)
{
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return plain.split(QLatin1Char('\n'));
}

class CoolListDelegate final : public QStyledItemDelegate {
public:
    explicit CoolListDelegate(CoolList* list) : QStyledItemDelegate(list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {m_list->viewport()->width(), m_list->itemHeight()};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        const QRect row = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& pal = option.palette;
        if (selected) {
            // A soft gradient keeps the dark text readable over the whole row.
            const QColor accent = pal.color(QPalette::Highlight);
            QLinearGradient gradient(row.topLeft(), row.topRight());
            gradient.setColorAt(0.0, accent.lighter(170));
            gradient.setColorAt(1.0, pal.color(QPalette::Base));
            painter->fillRect(row, gradient);
            painter->setPen(accent);
            painter->drawRect(row.adjusted(0, 0, -1, -1));
        } else {
            painter->fillRect(row, pal.color(QPalette::Base));
        }

        if (const ImageList* images = m_list->imageList()) {
            const int position = index.data(selected ? SelectedIconRole : IconRole).toInt();
            const QImage icon = images->image(position);
            if (!icon.isNull()) {
                const int room = qMax(0, m_list->textOffset());
                const QPoint at(row.left() + qMax(0, (room - icon.width()) / 2),
                                row.top() + (row.height() - icon.height()) / 2);
                painter->setClipRect(row);
                painter->drawImage(at, icon);
                painter->setClipping(false);
            }
        }

        const QStringList lines = textLines(index.data(Qt::DisplayRole).toString());
        QFont bold = option.font;
        bold.setBold(true);
        const QFontMetrics plainMetrics(option.font);
        const int lineHeight = qMax(QFontMetrics(bold).height(), plainMetrics.height());
        const QRect textArea = row.adjusted(m_list->textOffset(), 0, -2, 0);
        int y = row.top() + (row.height() - lineHeight * int(lines.size())) / 2;
        painter->setPen(pal.color(QPalette::Text));
        for (int i = 0; i < lines.size(); ++i, y += lineHeight) {
            painter->setFont(i == 0 ? bold : option.font);
            const QRect line(textArea.left(), y, textArea.width(), lineHeight);
            painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              painter->fontMetrics().elidedText(lines.at(i), Qt::ElideRight, line.width()));
        }
        painter->restore();
    }

private:
    CoolList* m_list;
};

} // namespace

CoolList::CoolList(QWidget* parent)
    : QListWidget(parent)
{
    setItemDelegate(new CoolListDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Every row has the item height: the view need not measure each one,
    // which keeps a list of thousands of rows quick to fill.
    setUniformItemSizes(true);
}

void CoolList::SetImageList(const ImageList* images)
{
    m_images = images;
    viewport()->update();
}

void CoolList::setItemHeight(int height)
{
    m_itemHeight = qMax(1, height);
    doItemsLayout();
}

void CoolList::setTextOffset(int offset)
{
    m_textOffset = qMax(0, offset);
    viewport()->update();
}

int CoolList::AddItem(const QString& text, int icon, int selectedIcon)
{
    auto* item = new QListWidgetItem(text, this);
    item->setData(IconRole, icon);
    item->setData(SelectedIconRole, selectedIcon);
    return row(item);
}

QString CoolList::itemText(int row) const
{
    const QListWidgetItem* it = item(row);
    return it ? it->text() : QString();
}

int CoolList::itemIcon(int row) const
{
    const QListWidgetItem* it = item(row);
    return it ? it->data(IconRole).toInt() : 0;
}

int CoolList::itemSelectedIcon(int row) const
{
    const QListWidgetItem* it = item(row);
    return it ? it->data(SelectedIconRole).toInt() : 0;
}

int CoolList::selectedRow() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.constFirst());
}

void CoolList::setSelectedRow(int row)
{
    if (row < 0 || row >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

void CoolList::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        QListWidget::mousePressEvent(event);
        return;
    }
    // Handled here alone: a popup opened by the signal may change the list,
    // and the base class must not act on the press afterwards.
    event->accept();
    const QModelIndex under = indexAt(event->position().toPoint());
    if (under.isValid()) setSelectedRow(under.row());
    Q_EMIT rightPressed(under.isValid() ? under.row() : -1, event->globalPosition().toPoint());
}

void CoolList::mouseMoveEvent(QMouseEvent* event)
{
    if (m_hover && event->buttons() == Qt::NoButton) {
        const QModelIndex under = indexAt(event->position().toPoint());
        if (under.isValid() && under.row() != selectedRow()) setSelectedRow(under.row());
    }
    QListWidget::mouseMoveEvent(event);
}

void CoolList::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const QModelIndex under = indexAt(event->position().toPoint());
    if (!under.isValid()) return;
    setSelectedRow(under.row());
    Q_EMIT rowDoubleClicked(under.row());
}

void CoolList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Taken here, so Enter on a row never also reaches a default button.
        event->accept();
        Q_EMIT keyPressed(13);
        return;
    }
    const int code = event->text().size() == 1 ? event->text().at(0).unicode() : 0;
    QListWidget::keyPressEvent(event);
    if (code != 0) Q_EMIT keyPressed(code);
}

} // namespace qir
