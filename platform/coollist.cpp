/*
 * Implements CoolList as a QListView over its private model Rows, which holds each row's text and
 * two image-list positions, and a delegate that paints each row. The delegate reads the item
 * height, the text offset and the image list from the list at every paint, so their setters only
 * re-lay out or repaint. Rows arrive through Rows::append as one insertion per batch, and
 * paintEvent runs any layout still pending before drawing. The mouse and key overrides turn input
 * into selection changes and into the rowDoubleClicked, rightPressed and keyPressed signals.
 */
#include "platform/coollist.h"

#include "platform/imagelist.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace qir {
namespace {

// Roles past Qt::UserRole through which the delegate asks the model for a row's normal and
// selected icon positions.
enum Role { IconRole = Qt::UserRole + 1, SelectedIconRole };

// Turns CR LF and a lone CR into LF, then splits: "a\r\nb\rc" gives a, b, c. An empty text gives
// one empty line, and a trailing line break gives an extra empty line that still counts in the
// vertical centring.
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

    // Every row is as wide as the viewport and itemHeight tall; uniform item sizes are set in the
    // constructor, so this one hint serves for all rows.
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

        // A position of 0 or one past the list's end yields a null image from ImageList::image, so
        // that row simply shows no icon.
        if (const ImageList* images = m_list->imageList()) {
            const int position = index.data(selected ? SelectedIconRole : IconRole).toInt();
            const QImage icon = images->image(position);
            if (!icon.isNull()) {
                // The icon is centred in the room left of the text, and one wider than that room
                // starts at the row's left edge, clipped to the row. Example: offset 20 and icon
                // 16 give x = left + 2; row 16 and icon 16 give y = top.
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
        // Lines are spaced by the taller of the bold and plain fonts, so both fit.
        const int lineHeight = qMax(QFontMetrics(bold).height(), plainMetrics.height());
        const QRect textArea = row.adjusted(m_list->textOffset(), 0, -2, 0);
        // The block of lines is centred in the row: a row of 40 with two lines of 15 starts the
        // first line at top + 5.
        int y = row.top() + (row.height() - lineHeight * int(lines.size())) / 2;
        painter->setPen(pal.color(QPalette::Text));
        for (int i = 0; i < lines.size(); ++i, y += lineHeight) {
            // Only the first line is bold; each line is cut to its width with an ellipsis at the
            // right.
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

// The rows: a text and the two icon positions each, nothing more.
class CoolList::Rows final : public QAbstractListModel {
public:
    explicit Rows(QObject* parent) : QAbstractListModel(parent) {}

    struct Row {
        QString text;
        int icon = 0;
        int selectedIcon = 0;
    };

    // A flat list: any valid parent has no children.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const Row* row = at(index.row());
        if (!row || index.parent().isValid()) return {};
        switch (role) {
        case Qt::DisplayRole: return row->text;
        case IconRole: return row->icon;
        case SelectedIconRole: return row->selectedIcon;
        default: return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return at(index.row()) ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    const Row* at(int row) const
    {
        // Bounds-checked access; a null result lets every caller treat a missing row as empty text
        // and icon 0.
        return row >= 0 && size_t(row) < m_rows.size() ? &m_rows[size_t(row)] : nullptr;
    }

    void append(const QStringList& texts, int icon, int selectedIcon)
    {
        // An empty batch returns before beginInsertRows, so no insertion is announced with an
        // empty range.
        if (texts.isEmpty()) return;
        const int first = int(m_rows.size());
        beginInsertRows(QModelIndex(), first, first + int(texts.size()) - 1);
        // Room grows by half at a time: linear over many batches, and little
        // of it unused.
        const size_t needed = m_rows.size() + size_t(texts.size());
        // Example: with size and capacity 100, adding 1 row reserves 150; adding 80 needs 180,
        // which is more than 150, so it reserves 180.
        if (needed > m_rows.capacity()) m_rows.reserve(qMax(needed, m_rows.capacity() + m_rows.capacity() / 2));
        for (const QString& text : texts) m_rows.push_back({text, icon, selectedIcon});
        endInsertRows();
    }

    void clear()
    {
        beginResetModel();
        // Swapping with an empty vector frees the storage; clear() alone would keep the capacity.
        std::vector<Row>().swap(m_rows);
        endResetModel();
    }

private:
    std::vector<Row> m_rows;
};

CoolList::CoolList(QWidget* parent)
    : QListView(parent)
    , m_rows(new Rows(this))
{
    // Rows is parented to the list and goes with it.
    setModel(m_rows);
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
    // A new height moves every row, so the items are laid out again; a new text offset only needs
    // a repaint.
    doItemsLayout();
}

void CoolList::setTextOffset(int offset)
{
    m_textOffset = qMax(0, offset);
    viewport()->update();
}

CoolList::~CoolList() = default;

int CoolList::AddItem(const QString& text, int icon, int selectedIcon)
{
    m_rows->append(QStringList{text}, icon, selectedIcon);
    // A one-row batch; count() - 1 is the row just appended.
    return count() - 1;
}

void CoolList::AddItems(const QStringList& texts, int icon, int selectedIcon)
{
    m_rows->append(texts, icon, selectedIcon);
}

void CoolList::clear()
{
    m_rows->clear();
}

int CoolList::count() const
{
    return m_rows->rowCount();
}

QString CoolList::itemText(int row) const
{
    const Rows::Row* r = m_rows->at(row);
    return r ? r->text : QString();
}

int CoolList::itemIcon(int row) const
{
    const Rows::Row* r = m_rows->at(row);
    return r ? r->icon : 0;
}

int CoolList::itemSelectedIcon(int row) const
{
    const Rows::Row* r = m_rows->at(row);
    return r ? r->selectedIcon : 0;
}

int CoolList::selectedRow() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // Selection mode is single, so at most one index is selected.
    return selected.isEmpty() ? -1 : selected.constFirst().row();
}

void CoolList::setSelectedRow(int row)
{
    // Any row out of range, -1 included, clears both the selection and the current index.
    if (row < 0 || row >= count()) {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    // Moving the current index as well lets keyboard navigation continue from the chosen row.
    selectionModel()->setCurrentIndex(m_rows->index(row), QItemSelectionModel::ClearAndSelect);
}

QRect CoolList::rowRect(int row) const
{
    return m_rows->at(row) ? visualRect(m_rows->index(row)) : QRect();
}

void CoolList::paintEvent(QPaintEvent* event)
{
    // The view forgets its layout at every insertion and lays itself out
    // later, and a paint before that shows no rows: rows that join a list on
    // screen a batch at a time would blink. Laid out here, once for all the
    // batches since the last paint.
    executeDelayedItemsLayout();
    QListView::paintEvent(event);
}

void CoolList::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        QListView::mousePressEvent(event);
        return;
    }
    // Handled here alone: a popup opened by the signal may change the list,
    // and the base class must not act on the press afterwards.
    event->accept();
    const QModelIndex under = indexAt(event->position().toPoint());
    // A press below the last row leaves the selection as it is and reports -1.
    if (under.isValid()) setSelectedRow(under.row());
    Q_EMIT rightPressed(under.isValid() ? under.row() : -1, event->globalPosition().toPoint());
}

void CoolList::mouseMoveEvent(QMouseEvent* event)
{
    // Only with no button held, so a drag does not move the selection. The row is set only when it
    // differs, which avoids repeated selection changes on every move.
    if (m_hover && event->buttons() == Qt::NoButton) {
        const QModelIndex under = indexAt(event->position().toPoint());
        if (under.isValid() && under.row() != selectedRow()) setSelectedRow(under.row());
    }
    QListView::mouseMoveEvent(event);
}

void CoolList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base handling runs first; only a left double click on a row then selects it and emits.
    QListView::mouseDoubleClickEvent(event);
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
    // The code is taken before the base class handles the key. A text of one UTF-16 unit gives its
    // code (Esc gives 27); keys without text, such as arrows, give 0 and emit nothing.
    const int code = event->text().size() == 1 ? event->text().at(0).unicode() : 0;
    QListView::keyPressEvent(event);
    if (code != 0) Q_EMIT keyPressed(code);
}

} // namespace qir
