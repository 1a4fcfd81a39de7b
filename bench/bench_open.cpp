// Opening a scheme through the editor's Open command, as a user does: the
// file dialog (answered at once), the read, the element list, the ten
// previews and both recent lists stored. Prints the median time per open and
// the file syncs each open asks for. The settings store lies in a temporary
// folder beside the working folder, on the same disk as a user's.
//
// Usage: bench_open [opens]   (default 41)

#include "bench/benchenv.h"
#include "bench/median.h"
#include "platform/settings.h"
#include "platform/uiservices.h"
#include "plugin/window/frmMain.h"
#include "plugin/EditorGlobals.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <vector>

// Every file sync of the process passes here on its way to the C library, so
// the benchmark can count them.
namespace {
std::atomic<int> g_syncs{0};
template <typename Fn>
Fn realFunction(const char* name)
{
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C" int fdatasync(int fd)
{
    ++g_syncs;
    static const auto real = realFunction<int (*)(int)>("fdatasync");
    return real(fd);
}

extern "C" int fsync(int fd)
{
    ++g_syncs;
    static const auto real = realFunction<int (*)(int)>("fsync");
    return real(fd);
}

namespace {

// Answers the Open dialog with one file and every question with No.
class OpenAnswers final : public qir::UiServices {
public:
    QString file;
    qir::MsgResult messageBox(QWidget*, const QString&, const QString&, qir::MsgButtons, qir::MsgIcon) override
    {
        return qir::MsgResult::No;
    }
    QString openFileName(QWidget*, const qir::FileDialogOptions&) override { return file; }
    QString saveFileName(QWidget*, const qir::FileDialogOptions&) override { return {}; }
    QColor pickColor(QWidget*, const QColor&) override { return {}; }
    bool openDocument(const QString&) override { return false; }
    bool startProcess(const QString&, const QStringList&) override { return false; }
};

} // namespace

int main(int argc, char** argv)
{
    const int opens = argc > 1 ? std::max(1, std::atoi(argv[1])) : 41;
    const bench::Environment root("open");
    if (!root.isValid()) return 1;
    QApplication app(argc, argv);

    // A store as a user's looks after a while: language, hover, full lists.
    QStringList earlier;
    for (int n = 1; n <= qir::kHostRecentCount; ++n)
        earlier.append(QStringLiteral("/home/user/schemes/earlier scheme %1.col").arg(n));
    qir::SettingsChange()
        .setLanguage(QStringLiteral("English"))
        .setHover(true)
        .setHostRecentFiles(earlier)
        .setPluginRecentFiles(QStringLiteral("Orvo"), earlier.mid(0, qir::kPluginRecentCount))
        .store();

    OpenAnswers answers;
    answers.file = root.path() + QLatin1String("/scheme.col");
    if (!QFile::copy(QStringLiteral(QIR_BENCH_SCHEME), answers.file)) {
        std::fprintf(stderr, "cannot copy the scheme %s\n", QIR_BENCH_SCHEME);
        return 1;
    }
    qir::setServices(&answers);

    editor::frmMain* window = editor::frmMain::loadInstance();
    QAction* open = window->findChild<QAction*>(QStringLiteral("mnuOtevritIco"));
    std::vector<double> times;
    std::vector<double> syncs;
    for (int i = 0; i < opens; ++i) {
        const int syncsBefore = g_syncs;
        QElapsedTimer timer;
        timer.start();
        open->trigger();
        times.push_back(timer.nsecsElapsed() / 1e6);
        syncs.push_back(g_syncs - syncsBefore);
        if (window->document().CurrentFile != answers.file) {
            std::fprintf(stderr, "the open did not go through\n");
            return 1;
        }
    }
    std::printf("open through the Open command, %d opens: median %.2f ms (fastest %.2f, slowest %.2f), "
                "file syncs per open: median %.0f (most %.0f)\n",
                opens, bench::Median(times), *std::min_element(times.begin(), times.end()),
                *std::max_element(times.begin(), times.end()), bench::Median(syncs),
                *std::max_element(syncs.begin(), syncs.end()));
    qir::setServices(nullptr);
    delete window;
    return 0;
}
