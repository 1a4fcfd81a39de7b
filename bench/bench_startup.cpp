// How long the host takes from its start to its main window on screen, against
// a bare Qt window (startup_barewindow: one QWidget shown) on the same X
// display. Both are started as processes in turn, N rounds, the order swapped
// every round, after one start of each that is not counted (it fills the
// page cache). The time of a start runs from just before the process is
// spawned to the X server's MapNotify of its window: the host's main window,
// told from its splash by its caption, and tied to the process by
// _NET_WM_PID. The process's CPU time (all its threads, user and system) and
// its page faults are read from /proc at that moment; then the process is
// killed.
//
// The host runs as a user meets it after the first start: its plug-ins
// beside it, the language chosen (English), in a home and XDG folders of the
// bench's own. Without a DISPLAY the bench starts an Xvfb of its own, and
// without a session bus a dbus-daemon of its own: every desktop session has
// one, and without it the first widget text makes Qt's accessibility layer
// fork dbus-launch over and over, a cost no user of a desktop pays.
//
// Prints the medians, and for the host also when its splash mapped, which
// parts the window's making from the discovery and the main window's
// showing; the last line is "ratio N", the host's median over the bare
// window's.
//
// Usage: bench_startup [rounds]   (default 15)

#include "bench/benchenv.h"
#include "bench/median.h"
#include "platform/settings.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kTimeoutMs = 30000;

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// What the process has spent so far, all its threads together: user and
// system time in ms, and its page faults (on a virtual machine each costs
// much of the system time).
struct Spent {
    double cpuMs = 0;
    double faults = 0;
};

// Nothing once the process is gone.
std::optional<Spent> spentBy(pid_t pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
    FILE* file = std::fopen(path, "r");
    if (!file) return std::nullopt;
    char text[1024] = {};
    const size_t length = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    text[length] = 0;
    // The command name may hold spaces and parentheses; the fields after it
    // start past the last ')': minflt is field 10, utime and stime 14 and 15.
    const char* fields = std::strrchr(text, ')');
    if (!fields) return std::nullopt;
    unsigned long long faults = 0, utime = 0, stime = 0;
    if (std::sscanf(fields + 1, " %*c %*d %*d %*d %*d %*d %*u %llu %*u %*u %*u %llu %llu", &faults, &utime, &stime)
        != 3)
        return std::nullopt;
    return Spent{double(utime + stime) * 1e3 / double(sysconf(_SC_CLK_TCK)), double(faults)};
}

// Starts a server that writes one line on the descriptor its arguments name
// ("{fd}" in them) once it takes connections (Xvfb's display number,
// dbus-daemon's address) and reads that line. The server's pid, or -1 when it did not
// start or said nothing in time; the reason is printed.
pid_t startReporting(const char* program, const char* package, std::vector<std::string> arguments, std::string& line)
{
    int fds[2];
    if (pipe(fds) != 0) return -1;
    for (std::string& argument : arguments)
        if (const size_t at = argument.find("{fd}"); at != std::string::npos)
            argument.replace(at, 4, std::to_string(fds[1]));
    std::vector<char*> argv{const_cast<char*>(program)};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        execvp(program, argv.data());
        std::fprintf(stderr, "cannot start %s: %s (Debian package %s)\n", program, std::strerror(errno), package);
        _exit(127);
    }
    close(fds[1]);
    line.clear();
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    while (pid > 0 && poll(&ready, 1, kTimeoutMs) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') line += c;
    close(fds[0]);
    if (pid > 0 && line.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

// The X server the programs show their windows on, watched for the maps of
// top-level windows.
class Display final {
public:
    ~Display()
    {
        if (m_connection) xcb_disconnect(m_connection);
        if (m_server > 0) {
            kill(m_server, SIGTERM);
            waitpid(m_server, nullptr, 0);
        }
    }

    // The session's display, or an Xvfb started here when there is none.
    // False, with the reason printed, when none can be had.
    bool open()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY") && !startServer()) return false;
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection)) {
            std::fprintf(stderr, "cannot connect to the X display %s\n", qgetenv("DISPLAY").constData());
            return false;
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        m_pidAtom = atom("_NET_WM_PID");
        m_nameAtom = atom("_NET_WM_NAME");
        m_utf8Atom = atom("UTF8_STRING");
        xcb_flush(m_connection);
        return true;
    }

    // Waits for the map of a top-level window of the process whose caption
    // starts with the given text. Returns the time of the map and what the
    // process had spent then, and the time of the process's first map of
    // another window before it (the host's splash); nothing when none came
    // in time.
    struct Map {
        double at = 0;
        std::optional<Spent> spent;
        std::optional<double> earlierWindowAt;
    };
    std::optional<Map> waitForWindow(pid_t pid, const QByteArray& caption, double deadline)
    {
        std::optional<double> earlier;
        while (xcb_generic_event_t* event = nextEvent(deadline)) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
            if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY) continue;
            const double at = nowMs();
            const std::optional<Spent> spent = spentBy(pid);
            const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            if (windowPid(window) != pid) continue;
            if (windowName(window).startsWith(caption)) return Map{at, spent, earlier};
            if (!earlier) earlier = at;
        }
        return std::nullopt;
    }

