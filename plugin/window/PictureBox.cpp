/*
 * A widget that paints one image, either stretched over or placed at the corner of its area inside
 * an optional one-pixel grey border. It reports pointer moves and left clicks as points relative
 * to that inner area. Each setter stores its value and schedules a repaint.
 */
#include "plugin/window/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace QIR_MODEL_NS {

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent)
    , m_background(palette().color(QPalette::Window))
{
    setMouseTracking(true);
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
    // The border takes one pixel on each side: a 100×50 box gives an inner area of 98×48 at (1,1).
    return m_border ? rect().adjusted(1, 1, -1, -1) : rect();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect inner = innerRect();
    // WA_OpaquePaintEvent stops Qt from clearing the widget, so the whole rect is filled here. An
    // unstretched image may leave part of the area uncovered.
    painter.fillRect(rect(), m_background);
    if (!m_image.isNull()) {
        if (m_stretch)
            painter.drawImage(inner, m_image);
        else
            painter.drawImage(inner.topLeft(), m_image);
    }
    if (m_border) {
        painter.setPen(QColor(128, 128, 128));
        // With a one-pixel pen, drawRect covers one pixel more than the rect, so the rect is
        // shrunk to keep the outline inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

QPoint PictureBox::toInner(const QPointF& widgetPos) const
{
    const QPoint p = widgetPos.toPoint();
    // toPoint rounds: with a border, (10.6, 5.2) becomes (11, 5), then (10, 4).
    return p - innerRect().topLeft();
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
    // A release counts only after a left press in this widget.
    if (event->button() != Qt::LeftButton || !m_pressed) return;
    m_pressed = false;
    // A release outside the widget gives no click. A point on the border still becomes -1 or the
    // inner width.
    if (rect().contains(event->position().toPoint())) Q_EMIT clicked(toInner(event->position()));
}

} // namespace QIR_MODEL_NS
