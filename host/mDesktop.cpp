/*
 * Gives the user's desktop folder, and a start folder: the program folder when writable, else
 * Documents.
 */
#include "host/mDesktop.h"

#include "host/explorer/SystemShell.h"
#include "platform/filenames.h"

#include <QStandardPaths>

#include <unistd.h>

namespace qir {

QString GetDesktopPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString ExistingStartFolder(const QString& programFolder)
{
    // access() with W_OK tests write permission on the folder's native path.
    if (::access(NameToNative(programFolder).constData(), W_OK) == 0) return programFolder;
    return host::SystemShell().specialFolderPath(host::SpecialFolder::Documents);
}

} // namespace qir
