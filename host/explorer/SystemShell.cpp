/*
 * Answers the explorer's questions about the Linux machine: which mounted file systems count as
 * drives, where special and user folders are, the texts and icons of a built-in numbered library
 * and of desktop entries, and the listings, searches and sizes of folders read straight from the
 * file system. Icons take two steps: the *IconId methods turn a path, file or number into a short
 * text identity such as "mime:<type>" or "drive:<n>", and drawIcon turns that identity into a
 * square picture of the asked size. drives() fills the mount-point table that folderIconId looks
 * up, and user folders, type texts and the last file's MIME name are cached in mutable members, so
 * even const calls change the object's state.
 */
#include "host/explorer/SystemShell.h"

#include "host/explorer/DesktopEntry.h"
#include "host/explorer/shellhelpers.h"
#include "platform/filenames.h"
#include "platform/localtext.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QStyle>

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace host {
namespace {

// The name under which the built-in tables below are reached: shellLibrary() hands it out, and
// libraryString and numberedIconId compare against it before treating a name as a desktop entry
// file.
const QString ShellLibraryName = QStringLiteral("shell32");

// The shell library's texts that the explorer shows, by number.
struct NumberedText {
    // The number a caller asks for; the first entry with that number is taken by a linear search.
    int number;
    // The texts as written are Czech, English and German; the one used is chosen by qir::Localised
    // with LanguageCode's result, and an empty result becomes an empty string.
    qir::LocalText text;
};
// A number missing from this table gives libraryString an empty string.
constexpr NumberedText ShellTexts[] = {
    {4161, {"Ovládací panely", "Control Panel", "Systemsteuerung"}},
    {4162, {"Plocha", "Desktop", "Desktop"}},
    {8976, {"Název", "Name", "Name"}},
    {8978, {"Velikost", "Size", "Größe"}},
    {8979, {"Typ", "Type", "Typ"}},
    {8980, {"Datum změny", "Date Modified", "Geändert am"}},
    {8996, {"Datum vytvoření", "Date Created", "Erstellt am"}},
    {9216, {"Tento počítač", "My Computer", "Arbeitsplatz"}},
    {9217, {"Místa v síti", "My Network Places", "Netzwerkumgebung"}},
    {9220, {"Vyměnitelný disk", "Removable Disk", "Wechseldatenträger"}},
    {9397, {"Místní disk", "Local Disk", "Lokaler Datenträger"}},
};

// The shell library's icons that the explorer shows, by number: a theme name
// and the style's picture in its place.
struct NumberedIcon {
    // Only the numbers listed make numberedIconId answer "shell:<number>"; any other number gives
    // "blank".
    int number;
    const char* themeName;
    // Used only when the theme has no icon of that name and a QApplication exists (see ThemedOr).
    QStyle::StandardPixmap standard;
};
constexpr NumberedIcon ShellIcons[] = {
    {15, "computer", QStyle::SP_ComputerIcon},
    {17, "network-workgroup", QStyle::SP_DriveNetIcon},
    {20, "folder-documents", QStyle::SP_DirIcon},
    {34, "user-desktop", QStyle::SP_DesktopIcon},
    {35, "preferences-system", QStyle::SP_FileDialogInfoView},
    {85, "folder-remote", QStyle::SP_DriveNetIcon},
};

// Czech and German locales get their own code; every other language falls back to English.
QString LanguageCode(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::Czech: return QStringLiteral("Czech");
    case QLocale::German: return QStringLiteral("Deutsch");
    default: return QStringLiteral("English");
    }
}

// File systems that hold no user files of their own, or that another node
// already shows (the GVfs folder is the network places).
bool IsPseudoFileSystem(const QByteArray& type)
{
    // Matched by exact type name, so a FUSE file system counts as pseudo only when its full
    // "fuse.<name>" type is listed.
    static const QByteArray pseudo[] = {
        "proc", "sysfs", "devtmpfs", "devpts", "tmpfs", "ramfs", "cgroup", "cgroup2", "securityfs", "pstore",
        "efivarfs", "bpf", "tracefs", "debugfs", "configfs", "fusectl", "mqueue", "hugetlbfs", "autofs",
        "binfmt_misc", "rpc_pipefs", "nsfs", "selinuxfs", "squashfs", "fuse.gvfsd-fuse", "fuse.portal",
        "fuse.lxcfs",
    };
    return std::find(std::begin(pseudo), std::end(pseudo), type) != std::end(pseudo);
}

bool IsUnder(const QString& path, const QString& folder)
{
    // Whole path components only: "/run/media" is under "/run", but "/runner" is not, because the
    // folder must be the whole path or be followed by a slash.
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

bool IsSystemMountPoint(const QString& root)
{
    // Kernel and device trees, and snap package mounts, are never drives.
    for (const char* folder : {"/proc", "/sys", "/dev", "/snap"})
        if (IsUnder(root, QLatin1String(folder))) return true;
    // Mounts below /run/media are kept, and TypeOf reports them as removable.
    return IsUnder(root, QStringLiteral("/run")) && !IsUnder(root, QStringLiteral("/run/media"));
}

// Whether the block device behind a mount is one the kernel calls removable.
bool IsRemovableDevice(const QByteArray& device)
{
    // Only plain /dev nodes can be looked up in sysfs; a name with a further slash, such as one
    // under /dev/mapper, counts as not removable.
    if (!device.startsWith("/dev/")) return false;
    const QString name = QFile::decodeName(device.mid(5));
    if (name.contains(QLatin1Char('/'))) return false;
    // For "/dev/sdb1" the name is "sdb1"; its entry has a partition file, so the flag read is the
    // removable file in the canonical entry's parent folder, the disk sdb's.
    const QString entry = QStringLiteral("/sys/class/block/") + name;
    // A partition's flag sits on its disk, one folder up.
    const QString flag = QFileInfo::exists(entry + QStringLiteral("/partition"))
                             ? QFileInfo(entry).canonicalFilePath() + QStringLiteral("/../removable")
                             : entry + QStringLiteral("/removable");
    QFile file(flag);
    // A missing or unreadable flag file means not removable; only a first byte of "1" means
    // removable.
    return file.open(QIODevice::ReadOnly) && file.read(1) == "1";
}

DriveType TypeOf(const QStorageInfo& volume)
{
    // Checks run in order: network type, then optical by type or a /dev/sr device, then removable
    // by the kernel flag or a mount under /media or /run/media, else fixed; so an NFS mount under
    // /media is still a network drive.
    const QByteArray type = volume.fileSystemType();
    static const QByteArray network[] = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p",
                                         "fuse.sshfs", "davfs", "fuse.rclone", "glusterfs", "ceph"};
    if (std::find(std::begin(network), std::end(network), type) != std::end(network)) return DriveType::Network;
    if (type == "iso9660" || type == "udf" || volume.device().startsWith("/dev/sr")) return DriveType::CdRom;
    const QString root = volume.rootPath();
    if (IsRemovableDevice(volume.device()) || IsUnder(root, QStringLiteral("/media")) ||
        IsUnder(root, QStringLiteral("/run/media")))
        return DriveType::Removable;
    return DriveType::Fixed;
}

bool IsDirectoryEntry(int folderFd, const struct dirent* entry)
{
    // d_type saves a stat call when the file system fills it in; links and unknown types need
    // fstatat, which follows links, so a link to a folder counts as a folder.
    if (entry->d_type == DT_DIR) return true;
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) return false;
    struct stat facts;
    return fstatat(folderFd, entry->d_name, &facts, 0) == 0 && S_ISDIR(facts.st_mode);
}

