#pragma once

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>

#include <memory>

namespace host {

class ExplorerShell;
class IconPictures;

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
//
// A picture is drawn when it is first painted or asked for as an image: a
// view that lays out rows it does not show, or a tree filled on a tab not yet
// opened, costs no icon-theme look-ups.
class IconCache final {
public:
    IconCache(const ExplorerShell& shell, int size);
    ~IconCache();
    IconCache(const IconCache&) = delete;
    IconCache& operator=(const IconCache&) = delete;

    int iconSize() const { return m_size; }
    // Distinct pictures held.
    int count() const;
    // The picture at a position; null outside 1..count. The icon draws the
    // picture when it is painted; once the cache is gone it paints nothing.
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
    // Shared with the icons handed out, which draw through it.
    std::shared_ptr<IconPictures> m_pictures;
    QHash<QString, int> m_byKey;
    QHash<QString, int> m_byIconId;
};

} // namespace host
