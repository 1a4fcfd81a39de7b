#include "host/PluginLoadGuard.h"

#include "platform/filenames.h"
#include "platform/wholefile.h"

#include <QDir>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

const QString kNotePrefix = QStringLiteral("plugin-being-tried-");
// A note is a few hundred bytes, the skip list a line per library; anything
// larger is not ours.
constexpr qint64 kStateFileLimit = 64 * 1024;
// What the program writes under the library's line when it dies while
// trying it.
constexpr char kCrashMark[] = "crashed";

// --- Marking a note when the program crashes during a try. -----------------
// The handlers may run at any moment of the try, so they touch nothing but
// these values and async-signal-safe calls.

// The signals that mean the program itself failed, not that someone ended it.
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS};
struct sigaction g_previousActions[std::size(kFatalSignals)];
bool g_handlersInstalled = false;
// A stack of their own for the handlers, so a library that overflows the
// stack is still caught; only used when nothing else set one up.
alignas(16) char g_handlerStack[64 * 1024];
bool g_handlerStackInstalled = false;
// The note of the library being tried, or -1, and where its mark goes.
volatile sig_atomic_t g_tryingFd = -1;
volatile sig_atomic_t g_markOffset = 0;

void markCrash()
{
    const int fd = g_tryingFd;
    if (fd < 0) return;
    g_tryingFd = -1;
    static const char mark[] = "crashed\n";
    static_assert(sizeof mark == sizeof kCrashMark + 1);
    (void)!::pwrite(fd, mark, sizeof mark - 1, off_t(g_markOffset));
}

void onFatalSignal(int signal, siginfo_t* info, void*)
{
    markCrash();
    // Whoever had the signal before gets it: a fault repeats as soon as the
    // faulting instruction runs again, a sent signal is sent again.
    for (size_t i = 0; i < std::size(kFatalSignals); ++i)
        if (kFatalSignals[i] == signal) ::sigaction(signal, &g_previousActions[i], nullptr);
    if (!info || info->si_code <= 0) ::raise(signal);
}

// A library that calls exit() ends the program at every start as surely as
// one that crashes.
void onExit()
{
    markCrash();
}

void installCrashMarking()
{
    if (g_handlersInstalled) return;
    static const bool exitHandler = std::atexit(onExit) == 0;
    Q_UNUSED(exitHandler);
    stack_t current {};
    if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        stack_t own {};
        own.ss_sp = g_handlerStack;
        own.ss_size = sizeof g_handlerStack;
        g_handlerStackInstalled = ::sigaltstack(&own, nullptr) == 0;
    }
    struct sigaction action {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kFatalSignals); ++i) ::sigaction(kFatalSignals[i], &action, &g_previousActions[i]);
    g_handlersInstalled = true;
}

void removeCrashMarking()
{
    if (!g_handlersInstalled) return;
    g_handlersInstalled = false;
    for (size_t i = 0; i < std::size(kFatalSignals); ++i) {
        struct sigaction current {};
        // A handler installed after ours (by a library) stays.
        if (::sigaction(kFatalSignals[i], nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO)
            && current.sa_sigaction == onFatalSignal)
            ::sigaction(kFatalSignals[i], &g_previousActions[i], nullptr);
    }
    if (g_handlerStackInstalled) {
        stack_t off {};
        off.ss_flags = SS_DISABLE;
        ::sigaltstack(&off, nullptr);
        g_handlerStackInstalled = false;
    }
}

// --- Files. ----------------------------------------------------------------

// One library as a line: size, time of last change in milliseconds, path. The
// path comes last, so it may hold any character but a line break.
QString identityLine(const QString& path)
{
    const std::optional<struct stat> file = qir::StatPath(path);
    if (!file || !S_ISREG(file->st_mode)) return {};
    const qint64 changed = qint64(file->st_mtim.tv_sec) * 1000 + file->st_mtim.tv_nsec / 1000000;
    return QStringLiteral("%1 %2 %3").arg(qint64(file->st_size)).arg(changed).arg(path);
}