private:
    bool startServer()
    {
        std::string number;
        m_server = startReporting("Xvfb", "xvfb",
                                  {"-displayfd", "{fd}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, number);
        if (m_server < 0) {
            std::fprintf(stderr, "no X display: DISPLAY is not set and Xvfb did not start\n");
            return false;
        }
        qputenv("DISPLAY", QByteArray(":") + number.c_str());
        return true;
    }

    xcb_atom_t atom(const char* name)
    {
        const auto cookie = xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(m_connection, cookie, nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return result;
    }

    QByteArray property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
    {
        const auto cookie = xcb_get_property(m_connection, 0, window, name, type, 0, 256);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection, cookie, nullptr);
        QByteArray value;
        if (reply)
            value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
        std::free(reply);
        return value;
    }

    pid_t windowPid(xcb_window_t window)
    {
        const QByteArray value = property(window, m_pidAtom, XCB_ATOM_CARDINAL);
        if (value.size() != 4) return -1;
        uint32_t pid = 0;
        std::memcpy(&pid, value.constData(), 4);
        return pid_t(pid);
    }

    QByteArray windowName(xcb_window_t window) { return property(window, m_nameAtom, m_utf8Atom); }

    // The next event, waiting on the connection until the deadline.
    xcb_generic_event_t* nextEvent(double deadline)
    {
        for (;;) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) return event;
            const int left = int(deadline - nowMs());
            if (xcb_connection_has_error(m_connection) || left <= 0) return nullptr;
            pollfd in{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            poll(&in, 1, left);
        }
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = XCB_ATOM_NONE;
    xcb_atom_t m_nameAtom = XCB_ATOM_NONE;
    xcb_atom_t m_utf8Atom = XCB_ATOM_NONE;
    pid_t m_server = -1;
};

struct Program {
    const char* label;
    const char* path;
    QByteArray caption; // how its window's caption starts
    std::vector<double> maps;
    std::vector<double> cpus;
    std::vector<double> faults;
    std::vector<double> earlierMaps; // its first other window's, the splash's
};

// One start of the program: true once its window has mapped and the
// process is gone again.
bool startOnce(Display& display, Program& program, bool counted)
{
    char* const argv[] = {const_cast<char*>(program.path), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const double start = nowMs();
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.path, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", program.path, std::strerror(failed));
        return false;
    }
    const auto map = display.waitForWindow(pid, program.caption, start + kTimeoutMs);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    if (!map) {
        std::fprintf(stderr, "%s showed no window in %d ms\n", program.path, kTimeoutMs);
        return false;
    }
    if (counted) {
        program.maps.push_back(map->at - start);
        if (map->earlierWindowAt) program.earlierMaps.push_back(*map->earlierWindowAt - start);
        if (map->spent) {
            program.cpus.push_back(map->spent->cpuMs);
            program.faults.push_back(map->spent->faults);
        }
    }
    return true;
}

void report(const Program& program)
{
    const auto [fastest, slowest] = std::minmax_element(program.maps.begin(), program.maps.end());
    std::printf("  %-12s median %6.1f ms (fastest %.1f, slowest %.1f)", program.label, bench::Median(program.maps),
                *fastest, *slowest);
    if (!program.cpus.empty())
        std::printf(", by the map: CPU median %.0f ms, page faults median %.0f", bench::Median(program.cpus),
                    bench::Median(program.faults));
    std::printf("\n");
}

// When the program maps a window before its main one (the host's splash):
// how long that took, and the rest of the way to the main window.
void reportEarlierWindow(const Program& program)
{
    if (program.earlierMaps.size() != program.maps.size()) return;
    std::vector<double> rest;
    for (size_t i = 0; i < program.maps.size(); ++i) rest.push_back(program.maps[i] - program.earlierMaps[i]);
    std::printf("  %-12s first window (splash) median %6.1f ms, from it to the main window median %.1f ms\n",
                program.label, bench::Median(program.earlierMaps), bench::Median(rest));
}

// A session bus for both programs when the bench runs outside a session.
class SessionBus {
public:
    ~SessionBus()
    {
        if (m_daemon > 0) {
            kill(m_daemon, SIGTERM);
            waitpid(m_daemon, nullptr, 0);
        }
    }

    // False, with the reason printed, when there is none and none starts.
    bool open()
    {
        if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
        std::string address;
        m_daemon = startReporting("dbus-daemon", "dbus-daemon",
                                  {"--session", "--nofork", "--syslog-only", "--print-address={fd}"}, address);
        if (m_daemon < 0) {
            std::fprintf(stderr, "no session bus: DBUS_SESSION_BUS_ADDRESS is not set and dbus-daemon did not start\n");
            return false;
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.c_str());
        return true;
    }

private:
    pid_t m_daemon = -1;
};

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const bench::Environment environment("startup");
    if (!environment.isValid()) return 1;
    {
        // The language asked at the first start is settled, as after that start.
        QCoreApplication app(argc, argv);
        qir::SettingsChange().setLanguage(QStringLiteral("English")).setHover(true).store();
    }
    // Both programs run in the same setting: the bench's own home and XDG
    // folders, on the X display.
    const QString root = environment.path();
    for (const auto& [name, folder] : {std::pair{"HOME", "/home"}, std::pair{"XDG_DATA_HOME", "/data"},
                                       std::pair{"XDG_STATE_HOME", "/state"}, std::pair{"XDG_CACHE_HOME", "/cache"}}) {
        QDir().mkpath(root + QLatin1String(folder));
        qputenv(name, QFile::encodeName(root + QLatin1String(folder)));
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    Display display;
    if (!display.open()) return 1;
    SessionBus bus;
    if (!bus.open()) return 1;

    Program host{"QIR", QIR_BENCH_HOST, "QIR Tamrel - ", {}, {}, {}, {}};
    Program bare{"bare window", QIR_BENCH_BARE_WINDOW, "bare window", {}, {}, {}, {}};
    if (!startOnce(display, host, false) || !startOnce(display, bare, false)) return 1;
    for (int round = 0; round < rounds; ++round) {
        Program& first = round % 2 == 0 ? host : bare;
        Program& second = round % 2 == 0 ? bare : host;
        if (!startOnce(display, first, true) || !startOnce(display, second, true)) return 1;
    }

    std::printf("from the process's start to its main window's map, %d rounds on %s:\n", rounds,
                qgetenv("DISPLAY").constData());
    report(host);
    report(bare);
    reportEarlierWindow(host);
    if (!host.cpus.empty() && !bare.cpus.empty())
        std::printf("CPU ratio %.2f\n", bench::Median(host.cpus) / bench::Median(bare.cpus));
    std::printf("ratio %.2f\n", bench::Median(host.maps) / bench::Median(bare.maps));
    return 0;
}
