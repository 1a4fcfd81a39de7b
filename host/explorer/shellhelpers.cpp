/*
 * Implements the explorer control's small shared routines. Root keys map to their root types, and
 * counts turn into percents. Special-folder and library-text lookups pass straight to the
 * ExplorerShell. Paths lose trailing slashes, drives get labels, and byte counts become the item
 * list's size texts.
 */
#include "host/explorer/shellhelpers.h"

#include "host/explorer/ExplorerShell.h"

#include <cmath>

namespace host {

int RootTypeOf(const QString& key)
{
    if (key == WorkSpaceKey) return 0;
    if (key == MyComputerKey) return 1;
    if (key == ControlPanelKey) return 2;
    return -1;
}

int PercentOf(int count, int total)
{
    if (total <= 0) return 0;
    // This check comes before the division, so the result never goes above 100.
    if (total < count) return 100;
    return int(std::nearbyint(double(count) / double(total) * 100.0)); // the default rounding mode: halves to even
}

QString GetSpecialFolderPath(const ExplorerShell& shell, int folder)
{
    return shell.specialFolderPath(folder);
}

QString LoadDllString(const ExplorerShell& shell, const QString& library, int number)
{
    return shell.libraryString(library, number);
}

QString AddBackslash(const QString& text)
{
    return text.endsWith(QLatin1Char('/')) ? text : text + QLatin1Char('/');
}

QString DriveLabel(const ExplorerShell& shell, const QString& shellLibrary, const Drive& drive)
{
    switch (drive.type) {
    case DriveType::Removable: return LoadDllString(shell, shellLibrary, ShellText::Removable);
    case DriveType::Fixed:
        return drive.volumeName.isEmpty() ? LoadDllString(shell, shellLibrary, ShellText::LocalDisk) : drive.volumeName;
    case DriveType::Network: return drive.shareName;
    case DriveType::CdRom: return drive.ready ? drive.volumeName : QString();
    default: return {};
    }
}

QString FolderName(const QString& path)
{
    QString folder = path;
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    if (folder == QLatin1String("/")) return folder;
    return folder.mid(folder.lastIndexOf(QLatin1Char('/')) + 1);
}

namespace {

// value rounded to `decimals` places (0 or 2), halves away from zero, with
// or without digit groups whatever the locale's own number options say.
QString Formatted(double value, int decimals, bool groups, const QLocale& locale)
{
    // The locale is copied so the caller's options stay as they were. Groups are turned on or off
    // by clearing or setting OmitGroupSeparator.
    QLocale grouping = locale;
    grouping.setNumberOptions(groups ? locale.numberOptions() & ~QLocale::OmitGroupSeparator
                                     : locale.numberOptions() | QLocale::OmitGroupSeparator);
    const qint64 scale = decimals == 2 ? 100 : 1;
    // llround moves halves away from zero. The whole part is grouped, and the remainder is padded
    // to two digits. For example, 1.5 gives 150, which prints as "1" then ".50".
    const qint64 scaled = std::llround(value * double(scale));
    QString text = grouping.toString(scaled / scale);
    if (decimals == 2)
        text += locale.decimalPoint() + QStringLiteral("%1").arg(scaled % scale, 2, 10, QLatin1Char('0'));
    return text;
}

} // namespace

QString FormatSize(double size, const QLocale& locale)
{
    constexpr double KB = 1024.0, MB = KB * KB, GB = MB * KB;
    if (size >= 0 && size <= KB - 1) return Formatted(size, 0, false, locale) + QStringLiteral(" Bytes");
    // 1048575 bytes is 1023.999 KB, which rounds to "1,024 KB".
    if (size >= KB && size <= MB - 1) return Formatted(size / KB, 0, true, locale) + QStringLiteral(" KB");
    if (size >= MB && size <= GB - 1) return Formatted(size / MB, 2, true, locale) + QStringLiteral(" MB");
    // Values just under a whole GB also land here. 1073741823.5 divides to 0.99999… and rounds to
    // "1.00 GB".
    if (size > GB - 1) return Formatted(size / GB, 2, true, locale) + QStringLiteral(" GB");
    return {};
}

} // namespace host