bool IsDotName(const char* name)
{
    // Any name starting with a dot, "." and ".." included, so callers skipping dot names need no
    // separate check for those two.
    return name[0] == '.';
}

// Sorts names as a directory list shows them: without regard to letter case,
// names differing only in case in a fixed order.
void SortNames(QStringList& names)
{
    // Example: "banana", "apple", "Apple" sort to "Apple", "apple", "banana": the folded
    // comparison ties the two apples, and the plain one then puts the uppercase code unit first.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
}

QImage Square(const QIcon& icon, int size)
{
    // An empty icon, or one that yields no pixmap, gives a null image.
    if (icon.isNull()) return {};
    const QPixmap pixmap = icon.pixmap(QSize(size, size));
    if (pixmap.isNull()) return {};
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QSize drawn = pixmap.size().scaled(size, size, Qt::KeepAspectRatio);
    // The pixmap is scaled to fit with its shape kept and centred on a transparent square: a 32 by
    // 16 pixmap in a 32 square lands at (0, 8).
    painter.drawPixmap(QRect(QPoint((size - drawn.width()) / 2, (size - drawn.height()) / 2), drawn), pixmap);
    return picture;
}

QIcon ThemedOr(const QString& themeName, QStyle::StandardPixmap standard)
{
    QIcon icon = QIcon::fromTheme(themeName);
    // QApplication::style() exists only in a widget application, so under a plain core or GUI
    // application a theme miss gives a null icon.
    if (icon.isNull() && qobject_cast<QApplication*>(QCoreApplication::instance()))
        icon = QApplication::style()->standardIcon(standard);
    return icon;
}

