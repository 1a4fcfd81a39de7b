#pragma once

#include "host/explorer/ExplorerShell.h"

#include <QHash>
#include <QLocale>
#include <QMimeDatabase>

namespace host {

// The birth time a file's facts report, in seconds since the epoch, or -1 when
// they report none: a file system that keeps none leaves it out, and some
// report zero for files whose birth they never recorded.
qint64 BirthTime(bool reported, qint64 seconds, quint32 nanoseconds);

// The explorer's shell on Linux: drives are the mounted file systems
// (QStorageInfo) without pseudo and memory file systems, the documents folder
// comes from the desktop's user folders (the home folder when it has none),
// there are no favourites, network places are the GVfs mounts folder when it
// exists, and the control panel holds the desktop entries of category
// Settings. The shell's numbered texts are a built-in table in the system
// locale's language (Czech, German, else English); icons come from the icon
// theme, with the widget style's standard pictures where the theme has none.
class SystemShell : public ExplorerShell {
public:
    explicit SystemShell(const QLocale& locale = QLocale::system());

    QList<Drive> drives() const override;
    QString specialFolderPath(int folder) const override;

    QString shellLibrary() const override;
    QString libraryString(const QString& library, int number) const override;

    QString pathIconId(const QString& path) const override;
    QString folderIconId(const QString& path) const override;
    QString fileIconId(const QString& path) const override;
    QString numberedIconId(const QString& file, int number) const override;
    QImage drawIcon(const QString& iconId, int size) const override;

    FolderListing subFolders(const QString& folder) const override;
    bool hasSubFolders(const QString& folder) const override;

    bool findEntries(const QString& folder, const QString& pattern, QList<FolderEntry>& entries) const override;
    std::optional<qint64> folderSize(const QString& folder, const std::atomic<bool>& stop) const override;
    QString typeText(const QString& path, bool isFolder) const override;
    bool isFile(const QString& path) const override;

    QStringList controlPanelEntries() const override;

protected:
    // The folders searched for desktop entries, the user's first.
    virtual QStringList applicationFolders() const;
    // The mounted file systems as drives() lists them, read afresh.
    virtual QList<Drive> readDrives() const;

private:
    QString mimeNameOfFile(const QString& path) const;
    // The mount points of the last drives() call, read once when none was made.
    const QHash<QString, DriveType>& mountPoints() const;
    // Home, desktop, documents and the other user folders, each with its icon identity.
    const QHash<QString, QString>& userFolders() const;

    QLocale m_locale;
    QMimeDatabase m_mimes;
    mutable QHash<QString, DriveType> m_mountPoints;
    mutable bool m_drivesRead = false;
    mutable QHash<QString, QString> m_userFolders;
    mutable bool m_userFoldersRead = false;
    mutable QHash<QString, QString> m_typeTexts;  // mime type name -> its comment
    mutable QString m_lastMimePath;
    mutable QString m_lastMimeName;
};

} // namespace host
