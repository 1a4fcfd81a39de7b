/*
 * Builds a window's menu bar from a table of items and draws menus in an owner-drawn look.
 * BuildMenuBar turns a flat list with levels into menus and actions named by their keys. PopMenu
 * walks a main window's bar in SubClassMenu, numbering each action from 1 depth-first, and emits
 * Click with that number when the action is triggered. The number, or the key through MenuIndex,
 * then reaches the item's caption, state and icon. One PopMenuStyle, shared by the bar and all the
 * menus, holds the look, and restyle refreshes it whenever a setting changes.
 */
#include "platform/popmenu.h"

#include <QAction>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace qir {

void BuildMenuBar(QMenuBar& bar, const std::vector<MenuItemDef>& tree,
                  const std::function<QString(const QString& key)>& caption)
{
    // The open menu of each level; level 1 items go straight onto the bar.
    QVector<QMenu*> openMenus;
    for (const MenuItemDef& item : tree) {
        const QString key = QString::fromLatin1(item.key);
        // An item may be at most one level deeper than the one before. For the levels File 1, Open
        // 2, Recent 2, r1 3, Exit 2, the resize for Exit drops the Recent menu, so Exit goes back
        // into File.
        Q_ASSERT(item.level >= 1 && item.level <= openMenus.size() + 1);
        openMenus.resize(item.level - 1);
        QMenu* parent = item.level > 1 ? openMenus.back() : nullptr;
        Q_ASSERT(item.level == 1 || parent);
        // A skipped level makes resize fill the missing levels with null pointers, so such an item
        // finds no parent and is dropped.
        if (item.level > 1 && !parent) continue;

        QAction* action = nullptr;
        switch (item.kind) {
        case MenuItemKind::Menu:
        case MenuItemKind::Submenu: {
            // Menus and submenus both open a menu. At level 1 it goes onto the bar, deeper into
            // the parent, and it becomes the open menu of its level for the items that follow.
            QMenu* menu = parent ? parent->addMenu(caption(key)) : bar.addMenu(caption(key));
            menu->setObjectName(key);
            openMenus.append(menu);
            action = menu->menuAction();
            break;
        }
        case MenuItemKind::Separator:
            Q_ASSERT(parent);
            action = parent->addSeparator();
            break;
        case MenuItemKind::Command:
            Q_ASSERT(parent);
            action = parent->addAction(caption(key));
            break;
        }
        // Every action, separators included, is named by its key, which PopMenu later reads as the
        // item's key.
        action->setObjectName(key);
        // The shortcut is read in portable form such as "Ctrl+S"; a null or empty one leaves the
        // action without a shortcut.
        if (item.shortcut && *item.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut), QKeySequence::PortableText));
    }
}

namespace {

// The kHighlight colours draw highlight style 2; its shadow is black at an alpha of 48.
const QColor kHighlightFill(193, 210, 238);
const QColor kHighlightFrame(49, 106, 197);
const QColor kHighlightShadow(0, 0, 0, 48);
const QColor kMenuFrame(128, 128, 128);
const QColor kSeparator(166, 166, 166);
const QColor kText(0, 0, 0);
const QColor kDisabledText(141, 141, 141);

constexpr int kIconSize = 16;
// sizeFromContents and drawMenuItem both lay items out with these, so the width asked for matches
// what is drawn.
constexpr int kTextGap = 8;      // gutter to caption
constexpr int kShortcutGap = 24; // caption column to shortcut column
constexpr int kArrowSpace = 20;  // right of the shortcut column
constexpr int kItemHeight = 22;
constexpr int kSeparatorHeight = 7;

// The width of the strip's first run of one colour: the icon gutter.
int gutterWidth(const QImage& strip)
{
    // A null strip gives no gutter. Only row 0 is read: a strip whose first 24 columns share pixel
    // (0,0)'s colour gives 24, and a strip of one colour gives its whole width.
    if (strip.isNull()) return 0;
    const QRgb first = strip.pixel(0, 0);
    int x = 1;
    while (x < strip.width() && strip.pixel(x, 0) == first) ++x;
    return x;
}

} // namespace

// Draws the menus of one kit: strip behind the items, icons in the gutter,
// the framed highlight. Everything it does not draw is the base style's.
class PopMenuStyle final : public QProxyStyle {
public:
    // setLook replaces the whole Look at once. A null strip makes ownsMenus false, and then every
    // call goes to the base style.
    struct Look {
        QImage strip;
        int gutter = 0;
        qint32 highlightStyle = 0;
        bool shadow = false;
        bool shadowTop = false;
    };

