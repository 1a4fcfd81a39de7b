/*
 * Turns a Qt item view's keyboard, mouse and drag-and-drop events into signals shaped like a
 * classic control's events, and lets the handlers of those signals change or cancel what the view
 * does next. The view's owner forwards each event to the matching method with base, a callable
 * that runs the view's own handling; the relay emits first, reads back the arguments handlers may
 * have changed by reference, then calls base or swallows the event. Between events it keeps the
 * hot item under the pointer, the item and current index at mouse press, whether a relayed drag is
 * inside, and the palette saved while the selection is hidden.
 */
#include "host/explorer/ViewRelay.h"

#include "platform/filenames.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QUrl>

#include <optional>

namespace host {
namespace {

// Positions go out in twips, 15 to a pixel: a point 10 pixels from the left reaches handlers as
// 150.
constexpr float TwipsPerPixel = 15.0f;

// Shift 1, Control 2, Alt 4, so Control+Shift gives 3.
qint16 ShiftOf(Qt::KeyboardModifiers modifiers)
{
    qint16 shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= 1;
    if (modifiers & Qt::ControlModifier) shift |= 2;
    if (modifiers & Qt::AltModifier) shift |= 4;
    return shift;
}

// Left 1, right 2, middle 4; other buttons add nothing.
qint16 ButtonsOf(Qt::MouseButtons buttons)
{
    qint16 button = 0;
    if (buttons & Qt::LeftButton) button |= 1;
    if (buttons & Qt::RightButton) button |= 2;
    if (buttons & Qt::MiddleButton) button |= 4;
    return button;
}

Qt::CursorShape ShapeOf(int pointer)
{
    // Unlisted numbers give the arrow.
    switch (pointer) {
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5:
    case 15: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
    }
}

// The drop action that an effect chosen by a handler stands for.
Qt::DropAction ActionOf(qint32 effect, Qt::DropAction proposed)
{
    // With Qt's values copy 1, move 2, link 4: effect 3 with a proposed copy gives copy, effect 6
    // with a proposed copy gives move, and effect 4 gives link, as does an effect with none of
    // these bits.
    if (effect & int(proposed)) return proposed;
    if (effect & Qt::MoveAction) return Qt::MoveAction;
    if (effect & Qt::CopyAction) return Qt::CopyAction;
    return Qt::LinkAction;
}

constexpr qint32 EffectMask = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

} // namespace

qint16 DataFormatOf(const QString& mimeType)
{
    // Types other than these give format 0.
    if (mimeType == QLatin1String("text/plain")) return 1;
    if (mimeType == QLatin1String("application/x-qt-image") || mimeType.startsWith(QLatin1String("image/"))) return 2;
    if (mimeType == QLatin1String("text/uri-list")) return 15;
    return 0;
}

QVariant DragData::retrieveData(const QString& mimeType, QMetaType type) const
{
    // What is held, as put in: asking through data() would come back here.
    const QVariant held = QMimeData::retrieveData(mimeType, type);
    // Anything already held, or any value that is not bytes, is returned as is; only a format set
    // with empty bytes asks the handlers for it.
    if (held.metaType() != QMetaType::fromType<QByteArray>() || !held.toByteArray().isEmpty()) return held;
    qint16 format = DataFormatOf(mimeType);
    // Emitted from a const method, hence the casts; whatever a handler stores in the format during
    // the signal is what the second read returns.
    emit const_cast<DragData*>(this)->OLESetData(const_cast<DragData*>(this), format);
    return QMimeData::retrieveData(mimeType, type);
}

ViewRelay::ViewRelay(QAbstractItemView& view) : QObject(&view), m_view(view)
{
    // Qt's drop indicator is off; drop feedback is left to the OLEDragOver handlers.
    m_view.setDropIndicatorShown(false);
    // Applies the default label-edit mode's edit triggers to the view.
    setLabelEdit(m_labelEdit);
    // A new view lacks the focus: its selection is hidden from the start,
    // not only once it has had the focus and lost it.
    setHideSelection(m_hideSelection);
}

void ViewRelay::setHideSelection(bool hide)
{
    m_hideSelection = hide;
    focusChanged();
}

void ViewRelay::focusChanged()
{
    const bool hidden = m_hideSelection && !m_view.hasFocus();
    // Returning when nothing changed keeps a second hide from overwriting the saved palette with
    // the plain one.
    if (hidden == m_selectionHidden) return;
    m_selectionHidden = hidden;
    if (!hidden) {
        m_view.setPalette(m_shownPalette);
        return;
    }
    // The selection colours become the plain ones, so neither the item nor
    // the row behind it shows the selection.
    m_shownPalette = m_view.palette();
    QPalette plain = m_shownPalette;
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        plain.setColor(group, QPalette::Highlight, plain.color(group, QPalette::Base));
        plain.setColor(group, QPalette::HighlightedText, plain.color(group, QPalette::Text));
    }
    m_view.setPalette(plain);
}

