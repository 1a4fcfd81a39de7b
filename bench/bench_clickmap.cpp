// Builds the click map from the stored runs many times and prints the median
// time per build, for the byte map the plug-in interface hands out and for
// the cover the editor builds at every load of its window.

#include "plugin/ModelData.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int calls = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    std::vector<qint64> times;
    times.reserve(calls);
    qint64 ones = 0;
    for (int i = 0; i < calls; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QByteArray map = editor::ModelData::BuildClickMap();
        times.push_back(timer.nsecsElapsed());
        ones += map.count(char(1));
    }
    std::sort(times.begin(), times.end());
    std::printf("click map build (Orvo, %lld covered entries): median %.3f ms, fastest %.3f ms, over %d calls\n",
                static_cast<long long>(ones / calls), times[times.size() / 2] / 1e6, times.front() / 1e6, calls);
    times.clear();
    for (int i = 0; i < calls; ++i) {
        QElapsedTimer timer;
        timer.start();
        const qir::ClickCover cover = editor::ModelData::BuildClickCover();
        times.push_back(timer.nsecsElapsed());
        if (cover.isEmpty()) return 1;
    }
    std::sort(times.begin(), times.end());
    std::printf("click cover build: median %.3f ms, fastest %.3f ms, over %d calls\n", times[times.size() / 2] / 1e6,
                times.front() / 1e6, calls);
    return 0;
}
