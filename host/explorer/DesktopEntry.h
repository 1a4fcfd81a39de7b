#pragma once

// Desktop entry files of the applications folders, read as the desktop-entry
// rules tell a desktop to read them.

#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace host {

// One desktop entry file and its desktop file id: its path under the
// applications folder with '/' as '-' ("kde/okular.desktop" is
// "kde-okular.desktop").
struct DesktopEntryFile {
    QString id;
    QString path;
};

// The desktop entry files of the folders, given first to last in precedence,
// each id once: the first folder that has an id decides. Sorted by path
// within each folder.
QList<DesktopEntryFile> DesktopEntryFiles(const QStringList& folders);

// The keys of the [Desktop Entry] group of a desktop entry file, their values
// unescaped (\s \n \t \r \\); nothing when the file cannot be read or has no
// such group.
std::optional<QHash<QString, QString>> ReadDesktopEntry(const QString& path);

// The entry's Name in the locale's language, by the desktop entry rules.
QString LocalisedName(const QHash<QString, QString>& keys, const QLocale& locale);

// Whether a boolean value of a desktop entry is true.
bool IsTrue(const QString& value);

} // namespace host
