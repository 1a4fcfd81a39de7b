#pragma once

// Whole-file reads that cannot block and whole-file writes that cannot leave
// half a file behind.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <limits>
#include <vector>

namespace qir {

struct WholeFile {
    enum class State {
        Read,       // a regular file, read in full: bytes
        Missing,    // nothing at the path
        NotRegular, // a named pipe, a device, a folder, a socket
        TooLarge,   // larger than the limit
        Failed,     // it could not be opened or read (rights, I/O)
    };
    State state = State::Failed;
    QByteArray bytes;
};

// Reads a regular file of at most limit bytes. The path is opened without
// blocking and judged by what was opened, not by an earlier look at it, so a
// named pipe put in a file's place can never hang the caller.
WholeFile ReadWholeFile(const QString& path, qint64 limit = std::numeric_limits<qint64>::max());

// Memory not yet touched is to be taken in large pages where the system
// gives them on request: filling megabytes then costs a few page faults, not
// one for every 4 KiB, which is most of the read of a settings file that has
// grown to tens of megabytes. Only the whole large pages within it count.
void AdviseLargePages(void* data, qsizetype size);

// Creates or replaces the file with the bytes in one step: they go to a
// temporary file beside it, which takes the file's place only once every
// byte was written and synced to the disk. A link is followed to the file it
// names; an existing file keeps its permissions. False when that failed (no
// folder, no room, no right to write the file or its folder, something other
// than a regular file in its place); the earlier file is then untouched.
bool SaveWholeFile(const QString& path, const QByteArray& bytes);
// The same with the bytes in pieces, one after another.
bool SaveWholeFile(const QString& path, const std::vector<QByteArrayView>& pieces);

} // namespace qir
