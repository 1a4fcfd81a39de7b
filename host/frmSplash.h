#pragma once

#include "host/FileList.h"
#include "host/modCPU.h"
#include "host/modPlugin.h"

#include <QElapsedTimer>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include <functional>

class QDialog;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;

namespace host {

class frmMain;

// Where the start-up takes the facts of the machine from, so tests can feed
// their own.
struct StartupSources {
    CpuSources cpu;
    std::function<int()> displayDepth;     // bits per pixel of the screen
    std::function<int(QDialog&)> runModal; // shows a dialog modally, returns its result
};

// The running system's sources: /proc/cpuinfo and CPUID, the primary screen,
// QDialog::exec.
StartupSources SystemStartupSources();

// The texts of the start-up for one language.
struct SplashTexts {
    QString colourTest;
    QString depthMessage;
    QString depthTitle;
};
// The language is one of "Czech", "English" and "Deutsch"; any other text
// gives the Czech texts.
SplashTexts SetSplashTexts(const QString& language);

// The splash window, which runs the whole start-up once it is on screen:
// processor facts, the language (asked for at the first start), the display
// check, the main window's load and menu captions, the plug-in discovery, and
// then the hand-over to the main window.
class frmSplash final : public QWidget, private DiscoveryProgress {
    Q_OBJECT
public:
    // The main window is loaded and shown by the start-up; it must outlive
    // the splash.
    frmSplash(frmMain& mainWindow, StartupSources sources, QWidget* parent = nullptr);

    enum class Outcome { Pending, Started, Refused };
    Outcome outcome() const { return m_outcome; }

    // What the splash shows: the step of the start-up, the progress of the
    // discovery, one line per plug-in described and the current plug-in's
    // logo (75 x 59, in the screen's format).
    QString infoText() const;
    const QProgressBar& progressBar() const { return *m_progress; }
    QStringList pluginLines() const;
    QImage logo() const { return m_logo; }
    // The processor facts, which are never shown.
    QString processorClassText() const;
    QString revisionText() const;
    QString speedText() const;
    bool processorFactsHidden() const;

    void setVisible(bool visible) override;

    // The start-up's plug-in step: discovers the plug-ins of PluginFolder(),
    // each shown here as it is described, makes them the run's PluginProgIDs
    // and hands them, with the libraries passed over for a crash, to the main
    // window. Once a run: while PluginProgIDs holds a plug-in, nothing.
    void DetectPlugins();
    // What this start's discovery found; nothing before it ran or when an
    // earlier one of the run had found plug-ins.
    const PluginDiscovery& discovery() const { return m_found; }

public Q_SLOTS:
    // The start-up sequence; runs once, however often it is called.
    void Start();

Q_SIGNALS:
    // The display was refused; the program is to end with this code.
    void refused(int exitCode);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ReadLanguageSetting();
    void LoadLanguage();
    bool CheckColourDepth();
    void SetSplashMenuTexts();
    // Draws the part of the background that the rectangle covers, or more.
    void paintBackground(QPainter& painter, const QRect& part);
    // The progress bar counts in hundredths of a library.
    static constexpr int kProgressScale = 100;
    void setProgressMaximum(double maximum);
    void setProgressValue(double value);
    void setProgress(const std::function<void()>& change);
    void setInfoText(const QString& text);
    void addPluginLine(const QString& text);
    // Draws what the steps changed on the window, at most once a frame.
    void showChanges();
    QImage::Format logoFormat() const;
    void setLogo(const QImage& logo);
    // Fills the logo with the box's background, so no earlier logo remains.
    void clearLogo();
    void librariesFound(int count) override;
    void describing(int index) override;
    void described(const DiscoveredPlugin& plugin) override;

    frmMain& m_main;
    QLabel* m_step = nullptr;              // lblInfo: the step of the start-up
    QProgressBar* m_progress = nullptr;    // pb1
    QListWidget* m_pluginLines = nullptr;  // lstPlugin: an Identify line per plug-in
    QLabel* m_logoBox = nullptr;           // picLogo
    QGroupBox* m_processorFacts = nullptr; // Frame1, never shown
    QLabel* m_processorClass = nullptr;    // lblLevel
    QLabel* m_revision = nullptr;          // lblRevision
    QLabel* m_speed = nullptr;             // lblRychlost: the speed in MHz
    StartupSources m_sources;
    SplashTexts m_texts;
    QString m_chosenLanguage;
    int m_depth = 0;
    QImage m_logo;
    QElapsedTimer m_lastFrame; // since the last changes were drawn
    // filePlugin: the libraries of the plug-in folder.
    FileList m_libraries{QStringLiteral("*.so")};
    PluginDiscovery m_found;
    Outcome m_outcome = Outcome::Pending;
    bool m_startPosted = false;
    bool m_started = false;
};

} // namespace host