QString pathOfLine(const QString& line)
{
    return line.count(QLatin1Char(' ')) < 2 ? QString() : line.section(QLatin1Char(' '), 2);
}

QStringList linesOf(const QByteArray& bytes)
{
    QStringList lines;
    for (const QByteArray& line : bytes.split('\n'))
        if (!line.isEmpty()) lines << qir::NameFromNative(line);
    return lines;
}

QByteArray bytesOf(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) bytes += qir::NameToNative(line) + '\n';
    return bytes;
}

bool writeAllAt(int fd, const QByteArray& bytes, off_t offset)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), offset + done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += wrote;
    }
    return true;
}

QByteArray readAllAt(int fd, qint64 limit)
{
    QByteArray bytes;
    char chunk[4096];
    while (bytes.size() <= limit) {
        const ssize_t got = ::pread(fd, chunk, sizeof chunk, off_t(bytes.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        bytes.append(chunk, got);
    }
    return bytes;
}

int lockRetryingOnSignal(int fd, int operation)
{
    int rc;
    do rc = ::flock(fd, operation);
    while (rc != 0 && errno == EINTR);
    return rc;
}

// Creates the folder and those above it.
bool makeFolder(const QByteArray& folder)
{
    for (qsizetype slash = folder.indexOf('/', 1); slash != -1; slash = folder.indexOf('/', slash + 1))
        ::mkdir(folder.left(slash).constData(), 0700);
    ::mkdir(folder.constData(), 0700);
    return qir::IsFolder(qir::NameFromNative(folder));
}

// The library an ended start's note proves to have crashed it, if it does.
// The note of a start that still runs is locked and stays; an ended start's
// note is removed whatever it says.
std::optional<QString> crashedLibraryOfNote(const QByteArray& note)
{
    struct stat seen {};
    // Never opened when it is not a regular file: a named pipe would hang.
    if (::lstat(note.constData(), &seen) != 0 || !S_ISREG(seen.st_mode)) return std::nullopt;
    const int fd = ::open(note.constData(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<QString> crashed;
    struct stat opened {};
    const bool same = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_ino == seen.st_ino
                      && opened.st_dev == seen.st_dev;
    // Its writer is gone once the lock is free; a note that another start
    // removed meanwhile has no links left.
    if (same && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && opened.st_nlink > 0) {
        const QList<QByteArray> lines = readAllAt(fd, kStateFileLimit).split('\n');
        if (lines.size() >= 2 && !lines.at(0).isEmpty() && lines.at(1) == kCrashMark)
            crashed = qir::NameFromNative(lines.at(0));
        ::unlink(note.constData());
    }
    ::close(fd);
    return crashed;
}

// Holds the state folder while one start reads the notes and rewrites the
// skip list, so two starts at once neither report one crash twice nor lose
// each other's lines. A folder that cannot be locked is read all the same.
class FolderLock {
public:
    explicit FolderLock(const QByteArray& folder)
        : m_fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (m_fd < 0) return;
        // Briefly held by the others; a start that stopped while holding it
        // must not stop this one for good.
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EINTR)) return;
            const timespec pause{0, 10 * 1000 * 1000};
            ::nanosleep(&pause, nullptr);
        }
    }
    ~FolderLock()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    bool opened() const { return m_fd >= 0; }

    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_fd;
};

} // namespace

PluginLoadGuard::PluginLoadGuard(const QString& folder) : m_folder(folder) {}

PluginLoadGuard::~PluginLoadGuard()
{
    End();
    if (m_noteFd < 0) return;
    // Removed before the lock goes with the descriptor, so no other start
    // ever finds it unlocked.
    ::unlink(m_notePath.constData());
    ::close(m_noteFd);
    m_noteFd = -1;
    removeCrashMarking();
}

QString PluginLoadGuard::DefaultFolder()
{
    QString state = qir::NameFromNative(qgetenv("XDG_STATE_HOME"));
    if (state.isEmpty() || !QDir::isAbsolutePath(state)) state = QDir::homePath() + QLatin1String("/.local/state");
    return state + QLatin1String("/Halvik/QIR");
}

