#include "platform/windowlook.h"

#include <QPalette>
#include <QWidget>

namespace qir {

void UseWindowBackground(QWidget& widget)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, QColor(kWindowBackground));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

} // namespace qir
