#pragma once

// File names on Linux are bytes, and not always UTF-8: schemes copied from old
// Windows archives carry Windows-1250 or Latin-1 bytes in their names. Qt's
// own conversion turns such bytes into U+FFFD, which can never find its way
// back to the file, and its folder listings pass over those names entirely.
//
// The program therefore holds every name that comes from the file system as
// text without loss: a byte that is not part of valid UTF-8 becomes the code
// point U+DC00 + byte (a lone low surrogate in U+DC80..U+DCFF, which no valid
// UTF-8 yields), and turns back into the same byte on the way out. Every path
// that goes back to the file system goes through NameToNative; a name shown
// to a person goes through ShownName.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

#include <sys/stat.h>

class QFile;

namespace qir {

// The text after the last path separator ('/' or '\'); the whole text when it
// holds none; empty for an empty path.
QString GetFileName(const QString& path);
// The text before the last path separator: the folder that holds the named
// file ("/" for one at the root); empty when the path holds no separator.
// Unlike QFileInfo's, it keeps every kept byte of the path (see below).
QString GetFolder(const QString& path);

// The native bytes as text, without loss (see above).
QString NameFromNative(QByteArrayView bytes);
// The text's native bytes: valid text as UTF-8, each kept byte as itself. A
// surrogate that is neither part of a pair nor a kept byte has no bytes and
// becomes U+FFFD's.
QByteArray NameToNative(QStringView text);
// The name as a person reads it: each kept byte shown as U+FFFD.
QString ShownName(const QString& text);

// One entry of a folder listing.
struct FolderEntry {
    QString name;
    // The kind as the folder records it (DT_DIR, DT_REG, DT_LNK, ... of
    // <dirent.h>); DT_UNKNOWN where the file system does not say.
    unsigned char type = 0;
};
// Every entry of the folder but "." and "..", in the folder's own order,
// none passed over for its name; nothing when the folder cannot be read.
std::optional<std::vector<FolderEntry>> ListFolder(const QString& folder);

// The process's working folder, without loss; "" when it cannot be told
// (removed meanwhile).
QString WorkingFolder();

// The running program's file and the folder that holds it, without loss
// (the kernel's own record of the program; Qt's application path is the
// lossy form of the same).
QString ProgramFile();
QString ProgramFolder();

// stat() (or lstat() when followLinks is false) of the path; nothing when it
// fails.
std::optional<struct stat> StatPath(const QString& path, bool followLinks = true);
// Whether the path names an existing folder (links followed).
bool IsFolder(const QString& path);
// Whether the path names an existing regular file (links followed).
bool IsRegularFile(const QString& path);

// Opens a regular file for reading into file (which must be closed): opened
// without blocking and judged by what was opened, so a named pipe never hangs
// the caller. False for anything else or when it cannot be opened.
bool OpenRegularFileForReading(QFile& file, const QString& path);

} // namespace qir
