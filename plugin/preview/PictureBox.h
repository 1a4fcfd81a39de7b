#pragma once

#include "plugin/EditorNamespace.h"

#include <QColor>
#include <QImage>
#include <QWidget>

namespace QIR_MODEL_NS {

// A picture box: shows an image (at its own size, or stretched to the inner
// area) over a background colour, with an optional one-pixel border, and
// reports pointer moves and clicks in inner-area pixels: the pixel under the
// pointer, also where the window system reports it between two pixels (at a
// fractional scale).
class PictureBox final : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }
    // For drawing into the shown image in place; call update() afterwards.
    QImage& imageRef() { return m_image; }

    void setStretch(bool stretch);
    void setBorder(bool border);
    bool hasBorder() const { return m_border; }
    void setBackgroundColour(const QColor& colour);
    QColor backgroundColour() const { return m_background; }

    // The area inside the border, in widget coordinates.
    QRect innerRect() const;

Q_SIGNALS:
    void pointerMoved(QPoint position);
    // A press and release of the left button over the box, like a picture box's Click.
    void clicked(QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint toInner(const QPointF& widgetPos) const;
    static QPoint underPointer(const QPointF& widgetPos);

    QImage m_image;
    QColor m_background;
    bool m_stretch = false;
    bool m_border = false;
    bool m_pressed = false;
};

} // namespace QIR_MODEL_NS