QByteArray NameBytes(const QString& text)
{
    // Every path handed to a POSIX call in this file goes through this conversion.
    return qir::NameToNative(text);
}

// A folder named by an environment variable, its bytes kept; "" when unset.
QString FolderFromEnvironment(const char* name)
{
    return qir::NameFromNative(qgetenv(name));
}

QString HomeFolder()
{
    const QString home = FolderFromEnvironment("HOME");
    // An unset or empty HOME falls back to Qt's own home path.
    return home.isEmpty() ? QDir::homePath() : home;
}

// The desktop entries below a folder, dot names left out and links to
// folders not followed, as paths relative to `top`.

} // namespace

qint64 BirthTime(bool reported, qint64 seconds, quint32 nanoseconds)
{
    // A mask without the birth time gives -1, and so do 0 seconds with 0 nanoseconds; 0 seconds
    // with 5 nanoseconds gives 0, the nanoseconds only telling a real zero time from none.
    return reported && (seconds != 0 || nanoseconds != 0) ? seconds : -1;
}

SystemShell::SystemShell(const QLocale& locale) : m_locale(locale) {}

QList<Drive> SystemShell::drives() const
{
    // The drives are read afresh on every call, and the mount-point table that folderIconId
    // consults is rebuilt from them, so drive icons follow the latest listing.
    const QList<Drive> found = readDrives();
    m_mountPoints.clear();
    for (const Drive& drive : found) m_mountPoints.insert(drive.path, drive.type);
    m_drivesRead = true;
    return found;
}

QList<Drive> SystemShell::readDrives() const
{
    QList<Drive> found;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // Invalid volumes, pseudo file systems and system mount points are skipped before anything
        // else is read from them.
        if (!volume.isValid() || IsPseudoFileSystem(volume.fileSystemType()) || IsSystemMountPoint(root)) continue;
        // Single files bound into a container's tree are mounts too.
        if (!QFileInfo(root).isDir()) continue;
        // A root mounted more than once appears once, with the facts of the first volume listed
        // for it.
        if (std::any_of(found.cbegin(), found.cend(), [&](const Drive& d) { return d.path == root; })) continue;
        Drive drive;
        drive.path = root;
        drive.type = TypeOf(volume);
        drive.ready = volume.isReady();
        drive.volumeName = volume.name();
        // Only network drives carry a share name, taken from the mount's source, such as
        // "server:/export" for NFS.
        if (drive.type == DriveType::Network) drive.shareName = QString::fromLocal8Bit(volume.device());
        // A drive that is not ready reports size 0 instead of asking its file system.
        drive.totalSize = drive.ready ? volume.bytesTotal() : 0;
        found.append(drive);
    }
    return found;
}

const QHash<QString, DriveType>& SystemShell::mountPoints() const
{
    // When drives() has never run, the drives are listed once here; later calls reuse that table
    // until drives() runs again.
    if (!m_drivesRead) drives();
    return m_mountPoints;
}

