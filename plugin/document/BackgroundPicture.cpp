#include "plugin/document/BackgroundPicture.h"

#include "platform/filenames.h"

#include <QFile>
#include <QImageReader>

namespace QIR_MODEL_NS {

QImage ReadBackgroundPicture(const QString& path)
{
    // A named pipe or a device would block the read or never end it; and the
    // file is opened by its own bytes, so that a name that is not UTF-8 finds
    // it.
    QFile file;
    if (!qir::OpenRegularFileForReading(file, path)) return {};
    QImageReader reader(&file);
    // The limit is checked against the size the header gives, before any
    // pixel is decoded.
    reader.setAllocationLimit(kMaxBackgroundPictureMegabytes);
    QImage picture;
    if (!reader.read(&picture)) return {};
    return picture;
}

} // namespace QIR_MODEL_NS
