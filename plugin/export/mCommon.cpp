#include "plugin/export/mCommon.h"

#include <QFileInfo>

namespace qirjpeg {

bool FileExistsAnyAttr(const QString& path)
{
    if (path.isEmpty()) return false;
    const QFileInfo entry(path);
    return entry.exists() || entry.isSymLink();
}

} // namespace qirjpeg