QString SystemShell::specialFolderPath(int folder) const
{
    switch (folder) {
    case SpecialFolder::Documents: {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // When the documents location is empty or qir::IsFolder rejects it, the home folder stands
        // in.
        return qir::IsFolder(documents) ? documents : HomeFolder();
    }
    case SpecialFolder::NetworkPlaces: {
        QString runtime = FolderFromEnvironment("XDG_RUNTIME_DIR");
        // Without XDG_RUNTIME_DIR the per-user runtime folder under /run/user is built from the
        // user id.
        if (runtime.isEmpty()) runtime = QStringLiteral("/run/user/%1").arg(getuid());
        const QString gvfs = AddBackslash(runtime) + QStringLiteral("gvfs");
        // An empty path tells the caller there are no network places.
        return qir::IsFolder(gvfs) ? gvfs : QString();
    }
    // Every other folder number has no path here.
    default: return {};
    }
}

QString SystemShell::shellLibrary() const
{
    return ShellLibraryName;
}

QString SystemShell::libraryString(const QString& library, int number) const
{
    if (library == ShellLibraryName) {
        for (const NumberedText& entry : ShellTexts)
            if (entry.number == number) return qir::Localised(entry.text, LanguageCode(m_locale)).value_or(QString());
        return {};
    }
    // Any other library is a desktop entry file, and only its text number 1 is known: the name
    // LocalisedName picks for the locale; an unreadable entry gives an empty string.
    if (number != 1 || !library.endsWith(QLatin1String(".desktop"))) return {};
    const auto keys = ReadDesktopEntry(library);
    return keys ? LocalisedName(*keys, m_locale) : QString();
}

const QHash<QString, QString>& SystemShell::userFolders() const
{
    // Built once; the user folders are not read again even if the desktop's settings change.
    if (m_userFoldersRead) return m_userFolders;
    m_userFoldersRead = true;
    const std::pair<QStandardPaths::StandardLocation, const char*> folders[] = {
        {QStandardPaths::DocumentsLocation, "folder:documents"}, {QStandardPaths::DownloadLocation, "folder:downloads"},
        {QStandardPaths::MusicLocation, "folder:music"},         {QStandardPaths::PicturesLocation, "folder:pictures"},
        {QStandardPaths::MoviesLocation, "folder:videos"},       {QStandardPaths::DesktopLocation, "folder:desktop"},
    };
    for (const auto& [location, iconId] : folders) {
        const QString path = QStandardPaths::writableLocation(location);
        // A location Qt cannot determine comes back empty and is left out.
        if (!path.isEmpty()) m_userFolders.insert(path, QLatin1String(iconId));
    }
    // A desktop without user folders points them at the home folder, which keeps its own icon.
    m_userFolders.insert(HomeFolder(), QStringLiteral("folder:home"));
    return m_userFolders;
}

QString SystemShell::pathIconId(const QString& path) const
{
    struct stat facts;
    // A missing path or a failed stat gives an empty identity; stat follows links, so a link to a
    // folder gets a folder icon.
    if (path.isEmpty() || stat(NameBytes(path).constData(), &facts) != 0) return {};
    return S_ISDIR(facts.st_mode) ? folderIconId(path) : fileIconId(path);
}

QString SystemShell::folderIconId(const QString& path) const
{
    // A trailing slash is dropped so "/home/user/" matches the key "/home/user", but "/" itself is
    // kept whole.
    const QString folder = path.size() > 1 && path.endsWith(QLatin1Char('/')) ? path.chopped(1) : path;
    const auto drive = mountPoints().constFind(folder);
    // Mount points win over user folders; the identity carries the DriveType as a number, which
    // drawIcon turns back.
    if (drive != mountPoints().constEnd()) return QStringLiteral("drive:%1").arg(int(*drive));
    // Any other folder gets the plain "folder" identity.
    return userFolders().value(folder, QStringLiteral("folder"));
}

