#pragma once

#include <QImage>

class QRect;
class QWidget;

namespace host {

// The program needs at least this many bits per pixel.
constexpr int kMinimumColourDepth = 16;

// Bits per pixel of the primary screen; 0 when there is no screen.
int ScreenDepth();

// Places a window that is about to be shown with its centre on the area's
// centre; the window manager is told the place was chosen.
void CentreWindow(QWidget& window, const QRect& area);

// The pixel format of pictures compatible with a screen of that depth: what
// the plug-ins deliver their logos in.
QImage::Format ScreenImageFormat(int depth);

} // namespace host
