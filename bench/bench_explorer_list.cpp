// Median times of the explorer's item list in report view over a folder of
// 10,000 files of ten types: listing it in a new control, and listing it
// again in the same control, with the icons then all in the cache. Beside
// them the median time of `ls -l` over the same folder.
//
// Then Path "/" in a new control: the time until its rows are shown (Path set
// and the view drawn; the goal is 200 ms), and until the last folder size,
// walked off the user-interface thread, is in its cell.

#include "bench/benchenv.h"
#include "host/explorer/IconCache.h"
#include "host/explorer/ItemList.h"
#include "host/explorer/ItemListView.h"
#include "bench/explorerbench.h"
#include "host/explorer/SystemShell.h"
#include "host/explorer/ctlExplorer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace host;
using bench::medianMilliseconds;
using bench::Runs;

namespace {

constexpr int Files = 10000;

} // namespace

int main(int argc, char** argv)
{
    const bench::Environment environment("explorer-list");
    if (!environment.isValid()) return 1;
    QApplication app(argc, argv);
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/qir-bench-list-XXXXXX"));
    const char* types[] = {"txt", "col", "jpg", "png", "c", "h", "pdf", "zip", "mp3", "html"};
    for (int i = 0; i < Files; ++i) {
        QFile file(root.filePath(QStringLiteral("file%1.%2").arg(i, 5, 10, QLatin1Char('0')).arg(QLatin1String(types[i % 10]))));
        if (file.open(QIODevice::WriteOnly)) file.write(QByteArray(i % 3000, 'x'));
    }

    const SystemShell shell;
    std::unique_ptr<ctlExplorer> control;
    const auto fresh = [&] {
        control.reset();
        control = std::make_unique<ctlExplorer>(shell);
        control->InitProperties();
        control->resize(640, 480);
        control->setStyle(1);
        control->setView(3);
        control->show();
        QCoreApplication::processEvents();
    };
    const auto list = [&] {
        control->setPath(root.path());
        QCoreApplication::processEvents();
    };
    const double first = medianMilliseconds(fresh, list);
    const double again = medianMilliseconds([] {}, list);
    const int rows = control->FileCount();
    const int icons = control->ImgFiles16().count();
    const double ls = medianMilliseconds([] {}, [&] { bench::run({"ls", "-l", QFile::encodeName(root.path())}); });
    const auto listRoot = [&] {
        control->setPath(QStringLiteral("/"));
        QCoreApplication::processEvents();
    };
    const double filledRoot = medianMilliseconds(fresh, [&] {
        listRoot();
        while (control->itemList().sizesPending()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    });
    // Each new control stops the walks of the one before.
    const double shownRoot = medianMilliseconds(fresh, listRoot);
    const int rootRows = control->FileCount();
    control.reset();

    std::printf("item list in report view over %d files, median of %d runs\n", Files, Runs);
    std::printf("  list in a new control (%d rows, %d small icons)  %8.1f ms  %.2f x ls\n", rows, icons, first, first / ls);
    std::printf("  list again, icons in the cache                  %8.1f ms  %.2f x ls\n", again, again / ls);
    std::printf("  ls -l                                           %8.1f ms\n", ls);
    std::printf("Path \"/\" in a new control (%d rows), median of %d runs\n", rootRows, Runs);
    std::printf("sizes filled ms %.0f\n", filledRoot);
    std::printf("rows shown ms %.0f\n", shownRoot);
    return rows == Files ? 0 : 1;
}
