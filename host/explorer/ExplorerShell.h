#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

namespace host {

// Drive types as the explorer tells drives apart.
enum class DriveType { Unknown = 0, Removable = 1, Fixed = 2, Network = 3, CdRom = 4, RamDisk = 5 };

// One mounted file system.
struct Drive {
    QString path;          // the mount point: "/" or "/media/stick", no trailing separator but for "/"
    DriveType type = DriveType::Unknown;
    QString volumeName;    // the file system's label, or empty
    QString shareName;     // a network file system's source, such as "//server/share"
    bool ready = false;
    qint64 totalSize = 0;  // bytes; 0 when not ready
};

// The special folders the explorer asks for, by their shell numbers.
namespace SpecialFolder {
constexpr int Documents = 5;
constexpr int Favorites = 6;
constexpr int NetworkPlaces = 19;
}

// Attribute bits of a folder entry, with the values the explorer's tests on
// whole attribute values were written for.
namespace Attribute {
constexpr quint32 ReadOnly = 1;   // the owner may not write it
constexpr quint32 Hidden = 2;     // a dot name
constexpr quint32 Directory = 16; // a folder, or a link to one
}

// One entry of a folder, as a file search reports it.
struct FolderEntry {
    QString name;            // the native name without loss (qir::NameFromNative)
    quint32 attributes = 0;
    bool isFile = false;     // a regular file or a link to one (not a folder, pipe, device or dangling link)
    qint64 size = 0;         // bytes, files only
    qint64 modified = -1;    // seconds since the epoch; -1 when unknown
    qint64 created = -1;     // birth time; -1 when the file system keeps none or reports none
};

// The sub-folders of a folder, as a directory list shows them.
struct FolderListing {
    bool ok = false;         // false: the folder could not be opened or read
    QStringList paths;       // full paths, in the listing's order
};

// Everything the explorer control asks of the system: drives, special folders,
// the numbered texts and icons of the shell, folder listings and file facts,
// and the control-panel entries. The program uses SystemShell; tests put in a
// shell of their own. Paths use '/'.
//
// File names are bytes and not always UTF-8: every name and path the shell
// hands out holds them without loss (qir::NameFromNative), and every path it
// is given goes back to the disk through qir::NameToNative, so a key of the
// tree or the list always finds its file again. What a person reads goes
// through qir::ShownName.
class ExplorerShell {
public:
    virtual ~ExplorerShell() = default;
    ExplorerShell() = default;
    ExplorerShell(const ExplorerShell&) = delete;
    ExplorerShell& operator=(const ExplorerShell&) = delete;

    // Mounted file systems in mount order, pseudo file systems left out.
    virtual QList<Drive> drives() const = 0;
    // The folder of a special folder number, or "" when there is none.
    virtual QString specialFolderPath(int folder) const = 0;

    // The name under which the shell's own numbered texts and icons are asked for.
    virtual QString shellLibrary() const = 0;
    // Text number `number` of a library: the shell library's table, or a
    // control-panel entry's title (number 1); "" when it has none.
    virtual QString libraryString(const QString& library, int number) const = 0;

    // Icon identities: equal identities draw the same picture, so the icon
    // cache keeps one picture per identity. "" means no icon.
    // The shell's icon for a path of unknown kind; "" when the path does not exist.
    virtual QString pathIconId(const QString& path) const = 0;
    // The same for a path a listing has already shown to be a folder or a file,
    // without asking the disk again.
    virtual QString folderIconId(const QString& path) const = 0;
    virtual QString fileIconId(const QString& path) const = 0;
    // Icon number `number` of a file (the shell library or a control-panel
    // entry); "" when the file cannot be read; a blank identity when it lacks
    // that icon.
    virtual QString numberedIconId(const QString& file, int number) const = 0;
    // The picture of an identity, `size` pixels square.
    virtual QImage drawIcon(const QString& iconId, int size) const = 0;

    // The folder's sub-folders; dot-folders are left out.
    virtual FolderListing subFolders(const QString& folder) const = 0;
    // Whether subFolders(folder) would list anything; false for a folder that
    // cannot be read. Called from several threads at once.
    virtual bool hasSubFolders(const QString& folder) const = 0;

    // The entries of a folder whose names match a pattern ("*" and "?"
    // wildcards, letter case counts, "*.*" matches every name), "." and ".."
    // left out; false when the folder cannot be read.
    virtual bool findEntries(const QString& folder, const QString& pattern, QList<FolderEntry>& entries) const = 0;
    // The total size of the files below a folder, following no link and staying
    // on its file system; nothing when any part of it cannot be read, and
    // nothing for a link or for a folder where another file system is mounted.
    // A walk can be long: it runs off the user-interface thread, several at
    // once, and gives up with nothing as soon as `stop` is set.
    virtual std::optional<qint64> folderSize(const QString& folder, const std::atomic<bool>& stop) const = 0;
    // The type text of a folder or file ("Folder", "Plain text document").
    virtual QString typeText(const QString& path, bool isFolder) const = 0;
    virtual bool isFile(const QString& path) const = 0;

    // The desktop entries of category Settings that the desktop shows, as full
    // paths, entries of the user's folders before the system's.
    virtual QStringList controlPanelEntries() const = 0;
};

} // namespace host
