/*
 * Gives LinkLabel its link look and a click that works like a button's. The constructor colours
 * the text blue and underlines it. setLink keeps the target and shows the address as the tooltip.
 * A left press and a left release both on the label open the target. ShownAddress cuts the scheme
 * off an address.
 */
#include "platform/linklabel.h"

#include "platform/uiservices.h"

#include <QMouseEvent>

namespace qir {

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent)
{
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(blue);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
}

void LinkLabel::setLink(const QString& address, const QString& target)
{
    m_target = target;
    setToolTip(address);
    // Without a target the label goes back to its parent's pointer, so nothing hints that it can
    // be clicked.
    if (target.isEmpty())
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Like a button: the press and the release both on the label.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // The flag is cleared on every release, so a later release that had no press of its own opens
    // nothing.
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click && !m_target.isEmpty()) OpenDocument(m_target);
}

QString ShownAddress(const QString& address)
{
    const qsizetype scheme = address.indexOf(QLatin1String("://"));
    return scheme < 0 ? address : address.mid(scheme + 3);
}

} // namespace qir
