/*
 * Converts between native file-name bytes and QString without loss: valid UTF-8 decodes normally,
 * and every other byte is kept as one unit in U+DC80..U+DCFF that turns back into the same byte.
 * The POSIX wrappers for listing, the working folder, the program file, stat and open pass paths
 * out through NameToNative and names in through NameFromNative, so Qt's own file-name conversion
 * never sees them. ShownName swaps lone surrogates for U+FFFD only for display. GetFileName and
 * GetFolder split at '/' or '\' and keep every kept byte.
 */
#include "platform/filenames.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace qir {

namespace {

// The code point is this base plus the byte. ASCII is always valid, so only bytes 0x80..0xFF are
// ever kept, which gives the range that isKeptByte tests.
constexpr char16_t kKeptByteBase = 0xDC00;

bool isKeptByte(char16_t unit)
{
    return unit >= 0xDC80 && unit <= 0xDCFF;
}

// Length of the valid UTF-8 sequence at bytes[i], 0 when none starts there.
// Overlong forms, encoded surrogates and code points past U+10FFFF are not
// valid, so every kept byte stands for exactly the byte it came from.
int validSequence(const uchar* bytes, qsizetype size, qsizetype i, char32_t& point)
{
    const uchar lead = bytes[i];
    int length;
    char32_t min;
    // C0 and C1 are left out as leads because they can only start overlong forms, and F5 and above
    // because they pass U+10FFFF; a continuation byte 80..BF as the lead also returns 0.
    if (lead < 0x80) {
        point = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, min = 0x80, point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, min = 0x800, point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, min = 0x10000, point = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the name fails, so each of its bytes is kept on its own.
    if (i + length > size) return 0;
    for (int k = 1; k < length; ++k) {
        const uchar next = bytes[i + k];
        if ((next & 0xC0) != 0x80) return 0;
        point = (point << 6) | (next & 0x3F);
    }
    // Example: E0 80 80 decodes to 0, below 0x800, and is rejected as overlong; ED A0 80 decodes
    // to U+D800, a surrogate, and is rejected.
    if (point < min || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
    return length;
}

void appendUtf8(QByteArray& out, char32_t point)
{
    if (point < 0x80) {
        out.append(char(point));
    } else if (point < 0x800) {
        out.append(char(0xC0 | (point >> 6)));
        out.append(char(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        out.append(char(0xE0 | (point >> 12)));
        out.append(char(0x80 | ((point >> 6) & 0x3F)));
        out.append(char(0x80 | (point & 0x3F)));
    } else {
        out.append(char(0xF0 | (point >> 18)));
        out.append(char(0x80 | ((point >> 12) & 0x3F)));
        out.append(char(0x80 | ((point >> 6) & 0x3F)));
        out.append(char(0x80 | (point & 0x3F)));
    }
}

} // namespace

namespace {

// Scheme paths written by Windows copies of the editor use '\', ours '/'.
qsizetype lastSeparator(const QString& path)
{
    // lastIndexOf gives -1 for a separator that is absent, so the result is -1 when the path holds
    // neither.
    return qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

} // namespace

QString GetFileName(const QString& path)
{
    // With no separator, -1 + 1 = 0 and the whole path is returned.
    return path.mid(lastSeparator(path) + 1);
}

QString GetFolder(const QString& path)
{
    const qsizetype cut = lastSeparator(path);
    if (cut < 0) return {};
    // "/a" cuts at 0 and gives "/"; "a/b" gives "a"; "a/" gives "a".
    return cut == 0 ? path.left(1) : path.left(cut);
}

QString NameFromNative(QByteArrayView bytes)
{
    const uchar* data = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype size = bytes.size();
    // Most names are ASCII, which needs no look at sequences; a folder of
    // thousands lists that much quicker.
    if (std::all_of(data, data + size, [](uchar b) { return b < 0x80; })) return QString::fromLatin1(bytes);
    QString text;
    text.reserve(size);
    for (qsizetype i = 0; i < size;) {
        char32_t point = 0;
        const int length = validSequence(data, size, i, point);
        // The bad byte is kept and decoding resumes at the very next byte, so a valid sequence
        // after it is still read: 'a' E9 'b' gives 'a', U+DCE9, 'b'.
        if (length == 0) {
            text.append(QChar(char16_t(kKeptByteBase + data[i])));
            ++i;
            continue;
        }
        // Code points beyond the BMP are stored as a surrogate pair.
        if (point >= 0x10000) {
            text.append(QChar::highSurrogate(point));
            text.append(QChar::lowSurrogate(point));
        } else {
            text.append(QChar(char16_t(point)));
        }
        i += length;
    }
    return text;
}

QByteArray NameToNative(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text[i].unicode();
        // A high surrogate followed by a low one is a real character. A lone unit in
        // U+DC80..U+DCFF is a kept byte, and any other lone surrogate has no bytes of its own, so
        // it is written as U+FFFD.
        if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(text[i + 1].unicode())) {
            appendUtf8(out, QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
            ++i;
        } else if (isKeptByte(unit)) {
            out.append(char(unit - kKeptByteBase));
        } else if (QChar::isSurrogate(unit)) {
            appendUtf8(out, QChar::ReplacementCharacter);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

QString ShownName(const QString& text)
{
    // Read through a const view, so a name without kept bytes (nearly every
    // one) is shared, not copied.
    QString shown = text;
    const QChar* units = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = units[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(units[i + 1].unicode())) {
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            // Assigning one unit copies shown away from text only at the first replacement; the
            // loop keeps reading the unchanged units of text.
            shown[i] = QChar::ReplacementCharacter;
        }
    }
    return shown;
}

std::optional<std::vector<FolderEntry>> ListFolder(const QString& folder)
{
    const QByteArray native = NameToNative(folder);
    // An empty folder name lists the working folder.
    DIR* dir = ::opendir(native.isEmpty() ? "." : native.constData());
    if (!dir) return std::nullopt;
    std::vector<FolderEntry> entries;
    // readdir returns null both at the end and on an error; clearing errno first tells the two
    // apart.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        // Skips only "." and ".."; hidden names such as ".x" are kept.
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        entries.push_back({NameFromNative(QByteArrayView(name)), entry->d_type});
    }
    // errno is read before closedir, which could change it.
    const bool failed = errno != 0;
    ::closedir(dir);
    if (failed) return std::nullopt;
    return entries;
}

QString WorkingFolder()
{
    QByteArray buffer(4096, Qt::Uninitialized);
    // getcwd fails with ERANGE when the buffer is too small, so the buffer doubles until the path
    // fits; any other error, such as a removed folder, gives "".
    while (!::getcwd(buffer.data(), size_t(buffer.size()))) {
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
    return NameFromNative(QByteArrayView(buffer.constData()));
}

QString ProgramFile()
{
    QByteArray buffer(4096, Qt::Uninitialized);
    // readlink adds no terminating NUL, so the length is passed on. A result that fills the whole
    // buffer may be cut short, so it falls back to Qt's path.
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), size_t(buffer.size()));
    if (length > 0 && length < buffer.size()) return NameFromNative(QByteArrayView(buffer.constData(), length));
    return QCoreApplication::applicationFilePath();
}

QString ProgramFolder()
{
    return GetFolder(ProgramFile());
}

std::optional<struct stat> StatPath(const QString& path, bool followLinks)
{
    if (path.isEmpty()) return std::nullopt;
    const QByteArray native = NameToNative(path);
    struct stat status {};
    // lstat reports a symbolic link itself, not its target.
    const int rc = followLinks ? ::stat(native.constData(), &status) : ::lstat(native.constData(), &status);
    if (rc != 0) return std::nullopt;
    return status;
}

bool IsFolder(const QString& path)
{
    const auto status = StatPath(path);
    return status && S_ISDIR(status->st_mode);
}

bool IsRegularFile(const QString& path)
{
    const auto status = StatPath(path);
    return status && S_ISREG(status->st_mode);
}

bool OpenRegularFileForReading(QFile& file, const QString& path)
{
    if (path.isEmpty() || file.isOpen()) return false;
    const QByteArray native = NameToNative(path);
    // O_NONBLOCK makes opening a FIFO with no writer return at once; O_NOCTTY keeps a terminal
    // from becoming the controlling one; O_CLOEXEC keeps the descriptor out of child programs.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat status {};
    // The check is made on the opened descriptor, not the path, so a file swapped between a check
    // and the open cannot pass.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    // Blocking again for the reads: a regular file never waits, and QFile
    // reads from a non-blocking descriptor as it would from any other.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // On success QFile owns the descriptor and closes it; on failure it is closed here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace qir
