/*
 * Walks a window's tree of widgets and reports text that does not fit its control and sibling
 * controls that overlap or touch, each as one line of readable text. LayoutFaults starts
 * checkWidget at the window, which runs the checks that match the widget's type, then compares its
 * children with one another, then descends into each visible child that is not a window of its
 * own. Sizes are measured with the widget's own font metrics and style metrics, and the text
 * rectangles are built the way the style lays them out. checkNeighbours uses inkOf so that a
 * caption is compared by the space its text takes rather than by its whole widget.
 */
#include "tests/support/layoutcheck.h"

#include "platform/coollist.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>
#include <QtMath>

namespace qirtest {
namespace {

// The object name when it is set, otherwise the class, the caption and the parent's object name,
// e.g. QLabel "Size:" in grpOptions.
QString nameOf(const QWidget& w)
{
    if (!w.objectName().isEmpty()) return w.objectName();
    QString text;
    if (const auto* l = qobject_cast<const QLabel*>(&w)) text = l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(&w)) text = b->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(&w)) text = g->title();
    const QString parent = w.parentWidget() ? w.parentWidget()->objectName() : QString();
    return QStringLiteral("%1 \"%2\" in %3").arg(QLatin1String(w.metaObject()->className()), text, parent);
}

// Gives sizes as width x height, e.g. 120x24.
QString sizeText(QSize s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// A widget's place among its siblings that its drawing takes: for a caption,
// the text (with a check box's indicator); for anything else, all of it.
struct Ink {
    const QWidget* widget;
    QRect rect;
    // True when rect covers only a caption; a caption has to keep kMinimumTextGap from its
    // neighbours.
    bool text;
};

// The rectangle, in the label's own coordinates, that its text takes; null
// for a label without text.
QRect labelTextRect(const QLabel& label)
{
    // A label that shows a pixmap is also treated as having no text.
    if (label.text().isEmpty() || !label.pixmap().isNull()) return {};
    QRect area = label.contentsRect();
    const int m = label.margin();
    // The margin on every side and a positive indent on the left shrink the area, as they do where
    // QLabel draws its text.
    area.adjust(m, m, -m, -m);
    if (label.indent() > 0) area.adjust(label.indent(), 0, 0, 0);
    QSize needed;
    // AutoText counts as rich text when Qt::mightBeRichText says it looks like markup.
    const bool rich = label.textFormat() == Qt::RichText
                      || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(label.font());
        doc.setDocumentMargin(0);
        doc.setHtml(label.text());
        if (label.wordWrap()) doc.setTextWidth(area.width());
        // With word wrap the width is the widest line after wrapping to the area; without it, the
        // document's natural width.
        needed = QSize(qCeil(label.wordWrap() ? qMax(doc.idealWidth(), qreal(0)) : doc.size().width()),
                       qCeil(doc.size().height()));
    } else {
        const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
        needed = label.fontMetrics().boundingRect(area, flags, label.text()).size();
    }
    // The needed size is placed by the label's alignment; text larger than the area spills out of
    // it, which checkLabel then reports.
    return QStyle::alignedRect(label.layoutDirection(), label.alignment(), needed, area);
}

QString withoutMnemonic(QString text)
{
    // Removes each & that is not followed by another, so "&File" becomes "File" and "&&" keeps one
    // "&".
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

void checkLabel(const QLabel& label, QStringList& faults)
{
    const QRect text = labelTextRect(label);
    if (text.isNull()) return;
    // The text must lie wholly inside the contents rectangle, in both width and height.
    if (!label.contentsRect().contains(text))
        faults << QStringLiteral("%1: its text needs %2, it has %3 (\"%4\")")
                      .arg(nameOf(label), sizeText(text.size()), sizeText(label.contentsRect().size()), label.text());
}

void checkButton(const QAbstractButton& button, QStringList& faults)
{
    if (button.text().isEmpty()) return;
    const QFontMetrics fm = button.fontMetrics();
    const int textWidth = fm.horizontalAdvance(withoutMnemonic(button.text()));
    // An icon adds its width and 4 px of space.
    const int iconWidth = button.icon().isNull() ? 0 : button.iconSize().width() + 4;
    int needed = 0;
    // A check box's or radio button's size hint already includes its indicator. A push button adds
    // the style's button margin on both sides, and a tool button adds 6 px. For any other kind of
    // button the needed width stays 0, so only the height is compared.
    if (qobject_cast<const QCheckBox*>(&button) || qobject_cast<const QRadioButton*>(&button)) {
        needed = button.sizeHint().width();
    } else if (qobject_cast<const QPushButton*>(&button)) {
        needed = textWidth + iconWidth + 2 * button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
    } else if (const auto* tool = qobject_cast<const QToolButton*>(&button)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly) return;
        needed = tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon ? textWidth + iconWidth + 6 : textWidth + 6;
    }
    // The height of one line of the font has to fit the button's height too.
    if (needed > button.width() || fm.height() > button.height())
        faults << QStringLiteral("%1: its text needs %2, it has %3 (\"%4\")")
                      .arg(nameOf(button), sizeText({needed, fm.height()}), sizeText(button.size()), button.text());
}

