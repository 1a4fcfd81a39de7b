#include "platform/wholefile.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qir {

WholeFile ReadWholeFile(const QString& path, qint64 limit)
{
    WholeFile result;
    if (path.isEmpty()) {
        result.state = WholeFile::State::Missing;
        return result;
    }
    const QByteArray name = QFile::encodeName(path);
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
        // grows while it is read is still judged by its size.
        QByteArray bytes;
        const qint64 wanted = limit < std::numeric_limits<qint64>::max() ? limit + 1 : limit;
        bool failed = false;
        char chunk[16384];
        while (qint64(bytes.size()) < wanted) {
            const size_t room = size_t(qMin<qint64>(qint64(sizeof chunk), wanted - bytes.size()));
            const ssize_t got = ::read(fd, chunk, room);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) failed = true;
            if (got <= 0) break;
            bytes.append(chunk, qsizetype(got));
        }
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

bool SaveWholeFile(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty()) return false;
    QSaveFile file(path);
    // Unbuffered, and flushed by hand: Qt's commit() does not notice a short
    // write (a full disk) and would put the cut-off file in the old one's place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace qir
