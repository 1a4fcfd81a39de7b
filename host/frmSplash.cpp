#include "host/frmSplash.h"

#include "host/frmLanguage.h"
#include "host/frmMain.h"
#include "host/globals.h"
#include "host/hostversion.h"
#include "platform/commontexts.h"
#include "platform/localtext.h"
#include "host/modDisplay.h"
#include "host/modPlugin.h"
#include "platform/qttranslations.h"
#include "platform/settings.h"
#include "platform/uiservices.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPainter>
#include <QPaintEvent>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace host {
namespace {

Q_LOGGING_CATEGORY(lcStartup, "qir.startup", QtWarningMsg)

QLabel* label(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometry);
    return l;
}

} // namespace

StartupSources SystemStartupSources()
{
    StartupSources sources;
    sources.cpu = SystemCpuSources();
    sources.displayDepth = [] { return ScreenDepth(); };
    sources.runModal = [](QDialog& dialog) { return dialog.exec(); };
    return sources;
}

SplashTexts SetSplashTexts(const QString& language)
{
    // The splash speaks Czech for a language it has no texts for.
    const qir::LanguageTexts text(language, qir::StandIn::Czech);
    static const qir::LocalText colourTest{"Spouštím aplikaci: Testuji hloubku barev", "Loading: Test Color",
                                           "Einlesen: Farbetest"};
    return {text(colourTest), text(qir::kColourDepthText), text(qir::kErrorTitle)};
}

frmSplash::frmSplash(frmMain& mainWindow, StartupSources sources, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_main(mainWindow)
    , m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(400, 250);
    QFont small = font();
    small.setPointSizeF(8.25);
    setFont(small);

    m_step = label(this, QStringLiteral("Spouštím aplikaci:"), {16, 114, 368, 16});
    m_progress = new QProgressBar(this);
    m_progress->setGeometry(16, 134, 368, 12);
    m_progress->setTextVisible(false);
    m_progress->setRange(0, kProgressScale);
    m_progress->setValue(0);
    label(this, QStringLiteral("Detekuji plug-in..."), {16, 156, 200, 16}); // Label1
    m_pluginLines = new QListWidget(this);
    m_pluginLines->setGeometry(16, 174, 284, 63);
    m_pluginLines->setFocusPolicy(Qt::NoFocus);
    m_logoBox = new QLabel(this);
    m_logoBox->setGeometry(305, 174, kLogoWidth + 4, kLogoHeight + 4);
    m_logoBox->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_logoBox->setLineWidth(2);
    m_logoBox->setAlignment(Qt::AlignCenter);

    m_processorFacts = new QGroupBox(QStringLiteral("CPU Info"), this);
    m_processorFacts->setGeometry(16, 114, 368, 80);
    label(m_processorFacts, QStringLiteral("Třída:"), {8, 18, 80, 16});
    label(m_processorFacts, QStringLiteral("Identifikace:"), {8, 36, 80, 16});
    label(m_processorFacts, QStringLiteral("Ryhlost:"), {8, 54, 80, 16});
    m_processorClass = label(m_processorFacts, QString(), {92, 18, 268, 16});
    m_revision = label(m_processorFacts, QString(), {92, 36, 268, 16});
    m_speed = label(m_processorFacts, QString(), {92, 54, 268, 16});
    m_processorFacts->hide();

    clearLogo();
}

QString frmSplash::infoText() const
{
    return m_step->text();
}

QStringList frmSplash::pluginLines() const
{
    QStringList lines;
    for (int i = 0; i < m_pluginLines->count(); ++i) lines << m_pluginLines->item(i)->text();
    return lines;
}

QString frmSplash::processorClassText() const
{
    return m_processorClass->text();
}

QString frmSplash::revisionText() const
{
    return m_revision->text();
}

QString frmSplash::speedText() const
{
    return m_speed->text();
}

bool frmSplash::processorFactsHidden() const
{
    return m_processorFacts->isHidden();
}

void frmSplash::setProgressMaximum(double maximum)
{
    setProgress([this, maximum] { m_progress->setMaximum(qRound(maximum * kProgressScale)); });
}

void frmSplash::setProgressValue(double value)
{
    setProgress([this, value] { m_progress->setValue(qRound(value * kProgressScale)); });
}

