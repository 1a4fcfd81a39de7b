/*
 * Builds plug-in folders for tests and forks child processes that have begun a PluginLoadGuard on
 * a library, so a test can look at what such a start leaves in the state folder. MakePluginFolder
 * fills a fresh folder with links, random or empty files, pipes or folders under .so names.
 * DieWhileTrying forks a child that begins the guard and then ends in the chosen Ending, while the
 * parent waits for it. LivingStart keeps such a child blocked on a pipe after it has begun, until
 * its destructor closes the pipe, which makes the child abort, and then reaps it.
 */
#include "tests/host/pluginfolder.h"

#include "host/PluginLoadGuard.h"

#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qirtest {

QString MakePluginFolder(const QString& name, const QStringList& libraries)
{
    const QString folder = TempRoot() + QLatin1Char('/') + name;
    // Anything left by an earlier call with the same name is removed first, so the folder holds
    // only the entries of this call.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (const QString& entry : libraries) {
        // An entry without '=' is both file name and library. For example "x=Empty" gives fileName
        // "x" and library "Empty", so x.so is created as an empty file.
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        const QString fileName = equals < 0 ? entry : entry.left(equals);
        const QString library = equals < 0 ? entry : entry.mid(equals + 1);
        const QString target = folder + QLatin1Char('/') + fileName + QLatin1String(".so");
        if (library == QLatin1String("Orvo") || library == QLatin1String("Pelk")) {
            QFile::link(QLatin1String(QIR_BUILD_BIN_DIR "/plugin/") + library + QLatin1String(".so"), target);
        } else if (library == QLatin1String("Random")) {
            QFile random(target);
            random.open(QIODevice::WriteOnly);
            QByteArray bytes(4096, 0);
            // The fixed seed gives the same 4096 bytes on every run, so a test that reads this
            // file sees the same content each time.
            QRandomGenerator generator(7);
            for (char& b : bytes) b = char(generator.bounded(256));
            random.write(bytes);
        } else if (library == QLatin1String("Empty")) {
            QFile(target).open(QIODevice::WriteOnly);
        } else if (library == QLatin1String("Pipe")) {
            mkfifo(QFile::encodeName(target).constData(), 0600);
        } else if (library == QLatin1String("Folder")) {
            QDir().mkpath(target);
        } else {
            QFile::link(QLatin1String(QIR_FIXTURE_PLUGIN_DIR "/") + library + QLatin1String(".so"), target);
        }
    }
    return folder;
}

namespace {

// The test runner's own reports of fatal signals are not wanted in a child
// that ends by one on purpose, nor its core.
void asAStartDoes()
{
    for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTERM, SIGHUP, SIGINT})
        std::signal(signal, SIG_DFL);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
}

// Read through volatile so the check is not folded away; nothing in this file sets it false, so
// deepen only stops when the stack runs out.
volatile bool g_deeper = true;

// Each level holds a 4096-byte volatile frame and uses the callee's result together with its own
// last byte, so the call is not a tail call and every frame stays on the stack.
__attribute__((noinline)) int deepen(volatile char* previous)
{
    if (!g_deeper) return 0;
    volatile char frame[4096];
    frame[0] = char(previous[0] + 1);
    return deepen(frame) + frame[sizeof frame - 1];
}

[[noreturn]] void end(Ending how)
{
    switch (how) {
    case Ending::Abort: std::abort();
    case Ending::Fault: {
        void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        *static_cast<volatile char*>(page) = 1;
        break;
    }
    case Ending::Overflow: {
        volatile char start[1] = {0};
        deepen(start);
        break;
    }
    case Ending::Killed: raise(SIGKILL); break;
    case Ending::Terminated: raise(SIGTERM); break;
    case Ending::HungUp: raise(SIGHUP); break;
    case Ending::Interrupted: raise(SIGINT); break;
    }
    // Reached only if the chosen ending did not end the process. _exit skips the atexit handlers
    // and stdio buffers inherited from the test runner, and the 99 marks this case.
    _exit(99);
}

} // namespace

void DieWhileTrying(const QString& library, const QString& stateFolder, Ending how)
{
    // Flushes stdio buffers before the fork, so the child does not write the parent's pending
    // output a second time.
    fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        asAStartDoes();
        host::PluginLoadGuard guard(stateFolder);
        guard.Begin(library);
        end(how);
    }
    // The child's status is discarded; the wait only makes sure the child is gone before the
    // caller looks at the state folder.
    waitpid(child, nullptr, 0);
}

LivingStart::LivingStart(const QString& library, const QString& stateFolder)
{
    int ready[2];
    int go[2];
    // On any failed pipe the object keeps m_child at -1, so started() is false and the destructor
    // has nothing to close or reap.
    if (pipe(ready) != 0) return;
    if (pipe(go) != 0) {
        close(ready[0]);
        close(ready[1]);
        return;
    }
    fflush(nullptr);
    m_child = fork();
    // The child closes the pipe ends it does not use. It begins the guard, sends one byte on
    // ready, then blocks on go until the parent's write end is closed, and aborts.
    if (m_child == 0) {
        asAStartDoes();
        close(ready[0]);
        close(go[1]);
        host::PluginLoadGuard guard(stateFolder);
        guard.Begin(library);
        char byte = 0;
        (void)!write(ready[1], &byte, 1);
        (void)!read(go[0], &byte, 1);
        std::abort();
    }
    // With ready's write end closed here, the parent's read sees end of file, not a hang, if the
    // child dies before it writes its byte.
    close(ready[1]);
    close(go[0]);
    m_go = go[1];
    char byte;
    // The child has its note once it says so.
    if (m_child < 0 || read(ready[0], &byte, 1) != 1) m_child = -1;
    close(ready[0]);
}

LivingStart::~LivingStart()
{
    if (m_go >= 0) close(m_go); // its read returns: the child aborts
    // Reaping the child after it aborts means it has ended by the time the destructor returns.
    if (m_child > 0) waitpid(m_child, nullptr, 0);
}

} // namespace qirtest