    // QProxyStyle owns the Fusion style it is given, and Fusion draws everything this class passes
    // on.
    PopMenuStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void setLook(const Look& look) { m_look = look; }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (ownsMenus() && element == PE_PanelMenu) {
            // The menu's whole background is the strip, from the panel's left edge.
            paintStrip(painter, option->rect, option->rect.left());
            return;
        }
        if (ownsMenus() && element == PE_FrameMenu) {
            painter->save();
            painter->setPen(kMenuFrame);
            painter->setBrush(Qt::NoBrush);
            // The rectangle is shrunk by one because a one-pixel pen's rectangle reaches one past
            // the right and bottom. This gives the one-pixel frame that PM_MenuPanelWidth
            // reserves.
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            painter->restore();
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (item && ownsMenus() && element == CE_MenuEmptyArea) {
            paintStrip(painter, option->rect, option->rect.left());
            return;
        }
        // Scrollers and tear-offs are still drawn by Fusion.
        if (item && ownsMenus() && element == CE_MenuItem && item->menuItemType != QStyleOptionMenuItem::Scroller
            && item->menuItemType != QStyleOptionMenuItem::TearOff) {
            drawMenuItem(*item, painter, widget);
            return;
        }
        // The menu bar is drawn here only in highlight style 2; other styles keep Fusion's bar
        // items.
        if (item && ownsMenus() && element == CE_MenuBarItem && m_look.highlightStyle == 2) {
            drawMenuBarItem(*item, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (type != CT_MenuItem || !item || !ownsMenus())
            return QProxyStyle::sizeFromContents(type, option, contents, widget);
        // A separator is 7 pixels high and drawmMenuItem draws its line through the middle.
        if (item->menuItemType == QStyleOptionMenuItem::Separator) return {contents.width(), kSeparatorHeight};
        // The menu adds the widest shortcut itself after asking for each item.
        const int height = qMax(kItemHeight, QFontMetrics(item->font).height() + 8);
        // With a gutter of 24 and a caption 60 wide, the width is 24+8+60+24+20 = 136. A font 16
        // high gives a height of max(22, 24) = 24.
        return {m_look.gutter + kTextGap + contents.width() + kShortcutGap + kArrowSpace, height};
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (ownsMenus()) {
            switch (metric) {
            // With no horizontal margin the items start at the panel's edge, so the strip and the
            // gutter line up with the panel's own background.
            case PM_MenuPanelWidth: return 1;
            case PM_MenuHMargin: return 0;
            case PM_MenuVMargin: return 2;
            case PM_SmallIconSize: return kIconSize;
            default: break;
            }
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    bool ownsMenus() const { return !m_look.strip.isNull(); }

    // The strip, stretched to the height of the area, starts at originX; past
    // its right end the last column goes on.
    void paintStrip(QPainter* painter, const QRect& area, int originX) const
    {
        const QImage& strip = m_look.strip;
        painter->save();
        painter->setClipRect(area, Qt::IntersectClip);
        // Only the height is stretched; the width stays the strip's own. The clip keeps the
        // drawing inside the area, which may be a single item. For a strip 30 wide at originX 0
        // and an area ending at 150, columns 30 to 150 take pixel (29,0)'s colour.
        painter->drawImage(QRect(originX, area.top(), strip.width(), area.height()), strip);
        const int beyond = originX + strip.width();
        if (area.right() >= beyond)
            painter->fillRect(QRect(beyond, area.top(), area.right() - beyond + 1, area.height()),
                              QColor::fromRgb(strip.pixel(strip.width() - 1, 0)));
        painter->restore();
    }

    void paintHighlight(QPainter* painter, const QRect& box, bool shadow) const
    {
        painter->save();
        // The shadow is drawn first, offset by 2, so the box covers all of it but a rim along the
        // right and bottom.
        if (shadow) painter->fillRect(box.translated(2, 2), kHighlightShadow);
        painter->setPen(kHighlightFrame);
        painter->setBrush(kHighlightFill);
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        painter->restore();
    }

    void drawMenuItem(const QStyleOptionMenuItem& item, QPainter* painter, const QWidget* widget) const
    {
        const QRect r = item.rect;
        // The strip and the gutter start at the menu's left edge, not the item's, so they line up
        // across all items.
        const int originX = item.menuRect.left();
        const int gutter = m_look.gutter;
        paintStrip(painter, r, originX);

        if (item.menuItemType == QStyleOptionMenuItem::Separator) {
            const int y = r.center().y();
            painter->save();
            painter->setPen(kSeparator);
            // The separator line starts where captions start and leaves the gutter clear.
            painter->drawLine(originX + gutter + kTextGap, y, r.right() - 1, y);
            painter->restore();
            return;
        }

        const bool enabled = item.state & State_Enabled;
        const bool selected = item.state & State_Selected;
        // A selected item that is disabled gets no highlight. Styles other than 2 fill the item
        // with the palette's highlight.
        if (selected && enabled) {
            if (m_look.highlightStyle == 2)
                paintHighlight(painter, r.adjusted(1, 0, -1, 0), m_look.shadow);
            else
                painter->fillRect(r, item.palette.highlight());
        }

        const QRect gutterRect(originX, r.top(), gutter, r.height());
        // An icon takes the gutter before a check mark, so a checked item with an icon shows only
        // the icon.
        if (!item.icon.isNull()) {
            // The pixmap is asked for at the widget's device pixel ratio, so it stays sharp on
            // high-density screens.
            const qreal ratio = widget ? widget->devicePixelRatioF() : 1.0;
            const QPixmap pixmap = item.icon.pixmap(QSize(kIconSize, kIconSize), ratio,
                                                    enabled ? QIcon::Normal : QIcon::Disabled);
            QRect place(QPoint(), QSize(kIconSize, kIconSize));
            place.moveCenter(gutterRect.center());
            painter->drawPixmap(place, pixmap);
        } else if (item.checkType != QStyleOptionMenuItem::NotCheckable && item.checked) {
            QStyleOptionMenuItem check = item;
            check.rect = QRect(QPoint(), QSize(13, 13));
            check.rect.moveCenter(gutterRect.center());
            check.palette.setColor(QPalette::Text, enabled ? kText : kDisabledText);
            check.palette.setColor(QPalette::WindowText, enabled ? kText : kDisabledText);
            proxy()->drawPrimitive(PE_IndicatorMenuCheckMark, &check, painter, widget);
        }

        const QColor colour = enabled ? kText : kDisabledText;
        QString caption = item.text;
        QString shortcut;
        // The menu hands over the caption and shortcut as one text split by a tab. "Save\tCtrl+S"
        // draws "Save" at the left and "Ctrl+S" at the right of textRect.
        const int tab = caption.indexOf(QLatin1Char('\t'));
        if (tab >= 0) {
            shortcut = caption.mid(tab + 1);
            caption.truncate(tab);
        }
        int flags = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
        flags |= proxy()->styleHint(SH_UnderlineShortcut, &item, widget) ? Qt::TextShowMnemonic
                                                                            : Qt::TextHideMnemonic;
        const int textLeft = originX + gutter + kTextGap;
        // textRect stops kArrowSpace before the right edge, so the right-aligned shortcut leaves
        // room for a submenu arrow.
        const QRect textRect(textLeft, r.top(), r.right() - kArrowSpace - textLeft + 1, r.height());
        painter->save();
        painter->setFont(item.font);
        painter->setPen(colour);
        painter->drawText(textRect, flags | Qt::AlignLeft, caption);
        if (!shortcut.isEmpty()) painter->drawText(textRect, flags | Qt::AlignRight, shortcut);
        painter->restore();

        if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
            QStyleOptionMenuItem arrow = item;
            arrow.rect = QRect(r.right() - kArrowSpace + 6, r.center().y() - 4, 8, 8);
            arrow.state = enabled ? State_Enabled : State_None;
            // All three text roles take the caption's colour, so the arrow matches it whichever
            // role the base style reads.
            for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
                arrow.palette.setColor(role, colour);
            proxy()->drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, widget);
        }
    }

    void drawMenuBarItem(const QStyleOptionMenuItem& item, QPainter* painter, const QWidget* widget) const
    {
        // Filling with the window colour first wipes out any earlier highlight. The bar's
        // highlight uses its own shadow setting, shadowTop.
        painter->fillRect(item.rect, item.palette.window());
        const bool enabled = item.state & State_Enabled;
        if (enabled && (item.state & State_Selected))
            paintHighlight(painter, item.rect.adjusted(0, 1, 0, -1), m_look.shadowTop);
        int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip | Qt::TextShowMnemonic;
        if (!proxy()->styleHint(SH_UnderlineShortcut, &item, widget)) flags |= Qt::TextHideMnemonic;
        painter->save();
        painter->setFont(item.font);
        painter->setPen(enabled ? kText : kDisabledText);
        painter->drawText(item.rect, flags, item.text);
        painter->restore();
    }

    Look m_look;
};

PopMenu::PopMenu(QObject* parent) : QObject(parent), m_style(new PopMenuStyle) {}

PopMenu::~PopMenu()
{
    // Menus that outlive the kit fall back to the application's style.
    for (const QPointer<QMenu>& menu : qAsConst(m_menus))
        if (menu) menu->setStyle(nullptr);
    if (m_bar) m_bar->setStyle(nullptr);
    delete m_style;
}

void PopMenu::setBackgroundPicture(const QImage& strip)
{
    m_background = strip;
    restyle();
}

void PopMenu::setImageList(const ImageList& icons)
{
    m_icons = icons;
    // Each item's icon is looked up again in the new list.
    for (const Item& item : qAsConst(m_items)) applyIcon(item);
}

void PopMenu::setHighlightStyle(qint32 style)
{
    m_highlightStyle = style;
    restyle();
}

void PopMenu::setShadowXPHighlight(bool on)
{
    m_shadow = on;
    restyle();
}

void PopMenu::setShadowXPHighlightTopMenu(bool on)
{
    m_shadowTop = on;
    restyle();
}

void PopMenu::restyle()
{
    PopMenuStyle::Look look;
    // The strip is converted to RGB32 so gutterWidth and the edge fill compare and read opaque
    // pixel values.
    look.strip = m_background.isNull() ? QImage() : m_background.convertToFormat(QImage::Format_RGB32);
    look.gutter = gutterWidth(look.strip);
    look.highlightStyle = m_highlightStyle;
    look.shadow = m_shadow;
    look.shadowTop = m_shadowTop;
    m_style->setLook(look);
    // Only the bar is repainted now; menus show the new look the next time they paint.
    if (m_bar) m_bar->update();
}

void PopMenu::SubClassMenu(QMainWindow* form)
{
    // A second call starts over: the old connections go, so earlier actions no longer emit Click
    // with stale numbers, and numbering restarts at 1.
    for (const QMetaObject::Connection& c : qAsConst(m_connections)) disconnect(c);
    m_connections.clear();
    m_items.clear();
    m_menus.clear();
    m_bar = form ? form->menuBar() : nullptr;
    if (!m_bar) return;
    // An owner-drawn bar: a desktop-wide native menu would draw none of it.
    m_bar->setNativeMenuBar(false);
    m_bar->setStyle(m_style);
    // Bar actions come first, each followed at once by its submenu's items. File 1, Open 2, Recent
    // 3, r1 4, then Edit 5.
    addItems(nullptr, m_bar->actions());
    restyle();
}

void PopMenu::addItems(QMenu* menu, const QList<QAction*>& actions)
{
    if (menu) {
        menu->setStyle(m_style);
        m_menus.append(menu);
    }
    for (QAction* action : actions) {
        addItem(action);
        if (QMenu* sub = action->menu()) addItems(sub, sub->actions());
    }
}

void PopMenu::addItem(QAction* action)
{
    Item item;
    item.key = action->objectName();
    item.action = action;
    m_items.append(item);
    // The number is read after the append, so it is this item's 1-based position; the lambda
    // captures it by value.
    const int number = Count();
    m_connections.append(connect(action, &QAction::triggered, this, [this, number] { Q_EMIT Click(number); }));
}

QString PopMenu::MenuKey(int item) const
{
    // Item numbers count from 1. MenuIndex gives 0 for an unknown key, so each by-key overload
    // reaches item 0 and returns empty, false or null, or changes nothing.
    return item >= 1 && item <= Count() ? m_items[item - 1].key : QString();
}

int PopMenu::MenuIndex(const QString& key) const
{
    // With duplicate keys the first item wins.
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].key == key) return i + 1;
    return 0;
}