void checkGroupBox(const QGroupBox& box, QStringList& faults)
{
    if (box.title().isEmpty()) return;
    // The option is filled as the group box fills it when painting, so that the style returns the
    // title rectangle it will actually draw.
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box.isFlat()) option.features |= QStyleOptionFrame::Flat;
    const QStyle* style = box.style();
    const QRect title = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    const int textWidth = box.fontMetrics().horizontalAdvance(withoutMnemonic(box.title()));
    // The width given in the message is the smaller of the title's width and the room right of
    // where the title starts.
    if (!box.rect().contains(title) || title.width() < textWidth)
        faults << QStringLiteral("%1: its title needs %2 px, it has %3 px (\"%4\")")
                      .arg(nameOf(box)).arg(textWidth).arg(qMin(title.width(), box.width() - title.left()))
                      .arg(box.title());
    // Clear of the title and inside the frame's line.
    const QRect inside = box.rect().adjusted(1, 0, -1, -1);
    // Each visible child must stay within the 1 px inset and must not touch the title rectangle.
    for (const QObject* child : box.children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        if (!w || w->isWindow() || !w->isVisible()) continue;
        if (!inside.contains(w->geometry()) || w->geometry().intersects(title))
            faults << QStringLiteral("%1: lies on the frame or title of %2 (%3 at %4,%5; the title ends at %6)")
                          .arg(nameOf(*w), nameOf(box), sizeText(w->size())).arg(w->x()).arg(w->y())
                          .arg(title.bottom());
    }
}

void checkTabs(const QTabBar& tabs, QStringList& faults)
{
    // The style's horizontal tab space is added to the text width, and an icon adds its width and
    // 4 px.
    const int space = tabs.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &tabs);
    for (int i = 0; i < tabs.count(); ++i) {
        const QRect tab = tabs.tabRect(i);
        const int needed = tabs.fontMetrics().horizontalAdvance(withoutMnemonic(tabs.tabText(i))) + space
                           + (tabs.tabIcon(i).isNull() ? 0 : tabs.iconSize().width() + 4);
        // A tab that reaches past the bar's right edge is reported as well, even when it is wide
        // enough.
        if (tab.width() < needed || tab.right() >= tabs.width())
            faults << QStringLiteral("%1: tab %2 needs %3 px, it has %4 px (\"%5\")")
                          .arg(nameOf(tabs)).arg(i).arg(needed).arg(tab.width()).arg(tabs.tabText(i));
    }
}

// Lays the text out the way the style draws a wrapping row's text: the widest
// line and the height of all lines.
QSize wrappedTextSize(const QString& text, const QFont& font, int width)
{
    // Every line is given the full width; the result is the widest natural line and the sum of the
    // line heights, each rounded up.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    qreal widest = 0;
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        widest = qMax(widest, line.naturalTextWidth());
        height += line.height();
    }
    layout.endLayout();
    return {qCeil(widest), qCeil(height)};
}

void checkCoolList(const qir::CoolList& list, QStringList& faults)
{
    // The first line of each row is measured in bold and the rest in the plain font, and each
    // line's height is the taller of the two.
    QFont bold = list.font();
    bold.setBold(true);
    const QFontMetrics plain(list.font());
    const QFontMetrics boldMetrics(bold);
    const int lineHeight = qMax(plain.height(), boldMetrics.height());
    for (int row = 0; row < list.count(); ++row) {
        const QRect rect = list.rowRect(row);
        // The text has the row's width, less the list's text offset and 2 px.
        const int width = rect.width() - list.textOffset() - 2;
        QString text = list.itemText(row);
        // "\r\n" is turned into "\n" first, so that "Title\r\nDetail" splits into two lines and
        // needs twice the line height.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const int needed = (i == 0 ? boldMetrics : plain).horizontalAdvance(lines[i]);
            if (needed > width)
                faults << QStringLiteral("%1: row %2 line %3 needs %4 px, it has %5 px (\"%6\")")
                              .arg(nameOf(list)).arg(row).arg(i).arg(needed).arg(width).arg(lines[i]);
        }
        if (lineHeight * lines.size() > rect.height())
            faults << QStringLiteral("%1: row %2 needs %3 px in height, it has %4 px")
                          .arg(nameOf(list)).arg(row).arg(lineHeight * lines.size()).arg(rect.height());
    }
}

