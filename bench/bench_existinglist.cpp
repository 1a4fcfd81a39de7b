// Filling the main window's Existing list from a folder of schemes, as a
// click on the folder in the explorer does: the folder listed, every file read
// and identified, a row each, and the list laid out and drawn, up to its last
// row. Beside it, in the same run and over the same folder, `grep -r -l -i
// colourscheme`, which also opens and reads every file. The runs alternate so
// both meet the same machine; the file cache is warm for both. Prints both
// medians, the heap the filled list holds per row, the longest time the event
// loop went without handling an event while the list filled (a 1 ms timer
// that could not fire), and on the last line the ratio of the medians.
//
// Usage: bench_existinglist [schemes] [runs]   (defaults 10000 and 15)

#include "bench/benchenv.h"
#include "bench/median.h"
#include "host/frmMain.h"
#include "host/globals.h"
#include "platform/coollist.h"
#include "platform/cp1250.h"
#include "platform/schemefile.h"
#include "platform/uiservices.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <QTimer>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The window's first activation says that no plug-in is installed; nobody is
// there to answer.
class Answers final : public qir::UiServices {
public:
    qir::MsgResult messageBox(QWidget*, const QString&, const QString&, qir::MsgButtons, qir::MsgIcon) override
    {
        return qir::MsgResult::Ok;
    }
    QString openFileName(QWidget*, const qir::FileDialogOptions&) override { return {}; }
    QString saveFileName(QWidget*, const qir::FileDialogOptions&) override { return {}; }
    QColor pickColor(QWidget*, const QColor&) override { return {}; }
    bool openDocument(const QString&) override { return false; }
    bool startProcess(const QString&, const QStringList&) override { return false; }
};

// Schemes as the editor writes them, each with its own name and colours.
bool writeSchemes(const QString& folder, int count)
{
    qir::SchemeContent scheme;
    scheme.version = QStringLiteral("2.0.0");
    scheme.author = QStringLiteral("Bench");
    for (int i = 0; i < count; ++i) {
        scheme.name = QStringLiteral("Scheme %1").arg(i);
        scheme.phoneType = i % 2 ? QStringLiteral("Orvo") : QStringLiteral("Pelk");
        for (int n = 0; n < qir::kSchemeElements; ++n) {
            scheme.colours[n] = quint32((i * 7919 + n * 104729) & 0xFFFFFF);
            scheme.flags[n] = n % 5 ? 100 : 0;
        }
        // Written plainly: the program's own save syncs every file to the disk.
        QFile file(folder + QStringLiteral("/scheme %1.col").arg(i, 5, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly) || file.write(qir::ToCp1250(qir::SchemeText(scheme))) < 0) return false;
    }
    return true;
}

double grepMs(const QString& folder)
{
    QProcess grep;
    grep.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    grep.start(QStringLiteral("grep"), {"-r", "-l", "-i", "colourscheme", folder});
    grep.waitForFinished(-1);
    return timer.nsecsElapsed() / 1e6;
}

// Bytes of the heap in use.
double heapInUse()
{
    return double(mallinfo2().uordblks);
}

struct Fill {
    double ms = 0;
    double longestStallMs = 0;
};

// Chooses the folder and lets the event loop run until the list shows every
// row. The list may fill at once or in parts; either way the gaps between the
// ticks of a 1 ms timer tell how long the window could not answer.
Fill fillFrom(host::frmMain& window, const QString& folder, int rows)
{
    QElapsedTimer clock;
    Fill fill;
    qint64 lastTick = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        fill.longestStallMs = std::max(fill.longestStallMs, (now - lastTick) / 1e6);
        lastTick = now;
    });
    ticks.start();
    clock.start();
    window.SetExistingFolder(folder);
    while (window.existingList().count() < rows) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The last rows drawn.
    QCoreApplication::processEvents();
    fill.ms = clock.nsecsElapsed() / 1e6;
    fill.longestStallMs = std::max(fill.longestStallMs, (clock.nsecsElapsed() - lastTick) / 1e6);
    return fill;
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
    const bench::Environment root("existing");
    if (!root.isValid()) return 1;
    QApplication app(argc, argv);

    const QString schemes = root.path() + QLatin1String("/schemes");
    const QString other = root.path() + QLatin1String("/other");
    QDir().mkpath(schemes);
    QDir().mkpath(other);
    if (!writeSchemes(schemes, count)) {
        std::fprintf(stderr, "cannot write the schemes\n");
        return 1;
    }

    Answers answers;
    qir::setServices(&answers);
    host::Globals().CurrentLanguage = QStringLiteral("English");
    host::frmMain window;
    window.Load();
    window.show();
    QCoreApplication::processEvents();

    std::vector<double> fills;
    std::vector<double> greps;
    std::vector<double> stalls;
    double bytesPerRow = 0;
    for (int i = 0; i <= runs; ++i) {
        // Another folder first, so the next choice of the scheme folder fills the list.
        window.SetExistingFolder(other);
        QCoreApplication::processEvents();
        const double heapBefore = heapInUse();
        const Fill fill = fillFrom(window, schemes, count);
        bytesPerRow = (heapInUse() - heapBefore) / count;
        const double grep = grepMs(schemes);
        if (window.existingList().count() != count) {
            std::fprintf(stderr, "the list holds %d rows, not %d\n", window.existingList().count(), count);
            return 1;
        }
        // The first run of each only warms the file cache.
        if (i == 0) continue;
        fills.push_back(fill.ms);
        greps.push_back(grep);
        stalls.push_back(fill.longestStallMs);
    }
    const double fill = bench::Median(fills);
    const double grep = bench::Median(greps);
    std::printf("Existing list from %d schemes, %d runs: median %.1f ms (fastest %.1f); "
                "grep -r -l -i colourscheme: median %.1f ms (fastest %.1f)\n",
                count, runs, fill, *std::min_element(fills.begin(), fills.end()), grep,
                *std::min_element(greps.begin(), greps.end()));
    std::printf("memory per row %.0f bytes (heap in use with the list filled against emptied; target at most 512)\n",
                bytesPerRow);
    std::printf("longest stall %.1f ms (median of the runs; worst run %.1f ms; target at most 100)\n",
                bench::Median(stalls), *std::max_element(stalls.begin(), stalls.end()));
    std::printf("ratio %.2f (target at most 1.2)\n", fill / grep);
    qir::setServices(nullptr);
    return 0;
}
