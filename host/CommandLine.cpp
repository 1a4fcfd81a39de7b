#include "host/CommandLine.h"

#include "platform/filenames.h"

#include <QDir>

namespace host {

QString CommandLineText(const QList<QByteArray>& arguments)
{
    return qir::NameFromNative(arguments.mid(1).join(' '));
}

QString CommandLineSchemePath(const QString& commandLine, const QString& workingFolder)
{
    QString path = commandLine;
    const QLatin1Char quote('"');
    if (path.size() >= 2 && path.startsWith(quote) && path.endsWith(quote)) path = path.mid(1, path.size() - 2);
    if (path.isEmpty()) return {};
    // The editor keeps the path in the recent lists, which outlive this
    // working folder. Joined as text, so every kept byte stays.
    if (!path.startsWith(QLatin1Char('/')) && !workingFolder.isEmpty()) path = workingFolder + QLatin1Char('/') + path;
    return QDir::cleanPath(path);
}

} // namespace host
