#pragma once

// Files whose names are bytes that need not be UTF-8, made and listed by
// those bytes, as a copy from an old archive makes them: Qt's own file
// classes cannot reach such names, and QTemporaryDir cannot remove them.

#include "platform/filenames.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <unistd.h>

namespace qirtest {

// Creates or replaces the file at the native path with the bytes.
inline bool WriteNativeFile(const QByteArray& path, const QByteArray& bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && ok;
}

// The names in the folder, none passed over, sorted.
inline QStringList NamesIn(const QString& folder)
{
    QStringList names;
    if (const auto entries = qir::ListFolder(folder))
        for (const qir::FolderEntry& entry : *entries) names << entry.name;
    names.sort();
    return names;
}

} // namespace qirtest
