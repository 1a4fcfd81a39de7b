#pragma once

#include "platform/imagelist.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

#include <functional>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;

namespace qir {

enum class MenuItemKind { Menu, Submenu, Command, Separator };

// One row of a window's menu tree. Rows are in item order; level 1 is a menu
// of the bar, and an item of level n + 1 lies under the nearest menu or
// submenu of level n above it.
struct MenuItemDef {
    const char* key;
    int level;
    MenuItemKind kind;
    const char* shortcut; // portable text ("Ctrl+N"); empty for none
};

// Builds a window's menu bar from a tree: a QMenu per menu and submenu, a
// QAction per command and separator, each object named by its key.
// `caption` gives each menu and command its first caption.
void BuildMenuBar(QMenuBar& bar, const std::vector<MenuItemDef>& tree,
                  const std::function<QString(const QString& key)>& caption);

class PopMenuStyle;

// The menu kit: takes over a window's menu bar built from a tree, numbers its
// items 1 to Count in item order (menus and separators included), addresses
// them by key or number, and draws them with the icons of an image list over
// a background strip whose first run of one colour is the icon gutter.
//
// A disabled item is not chosen by its shortcut either. Item numbers stay
// valid as items are added: AddItem appends after the last number.
class PopMenu final : public QObject {
    Q_OBJECT
public:
    explicit PopMenu(QObject* parent = nullptr);
    ~PopMenu() override;

    // Appearance. A null background picture leaves the items in the plain
    // look of the base style. Highlight style 2 frames the item under the
    // pointer in a light box; any other value uses the base style's highlight.
    void setBackgroundPicture(const QImage& strip);
    const QImage& BackgroundPicture() const { return m_background; }
    // Icons are looked up by the index that setItemIcon gives each item.
    void setImageList(const ImageList& icons);
    const ImageList& imageList() const { return m_icons; }
    void setHighlightStyle(qint32 style);
    qint32 HighlightStyle() const { return m_highlightStyle; }
    void setShadowXPHighlight(bool on);
    bool ShadowXPHighlight() const { return m_shadow; }
    void setShadowXPHighlightTopMenu(bool on);
    bool ShadowXPHighlightTopMenu() const { return m_shadowTop; }

    // Takes over the window's menu bar (numbering it afresh when called again)
    // and draws it from now on.
    void SubClassMenu(QMainWindow* form);

    int Count() const { return static_cast<int>(m_items.size()); }
    // Empty for a number outside 1 to Count.
    QString MenuKey(int item) const;
    // 0 when no item carries the key.
    int MenuIndex(const QString& key) const;
    bool MenuExists(const QString& key) const { return MenuIndex(key) != 0; }

    // 0-based index into the image list; -1 (and any index without a picture)
    // shows no icon.
    int ItemIcon(int item) const;
    void setItemIcon(int item, int iconIndex);

    // Unknown keys and numbers read as empty / false and ignore writes; a
    // separator reads "-" and keeps it.
    QString Caption(int item) const;
    QString Caption(const QString& key) const;
    void setCaption(int item, const QString& caption);
    void setCaption(const QString& key, const QString& caption);
    bool Enabled(int item) const;
    bool Enabled(const QString& key) const;
    void setEnabled(int item, bool enabled);
    void setEnabled(const QString& key, bool enabled);

    // The action behind an item, for the window's own click handlers; null
    // for an unknown key.
    QAction* action(const QString& key) const;

    // Appends a command under a menu or submenu item and returns its number
    // (Count after the call); 0 when the parent is not a menu.
    int AddItem(const QString& caption, const QString& key, const QString& helpText, qint32 itemData,
                int parentItem, int iconIndex, bool checked, bool enabled);

Q_SIGNALS:
    // Every chosen item, added ones included; items of the tree also run the
    // handlers connected to their own action.
    void Click(int itemNumber);

private:
    struct Item {
        QString key;
        QPointer<QAction> action;
        int icon = -1;
    };

    void addItems(QMenu* menu, const QList<QAction*>& actions);
    void addItem(QAction* action);
    QAction* itemAction(int item) const;
    void applyIcon(const Item& item);
    void restyle();

    QVector<Item> m_items;
    QVector<QMetaObject::Connection> m_connections;
    QPointer<QMenuBar> m_bar;
    QVector<QPointer<QMenu>> m_menus;
    QPointer<PopMenuStyle> m_style;
    QImage m_background;
    ImageList m_icons;
    qint32 m_highlightStyle = 0;
    bool m_shadow = false;
    bool m_shadowTop = false;
};

// A caption that shows the text exactly as it stands. A menu takes "&" for
// the mark of a shortcut letter, so each is doubled: "a & b.col" would show
// as "a _b.col" otherwise. For captions made of names (files, plug-ins), not
// for the captions of the program's text tables, whose marks are meant.
QString LiteralCaption(const QString& text);

// Hands a window's menu bar to the kit as the program's windows style it: the
// strip behind the items, the icons, the framed highlight without shadows,
// and for every item whose key holds "Ico" but not "TOP" (letter case counts)
// the icon filed under its key.
void StyleMenu(PopMenu& kit, QMainWindow& window, const QImage& background, const ImageList& icons);

} // namespace qir
