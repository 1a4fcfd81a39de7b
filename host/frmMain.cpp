#include "host/frmMain.h"

#include "host/globals.h"
#include "platform/localtext.h"
#include "host/modDisplay.h"
#include "host/modPlugin.h"
#include "platform/coollist.h"
#include "platform/settings.h"

#include <QLabel>
#include <QScreen>

#include <optional>

namespace host {
namespace {

} // namespace

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("QIR Tamrel - Editor barevného schéma"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(693, 555);

    auto* client = new QWidget(this);
    client->setAutoFillBackground(true);
    QPalette background = client->palette();
    background.setColor(QPalette::Window, QColor(231, 235, 238));
    client->setPalette(background);
    setCentralWidget(client);

    QFont listFont = font();
    listFont.setPointSizeF(8.25);
    lstNewProject = new qir::CoolList(client);
    lstNewProject->setObjectName(QStringLiteral("lstNewProject"));
    lstNewProject->setFont(listFont);
    lstNewProject->setGeometry(16, 36, 321, 420);
    lstNewProject->setItemHeight(70);
    lstNewProject->setTextOffset(80);
    connect(lstNewProject, &qir::CoolList::rowDoubleClicked, this, &frmMain::StartNewProject);
    connect(lstNewProject, &qir::CoolList::keyPressed, this, [this](int keyAscii) {
        if (keyAscii == 13) StartNewProject();
    });

    lblSpeed = new QLabel(QStringLiteral("x"), client);
    lblSpeed->setObjectName(QStringLiteral("lblSpeed"));
    lblSpeed->hide();
}

void frmMain::Load()
{
    if (m_loaded) return;
    m_loaded = true;
    HostGlobals& g = Globals();

    std::optional<bool> hover = qir::StoredHover();
    if (!hover) {
        hover = true;
        qir::SettingsChange().setHover(true).store();
    }
    g.HoverNewProject = g.HoverExisting = g.HoverRecent = *hover;
    lstNewProject->setHoverSelection(g.HoverNewProject);

    lblSpeed->setText(g.CpuSpeedText);
    SetHostWindowTexts(g.CurrentLanguage);
}

void frmMain::StartNewProject()
{
    const int row = lstNewProject->selectedRow();
    if (lstNewProject->count() == 0 || row < 0) return;
    const QStringList& ids = Globals().PluginProgIDs;
    if (row >= ids.size()) return;
    OpenMode = QStringLiteral("New");
    RunPlugin(ids.at(row), this, QString());
}

void frmMain::SetHostWindowTexts(const QString& language)
{
    static const char* const captions[] = {"QIR Tamrel - Editor barevného schéma v2.0",
                                           "QIR Tamrel - Colour Scheme Editor v2.0",
                                           "QIR Tamrel - Editor farbig schema v2.0"};
    const int column = qir::LanguageColumn(language);
    if (column >= 0) setWindowTitle(QString::fromUtf8(captions[column]));
}

void frmMain::setVisible(bool visible)
{
    if (visible && !m_shownOnce) {
        m_shownOnce = true;
        if (const QScreen* screen = this->screen()) CentreWindow(*this, screen->availableGeometry());
    }
    QMainWindow::setVisible(visible);
}

QList<QPair<QString, QString>> HostMenuCaptions(const QString& language)
{
    const int column = qir::LanguageColumn(language);
    if (column < 0) return {};

    struct Row {
        const char* key;
        const char* captions[3];
    };
    static const Row rows[] = {
        {"mnuSouborTOP", {"Soubor", "File", "Datei"}},
        {"mnuNastaveniIco", {"Nastavení", "Settings", "Einstellen"}},
        {"mnuMobilExplorerIco", {"Ruzed Uvavuvav", "Ruzed Uvavuvav", "Ruzed Uvavuvav"}},
        {"mnuKonecIco", {"Konec", "Exit", "Beenden"}},
        {"mnuToolsTOP", {"Nástroje", "Tools", "Werkzeuge"}},
        {"mnuLanguageIco", {"Jazyk", "Language", "Sprache"}},
        {"mnuAsoIco", {"Asociace souboru", "File Association", "Datei Assoziation"}},
        {"mnuNapovedaTOP", {"Nápověda", "Help", "Hilfe"}},
        {"mnuNapovedaIco", {"Nápověda", "Help", "Hilfe"}},
        {"mnuAboutIco", {"O programu", "About", "Applikation"}},
    };
    QList<QPair<QString, QString>> captions;
    for (const Row& row : rows)
        captions.append({QLatin1String(row.key), QString::fromUtf8(row.captions[column])});
    return captions;
}

} // namespace host