QAction* PopMenu::itemAction(int item) const
{
    // data() gives null for an action that has been deleted since, so callers treat it as a
    // missing item.
    return item >= 1 && item <= Count() ? m_items[item - 1].action.data() : nullptr;
}

QAction* PopMenu::action(const QString& key) const
{
    return itemAction(MenuIndex(key));
}

int PopMenu::ItemIcon(int item) const
{
    return item >= 1 && item <= Count() ? m_items[item - 1].icon : -1;
}

void PopMenu::setItemIcon(int item, int iconIndex)
{
    if (item < 1 || item > Count()) return;
    m_items[item - 1].icon = iconIndex;
    applyIcon(m_items[item - 1]);
}

void PopMenu::applyIcon(const Item& item)
{
    if (!item.action) return;
    const QImage image = m_icons.image(item.icon + 1); // icons count from 0 here, from 1 in the list
    // An empty image clears the icon. Icons are shown in menus whatever the platform's default is.
    item.action->setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
    item.action->setIconVisibleInMenu(true);
}

QString PopMenu::Caption(int item) const
{
    // A separator's caption is always "-"; a text on the action itself
    // would turn it into a titled section.
    const QAction* a = itemAction(item);
    if (!a) return {};
    return a->isSeparator() ? QStringLiteral("-") : a->text();
}

