#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace host {

// The program's command line as one text: the arguments after the program's
// own name, as the bytes they came in, joined by single spaces, so a path
// with spaces that was not quoted still arrives whole. Bytes that are not
// UTF-8 (a name copied from an old Windows archive) are kept without loss, so
// the path still finds its file. Empty when there are none.
QString CommandLineText(const QList<QByteArray>& arguments);

// The scheme path that a command line names: without its enclosing double
// quotes when it begins and ends with one (a lone quote stays, as part of
// the name), and a relative path taken from the working folder. Empty when
// nothing is left.
QString CommandLineSchemePath(const QString& commandLine, const QString& workingFolder);

} // namespace host