QString SystemShell::mimeNameOfFile(const QString& path) const
{
    // A listing asks for one file's type three times in a row: for its two
    // icons and its type text.
    if (path != m_lastMimePath) {
        m_lastMimePath = path;
        // Matched by file name only, so the file's contents are never read; a name with no known
        // extension gets the database's default type.
        m_lastMimeName = m_mimes.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
    }
    return m_lastMimeName;
}

QString SystemShell::fileIconId(const QString& path) const
{
    return QStringLiteral("mime:") + mimeNameOfFile(path);
}

QString SystemShell::numberedIconId(const QString& file, int number) const
{
    if (file == ShellLibraryName) {
        const bool known = std::any_of(std::begin(ShellIcons), std::end(ShellIcons),
                                       [&](const NumberedIcon& icon) { return icon.number == number; });
        // An unlisted number gives "blank" instead of an empty identity.
        return known ? QStringLiteral("shell:%1").arg(number) : QStringLiteral("blank");
    }
    const auto keys = ReadDesktopEntry(file);
    // An unreadable entry gives an empty identity, which differs from "blank".
    if (!keys) return {};
    const QString icon = keys->value(QStringLiteral("Icon"));
    // A desktop entry has one icon, so any number but 0, or an entry without an Icon key, is
    // blank.
    if (number != 0 || icon.isEmpty()) return QStringLiteral("blank");
    // An absolute Icon value is a picture file and anything else a theme name: "editor" gives
    // "theme:editor".
    return (QDir::isAbsolutePath(icon) ? QStringLiteral("image:") : QStringLiteral("theme:")) + icon;
}

QImage SystemShell::drawIcon(const QString& iconId, int size) const
{
    // The kind is the text before the first colon and the detail all after it, so an image path
    // holding colons stays whole; "folder" alone has an empty detail.
    const QString kind = iconId.section(QLatin1Char(':'), 0, 0);
    const QString detail = iconId.section(QLatin1Char(':'), 1);
    if (kind == QLatin1String("shell")) {
        for (const NumberedIcon& icon : ShellIcons)
            if (icon.number == detail.toInt()) return Square(ThemedOr(QLatin1String(icon.themeName), icon.standard), size);
        return {};
    }
    if (kind == QLatin1String("drive")) {
        // Fixed and any unknown number fall through to the hard-disk picture.
        switch (DriveType(detail.toInt())) {
        case DriveType::Removable: return Square(ThemedOr(QStringLiteral("drive-removable-media"), QStyle::SP_DriveFDIcon), size);
        case DriveType::Network: return Square(ThemedOr(QStringLiteral("folder-remote"), QStyle::SP_DriveNetIcon), size);
        case DriveType::CdRom: return Square(ThemedOr(QStringLiteral("media-optical"), QStyle::SP_DriveCDIcon), size);
        default: return Square(ThemedOr(QStringLiteral("drive-harddisk"), QStyle::SP_DriveHDIcon), size);
        }
    }
    if (kind == QLatin1String("folder")) {
        static const QHash<QString, std::pair<const char*, QStyle::StandardPixmap>> folders = {
            {QString(), {"folder", QStyle::SP_DirIcon}},
            {QStringLiteral("home"), {"user-home", QStyle::SP_DirHomeIcon}},
            {QStringLiteral("desktop"), {"user-desktop", QStyle::SP_DesktopIcon}},
            {QStringLiteral("documents"), {"folder-documents", QStyle::SP_DirIcon}},
            {QStringLiteral("downloads"), {"folder-download", QStyle::SP_DirIcon}},
            {QStringLiteral("music"), {"folder-music", QStyle::SP_DirIcon}},
            {QStringLiteral("pictures"), {"folder-pictures", QStyle::SP_DirIcon}},
            {QStringLiteral("videos"), {"folder-videos", QStyle::SP_DirIcon}},
        };
        // Unknown folder details use the plain folder entry.
        const auto folder = folders.value(detail, folders.value(QString()));
        QIcon icon = QIcon::fromTheme(QLatin1String(folder.first));
        // When the special folder's theme icon is missing, the theme's plain folder is tried
        // before the style picture.
        if (icon.isNull()) icon = ThemedOr(QStringLiteral("folder"), folder.second);
        return Square(icon, size);
    }
    if (kind == QLatin1String("mime")) {
        const QMimeType mime = m_mimes.mimeTypeForName(detail);
        // Tried in turn: the type's own theme icon, its generic icon, then a generic text icon or
        // the style's file picture.
        QIcon icon = QIcon::fromTheme(mime.iconName());
        if (icon.isNull()) icon = QIcon::fromTheme(mime.genericIconName());
        if (icon.isNull()) icon = ThemedOr(QStringLiteral("text-x-generic"), QStyle::SP_FileIcon);
        return Square(icon, size);
    }
    // A desktop entry's own icon, by theme name or as a picture file.
    if (kind == QLatin1String("theme") || kind == QLatin1String("image")) {
        const QImage own = Square(kind == QLatin1String("theme") ? QIcon::fromTheme(detail) : QIcon(detail), size);
        // A missing or unreadable own icon falls back to a generic program icon.
        return own.isNull() ? Square(ThemedOr(QStringLiteral("application-x-executable"), QStyle::SP_FileIcon), size) : own;
    }
    // "blank" and unknown identities draw nothing.
    return {};
}