QString PopMenu::Caption(const QString& key) const
{
    return Caption(MenuIndex(key));
}

void PopMenu::setCaption(int item, const QString& caption)
{
    QAction* a = itemAction(item);
    // A separator's text is never set, so its caption stays "-".
    if (a && !a->isSeparator()) a->setText(caption);
}

void PopMenu::setCaption(const QString& key, const QString& caption)
{
    setCaption(MenuIndex(key), caption);
}

bool PopMenu::Enabled(int item) const
{
    const QAction* a = itemAction(item);
    return a && a->isEnabled();
}

bool PopMenu::Enabled(const QString& key) const
{
    return Enabled(MenuIndex(key));
}

void PopMenu::setEnabled(int item, bool enabled)
{
    if (QAction* a = itemAction(item)) a->setEnabled(enabled);
}

void PopMenu::setEnabled(const QString& key, bool enabled)
{
    setEnabled(MenuIndex(key), enabled);
}

int PopMenu::AddItem(const QString& caption, const QString& key, const QString& helpText, qint32 itemData,
                     int parentItem, int iconIndex, bool checked, bool enabled)
{
    // Items can be added only under an item that has a submenu; otherwise nothing is made and 0 is
    // returned. The new item is numbered after all others, wherever its menu sits.
    const QAction* parent = itemAction(parentItem);
    QMenu* menu = parent ? parent->menu() : nullptr;
    if (!menu) return 0;
    QAction* action = menu->addAction(caption);
    action->setObjectName(key);
    action->setStatusTip(helpText);
    action->setData(itemData);
    // checked sets both flags, so an item added unchecked is not checkable.
    action->setCheckable(checked);
    action->setChecked(checked);
    action->setEnabled(enabled);
    addItem(action);
    // The icon is set only after addItem, because it needs the new item's number, which is
    // Count().
    setItemIcon(Count(), iconIndex);
    return Count();
}

QString LiteralCaption(const QString& text)
{
    QString caption = text;
    // A doubled "&" is shown as itself instead of marking a mnemonic, so "R&D" becomes "R&&D".
    caption.replace(QLatin1Char('&'), QLatin1String("&&"));
    return caption;
}

void StyleMenu(PopMenu& kit, QMainWindow& window, const QImage& background, const ImageList& icons)
{
    // The look and the icon list are set before SubClassMenu, which numbers the items. The icons
    // can only be given out in the loop after it.
    kit.setBackgroundPicture(background);
    kit.setImageList(icons);
    kit.setHighlightStyle(2);
    kit.setShadowXPHighlight(false);
    kit.setShadowXPHighlightTopMenu(false);
    kit.SubClassMenu(&window);
    for (int i = 1; i <= kit.Count(); ++i) {
        const QString key = kit.MenuKey(i);
        // Only keys holding "Ico" and no "TOP" get icons. indexOf's number n is stored as n-1 and
        // applyIcon adds the 1 back, so image(n) is drawn.
        if (key.contains(QLatin1String("Ico")) && !key.contains(QLatin1String("TOP")))
            kit.setItemIcon(i, icons.indexOf(key) - 1); // the kit counts icons from 0
    }
}

} // namespace qir
