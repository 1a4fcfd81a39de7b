// What a user waits for in the screenshot window: its opening over ten
// previews, and one save of the strip (temporary bitmap, sampling, encoding
// at quality 100 and the write), to a new file and over an existing one.
// Medians of many runs, in milliseconds.

#include "bench/benchenv.h"
#include "bench/median.h"
#include "plugin/export/ScreenshotSource.h"
#include "plugin/export/frmScreenshot.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/photopicture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Every figure below is the median of this many timed calls.
constexpr int kRuns = 41;

// Serves ten fixed 101 x 80 pictures, each built with a different third argument from 1 to 10, and
// inert answers for everything else: no owner window, no current file, empty icons, and modal runs
// that return 0 at once.
class BenchEditor final : public qirexport::ScreenshotSource {
public:
    BenchEditor()
    {
        for (int n = 0; n < 10; ++n) m_previews[size_t(n)] = qirtest::PhotoPicture(101, 80, quint32(n + 1));
    }
    QWidget* dialogOwner() override { return nullptr; }
    // at() throws std::out_of_range for any screen outside 0 to 9.
    const QImage& previewImage(int screen) const override { return m_previews.at(size_t(screen)); }
    QString schemeNameText() const override { return QStringLiteral("Night sky"); }
    void setSchemeName(const QString&) override {}
    QString currentFile() const override { return {}; }
    QString language() const override { return QStringLiteral("English"); }
    QString modelWord() const override { return QStringLiteral("Orvo"); }
    QIcon icon(qirexport::ScreenshotIcon) const override { return {}; }
    int runOwnModal(QDialog&) override { return 0; }

private:
    std::array<QImage, 10> m_previews;
};

// Median milliseconds of kRuns calls; before runs untimed ahead of each.
double median(const std::function<void()>& work, const std::function<void()>& before = {})
{
    std::vector<double> ms;
    for (int run = 0; run < kRuns; ++run) {
        // The before step runs ahead of the timer, so its cost never enters the figure.
        if (before) before();
        QElapsedTimer timer;
        timer.start();
        work();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return bench::Median(std::move(ms));
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Environment environment("screenshot");
    if (!environment.isValid()) return 1;
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    const QString target = dir.filePath(QStringLiteral("Night_screenshot.jpg"));

    BenchEditor editor;
    // The window is a local of the lambda, so each timed run covers both its construction and its
    // destruction.
    const double open = median([&] { qirexport::frmScreenshot window(editor); });

    // One window serves every save run, so the save figures leave out its opening.
    qirexport::frmScreenshot window(editor);
    auto* save = window.findChild<QPushButton*>(QStringLiteral("cmdSavePicture"));
    qirtest::ScriptedServices services;
    // Before each click, the target name and one Yes answer are added to the scripted services, so
    // every save is answered without a user.
    const auto saveOnce = [&] {
        services.fileNames << target;
        services.answers << qir::MsgResult::Yes;
        save->click();
    };
    // Removing the target ahead of each run makes every timed save write a new file; the replace
    // runs then find the file left by the last of these.
    const double fresh = median(saveOnce, [&] { QFile::remove(target); });
    const double replace = median(saveOnce);
    // Checked once after all runs: any critical message, or no file at the end, fails the bench
    // with 1.
    const auto messages = services.messages();
    const bool failed = std::any_of(messages.begin(), messages.end(),
                                    [](const auto& m) { return m.icon == qir::MsgIcon::Critical; });
    if (failed || !QFile::exists(target)) {
        std::fprintf(stderr, "the strip was not written\n");
        return 1;
    }

    std::printf("screenshot window, 303 x 80 strip, median of %d runs\n", kRuns);
    std::printf("  open the window (three screens on the canvas): %8.3f ms\n", open);
    std::printf("  save to a new file:                            %8.3f ms\n", fresh);
    std::printf("  save over an existing file (after the Yes):    %8.3f ms\n", replace);
    std::printf("  file size: %lld bytes\n", static_cast<long long>(QFile(target).size()));
    return 0;
}