void frmSplash::setProgress(const std::function<void()>& change)
{
    // The bar would draw itself at once; it waits for the step's other
    // changes instead (showChanges).
    m_progress->setUpdatesEnabled(false);
    change();
    m_progress->setUpdatesEnabled(true);
}

void frmSplash::setInfoText(const QString& text)
{
    m_step->setText(text);
}

void frmSplash::addPluginLine(const QString& text)
{
    m_pluginLines->addItem(text);
    // The list lays its rows out lazily; lay them out now to draw them with
    // the step's other changes.
    m_pluginLines->doItemsLayout();
}

void frmSplash::showChanges()
{
    // The start-up runs without the event loop, which would draw them. A
    // frame that no screen would show is not drawn: what changed until the
    // next one is drawn with it.
    const qreal refreshRate = screen() ? screen()->refreshRate() : 0;
    const qint64 frameMs = qRound64(1000 / (refreshRate > 0 ? refreshRate : 60));
    if (m_lastFrame.isValid() && m_lastFrame.elapsed() < frameMs) return;
    m_lastFrame.start();
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
}

QImage::Format frmSplash::logoFormat() const
{
    return ScreenImageFormat(m_depth > 0 ? m_depth : 32);
}

void frmSplash::setLogo(const QImage& logo)
{
    m_logo = logo;
    m_logoBox->setPixmap(QPixmap::fromImage(m_logo));
}

void frmSplash::clearLogo()
{
    setLogo(BlankLogo(logoFormat()));
}

void frmSplash::Start()
{
    if (m_started) return;
    m_started = true;

    const CpuInfo cpu = GetCPUInfo(m_sources.cpu);
    m_processorClass->setText(cpu.ProcessorClass);
    m_revision->setText(cpu.Revision);
    Globals().CpuSpeedText = cpu.Speed.toString();
    m_speed->setText(Globals().CpuSpeedText + QLatin1String(" MHz"));

    ReadLanguageSetting();
    LoadLanguage();
    if (!CheckColourDepth()) {
        m_outcome = Outcome::Refused;
        hide();
        Q_EMIT refused(1);
        return;
    }
    SetSplashMenuTexts();
    DetectPlugins();

    hide();
    QCoreApplication::processEvents();
    m_main.show();
    m_outcome = Outcome::Started;
    qCInfo(lcStartup).noquote() << "main window shown with" << m_found.plugins.size() << "plug-ins";
    close();
}

void frmSplash::ReadLanguageSetting()
{
    setInfoText(QStringLiteral("Spouštím aplikaci: Čtení registru"));
    showChanges();
    if (!qir::StoredLanguage().value_or(QString()).isEmpty()) return;
    frmLanguage dialog(this);
    m_sources.runModal(dialog);
    m_chosenLanguage = dialog.chosenLanguage();
}

void frmSplash::LoadLanguage()
{
    QString language = qir::StoredLanguage().value_or(QString());
    // A store that refuses writes loses the choice only for later runs.
    if (language.isEmpty()) language = m_chosenLanguage;
    Globals().CurrentLanguage = language;
    qir::UseQtTranslations(language);
    m_texts = SetSplashTexts(language);
}

bool frmSplash::CheckColourDepth()
{
    setInfoText(m_texts.colourTest);
    showChanges();
    m_depth = m_sources.displayDepth ? m_sources.displayDepth() : ScreenDepth();
    if (m_depth >= kMinimumColourDepth) return true;
    // Such a display may draw the message box unreadable; a user who started
    // the program from a terminal reads it there.
    const QByteArray told = "QIR: " + m_texts.depthMessage.toUtf8() + '\n';
    std::fwrite(told.constData(), 1, size_t(told.size()), stderr);
    std::fflush(stderr);
    qir::services().messageBox(this, m_texts.depthMessage, m_texts.depthTitle, qir::MsgButtons::Ok,
                               qir::MsgIcon::Information);
    return false;
}

void frmSplash::SetSplashMenuTexts()
{
    // The first touch of the main window loads it, still hidden.
    m_main.Load();
    m_main.SetHostMenuTexts(Globals().CurrentLanguage);
}