void checkList(const QListView& list, QStringList& faults)
{
    // Any visible horizontal scroll bar is reported.
    if (list.horizontalScrollBar()->isVisible())
        faults << QStringLiteral("%1: shows a horizontal scroll bar").arg(nameOf(list));
    // Custom lists get their own row check and skip the model-based one below.
    if (const auto* cool = qobject_cast<const qir::CoolList*>(&list)) return checkCoolList(*cool, faults);
    const QAbstractItemModel* model = list.model();
    // Only list mode with a model is measured; icon mode and lists without a model are skipped.
    if (!model || list.viewMode() != QListView::ListMode) return;
    const QStyle* style = list.style();
    // The focus frame margin plus 1 px is taken from both sides of the text rectangle.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    for (int row = 0; row < model->rowCount(list.rootIndex()); ++row) {
        const QModelIndex index = model->index(row, list.modelColumn(), list.rootIndex());
        const QString text = index.data(Qt::DisplayRole).toString();
        // The option carries font, check indicator and decoration as the item shows them, so
        // SE_ItemViewItemText leaves out the space those parts take.
        QStyleOptionViewItem option;
        option.initFrom(&list);
        option.widget = &list;
        option.rect = list.visualRect(index);
        option.text = text;
        option.font = index.data(Qt::FontRole).isValid() ? index.data(Qt::FontRole).value<QFont>() : list.font();
        option.fontMetrics = QFontMetrics(option.font);
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        option.decorationPosition = QStyleOptionViewItem::Left;
        option.decorationSize = list.iconSize().isValid()
                                    ? list.iconSize()
                                    : QSize(style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &list),
                                            style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &list));
        option.features = QStyleOptionViewItem::HasDisplay;
        if (list.wordWrap()) option.features |= QStyleOptionViewItem::WrapText;
        if (index.data(Qt::CheckStateRole).isValid()) {
            option.features |= QStyleOptionViewItem::HasCheckIndicator;
            option.checkState = index.data(Qt::CheckStateRole).value<Qt::CheckState>();
        }
        if (index.data(Qt::DecorationRole).isValid()) option.features |= QStyleOptionViewItem::HasDecoration;
        // The row's width is checked against the viewport even when its text is empty.
        if (option.rect.right() >= list.viewport()->width())
            faults << QStringLiteral("%1: row %2 is %3 px wide, the list shows %4 px")
                          .arg(nameOf(list)).arg(row).arg(option.rect.right() + 1).arg(list.viewport()->width());
        if (text.isEmpty()) continue;
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &option, &list);
        const int width = textRect.width() - 2 * margin;
        // Wrapping text is laid out at the available width; other text is measured as one line.
        const QSize needed = list.wordWrap() ? wrappedTextSize(text, option.font, width)
                                             : QSize(option.fontMetrics.horizontalAdvance(text),
                                                     option.fontMetrics.height());
        if (needed.width() > width || needed.height() > textRect.height())
            faults << QStringLiteral("%1: row %2 needs %3, it has %4 (\"%5\")")
                          .arg(nameOf(list)).arg(row)
                          .arg(sizeText(needed), sizeText({width, textRect.height()}), text);
    }
}

void checkMenuBar(const QMenuBar& bar, QStringList& faults)
{
    for (QAction* action : bar.actions()) {
        if (!action->isVisible()) continue;
        const QRect place = bar.actionGeometry(action);
        // An entry with an empty place, or one that reaches the bar's right edge, counts as not
        // fitting.
        if (place.isEmpty() || place.right() >= bar.width())
            faults << QStringLiteral("%1: the entry \"%2\" does not fit the menu bar").arg(nameOf(bar), action->text());
    }
}

// Composite controls of Qt place their own parts.
bool placesItsOwnParts(const QWidget& w)
{
    // checkNeighbours skips these, so their inner parts are not compared with each other.
    return qobject_cast<const QAbstractScrollArea*>(&w) || qobject_cast<const QTabWidget*>(&w)
           || qobject_cast<const QTabBar*>(&w) || qobject_cast<const QComboBox*>(&w)
           || qobject_cast<const QAbstractSpinBox*>(&w) || qobject_cast<const QMenuBar*>(&w)
           || qobject_cast<const QMainWindow*>(&w) || qobject_cast<const QStackedWidget*>(&w)
           || qobject_cast<const QScrollBar*>(&w);
}

