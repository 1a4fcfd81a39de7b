#include "platform/wholefile.h"

#include "platform/filenames.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qir {

void AdviseLargePages(void* data, qsizetype size)
{
    constexpr std::uintptr_t kLarge = 2 * 1024 * 1024;
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(data) + kLarge - 1) & ~(kLarge - 1);
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(data) + std::uintptr_t(size)) & ~(kLarge - 1);
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

WholeFile ReadWholeFile(const QString& path, qint64 limit)
{
    WholeFile result;
    if (path.isEmpty()) {
        result.state = WholeFile::State::Missing;
        return result;
    }
    const QByteArray name = NameToNative(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.state = errno == ENOENT || errno == ENOTDIR ? WholeFile::State::Missing : WholeFile::State::Failed;
        return result;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        result.state = WholeFile::State::Failed;
    } else if (!S_ISREG(status.st_mode)) {
        result.state = WholeFile::State::NotRegular;
    } else if (status.st_size > limit) {
        result.state = WholeFile::State::TooLarge;
    } else {
        // Read to the end, one byte past the limit at most, so a file that
        // grows while it is read is still judged by its size. Room for one
        // byte more than its size lets the first read take it whole.
        QByteArray bytes;
        const qint64 wanted = limit < std::numeric_limits<qint64>::max() ? limit + 1 : limit;
        bytes.resize(qsizetype(qMin<qint64>(qint64(status.st_size) + 1, wanted)));
        AdviseLargePages(bytes.data(), bytes.size());
        qint64 got = 0;
        bool failed = false;
        while (got < wanted) {
            if (got == bytes.size()) bytes.resize(qsizetype(qMin<qint64>(wanted, got * 2 + 16384)));
            const ssize_t count = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (count < 0 && errno == EINTR) continue;
            if (count < 0) failed = true;
            if (count <= 0) break;
            got += count;
        }
        bytes.truncate(qsizetype(got));
        if (failed) {
            result.state = WholeFile::State::Failed;
        } else if (qint64(bytes.size()) > limit) {
            result.state = WholeFile::State::TooLarge;
        } else {
            result.state = WholeFile::State::Read;
            result.bytes = bytes;
        }
    }
    ::close(fd);
    return result;
}

namespace {

bool writeAll(int fd, QByteArrayView bytes)
{
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t wrote = ::write(fd, data, size_t(left));
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        data += wrote;
        left -= wrote;
    }
    return true;
}

// The file a write replaces: a link is followed to the file it names, so
// saving through a link changes that file and keeps the link.
QByteArray targetOf(const QByteArray& path)
{
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    char* real = ::realpath(path.constData(), nullptr);
    if (!real) return path;
    const QByteArray resolved(real);
    ::free(real);
    return resolved;
}

} // namespace

bool SaveWholeFile(const QString& path, const QByteArray& bytes)
{
    return SaveWholeFile(path, std::vector<QByteArrayView>{bytes});
}

bool SaveWholeFile(const QString& path, const std::vector<QByteArrayView>& pieces)
{
    if (path.isEmpty()) return false;
    const QByteArray target = targetOf(NameToNative(path));
    struct stat existing {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (exists && (!S_ISREG(existing.st_mode) || ::access(target.constData(), W_OK) != 0)) return false;

    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
    const QByteArray base = target.mid(slash + 1);
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = folder + "/." + base + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        // 0666 under the umask, as any new file of the user's would be.
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    bool ok = true;
    for (const QByteArrayView piece : pieces) ok = ok && writeAll(fd, piece);
    if (ok && exists) ok = ::fchmod(fd, existing.st_mode & 07777) == 0;
    // Synced before it takes the old file's place, so a crash leaves one or
    // the other whole, never a cut-off file under the old name.
    if (ok) ok = ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (ok) ok = ::rename(temporary.constData(), target.constData()) == 0;
    if (!ok) ::unlink(temporary.constData());
    return ok;
}

} // namespace qir
