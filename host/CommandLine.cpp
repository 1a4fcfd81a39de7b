#include "host/CommandLine.h"

#include <QDir>

namespace host {

QString CommandLineText(const QStringList& arguments)
{
    return arguments.mid(1).join(QLatin1Char(' '));
}

QString CommandLineSchemePath(const QString& commandLine, const QString& workingFolder)
{
    QString path = commandLine;
    const QLatin1Char quote('"');
    if (path.size() >= 2 && path.startsWith(quote) && path.endsWith(quote)) path = path.mid(1, path.size() - 2);
    if (path.isEmpty()) return {};
    // The editor keeps the path in the recent lists, which outlive this
    // working folder.
    return QDir::cleanPath(QDir(workingFolder).absoluteFilePath(path));
}

} // namespace host
