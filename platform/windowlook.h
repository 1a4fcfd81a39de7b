#pragma once

#include <QColor>
#include <QFont>

#include <thread>

class QWidget;

namespace qir {

// The background the program's own windows share (the splash and the JPEG
// settings and comment dialogs excepted).
constexpr QRgb kWindowBackground = qRgb(231, 235, 238);

// Gives the widget that background, painted by the widget itself.
void UseWindowBackground(QWidget& widget);

// The family of the type the windows are laid out for. Its widths match the
// classic 8-point Windows dialog type that the fixed window sizes and control
// places were laid out for (Debian package fonts-liberation2); a wider
// sans cuts captions off.
inline constexpr const char* kWindowFontFamily = "Liberation Sans";

// The windows' type at a point size: kWindowFontFamily, asked for by name so
// that no font configuration substitutes another family while it is there.
QFont WindowFont(qreal pointSize = 8);

// Makes WindowFont() the application's font, so every window, the plug-ins'
// included, starts from it. When the family is not installed, Qt's default
// stays, a warning names the missing package and the result is false.
bool UseWindowFont();

// Reads the system's font configuration on a thread of its own. Qt takes its
// fonts from fontconfig, which reads its configuration (dozens of XML files)
// once per process, at the first text; made before the application object,
// the reading runs while that object connects to the display instead of
// after it. Wait before the first use of a font; the destructor waits too.
// Where Qt brought no fontconfig along, nothing is read early.
class FontConfigurationPreload final {
public:
    FontConfigurationPreload();
    ~FontConfigurationPreload();
    FontConfigurationPreload(const FontConfigurationPreload&) = delete;
    FontConfigurationPreload& operator=(const FontConfigurationPreload&) = delete;

    void wait();

private:
    std::thread m_reader;
};

} // namespace qir
