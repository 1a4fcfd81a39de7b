#pragma once

#include <QLocale>
#include <QString>

namespace host {

class ExplorerShell;
struct Drive;

// The explorer control's small shared routines and numbers.

// The keys of the shell's three roots, and their root types 0, 1 and 2.
inline const QString WorkSpaceKey = QStringLiteral("Root_WorkSpace");
inline const QString MyComputerKey = QStringLiteral("Root_MyComputer");
inline const QString ControlPanelKey = QStringLiteral("Root_ControlPanel");
// 0, 1 or 2 for the three root keys; -1 for every other key, which is a
// path (a folder named "Root_x" is a folder).
int RootTypeOf(const QString& key);

// The shell library's texts and icons that the explorer shows, by number.
namespace ShellText {
constexpr int ControlPanel = 4161, Desktop = 4162, MyComputer = 9216, NetworkPlaces = 9217, Removable = 9220,
              LocalDisk = 9397;
constexpr int ColumnHeaders[] = {8976, 8978, 8979, 8980, 8996}; // name, size, type, modified, created
}
namespace ShellIcon {
constexpr int Computer = 15, Network = 17, Documents = 20, Desktop = 34, ControlPanel = 35, NetworkFolder = 85;
}

// count / total in percent, rounded to the nearest integer with halves to the
// even neighbour (1 of 8 gives 12, 3 of 8 gives 38); 0 for a total of 0 or
// less, 100 when the count exceeds the total.
int PercentOf(int count, int total);

// The folder of a special folder number (SpecialFolder), or "" when the
// system has none.
QString GetSpecialFolderPath(const ExplorerShell& shell, int folder);

// Text number `number` of a library (the shell library or a control-panel
// entry), or "" when it has none.
QString LoadDllString(const ExplorerShell& shell, const QString& library, int number);

// The text with a '/' added when it does not end in one; "" gives "/".
QString AddBackslash(const QString& text);

// A drive's label by its type: the shell's text for removable drives, the
// volume name of a fixed drive (the shell's "Local Disk" text when it has
// none), a network drive's share, a CD-ROM's volume name when a disc is in,
// else empty.
QString DriveLabel(const ExplorerShell& shell, const QString& shellLibrary, const Drive& drive);

// A folder's name: the whole last part of its path (a dot in a folder's name
// starts no extension: the home folder "first.last" is "first.last"), the
// path itself for "/". Kept bytes stay as they are; show it through
// qir::ShownName.
QString FolderName(const QString& path);

// A byte count as the item list shows it: "1023 Bytes", "1,024 KB",
// "1.00 MB", "1,024.00 GB", with the locale's group and decimal separators
// (groups are always shown) and halves rounded away from zero; "" for a
// negative size or a fraction between two ranges, such as 1023.5.
QString FormatSize(double size, const QLocale& locale = QLocale());

} // namespace host