void ViewRelay::setHotTracking(bool on)
{
    m_hotTracking = on;
    // Mouse tracking stays on while either hot tracking or hover selection needs move events with
    // no button held.
    m_view.setMouseTracking(m_hotTracking || m_hoverSelection);
    // With no hot item, applyCursor chooses from the pointer setting alone until the next move.
    m_hotIndex = QPersistentModelIndex();
    applyCursor();
    m_view.viewport()->update();
}

void ViewRelay::setHoverSelection(bool on)
{
    m_hoverSelection = on;
    m_view.setMouseTracking(m_hotTracking || m_hoverSelection);
}

void ViewRelay::setLabelEdit(int mode)
{
    m_labelEdit = mode;
    // Mode 0 allows renaming by clicking a selected item or pressing the edit key; any other mode
    // turns editing off.
    m_view.setEditTriggers(mode == 0 ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
}

void ViewRelay::setMousePointer(int pointer)
{
    m_mousePointer = pointer;
    applyCursor();
}

void ViewRelay::setMouseIcon(const QPixmap& picture)
{
    m_mouseIcon = picture;
    applyCursor();
}

void ViewRelay::setOleDragMode(int mode)
{
    m_oleDragMode = mode;
    // Only mode 1 lets the view start drags; startDrag checks the same.
    m_view.setDragEnabled(mode == 1);
}

void ViewRelay::setOleDropMode(int mode)
{
    m_oleDropMode = mode;
    m_view.setAcceptDrops(mode == 1);
    // Item views receive drops on their viewport, so both widgets must accept them.
    m_view.viewport()->setAcceptDrops(mode == 1);
}

void ViewRelay::applyCursor()
{
    QWidget* surface = m_view.viewport();
    // A hot item shows the pointing hand first, then pointer 99 with a picture shows the picture,
    // 0 restores the inherited cursor, and any other number goes through ShapeOf, where 99 without
    // a picture is the arrow.
    if (m_hotTracking && m_hotIndex.isValid())
        surface->setCursor(Qt::PointingHandCursor);
    else if (m_mousePointer == 99 && !m_mouseIcon.isNull())
        surface->setCursor(QCursor(m_mouseIcon));
    else if (m_mousePointer == 0)
        surface->unsetCursor();
    else
        surface->setCursor(ShapeOf(m_mousePointer));
}

qint16 ViewRelay::VirtualKeyOf(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qint16(qtKey);  // the same letters 65 to 90
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qint16(qtKey);  // and digits 48 to 57
    // F1 to F24 map from 112 on: F5 is Key_F1 + 4, giving 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return qint16(112 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Asterisk: return 106;
    // Keys with no code here reach handlers as 0.
    default: return 0;
    }
}

void ViewRelay::keyPress(QKeyEvent* event, const KeyBase& base)
{
    qint16 code = VirtualKeyOf(event->key());
    const qint16 pressed = code;
    qint16 shift = ShiftOf(event->modifiers());
    // Handlers may change the code; setting a known key's code to 0 swallows the key, but a key
    // that already maps to 0 cannot be swallowed this way.
    emit KeyDown(code, shift);
    if (pressed != 0 && code == 0) {
        event->accept();
        return;
    }
    QKeyEvent* handled = event;
    std::optional<QKeyEvent> changed;
    const QString text = event->text();
    // Only the first character of the typed text goes to KeyPress; 0 swallows the key, and another
    // value replaces the text in a copy of the event.
    if (!text.isEmpty()) {
        qint16 ascii = qint16(text.at(0).unicode());
        const qint16 typed = ascii;
        emit KeyPress(ascii);
        if (ascii == 0) {
            event->accept();
            return;
        }
        if (ascii != typed) {
            changed.emplace(event->type(), event->key(), event->modifiers(), QString(QChar(ushort(ascii))),
                            event->isAutoRepeat(), event->count());
            handled = &*changed;
        }
    }
    const QPersistentModelIndex before = m_view.currentIndex();
    base(handled);
    // When a changed copy was handled, its acceptance is copied back to the real event.
    event->setAccepted(handled->isAccepted());
    const QModelIndex now = m_view.currentIndex();
    // Moving the current item by keyboard reports the item as chosen and a click, as a mouse
    // choice does.
    if (now.isValid() && QPersistentModelIndex(now) != before) {
        emit itemChosen(now);
        emit Click();
    }
}

void ViewRelay::keyRelease(QKeyEvent* event, const KeyBase& base)
{
    qint16 code = VirtualKeyOf(event->key());
    const qint16 released = code;
    qint16 shift = ShiftOf(event->modifiers());
    // As with KeyDown, a handler zeroing a known key's code keeps the release from the view.
    emit KeyUp(code, shift);
    if (released != 0 && code == 0) {
        event->accept();
        return;
    }
    base(event);
}

