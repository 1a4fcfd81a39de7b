#pragma once

#include <QAbstractItemView>
#include <QMimeData>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPixmap>

#include <functional>

class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QMouseEvent;

namespace host {

// Item data roles of the explorer's models beyond Qt's own.
namespace ExplorerRole {
constexpr int Key = Qt::UserRole + 1;     // QString: the node's or row's key
constexpr int Ghosted = Qt::UserRole + 2; // bool: drawn dimmed
}

// Drag data that the explorer's views hand out: a format put in with empty
// data is asked for through OLESetData when a drop target wants it.
class DragData final : public QMimeData {
    Q_OBJECT
Q_SIGNALS:
    void OLESetData(QMimeData* Data, qint16& DataFormat);

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;
};

// The clipboard format number of a MIME type (1 text, 2 picture, 15 files; 0 for others).
qint16 DataFormatOf(const QString& mimeType);

// The input side of one of the explorer's item views: relays the keyboard,
// mouse and drag-and-drop input as the control's events (arguments by
// reference, so a handler that zeroes a key code swallows the key and one
// that sets Cancel stops a rename), tells when the user chooses an item, and
// holds the view settings that both explorer views share.
//
// Coordinates are in twips (15 a pixel) of the view's viewport; Button is
// 1 left, 2 right, 4 middle; Shift is 1 Shift, 2 Ctrl, 4 Alt; key codes are
// the Windows virtual-key codes (65 for A, 13 for Enter, 37 to 40 for the
// arrows), 0 for keys without one.
class ViewRelay final : public QObject {
    Q_OBJECT
public:
    explicit ViewRelay(QAbstractItemView& view);

    // The selection is not shown while the view lacks the focus.
    void setHideSelection(bool hide);
    bool hideSelection() const { return m_hideSelection; }
    // The item under the pointer is drawn underlined, with a hand pointer.
    void setHotTracking(bool on);
    bool hotTracking() const { return m_hotTracking; }
    // The item under the pointer becomes the selected one.
    void setHoverSelection(bool on);
    bool hoverSelection() const { return m_hoverSelection; }
    // 0: the user renames items by a click on the selected one or F2; 1: never.
    void setLabelEdit(int mode);
    int labelEdit() const { return m_labelEdit; }
    // The pointer shape numbers of the classic controls (0 default, 1 arrow,
    // 2 cross, 3 I-beam, 11 hourglass, 99 the MouseIcon picture ...).
    void setMousePointer(int pointer);
    int mousePointer() const { return m_mousePointer; }
    void setMouseIcon(const QPixmap& picture);
    QPixmap mouseIcon() const { return m_mouseIcon; }
    // 1: the user drags items out of the view; 0: never.
    void setOleDragMode(int mode);
    int oleDragMode() const { return m_oleDragMode; }
    // 1: the view takes drops and reports them; 0: it takes none.
    void setOleDropMode(int mode);
    int oleDropMode() const { return m_oleDropMode; }

    // The item the pointer is over while hot tracking, else invalid.
    QModelIndex hotIndex() const { return m_hotIndex; }

    // Hooks of RelayView: each runs the view's own handling through `base`
    // where the input is not swallowed.
    using KeyBase = std::function<void(QKeyEvent*)>;
    using MouseBase = std::function<void(QMouseEvent*)>;
    void keyPress(QKeyEvent* event, const KeyBase& base);
    void keyRelease(QKeyEvent* event, const KeyBase& base);
    void mousePress(QMouseEvent* event, const MouseBase& base);
    void mouseMove(QMouseEvent* event, const MouseBase& base);
    void mouseRelease(QMouseEvent* event, const MouseBase& base);
    void mouseDoubleClick(QMouseEvent* event, const MouseBase& base);
    void leave();
    // The selection is drawn only while the view has the focus, when it is hidden otherwise.
    void focusChanged();
    // Whether a rename that the user starts may go ahead.
    bool allowRename();
    void dragEnter(QDragEnterEvent* event);
    void dragMove(QDragMoveEvent* event);
    void dragLeave(QDragLeaveEvent* event);
    void drop(QDropEvent* event);
    void startDrag(Qt::DropActions supported, const QModelIndexList& items);

