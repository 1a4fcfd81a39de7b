#pragma once

#include "host/explorer/SystemShell.h"

#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <atomic>

namespace qirtest {

// The explorer's shell over a temporary folder: that folder is the one
// drive, the special folders are what a test sets, and desktop entries come
// from a temporary applications folder of its own only. Folder listings are real; a test
// can make a folder fail to list and count how often each was listed.
//
// Relative names may hold kept bytes (qir::NameFromNative): folders and
// files are made by their native bytes, and the whole tree is removed the
// same way, since QTemporaryDir cannot see names that are not UTF-8.
class FakeShell final : public host::SystemShell {
public:
    explicit FakeShell(const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedKingdom));
    ~FakeShell() override;

    // The drive's folder, without a trailing '/'.
    QString root() const { return m_root.path(); }
    // root() + "/" + relative.
    QString path(const QString& relative) const;
    // Makes root()/relative and any folders above it.
    QString makeFolder(const QString& relative) const;
    QString writeFile(const QString& relative, const QByteArray& contents = {}) const;
    // Where the desktop entries are looked for.
    QString applications() const { return m_applications.path(); }

    QList<host::Drive> drivesShown;    // root() as a fixed drive named "Fixture" unless a test changes it
    QHash<int, QString> specialFolders; // by folder number; none unless a test sets them
    QSet<QString> unreadable;          // folders whose listing fails
    QSet<QString> unsizable;           // folders whose size cannot be read; not to be changed while sizes are walked
    mutable QHash<QString, int> listings; // how often each folder was listed
    // While set, every size walk waits until it is told to stop or this is
    // cleared, so a test can act while walks are under way.
    std::atomic<bool> holdSizes{false};
    mutable std::atomic<int> sizesBegun{0};
    mutable std::atomic<int> sizesStopped{0}; // walks that gave up because they were told to stop

    QString specialFolderPath(int folder) const override;
    host::FolderListing subFolders(const QString& folder) const override;
    std::optional<qint64> folderSize(const QString& folder, const std::atomic<bool>& stop) const override;

protected:
    QStringList applicationFolders() const override;
    QList<host::Drive> readDrives() const override;

private:
    QTemporaryDir m_root;
    QTemporaryDir m_applications;
};

} // namespace qirtest
