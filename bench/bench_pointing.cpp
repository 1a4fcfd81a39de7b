// Pointing at the previews: the median time of one hover lookup in the click
// map, of one pointer move handled by the editor window (lookup and the name
// in lblOver), and of one click with its selection and flash set-up (the
// inverted image on the screen and in the zoom view).
//
// Usage: bench_pointing [samples]   (default 2001)

#include "bench/benchenv.h"
#include "bench/median.h"
#include "plugin/ModelData.h"
#include "plugin/modeldata/LayerTable.h"
#include "plugin/preview/PictureBox.h"
#include "plugin/preview/PreviewHitTest.h"
#include "plugin/window/PreviewPointer.h"
#include "plugin/window/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace editor;

namespace {

// Median nanoseconds of one call of work, timed `samples` times.
double medianNanoseconds(const std::function<void(int sample)>& work, int samples)
{
    std::vector<double> times;
    times.reserve(size_t(samples));
    for (int i = 0; i < samples; ++i) {
        QElapsedTimer timer;
        timer.start();
        work(i);
        times.push_back(double(timer.nsecsElapsed()));
    }
    return bench::Median(times);
}

void send(QWidget* box, QEvent::Type type, QPoint at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton) : Qt::NoButton;
    QMouseEvent event(type, QPointF(at), box->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &event);
}

// A pixel of the screen whose topmost layer shows an element.
QPoint elementPixel(const PreviewHitTest& hits, int screen)
{
    for (int y = 0; y < qir::kScreenHeight - 1; ++y)
        for (int x = 0; x < qir::kScreenWidth; ++x)
            if (const auto hit = hits.at(screen, x, y); hit && hit->element != 0 && hit->layer > 1) return {x, y};
    return {0, 0};
}

} // namespace

int main(int argc, char** argv)
{
    // The editor window reads the settings; never the user's own.
    const bench::Environment environment("pointing");
    if (!environment.isValid()) return 1;
    QApplication app(argc, argv);
    const int samples = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2001;

    const qir::ClickCover cover = ModelData::BuildClickCover();
    const QByteArray tags = ModelData::BuildClickTags();
    const PreviewHitTest hits(cover, tags);
    // One sample looks up every pixel of every screen; the figure is per lookup.
    constexpr int perSample = qir::kScreenCount * qir::kScreenWidth * qir::kScreenHeight;
    long long found = 0;
    const double batch = medianNanoseconds(
        [&](int) {
            for (int s = 0; s < qir::kScreenCount; ++s)
                for (int y = 0; y < qir::kScreenHeight; ++y)
                    for (int x = 0; x < qir::kScreenWidth; ++x)
                        if (const auto hit = hits.at(s, x, y)) found += hit->element;
        },
        std::max(1, samples / 10));
    if (found == 0) return 1;
    std::printf("hover lookup in the click map: median %.1f ns a query (%d queries a sample)\n", batch / perSample,
                perSample);

    frmMain* window = frmMain::loadInstance();
    auto* screen = window->findChild<PictureBox*>(QStringLiteral("picPrev1"));
    auto* pointer = window->findChild<PreviewPointer*>();
    if (!screen || !pointer) return 1;
    // Two points with different elements, so every move changes the label.
    const QPoint first = elementPixel(hits, 1);
    const QPoint second = elementPixel(hits, 2);
    const double hover = medianNanoseconds(
        [&](int i) { send(screen, QEvent::MouseMove, i % 2 ? first : second); }, samples);
    std::printf("pointer move over a preview (lookup and lblOver): median %.2f us\n", hover / 1000.0);

    std::vector<double> clicks;
    clicks.reserve(size_t(samples));
    for (int i = 0; i < samples; ++i) {
        QElapsedTimer timer;
        timer.start();
        send(screen, QEvent::MouseButtonPress, first);
        send(screen, QEvent::MouseButtonRelease, first);
        clicks.push_back(double(timer.nsecsElapsed()));
        if (!pointer->flashing()) return 1;
        // The timer would end it 50 ms later; the next click must not be one
        // that a running flash ignores.
        pointer->endFlash();
    }
    std::printf("click with selection and flash set-up: median %.1f us\n", bench::Median(clicks) / 1000.0);
    delete window;
    return 0;
}