// A label with text gives its text rectangle moved into the parent's coordinates. A check box or
// radio button with text spans from its left edge to the smaller of its size hint and its width.
// Anything else gives its whole geometry.
Ink inkOf(const QWidget& w)
{
    if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        const QRect text = labelTextRect(*label);
        if (!text.isNull()) return {&w, text.translated(w.pos()), true};
    }
    if (qobject_cast<const QCheckBox*>(&w) || qobject_cast<const QRadioButton*>(&w)) {
        const auto* button = static_cast<const QAbstractButton*>(&w);
        if (!button->text().isEmpty())
            return {&w, QRect(w.pos(), QSize(qMin(w.sizeHint().width(), w.width()), w.height())), true};
    }
    return {&w, w.geometry(), false};
}

// A picture or plain panel that other controls may sit on.
bool isBackdrop(const QWidget& w)
{
    // A label counts only when it has no text; otherwise only widgets whose exact class is QFrame
    // or QWidget count, not their subclasses.
    if (const auto* label = qobject_cast<const QLabel*>(&w)) return label->text().isEmpty();
    const QByteArray type = w.metaObject()->className();
    return type == "QFrame" || type == "QWidget";
}

// Every visible, non-empty child must fit within the parent, and every pair of children is then
// compared once.
void checkNeighbours(const QWidget& parent, QStringList& faults)
{
    if (placesItsOwnParts(parent)) return;
    QList<Ink> inks;
    for (const QObject* child : parent.children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        if (!w || w->isWindow() || !w->isVisible() || w->size().isEmpty()) continue;
        const Ink ink = inkOf(*w);
        if (!parent.rect().contains(ink.rect))
            faults << QStringLiteral("%1: reaches out of %2 (%3 at %4,%5 in %6)")
                          .arg(nameOf(*w), nameOf(parent), sizeText(ink.rect.size()))
                          .arg(ink.rect.left()).arg(ink.rect.top()).arg(sizeText(parent.size()));
        inks << ink;
    }
    // Children stack in their order, the last on top.
    for (int i = 0; i < inks.size(); ++i) {
        for (int j = i + 1; j < inks.size(); ++j) {
            const Ink& a = inks[i];
            const Ink& b = inks[j];
            // A later sibling that fully covers an earlier one hides it, and a backdrop may hold
            // whatever lies wholly inside it.
            if (b.widget->geometry().contains(a.widget->geometry())) continue; // a lies hidden under b
            if (a.widget->geometry().contains(b.widget->geometry()) && isBackdrop(*a.widget)) continue;
            // Lines of text above one another may sit as close as lines do.
            const int gap = (a.text || b.text) ? kMinimumTextGap : 0;
            // The gap widens the rectangle only sideways, so captions stacked vertically need only
            // not to intersect.
            if (a.rect.adjusted(-gap, 0, gap, 0).intersects(b.rect))
                faults << QStringLiteral("%1 and %2 %3").arg(nameOf(*a.widget), nameOf(*b.widget),
                                                             a.rect.intersects(b.rect)
                                                                 ? QStringLiteral("overlap")
                                                                 : QStringLiteral("come closer than %1 px").arg(gap));
        }
    }
}

// A widget can pass more than one check, e.g. a QCheckBox is both a button and the parent of its
// own children. Hidden children are not checked, nor is anything below them.
void checkWidget(const QWidget& w, QStringList& faults)
{
    if (const auto* label = qobject_cast<const QLabel*>(&w)) checkLabel(*label, faults);
    if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) checkButton(*button, faults);
    if (const auto* box = qobject_cast<const QGroupBox*>(&w)) checkGroupBox(*box, faults);
    if (const auto* tabs = qobject_cast<const QTabBar*>(&w)) checkTabs(*tabs, faults);
    if (const auto* list = qobject_cast<const QListView*>(&w)) checkList(*list, faults);
    if (const auto* bar = qobject_cast<const QMenuBar*>(&w)) checkMenuBar(*bar, faults);
    checkNeighbours(w, faults);
    for (const QObject* child : w.children()) {
        const auto* c = qobject_cast<const QWidget*>(child);
        if (c && !c->isWindow() && c->isVisible()) checkWidget(*c, faults);
    }
}

} // namespace

// An empty list means no fault was found; faults are listed in the order the tree is walked,
// parents before children.
QStringList LayoutFaults(const QWidget& window)
{
    QStringList faults;
    checkWidget(window, faults);
    return faults;
}

} // namespace qirtest
