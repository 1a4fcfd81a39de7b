#include "plugin/document/BackgroundPicture.h"

#include <QFileInfo>
#include <QImageReader>

namespace QIR_MODEL_NS {

QImage ReadBackgroundPicture(const QString& path)
{
    // A named pipe or a device would block the read or never end it.
    if (!QFileInfo(path).isFile()) return {};
    QImageReader reader(path);
    // The limit is checked against the size the header gives, before any
    // pixel is decoded.
    reader.setAllocationLimit(kMaxBackgroundPictureMegabytes);
    QImage picture;
    if (!reader.read(&picture)) return {};
    return picture;
}

} // namespace QIR_MODEL_NS
