#include "platform/windowlook.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

#include <dlfcn.h>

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

FontConfigurationPreload::FontConfigurationPreload()
{
    // fontconfig comes into the process with Qt's GUI library; it is looked
    // up there rather than linked, as Qt may be built without it. Qt calls
    // the same initialiser at the first text, which then finds it done (or,
    // should both run at once, fontconfig keeps one of the two readings).
    using Initialise = int (*)();
    if (const auto initialise = reinterpret_cast<Initialise>(dlsym(RTLD_DEFAULT, "FcInit")))
        m_reader = std::thread(initialise);
}

FontConfigurationPreload::~FontConfigurationPreload()
{
    wait();
}

void FontConfigurationPreload::wait()
{
    if (m_reader.joinable()) m_reader.join();
}

} // namespace qir
