// How long the editor window takes to come up after the host's Run, as the
// user meets it the first time in a run of the host: the plug-in library is
// loaded (discovery did that at start-up), nothing of its model data is
// decoded yet. Each sample is a fresh process, so every figure is a first
// open. Prints the medians of: Run returning (window shown), and the first
// activation done (window painted, previews drawn).
//
// Usage: bench_editorstart [samples]   (default 21)

#include "bench/benchenv.h"
#include "bench/median.h"
#include "host/frmMain.h"
#include "host/modPlugin.h"
#include "platform/settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// One sample: prints "<ms until Run returned> <ms until the first activation was done>".
int sample(int argc, char** argv)
{
    QApplication app(argc, argv);
    host::SetPluginFolder(QStringLiteral(QIR_BENCH_PLUGIN_DIR));
    const QString progId = QStringLiteral("Orvo.clsPluginInterface");
    // What discovery did at start-up: the library is loaded, its logo read.
    if (!host::IsGenuinePlugin(progId)) {
        std::fprintf(stderr, "no Orvo plug-in in %s\n", QIR_BENCH_PLUGIN_DIR);
        return 1;
    }
    host::CreatePluginObject(progId)->GetLogo();
    host::frmMain hostWindow;
    hostWindow.show();
    QCoreApplication::processEvents();

    auto object = host::CreatePluginObject(progId);
    QObject* form = &hostWindow;
    QString path;
    QElapsedTimer timer;
    timer.start();
    const QString failure = object->Run(form, path);
    const double run = timer.nsecsElapsed() / 1e6;
    object.reset();
    // The first activation is posted by the show; it hides the host window.
    while (hostWindow.isVisible() && timer.elapsed() < 10000) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const double ready = timer.nsecsElapsed() / 1e6;
    if (!failure.isEmpty() || hostWindow.isVisible()) {
        std::fprintf(stderr, "the editor did not come up: %s\n", qPrintable(failure));
        return 1;
    }
    std::printf("%.3f %.3f\n", run, ready);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // A sample runs in the environment its parent set up and hands on.
    if (argc > 1 && QByteArray(argv[1]) == "--sample") return sample(argc, argv);

    const int samples = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const bench::Environment environment("editorstart");
    if (!environment.isValid()) return 1;
    QCoreApplication app(argc, argv);
    qir::SettingsChange().setLanguage(QStringLiteral("English")).store();
    std::vector<double> runs;
    std::vector<double> readies;
    for (int i = 0; i < samples; ++i) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--sample")});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) return 1;
        double run = 0, ready = 0;
        if (std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf", &run, &ready) != 2) return 1;
        runs.push_back(run);
        readies.push_back(ready);
    }
    std::printf("editor window after the host's Run, %d first opens: Run returned (window shown) median %.1f ms, "
                "first activation done median %.1f ms (fastest %.1f, slowest %.1f)\n",
                samples, bench::Median(runs), bench::Median(readies), *std::min_element(readies.begin(), readies.end()),
                *std::max_element(readies.begin(), readies.end()));
    return 0;
}