QString PluginLoadGuard::SkipListPath(const QString& folder)
{
    return folder + QLatin1String("/plugins-skipped");
}

QStringList PluginLoadGuard::RecoverFromLastStart()
{
    m_skipped.clear();
    const QByteArray folder = qir::NameToNative(m_folder);
    const FolderLock lock(folder);
    if (!lock.opened()) return {};

    const qir::WholeFile list = qir::ReadWholeFile(SkipListPath(m_folder), kStateFileLimit);
    // A list that is there but cannot be read is never written over: this
    // run keeps its own in memory.
    const bool listWritable = list.state == qir::WholeFile::State::Read || list.state == qir::WholeFile::State::Missing;
    const QStringList listed = linesOf(list.bytes);
    // Libraries that were replaced or removed since are forgotten.
    QStringList kept;
    for (const QString& line : listed)
        if (identityLine(pathOfLine(line)) == line && !kept.contains(line)) kept << line;

    QStringList crashed;
    for (const qir::FolderEntry& entry : qir::ListFolder(m_folder).value_or(std::vector<qir::FolderEntry>())) {
        if (!entry.name.startsWith(kNotePrefix)) continue;
        const std::optional<QString> line = crashedLibraryOfNote(folder + '/' + qir::NameToNative(entry.name));
        if (!line || identityLine(pathOfLine(*line)) != *line || kept.contains(*line)) continue;
        kept << *line;
        crashed << pathOfLine(*line);
    }
    if (listWritable && kept != listed) {
        if (kept.isEmpty())
            ::unlink(qir::NameToNative(SkipListPath(m_folder)).constData());
        else
            qir::SaveWholeFile(SkipListPath(m_folder), bytesOf(kept));
    }
    m_skipped = kept;
    return crashed;
}

bool PluginLoadGuard::IsSkipped(const QString& libraryPath) const
{
    const QString line = identityLine(libraryPath);
    return !line.isEmpty() && m_skipped.contains(line);
}

bool PluginLoadGuard::openNote()
{
    const QByteArray folder = qir::NameToNative(m_folder);
    if (folder.isEmpty() || !makeFolder(folder)) return false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QByteArray path = folder + '/' + qir::NameToNative(kNotePrefix) + QByteArray::number(::getpid()) + '-'
                                + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return false;
        struct stat status {};
        const bool locked = lockRetryingOnSignal(fd, LOCK_EX) == 0;
        if (locked && ::fstat(fd, &status) == 0 && status.st_nlink > 0) {
            m_noteFd = fd;
            m_notePath = path;
            installCrashMarking();
            return true;
        }
        // Without a lock no other start could tell this one is alive.
        if (!locked) ::unlink(path.constData());
        ::close(fd);
        if (!locked) return false;
        // Otherwise another start took the fresh, still empty note for an
        // ended one's and removed it: a new one.
    }
    return false;
}

void PluginLoadGuard::Begin(const QString& libraryPath)
{
    End();
    const QString line = identityLine(libraryPath);
    if (line.isEmpty() || line.contains(QLatin1Char('\n'))) return;
    if (m_noteFd < 0 && !openNote()) return;
    // Not synced to the disk: the note has to outlive the process, not the
    // machine, and a start should not wait on the disk for each library.
    const QByteArray bytes = qir::NameToNative(line) + '\n';
    if (::ftruncate(m_noteFd, 0) != 0 || !writeAllAt(m_noteFd, bytes, 0)) return;
    g_markOffset = sig_atomic_t(bytes.size());
    g_tryingFd = m_noteFd;
}

void PluginLoadGuard::End()
{
    if (m_noteFd < 0 || g_tryingFd != m_noteFd) return;
    g_tryingFd = -1;
    // The note names no library any more.
    (void)!::ftruncate(m_noteFd, 0);
}

} // namespace host