    // The key a Qt key is known by to the classic controls, or 0.
    static qint16 VirtualKeyOf(int qtKey);

Q_SIGNALS:
    // The user chose an item by a click or by moving through the view with
    // the keyboard (not when code selects it); Click follows.
    void itemChosen(const QModelIndex& index);
    void BeforeRename(qint16& Cancel);
    void Click();
    void DblClick();
    void KeyDown(qint16& KeyCode, qint16& Shift);
    void KeyPress(qint16& KeyAscii);
    void KeyUp(qint16& KeyCode, qint16& Shift);
    void MouseDown(qint16& Button, qint16& Shift, float& x, float& y);
    void MouseMove(qint16& Button, qint16& Shift, float& x, float& y);
    void MouseUp(qint16& Button, qint16& Shift, float& x, float& y);
    void OLECompleteDrag(qint32& Effect);
    void OLEDragDrop(QMimeData* Data, qint32& Effect, qint16& Button, qint16& Shift, float& x, float& y);
    void OLEDragOver(QMimeData* Data, qint32& Effect, qint16& Button, qint16& Shift, float& x, float& y, qint16& State);
    void OLEGiveFeedback(qint32& Effect, bool& DefaultCursors);
    void OLESetData(QMimeData* Data, qint16& DataFormat);
    void OLEStartDrag(QMimeData* Data, qint32& AllowedEffects);

private:
    void relayMouse(QMouseEvent* event, void (ViewRelay::*signal)(qint16&, qint16&, float&, float&));
    void updateHotIndex(const QPoint& position);
    void applyCursor();
    bool onItem(const QModelIndex& index, const QPoint& position) const;
    qint32 relayDragOver(QDropEvent* event, qint16 state);
    // Takes the drop with the effect a handler chose, or refuses it for none.
    void acceptDrop(QDropEvent* event, qint32 effect);

    QAbstractItemView& m_view;
    bool m_hideSelection = true;
    bool m_hotTracking = false;
    bool m_hoverSelection = false;
    int m_labelEdit = 0;
    int m_mousePointer = 0;
    QPixmap m_mouseIcon;
    int m_oleDragMode = 0;
    int m_oleDropMode = 0;
    QPersistentModelIndex m_hotIndex;
    QPersistentModelIndex m_pressedIndex;
    QPersistentModelIndex m_currentAtPress;
    bool m_inDrag = false;
    bool m_selectionHidden = false;
    QPalette m_shownPalette;
};

// An item view of the explorer: the view class with its input relayed.
template <class View>
class RelayView final : public View {
public:
    explicit RelayView(QWidget* parent = nullptr) : View(parent), m_relay(*this) {}

    ViewRelay& relay() { return m_relay; }
    const ViewRelay& relay() const { return m_relay; }
    using View::edit;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        m_relay.keyPress(event, [this](QKeyEvent* e) { View::keyPressEvent(e); });
    }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        m_relay.keyRelease(event, [this](QKeyEvent* e) { View::keyReleaseEvent(e); });
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        m_relay.mousePress(event, [this](QMouseEvent* e) { View::mousePressEvent(e); });
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        m_relay.mouseMove(event, [this](QMouseEvent* e) { View::mouseMoveEvent(e); });
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        m_relay.mouseRelease(event, [this](QMouseEvent* e) { View::mouseReleaseEvent(e); });
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        m_relay.mouseDoubleClick(event, [this](QMouseEvent* e) { View::mouseDoubleClickEvent(e); });
    }
    void leaveEvent(QEvent* event) override
    {
        m_relay.leave();
        View::leaveEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        View::focusInEvent(event);
        m_relay.focusChanged();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        View::focusOutEvent(event);
        m_relay.focusChanged();
    }
    bool edit(const QModelIndex& index, QAbstractItemView::EditTrigger trigger, QEvent* event) override
    {
        const bool userRename = this->state() != QAbstractItemView::EditingState && index.isValid() &&
                                (index.flags() & Qt::ItemIsEditable) &&
                                (trigger == QAbstractItemView::AllEditTriggers || (this->editTriggers() & trigger));
        if (userRename && !m_relay.allowRename()) return false;
        return View::edit(index, trigger, event);
    }
    void dragEnterEvent(QDragEnterEvent* event) override { m_relay.dragEnter(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { m_relay.dragMove(event); }
    void dragLeaveEvent(QDragLeaveEvent* event) override { m_relay.dragLeave(event); }
    void dropEvent(QDropEvent* event) override { m_relay.drop(event); }
    void startDrag(Qt::DropActions supported) override { m_relay.startDrag(supported, this->selectedIndexes()); }

private:
    ViewRelay m_relay;
};

} // namespace host