void frmSplash::DetectPlugins()
{
    HostGlobals& g = Globals();
    // The rows, the menu items and the identifiers of a run come from one
    // discovery.
    if (!g.PluginProgIDs.isEmpty()) return;
    m_libraries.setPath(PluginFolder());
    m_found = host::DetectPlugins(m_libraries, logoFormat(), *this);
    g.PluginProgIDs = m_found.progIds();
    m_main.ShowPlugins(m_found.plugins);
    m_main.setCrashedLibraries(m_found.crashedLibraries);
}

void frmSplash::librariesFound(int count)
{
    // A hundredth short of one step a library, so a single library still
    // gives a bar; the value counts only the accepted ones, so the bar stops
    // short of its end when a library was rejected.
    setProgressMaximum((count - 1) + 0.01);
    showChanges();
}

void frmSplash::describing(int index)
{
    setProgressValue(index + 0.01);
    clearLogo();
    showChanges();
}

void frmSplash::described(const DiscoveredPlugin& plugin)
{
    if (plugin.identity) addPluginLine(*plugin.identity);
    setLogo(plugin.logo);
    static const qir::LocalText loadingText{"Načítám ", "Loading ", "Einlesen "};
    // A language without texts keeps the step text as it was.
    const std::optional<QString> loading = qir::Localised(loadingText, Globals().CurrentLanguage);
    if (loading && plugin.statusName) setInfoText(*loading + *plugin.statusName);
    showChanges();
}

void frmSplash::setVisible(bool visible)
{
    if (visible && !isVisible())
        if (const QScreen* screen = this->screen()) CentreWindow(*this, screen->geometry());
    QWidget::setVisible(visible);
}

void frmSplash::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    paintBackground(painter, event->rect());
    // The start-up begins once the splash has been drawn, so the user sees it
    // for the whole of the start-up.
    if (!m_startPosted) {
        m_startPosted = true;
        QTimer::singleShot(0, this, &frmSplash::Start);
    }
}

void frmSplash::paintBackground(QPainter& painter, const QRect& part)
{
    const QRect all = rect();
    QLinearGradient lower(0, 104, 0, all.height());
    lower.setColorAt(0, QColor(246, 248, 250));
    lower.setColorAt(1, QColor(222, 228, 234));
    painter.fillRect(all, lower);

    const QRect band(0, 0, all.width(), 104);
    QLinearGradient upper(band.topLeft(), band.bottomRight());
    upper.setColorAt(0, QColor(22, 48, 92));
    upper.setColorAt(1, QColor(48, 108, 168));
    painter.fillRect(band, upper);

    // A small phone display with a colour scheme on it.
    const QRect display(all.width() - 24 - 101, 12, 101, 80);
    painter.fillRect(display.adjusted(-4, -4, 4, 4), QColor(30, 30, 34));
    painter.fillRect(display, QColor(236, 244, 255));
    painter.fillRect(QRect(display.left(), display.top(), display.width(), 12), QColor(0, 92, 170));
    painter.fillRect(QRect(display.left() + 6, display.top() + 22, display.width() - 12, 12), QColor(255, 160, 0));
    for (int i = 0; i < 3; ++i)
        painter.fillRect(QRect(display.left() + 6, display.top() + 38 + i * 10, display.width() - 24, 6),
                         QColor(120, 150, 190));
    painter.fillRect(QRect(display.left(), display.bottom() - 11, display.width(), 12), QColor(60, 160, 90));

    // The steps of the start-up draw the parts below the band again and
    // again; laying out the title for them would be in vain.
    const QRect titleRect(24, 22, 240, 40);
    if (part.intersects(titleRect)) {
        QFont title = font();
        title.setPointSize(22);
        title.setBold(true);
        painter.setFont(title);
        painter.setPen(Qt::white);
        painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QIR Tamrel"));
    }
    const QRect versionRect(26, 62, 240, 20);
    if (part.intersects(versionRect)) {
        QFont version = font();
        version.setPointSize(10);
        painter.setFont(version);
        painter.setPen(QColor(200, 220, 245));
        painter.drawText(versionRect, Qt::AlignLeft | Qt::AlignVCenter, HostVersion());
    }

    painter.setPen(QColor(90, 100, 112));
    painter.drawRect(all.adjusted(0, 0, -1, -1));
}

} // namespace host
