#include "host/modDisplay.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace host {

int ScreenDepth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 0;
}

void CentreWindow(QWidget& window, const QRect& area)
{
    QRect placed = window.frameGeometry();
    placed.moveCenter(area.center());
    window.move(placed.topLeft());
}

QImage::Format ScreenImageFormat(int depth)
{
    // Screens of 24 bits keep their pixels in 32-bit words.
    return depth <= 16 ? QImage::Format_RGB16 : QImage::Format_RGB32;
}

} // namespace host
