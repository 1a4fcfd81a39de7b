/*
 * Backs the explorer's shell with two temporary folders, one the only drive and one the
 * applications folder, and makes, writes and removes entries by their native bytes through
 * qir::NameToNative. Each overridden query first applies what the test set: it counts listings,
 * fails the folders listed in unreadable or unsizable, and holds size walks while holdSizes is
 * set, then hands the call to SystemShell.
 */
#include "tests/host/explorer/FakeShell.h"

#include "platform/filenames.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace qirtest {
namespace {

// mkdir -p by native bytes.
void MakeFolders(const QByteArray& path)
{
    // The search starts at index 1 so a leading '/' never asks for mkdir(""); each prefix is made
    // in turn and errors such as an existing folder are ignored.
    for (qsizetype slash = path.indexOf('/', 1); slash > 0; slash = path.indexOf('/', slash + 1))
        ::mkdir(path.left(slash).constData(), 0755);
    ::mkdir(path.constData(), 0755);
}

// With FTW_DEPTH a folder is reported as FTW_DP after its contents and is removed with rmdir;
// anything else, links included since FTW_PHYS does not follow them, is unlinked. A nonzero return
// ends the walk.
int RemoveEntry(const char* path, const struct stat*, int type, struct FTW*)
{
    return type == FTW_DP ? ::rmdir(path) : ::unlink(path);
}

} // namespace

FakeShell::FakeShell(const QLocale& locale) : host::SystemShell(locale)
{
    host::Drive drive;
    drive.path = root();
    drive.type = host::DriveType::Fixed;
    drive.volumeName = QStringLiteral("Fixture");
    drive.ready = true;
    drive.totalSize = 1024 * 1024;
    drivesShown.append(drive);
}

FakeShell::~FakeShell()
{
    // Both trees are removed by native bytes, and nftw keeps at most 16 descriptors open while it
    // walks.
    for (const QString& folder : {root(), applications()})
        ::nftw(qir::NameToNative(folder).constData(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

QString FakeShell::path(const QString& relative) const
{
    return root() + QLatin1Char('/') + relative;
}

QString FakeShell::makeFolder(const QString& relative) const
{
    MakeFolders(qir::NameToNative(path(relative)));
    return path(relative);
}

QString FakeShell::writeFile(const QString& relative, const QByteArray& contents) const
{
    const QByteArray native = qir::NameToNative(path(relative));
    // The parent folders are made first; if the file cannot be opened nothing is written, yet the
    // path is still returned.
    MakeFolders(native.left(native.lastIndexOf('/')));
    if (FILE* file = ::fopen(native.constData(), "wb")) {
        ::fwrite(contents.constData(), 1, size_t(contents.size()), file);
        ::fclose(file);
    }
    return path(relative);
}

QString FakeShell::specialFolderPath(int folder) const
{
    return specialFolders.value(folder);
}

host::FolderListing FakeShell::subFolders(const QString& folder) const
{
    // The count grows before the unreadable check, so failed listings are counted as well;
    // listings is mutable for this const override.
    ++listings[folder];
    if (unreadable.contains(folder)) return {};
    return host::SystemShell::subFolders(folder);
}

std::optional<qint64> FakeShell::folderSize(const QString& folder, const std::atomic<bool>& stop) const
{
    // Every call counts as begun, even one that then stops; while held the walk polls the stop
    // flag once a millisecond, and a stop seen at any point counts as stopped before unsizable is
    // looked at.
    ++sizesBegun;
    while (holdSizes && !stop) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (stop) {
        ++sizesStopped;
        return std::nullopt;
    }
    if (unsizable.contains(folder)) return std::nullopt;
    return host::SystemShell::folderSize(folder, stop);
}

QStringList FakeShell::applicationFolders() const
{
    return {applications()};
}

QList<host::Drive> FakeShell::readDrives() const
{
    return drivesShown;
}

} // namespace qirtest
