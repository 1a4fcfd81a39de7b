/*
 * Draws one image over a flat background with an optional grey frame, and turns mouse events into
 * signals in inner-area pixels. A move is reported on every pointer motion. A click needs a left
 * press and a left release over the widget, and m_pressed carries the press between the two
 * events.
 */
#include "plugin/preview/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace QIR_MODEL_NS {

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent)
    , m_background(palette().color(QPalette::Window))
{
    setMouseTracking(true);
    // paintEvent fills the whole rectangle itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setImage(const QImage& image)
{
    m_image = image;
    update();
}

void PictureBox::setStretch(bool stretch)
{
    m_stretch = stretch;
    update();
}

void PictureBox::setBorder(bool border)
{
    m_border = border;
    update();
}

void PictureBox::setBackgroundColour(const QColor& colour)
{
    m_background = colour;
    update();
}

QRect PictureBox::innerRect() const
{
    return m_border ? rect().adjusted(1, 1, -1, -1) : rect();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect inner = innerRect();
    painter.fillRect(rect(), m_background);
    if (!m_image.isNull()) {
        if (m_stretch)
            painter.drawImage(inner, m_image);
        else
            painter.drawImage(inner.topLeft(), m_image);
    }
    if (m_border) {
        painter.setPen(QColor(128, 128, 128));
        // The rectangle is shrunk by one because a one-pixel pen drawn on rect() would put the
        // right and bottom edges outside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

QPoint PictureBox::toInner(const QPointF& widgetPos) const
{
    return underPointer(widgetPos) - innerRect().topLeft();
}

QPoint PictureBox::underPointer(const QPointF& widgetPos)
{
    // At a fractional scale the pointer lies between device pixels; the pixel
    // it is over is the one whose square holds it, never a rounded neighbour.
    return QPoint(int(std::floor(widgetPos.x())), int(std::floor(widgetPos.y())));
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    Q_EMIT pointerMoved(toInner(event->position()));
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) m_pressed = true;
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) return;
    m_pressed = false;
    // A release outside the widget drops the press without a click. On the border the inner
    // position is -1 or just past the inner area.
    if (rect().contains(underPointer(event->position()))) Q_EMIT clicked(toInner(event->position()));
}

} // namespace QIR_MODEL_NS
