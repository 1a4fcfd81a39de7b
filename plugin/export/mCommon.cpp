#include "plugin/export/mCommon.h"

#include "platform/filenames.h"

namespace qirjpeg {

bool FileExistsAnyAttr(const QString& path)
{
    // The link itself, not what it leads to; by the path's own bytes.
    return qir::StatPath(path, false).has_value();
}

} // namespace qirjpeg
