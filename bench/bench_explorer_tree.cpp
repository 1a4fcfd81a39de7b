// Median times of the explorer's folder tree over a folder of 10,000
// sub-folders (each with a sub-folder of its own, so each gets a stand-in
// child): expanding that folder, and setting Path to a folder five levels
// below the benchmark's folder, through it. Beside them the median time of
// `find DIR -mindepth 1 -maxdepth 1 -type d` over the same folder.

#include "bench/benchenv.h"
#include "bench/explorerbench.h"
#include "host/explorer/SystemShell.h"
#include "host/explorer/ViewRelay.h"
#include "host/explorer/ctlExplorer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeView>

#include <sys/stat.h>

#include <cstdio>

using namespace host;
using bench::medianMilliseconds;
using bench::Runs;

namespace {

constexpr int Folders = 10000;

void makeFolder(const QString& path)
{
    mkdir(QFile::encodeName(path).constData(), 0755);
}

QModelIndex find(QTreeView& view, const QString& key)
{
    const QModelIndexList found =
        view.model()->match(view.model()->index(0, 0), ExplorerRole::Key, key, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.value(0);
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Environment environment("explorer-tree");
    if (!environment.isValid()) return 1;
    QApplication app(argc, argv);
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/qir-bench-tree-XXXXXX"));
    const QString big = root.filePath(QStringLiteral("big"));
    makeFolder(big);
    for (int i = 0; i < Folders; ++i) {
        const QString folder = QStringLiteral("%1/f%2").arg(big).arg(i, 5, 10, QLatin1Char('0'));
        makeFolder(folder);
        makeFolder(folder + QStringLiteral("/sub"));
    }
    const QString deep = big + QStringLiteral("/f05000/sub/c/d");
    QDir().mkpath(deep);

    const SystemShell shell;
    std::unique_ptr<ctlExplorer> control;
    const auto fresh = [&] {
        control.reset();
        control = std::make_unique<ctlExplorer>(shell);
        control->resize(320, 480);
        control->show();
        QCoreApplication::processEvents();
    };

    const double expand = medianMilliseconds(
        [&] {
            fresh();
            control->setPath(root.path());
        },
        [&] {
            control->TreeView1().expand(find(control->TreeView1(), big));
            QCoreApplication::processEvents();
        });
    const int shown = control->TreeView1().model()->rowCount(find(control->TreeView1(), big));
    const double path = medianMilliseconds(fresh, [&] {
        control->setPath(deep);
        QCoreApplication::processEvents();
    });
    const bool reached = control->Path() == deep;
    const double findTime = medianMilliseconds(
        [] {}, [&] { bench::run({"find", QFile::encodeName(big), "-mindepth", "1", "-maxdepth", "1", "-type", "d"}); });
    control.reset();

    std::printf("folder tree over %d sub-folders, median of %d runs\n", Folders, Runs);
    std::printf("  expand the folder (%d nodes)      %8.1f ms  %.2f x find\n", shown, expand, expand / findTime);
    std::printf("  Path five levels down (%s)  %8.1f ms  %.2f x find\n", reached ? "reached" : "NOT REACHED", path,
                path / findTime);
    std::printf("  find -maxdepth 1 -type d          %8.1f ms\n", findTime);
    return reached && shown == Folders ? 0 : 1;
}
