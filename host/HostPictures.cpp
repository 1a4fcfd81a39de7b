#include "host/HostPictures.h"

#include "host/hostassets.h"

#include <QResource>

// The pictures are compiled into the same static library as this file;
// referring to their initialiser keeps the linker from dropping them.
// Q_INIT_RESOURCE must stand outside any namespace.
static void qirInitHostPictures()
{
    Q_INIT_RESOURCE(qirhost_pictures);
}

namespace host {
namespace {

QImage loadPicture(const QString& asset, QImage::Format format = QImage::Format_RGB32)
{
    static const bool registered = (qirInitHostPictures(), true);
    Q_UNUSED(registered);
    // The resources are kept uncompressed, so their bytes are the program's
    // own and last as long as it runs.
    const QResource resource(QLatin1String(":/host/") + asset);
    if (resource.compressionAlgorithm() != QResource::NoCompression) return {};
    return PictureOver(resource.data(), resource.size(), format);
}

} // namespace

qir::ImageList HostMenuIcons()
{
    qir::ImageList icons;
    for (const QString& key : HostIconKeys()) {
        icons.add(key, ClearedPicture(loadPicture(HostIconAsset(key))));
    }
    return icons;
}

QImage SchemeRowIcon()
{
    return ClearedPicture(loadPicture(SchemeRowIconAsset()));
}

QImage HostRefreshPicture()
{
    return ClearedPicture(loadPicture(HostRefreshAsset()));
}

QImage HostMenuStrip()
{
    return loadPicture(HostMenuStripAsset());
}

QImage HostBackgroundPicture()
{
    return loadPicture(HostBackgroundAsset());
}

QImage ProgramIcon()
{
    return loadPicture(ProgramIconAsset(), QImage::Format_ARGB32);
}

QImage SchemeFileIcon()
{
    return ClearedPicture(loadPicture(SchemeFileIconAsset()));
}

QImage AboutBackground()
{
    return loadPicture(AboutBackgroundAsset());
}

QImage AboutPicture()
{
    return loadPicture(AboutPictureAsset());
}

} // namespace host
