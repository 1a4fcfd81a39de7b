#include "platform/filenames.h"

namespace qir {

QString GetFileName(const QString& path)
{
    // Scheme paths written by Windows copies of the editor use '\', ours '/'.
    const int cut = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

} // namespace qir
