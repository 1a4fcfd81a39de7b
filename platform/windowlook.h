#pragma once

#include <QColor>

class QWidget;

namespace qir {

// The background the program's own windows share (the splash and the JPEG
// settings and comment dialogs excepted).
constexpr QRgb kWindowBackground = qRgb(231, 235, 238);

// Gives the widget that background, painted by the widget itself.
void UseWindowBackground(QWidget& widget);

} // namespace qir
