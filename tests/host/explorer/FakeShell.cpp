#include "tests/host/explorer/FakeShell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <thread>

namespace qirtest {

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

QString FakeShell::path(const QString& relative) const
{
    return root() + QLatin1Char('/') + relative;
}

QString FakeShell::makeFolder(const QString& relative) const
{
    QDir().mkpath(path(relative));
    return path(relative);
}

QString FakeShell::writeFile(const QString& relative, const QByteArray& contents) const
{
    QDir().mkpath(QFileInfo(path(relative)).path());
    QFile file(path(relative));
    if (file.open(QIODevice::WriteOnly)) file.write(contents);
    return path(relative);
}

QString FakeShell::specialFolderPath(int folder) const
{
    return specialFolders.value(folder);
}

host::FolderListing FakeShell::subFolders(const QString& folder) const
{
    ++listings[folder];
    if (unreadable.contains(folder)) return {};
    return host::SystemShell::subFolders(folder);
}

std::optional<qint64> FakeShell::folderSize(const QString& folder, const std::atomic<bool>& stop) const
{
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
