#include "host/mDesktop.h"

#include <QStandardPaths>

namespace qir {

QString GetDesktopPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

} // namespace qir