void ViewRelay::relayMouse(QMouseEvent* event, void (ViewRelay::*signal)(qint16&, qint16&, float&, float&))
{
    // For a move, every held button; for a press or release, only the button that changed.
    qint16 button = ButtonsOf(event->type() == QEvent::MouseMove ? event->buttons() : Qt::MouseButtons(event->button()));
    qint16 shift = ShiftOf(event->modifiers());
    float x = float(event->position().x()) * TwipsPerPixel;
    float y = float(event->position().y()) * TwipsPerPixel;
    // Emits whichever mouse signal the caller names, so press, move and release share one
    // conversion.
    emit(this->*signal)(button, shift, x, y);
}

bool ViewRelay::onItem(const QModelIndex& index, const QPoint& position) const
{
    // True only when the point lies in the item's visual rectangle, not merely at a position
    // indexAt maps to the item.
    return index.isValid() && m_view.visualRect(index).contains(position);
}

void ViewRelay::mousePress(QMouseEvent* event, const MouseBase& base)
{
    relayMouse(event, &ViewRelay::MouseDown);
    const QPoint position = event->position().toPoint();
    // The press item and current index are kept for mouseRelease to tell a click on one item from
    // a press that moved the current item.
    m_pressedIndex = onItem(m_view.indexAt(position), position) ? m_view.indexAt(position) : QModelIndex();
    m_currentAtPress = m_view.currentIndex();
    // A right click chooses nothing: the selection, and with it the control's
    // Path, changes only with the events that report it.
    if (event->button() == Qt::RightButton) {
        m_view.setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    base(event);
}

void ViewRelay::updateHotIndex(const QPoint& position)
{
    const QModelIndex at = m_view.indexAt(position);
    // With hot tracking off the hot item is always empty, so turning it off clears the highlight
    // on the next move.
    const QPersistentModelIndex hot = m_hotTracking && onItem(at, position) ? QPersistentModelIndex(at) : QPersistentModelIndex();
    if (hot == m_hotIndex) return;
    // Both the old and the new hot item are repainted so the highlight moves.
    if (m_hotIndex.isValid()) m_view.update(m_hotIndex);
    m_hotIndex = hot;
    if (m_hotIndex.isValid()) m_view.update(m_hotIndex);
    applyCursor();
}

void ViewRelay::mouseMove(QMouseEvent* event, const MouseBase& base)
{
    relayMouse(event, &ViewRelay::MouseMove);
    const QPoint position = event->position().toPoint();
    updateHotIndex(position);
    // Acts only while no button is held; it selects the whole row and makes it current.
    if (m_hoverSelection && event->buttons() == Qt::NoButton) {
        const QModelIndex at = m_view.indexAt(position);
        if (onItem(at, position) && at != m_view.currentIndex())
            m_view.selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    base(event);
}

void ViewRelay::mouseRelease(QMouseEvent* event, const MouseBase& base)
{
    relayMouse(event, &ViewRelay::MouseUp);
    // Right releases end here, as mousePress never let the view see the right press.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    base(event);
    // Only the left button chooses items or reports Click.
    if (event->button() != Qt::LeftButton) return;
    const QPoint position = event->position().toPoint();
    const QModelIndex at = m_view.indexAt(position);
    const QModelIndex current = m_view.currentIndex();
    // A release on the pressed item reports that item; otherwise a current item that changed since
    // the press is reported instead, and Click follows in either case.
    if (onItem(at, position) && QPersistentModelIndex(at) == m_pressedIndex)
        emit itemChosen(at);
    else if (current.isValid() && QPersistentModelIndex(current) != m_currentAtPress)
        emit itemChosen(current);
    emit Click();
}

void ViewRelay::mouseDoubleClick(QMouseEvent* event, const MouseBase& base)
{
    // The view handles the double click before DblClick is emitted.
    base(event);
    if (event->button() == Qt::LeftButton) emit DblClick();
}

void ViewRelay::leave()
{
    // Leaving the view clears the hot item and its cursor; nothing happens when none was hot.
    if (!m_hotIndex.isValid()) return;
    m_view.update(m_hotIndex);
    m_hotIndex = QPersistentModelIndex();
    applyCursor();
}

bool ViewRelay::allowRename()
{
    qint16 cancel = 0;
    emit BeforeRename(cancel);
    // Handlers refuse a rename by setting cancel to any non-zero value.
    return cancel == 0;
}

qint32 ViewRelay::relayDragOver(QDropEvent* event, qint16 state)
{
    // The effect starts as the actions the source offers, limited to copy, move and link; handlers
    // may change it, and the masked result is what acceptDrop gets.
    qint32 effect = qint32(event->possibleActions()) & EffectMask;
    qint16 button = ButtonsOf(event->buttons());
    qint16 shift = ShiftOf(event->modifiers());
    float x = float(event->position().x()) * TwipsPerPixel;
    float y = float(event->position().y()) * TwipsPerPixel;
    emit OLEDragOver(const_cast<QMimeData*>(event->mimeData()), effect, button, shift, x, y, state);
    return effect & EffectMask;
}

void ViewRelay::acceptDrop(QDropEvent* event, qint32 effect)
{
    // An effect of none refuses the drop; otherwise ActionOf picks the action from the effect and
    // the source's proposal.
    if ((effect & EffectMask) == 0) {
        event->ignore();
        return;
    }
    event->setDropAction(ActionOf(effect, event->proposedAction()));
    event->accept();
}

void ViewRelay::dragEnter(QDragEnterEvent* event)
{
    // Any mode but 1 refuses the drag at entry.
    if (m_oleDropMode != 1) {
        event->ignore();
        return;
    }
    // Remembered so dragLeave reports a leave only for a drag whose entry was relayed.
    m_inDrag = true;
    acceptDrop(event, relayDragOver(event, 0));
}

void ViewRelay::dragMove(QDragMoveEvent* event)
{
    acceptDrop(event, relayDragOver(event, 2));
}

void ViewRelay::dragLeave(QDragLeaveEvent* event)
{
    if (m_inDrag) {
        m_inDrag = false;
        qint32 effect = 0;
        qint16 button = 0, shift = 0, state = 1;
        float x = 0, y = 0;
        // A leave carries no data and zero position and effect; state 1 sets it apart from enter's
        // 0 and move's 2.
        emit OLEDragOver(nullptr, effect, button, shift, x, y, state);
    }
    event->accept();
}

void ViewRelay::drop(QDropEvent* event)
{
    m_inDrag = false;
    qint32 effect = qint32(event->possibleActions()) & EffectMask;
    qint16 button = ButtonsOf(event->buttons());
    qint16 shift = ShiftOf(event->modifiers());
    float x = float(event->position().x()) * TwipsPerPixel;
    float y = float(event->position().y()) * TwipsPerPixel;
    emit OLEDragDrop(const_cast<QMimeData*>(event->mimeData()), effect, button, shift, x, y);
    // The handlers' effect decides the drop's action through acceptDrop, as during the drag.
    acceptDrop(event, effect);
}

void ViewRelay::startDrag(Qt::DropActions supported, const QModelIndexList& items)
{
    // Nothing starts unless drag mode is 1 and there are items.
    if (m_oleDragMode != 1 || items.isEmpty()) return;
    auto* data = new DragData;
    QStringList keys;
    QList<QUrl> urls;
    for (const QModelIndex& item : items) {
        // Only column 0 indexes count, so a row selected across columns gives one name.
        if (item.column() != 0) continue;
        const QString key = item.data(ExplorerRole::Key).toString();
        keys.append(qir::ShownName(key));
        // Built from the name's own bytes, so the drop target finds the file
        // even when its name is not UTF-8.
        if (key.startsWith(QLatin1Char('/')) && qir::StatPath(key))
            urls.append(QUrl::fromEncoded("file://" + qir::NameToNative(key).toPercentEncoding("/")));
    }
    data->setText(keys.join(QLatin1Char('\n')));
    if (!urls.isEmpty()) data->setUrls(urls);
    connect(data, &DragData::OLESetData, this, &ViewRelay::OLESetData);
    // This always works out to copy plus move, whatever the view supports; handlers may change it,
    // and an effect of none cancels the drag.
    qint32 allowed = qint32(supported | Qt::CopyAction | Qt::MoveAction) & (Qt::CopyAction | Qt::MoveAction);
    emit OLEStartDrag(data, allowed);
    if ((allowed & EffectMask) == 0) {
        // The data was never handed to a drag, so it is deleted here.
        delete data;
        return;
    }
    QDrag drag(&m_view);
    // The drag owns the data from here on.
    drag.setMimeData(data);
    connect(&drag, &QDrag::actionChanged, this, [this](Qt::DropAction action) {
        // Each change of action during the drag is reported as an effect, 0 when the target
        // refuses.
        qint32 effect = action == Qt::IgnoreAction ? 0 : qint32(action);
        bool defaultCursors = true;
        emit OLEGiveFeedback(effect, defaultCursors);
    });
    // exec returns once the drag ends; its result goes to OLECompleteDrag, 0 when nothing was
    // dropped.
    const Qt::DropAction done = drag.exec(Qt::DropActions(allowed & EffectMask));
    qint32 effect = done == Qt::IgnoreAction ? 0 : qint32(done);
    emit OLECompleteDrag(effect);
}

} // namespace host
