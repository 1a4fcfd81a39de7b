// Median time of a full redraw of the ten preview screens and of a redraw of
// the screens of one element, at 32 and 16 bits per pixel, with the model's
// own layer pictures and the blue-ish colours of a real scheme.

#include "bench/benchenv.h"
#include "plugin/ModelData.h"
#include "plugin/preview/PreviewRenderer.h"
#include "plugin/window/frmMain.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace editor;

#ifndef CALLS
#define CALLS 2000
#endif

namespace {

double medianMicroseconds(const std::function<void()>& work, int calls)
{
    std::vector<double> times;
    times.reserve(calls);
    for (int i = 0; i < calls; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1000.0);
    }
    std::nth_element(times.begin(), times.begin() + calls / 2, times.end());
    return times[calls / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Environment environment("render");
    if (!environment.isValid()) return 1;
    QGuiApplication app(argc, argv);
    ElementColours colours{};
    ElementFlags opacity{};
    for (int n = 1; n <= qir::kSchemeElements; ++n) {
        colours[n] = quint32(n * 0x030507) & 0xFFFFFF;
        opacity[n] = 100;
    }
    PreviewInputs inputs;
    inputs.colours = &colours;
    inputs.opacity = &opacity;
    inputs.shown.fill(true);
    const QImage stock = frmMain::StockPicture();
    inputs.background = &stock;

    std::printf("preview redraw, median of %d calls\n", CALLS);
    for (const auto& [name, format] : {std::pair{"32 bpp", QImage::Format_RGB32}, std::pair{"16 bpp", QImage::Format_RGB16}}) {
        PreviewRenderer renderer(format, &ModelData::LayerPicture, stock);
        const double all = medianMicroseconds([&] { renderer.draw(PreviewsToDraw::All(), inputs); }, CALLS);
        // Element 4 (title bar background) lies on eight of the ten screens.
        const double one = medianMicroseconds([&] { renderer.draw(PreviewsToDraw::Of(4), inputs); }, CALLS);
        const double few = medianMicroseconds([&] { renderer.draw(PreviewsToDraw::Of(26), inputs); }, CALLS);
        std::printf("  %s: all ten screens %.1f us, element 4 (8 screens) %.1f us, element 26 (1 screen) %.1f us\n",
                    name, all, one, few);
    }
    return 0;
}
