#pragma once

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>

namespace host {

class ExplorerShell;

// What a path is known to be when its shell icon is asked for; Unknown makes
// the shell look at the disk.
enum class PathKind { Unknown, Folder, File };

// One image list of the explorer (the tree's icons, the item list's large or
// small icons): pictures of one size, found by the cache keys (paths or root
// keys) that asked for them. Positions count from 1; 0 means no icon.
//
// Every key keeps the position it was first given for the life of the cache,
// and keys are compared with letter case, as Linux file names are. Keys whose
// icons look the same (two text files, two folders) share one picture and one
// position, so a folder of ten thousand files costs a handful of pictures.
class IconCache final {
public:
    IconCache(const ExplorerShell& shell, int size);

    int iconSize() const { return m_size; }
    // Distinct pictures held.
    int count() const { return int(m_icons.size()); }
    // The picture at a position; null outside 1..count.
    QIcon icon(int index) const;
    QImage image(int index) const;
    // The position a key was given, or 0 when it was never given one.
    int indexOf(const QString& key) const { return m_byKey.value(key); }

    // The shell's icon of the path `key`. A path the shell does not know gives
    // 0, adds nothing and is asked for again next time.
    int GetIconIndex(const QString& key, PathKind kind = PathKind::Unknown);
    // Icon number `number` of a file: of the shell library when
    // useShellLibrary, else of the file `key`. A file that cannot be read
    // gives 0; one that lacks the icon gets a blank picture.
    int GetIconIndex(const QString& key, int number, bool useShellLibrary);

private:
    int remember(const QString& key, const QString& iconId);

    const ExplorerShell& m_shell;
    int m_size;
    QList<QIcon> m_icons;
    QList<QImage> m_images;
    QHash<QString, int> m_byKey;
    QHash<QString, int> m_byIconId;
};

} // namespace host