FolderListing SystemShell::subFolders(const QString& folder) const
{
    FolderListing listing;
    DIR* dir = opendir(NameBytes(folder).constData());
    // An unopenable folder returns the listing as built, without setting ok.
    if (!dir) return listing;
    const QString prefix = AddBackslash(folder);
    QStringList names;
    while (const struct dirent* entry = readdir(dir)) {
        // Dot names are skipped, so hidden folders never show as sub-folders.
        if (IsDotName(entry->d_name) || !IsDirectoryEntry(dirfd(dir), entry)) continue;
        names.append(qir::NameFromNative(entry->d_name));
    }
    closedir(dir);
    SortNames(names);
    listing.paths.reserve(names.size());
    for (const QString& name : std::as_const(names)) listing.paths.append(prefix + name);
    // ok is set only after the whole folder has been read.
    listing.ok = true;
    return listing;
}

bool SystemShell::hasSubFolders(const QString& folder) const
{
    DIR* dir = opendir(NameBytes(folder).constData());
    if (!dir) return false;
    bool found = false;
    while (const struct dirent* entry = readdir(dir)) {
        if (!IsDotName(entry->d_name) && IsDirectoryEntry(dirfd(dir), entry)) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

bool SystemShell::findEntries(const QString& folder, const QString& pattern, QList<FolderEntry>& entries) const
{
    // Cleared even when the folder cannot be opened, so a false return leaves no entries.
    entries.clear();
    DIR* dir = opendir(NameBytes(folder).constData());
    if (!dir) return false;
    // "*.*" is the pattern of every name, as the file search has always read it.
    const QByteArray wildcard = NameBytes(pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    while (const struct dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (qstrcmp(name, ".") == 0 || qstrcmp(name, "..") == 0) continue;
        // With flags 0, wildcards match a leading dot, so "*" finds dot files too; they are marked
        // hidden instead of left out.
        if (fnmatch(wildcard.constData(), name, 0) != 0) continue;
        FolderEntry found;
        found.name = qir::NameFromNative(name);
        if (IsDotName(name)) found.attributes |= Attribute::Hidden;
        struct statx facts;
        // statx follows links, so a link reports its target's facts; when it fails the entry is
        // still listed with only its name and any hidden mark.
        if (statx(dirfd(dir), name, AT_STATX_SYNC_AS_STAT, STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_MTIME | STATX_BTIME,
                  &facts) == 0) {
            if (S_ISDIR(facts.stx_mode)) found.attributes |= Attribute::Directory;
            // Read-only means the owner's write bit is clear, whoever the current user is.
            if (!(facts.stx_mode & S_IWUSR)) found.attributes |= Attribute::ReadOnly;
            found.isFile = S_ISREG(facts.stx_mode);
            found.size = qint64(facts.stx_size);
            found.modified = facts.stx_mtime.tv_sec;
            // The birth time counts only when the mask says the file system filled it in.
            found.created = BirthTime(facts.stx_mask & STATX_BTIME, facts.stx_btime.tv_sec, facts.stx_btime.tv_nsec);
        }
        entries.append(found);
    }
    closedir(dir);
    return true;
}

std::optional<qint64> SystemShell::folderSize(const QString& folder, const std::atomic<bool>& stop) const
{
    // A link is not followed, and a folder where another file system is
    // mounted is not entered.
    struct stat top, above;
    // The starting folder must itself be a real folder, not a link to one.
    if (lstat(NameBytes(folder).constData(), &top) != 0 || !S_ISDIR(top.st_mode)) return std::nullopt;
    // If the folder's parent is on another device, the folder is itself a mount point and gets no
    // size.
    if (stat(NameBytes(AddBackslash(folder) + QStringLiteral("..")).constData(), &above) != 0 || above.st_dev != top.st_dev)
        return std::nullopt;
    qint64 total = 0;
    // Folders still to read, as raw bytes, taken from the back, so the walk is depth-first without
    // recursion.
    std::vector<QByteArray> pending{NameBytes(folder)};
    while (!pending.empty()) {
        const QByteArray path = std::move(pending.back());
        pending.pop_back();
        DIR* dir = opendir(path.constData());
        // Any folder that cannot be opened, or entry that cannot be stat'ed, ends with no size
        // instead of a partial total.
        if (!dir) return std::nullopt;
        while (const struct dirent* entry = readdir(dir)) {
            // Checked before every entry, so a stop set from another thread ends a large walk
            // promptly.
            if (stop.load(std::memory_order_relaxed)) {
                closedir(dir);
                return std::nullopt;
            }
            if (qstrcmp(entry->d_name, ".") == 0 || qstrcmp(entry->d_name, "..") == 0) continue;
            struct stat facts;
            if (fstatat(dirfd(dir), entry->d_name, &facts, AT_SYMLINK_NOFOLLOW) != 0) {
                closedir(dir);
                return std::nullopt;
            }
            // Only regular files add to the total; links, devices and sockets add nothing, and
            // sub-folders on another device are not entered.
            if (S_ISREG(facts.st_mode))
                total += facts.st_size;
            else if (S_ISDIR(facts.st_mode) && facts.st_dev == top.st_dev)
                pending.push_back(path + '/' + entry->d_name);
        }
        closedir(dir);
    }
    return total;
}

QString SystemShell::typeText(const QString& path, bool isFolder) const
{
    const QString mime = isFolder ? QStringLiteral("inode/directory") : mimeNameOfFile(path);
    auto known = m_typeTexts.constFind(mime);
    // Each MIME type's comment is looked up once and kept; every folder shares the single
    // "inode/directory" entry.
    if (known == m_typeTexts.constEnd()) known = m_typeTexts.insert(mime, m_mimes.mimeTypeForName(mime).comment());
    return *known;
}

bool SystemShell::isFile(const QString& path) const
{
    struct stat facts;
    // stat follows links, so a link to a regular file counts as a file.
    return stat(NameBytes(path).constData(), &facts) == 0 && S_ISREG(facts.st_mode);
}

QStringList SystemShell::applicationFolders() const
{
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

QStringList SystemShell::controlPanelEntries() const
{
    QStringList entries;
    for (const DesktopEntryFile& entry : DesktopEntryFiles(applicationFolders())) {
        const auto keys = ReadDesktopEntry(entry.path);
        // Only entries of type Application count.
        if (!keys || keys->value(QStringLiteral("Type")) != QLatin1String("Application")) continue;
        // Entries hidden from menus are left out here too.
        if (IsTrue(keys->value(QStringLiteral("NoDisplay"))) || IsTrue(keys->value(QStringLiteral("Hidden")))) continue;
        const QStringList categories = keys->value(QStringLiteral("Categories")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // Categories is a semicolon list; an entry counts when one of its categories is exactly
        // Settings.
        if (categories.contains(QLatin1String("Settings"))) entries.append(entry.path);
    }
    return entries;
}

} // namespace host
