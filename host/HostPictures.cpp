#include "host/HostPictures.h"

#include "host/hostassets.h"

// The pictures are compiled into the same static library as this file;
// referring to their initialiser keeps the linker from dropping them.
// Q_INIT_RESOURCE must stand outside any namespace.
static void qirInitHostPictures()
{
    Q_INIT_RESOURCE(qirhost_pictures);
}

namespace host {
namespace {

// Magenta is "clear" in the drawings.
constexpr QRgb kKeyColour = 0xFFFF00FF;

QImage loadPicture(const QString& asset)
{
    static const bool registered = (qirInitHostPictures(), true);
    Q_UNUSED(registered);
    const QImage image(QLatin1String(":/host/") + asset);
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

qir::ImageList HostMenuIcons()
{
    qir::ImageList icons;
    for (const QString& key : HostIconKeys()) {
        QImage icon = loadPicture(HostIconAsset(key)).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < icon.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(icon.scanLine(y));
            for (int x = 0; x < icon.width(); ++x)
                if ((row[x] | 0xFF000000) == kKeyColour) row[x] = 0;
        }
        icons.add(key, icon);
    }
    return icons;
}

QImage HostMenuStrip()
{
    return loadPicture(HostMenuStripAsset());
}

QImage HostBackgroundPicture()
{
    return loadPicture(HostBackgroundAsset());
}

} // namespace host
