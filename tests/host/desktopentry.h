#pragma once

// A reader of desktop entries as the desktop-entry rules tell a launcher to
// read them, written apart from the program's writer so that the two check
// each other.

#include <QMap>
#include <QString>
#include <QStringList>

namespace qirtest {

// The keys of the file's [Desktop Entry] group with their values unescaped
// (\s \n \t \r \\); empty when the file cannot be read.
QMap<QString, QString> ReadDesktopEntry(const QString& path);

// The program and its arguments that an Exec value starts for one file:
// quoting undone, %f and %F the file, %% a percent sign, other codes dropped.
// Empty when the value is malformed (an open quote, a stray backslash).
QStringList ExecCommand(const QString& exec, const QString& file);

} // namespace qirtest
