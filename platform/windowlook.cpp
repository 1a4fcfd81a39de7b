#include "platform/windowlook.h"

#include <QApplication>
#include <QFontDatabase>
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

QFont WindowFont(qreal pointSize)
{
    QFont font{QString::fromLatin1(kWindowFontFamily)};
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    return font;
}

bool UseWindowFont()
{
    if (!QFontDatabase::families().contains(QLatin1String(kWindowFontFamily))) {
        qWarning("The font \"%s\" is missing (Debian package fonts-liberation2); window texts may not fit.",
                 kWindowFontFamily);
        return false;
    }
    QApplication::setFont(WindowFont());
    return true;
}

} // namespace qir
