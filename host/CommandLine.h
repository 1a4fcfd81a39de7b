#pragma once

#include <QString>
#include <QStringList>

namespace host {

// The program's command line as one text: the arguments after the program's
// own name joined by single spaces, so a path with spaces that was not quoted
// still arrives whole. Empty when there are none.
QString CommandLineText(const QStringList& arguments);

// The scheme path that a command line names: without its enclosing double
// quotes when it begins and ends with one (a lone quote stays, as part of
// the name), and a relative path taken from the working folder. Empty when
// nothing is left.
QString CommandLineSchemePath(const QString& commandLine, const QString& workingFolder);

} // namespace host
