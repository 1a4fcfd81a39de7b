/*
 * Builds and drives the host's main window: a fixed-size frame holding a three-tab control
 * (plug-ins for new projects, schemes in a browsed folder, and recent schemes) beside a panel of
 * links and a picture, under a menu bar built from a key table. The constructor lays out
 * everything except the Existing tab's explorer and list, which LoadExistingTab makes the first
 * time they are needed. Load reads the stored settings once, and the first setVisible queues
 * LoadExistingTab and Activate until the window is on screen. Activate reloads the recent list
 * each time it runs. Only on the first activation, and only if no modal dialog came before it, it
 * also styles the menu, fills the plug-in menu, reports crashed plug-ins and opens the command
 * line's scheme. Every open passes through OpenScheme, which shares m_openMode and m_pickedProgId
 * with the plug-in menu's OnMenuClick and runs only ProgIDs listed in Globals().PluginProgIDs.
 */
#include "host/frmMain.h"

#include "host/CommandLine.h"
#include "host/HostPictures.h"
#include "host/explorer/PropertyBag.h"
#include "host/explorer/ctlExplorer.h"
#include "host/frmAbout.h"
#include "host/frmAssociation.h"
#include "host/frmOpenWith.h"
#include "host/frmSettings.h"
#include "host/globals.h"
#include "host/hostassets.h"
#include "host/mDesktop.h"
#include "host/modDisplay.h"
#include "host/modPlugin.h"
#include "host/PluginLoadGuard.h"
#include "platform/coollist.h"
#include "platform/filenames.h"
#include "platform/linklabel.h"
#include "platform/localtext.h"
#include "platform/makerlinks.h"
#include "platform/popmenu.h"
#include "platform/qttranslations.h"
#include "platform/settings.h"
#include "platform/uiservices.h"
#include "platform/windowlook.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cerrno>
#include <memory>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

// The window, the tab control (wider on the Existing tab, where it covers the
// link panel) and the link panel's left and right edges, in pixels.
constexpr QSize kWindowSize(693, 555);
constexpr QRect kTabArea(8, 8, 337, 489);
constexpr int kWideTabWidth = 663;
// The Existing tab's index in the order buildTabs adds the pages: New is 0, Existing 1 and Recent
// 2.
constexpr int kExistingTab = 1;
constexpr int kPanelLeft = 360;
constexpr int kPanelRight = 664;
// The explorer keeps this width beside the Existing list, and the list takes the rest of the wide
// tab.
constexpr int kExplorerWidth = 250;

// The explorer's design-time values: no renaming, no favourites and no
// control panel, the lists' font, and the folder where the window's load
// points it anyway (another start folder would leave a second branch of the
// tree open).
PropertyBag ExplorerDesignValues(const QFont& font)
{
    PropertyBag values;
    values.WriteProperty(QStringLiteral("LabelEdit"), 1, 0);
    values.WriteProperty(QStringLiteral("HideControlPanel"), true, false);
    values.WriteProperty(QStringLiteral("HideFavorites"), true, false);
    values.WriteProperty(QStringLiteral("Font"), font);
    values.WriteProperty(QStringLiteral("Path"), qir::ExistingStartFolder(qir::ProgramFolder()));
    return values;
}

// Each row gives a key, a nesting level (1 a top menu, 2 one of its items, 3 an item of a
// submenu), a kind and a shortcut. The actions carry the keys as object names, which is how
// buildMenuBar and SetHostMenuTexts find them with findChild.
const std::vector<qir::MenuItemDef> kMenuTree = {
    {"mnuSouborTOP", 1, qir::MenuItemKind::Menu, ""},
    {"mnuMobilExplorerIco", 2, qir::MenuItemKind::Command, "Ctrl+E"},
    {"mnuSep2", 2, qir::MenuItemKind::Separator, ""},
    {"mnuNastaveniIco", 2, qir::MenuItemKind::Command, ""},
    {"mnuSep7", 2, qir::MenuItemKind::Separator, ""},
    {"mnuKonecIco", 2, qir::MenuItemKind::Command, "Ctrl+Q"},
    {"mnuToolsTOP", 1, qir::MenuItemKind::Menu, ""},
    {"mnuLanguageIco", 2, qir::MenuItemKind::Submenu, ""},
    {"mnuCzechIco", 3, qir::MenuItemKind::Command, ""},
    {"mnuEnglishIco", 3, qir::MenuItemKind::Command, ""},
    {"mnuDeutschIco", 3, qir::MenuItemKind::Command, ""},
    {"mnuAsoIco", 2, qir::MenuItemKind::Command, ""},
    {"mnuSep3", 2, qir::MenuItemKind::Separator, ""},
    {"mnuOpenWithIco", 2, qir::MenuItemKind::Submenu, ""},
    {"mnuPlug0", 3, qir::MenuItemKind::Command, ""},
    {"mnuNapovedaTOP", 1, qir::MenuItemKind::Menu, ""},
    {"mnuNapovedaIco", 2, qir::MenuItemKind::Command, "F1"},
    {"mnuSep6", 2, qir::MenuItemKind::Separator, ""},
    {"mnuAboutIco", 2, qir::MenuItemKind::Command, ""},
};

// Captions the menu is built with that no language changes, or that differ
// from the Czech texts of the caption table.
const QPair<const char*, const char*> kFixedCaptions[] = {
    {"mnuAsoIco", "Asociace *.col"}, {"mnuOpenWithIco", "Plug-in"}, {"mnuPlug0", ""},
    {"mnuCzechIco", "Čeština"},      {"mnuEnglishIco", "English"},  {"mnuDeutschIco", "Deutsch"},
};

// A fixed caption wins over the Czech one from HostMenuCaptions, and any other key gets an empty
// caption. mnuPlug0 has an empty fixed caption, so it carries no text until BuildPluginMenu names
// it.
QString designedCaption(const QString& key)
{
    for (const auto& [fixedKey, caption] : kFixedCaptions)
        if (key == QLatin1String(fixedKey)) return QString::fromUtf8(caption);
    for (const auto& [textKey, caption] : HostMenuCaptions(QStringLiteral("Czech")))
        if (key == textKey) return caption;
    return {};
}

// The language items, each paired with the code that SwitchLanguage stores and uses.
const QPair<const char*, const char*> kLanguageCommands[] = {
    {"mnuCzechIco", "Czech"}, {"mnuEnglishIco", "English"}, {"mnuDeutschIco", "Deutsch"}};

// The menu keys that ShowDialog turns into modal dialogs.
const char* const kDialogCommands[] = {"mnuNastaveniIco", "mnuAsoIco", "mnuAboutIco"};

// The short version text is joined to each caption at compile time.
const qir::LocalText kCaption{"QIR Tamrel - Editor barevného schéma v" QIR_HOST_VERSION_SHORT,
                              "QIR Tamrel - Colour Scheme Editor v" QIR_HOST_VERSION_SHORT,
                              "QIR Tamrel - Editor farbig schema v" QIR_HOST_VERSION_SHORT};
const qir::LocalText kNewTabText{"Nový projekt", "New project", "Neu projekt"};
const qir::LocalText kExistingTabText{"Existující", "Existing", "Existier"};
const qir::LocalText kRecentTabText{"Poslední", "Recent", "Rezent"};
const qir::LocalText kPlugLabel{"Nové Plug-iny:", "New Plug-ins:", "Neu Plug-ins:"};
const qir::LocalText kRefreshTip{"Obnovit", "Refresh", "Erfrischen"};

// The measures of the Existing and Recent rows: 50 pixels high, the text 40
// pixels in, beside the "col" picture.
constexpr int kSchemeRowHeight = 50;
constexpr int kSchemeTextOffset = 40;
// The key under which m_schemeIcons holds the scheme row picture; both scheme lists take their
// icon index from it.
const QString kSchemeIconKey = QStringLiteral("col");

const qir::LocalText kOpenTitle{"Otevřít", "Open", "Öffnen"};
const qir::LocalText kDamagedText{"Tento soubor nelze otevřít.", "This file is corrupted.",
                                  "Diese Datei ist schlecht."};
const qir::LocalText kNotInstalledText{"Pro otevíraný soubor barevného schéma není instalován Plug-in.\r\n"
                                       "Navštivte stránku ",
                                       "For opening file is not installed proper Plug-in.\r\nGo to web ",
                                       "Für öffnen diese Datei ist nicht installation nötig Plug-in.\r\n"
                                       "Sie besuchen "};
const qir::LocalText kNoPluginTitle{"Žádný Plug-in", "Not Plug-in", "Kein Plug-in"};
const qir::LocalText kNoPluginText{"Není instalován žadný Plug-in. Navštivte stránku ",
                                   "Isn't installed no Plug-in. Go to web ", "Kein Plug-in installier. Sie besuchen "};

// A critical message with an OK button, followed by the maker's web address;
// none in a language without texts.
void criticalWithAddress(QWidget* owner, const qir::LocalText& message, const qir::LocalText& title,
                         const QString& language)
{
    const qir::LanguageTexts text(language);
    if (!text) return;
    qir::services().messageBox(owner, text(message) + qir::MakerWebAddress(), text(title), qir::MsgButtons::Ok,
                               qir::MsgIcon::Critical);
}

// Libraries passed over for a crash: one, or several with %1 a line each; %2
// the skip list.
const qir::LocalText kCrashedPluginText{
    "Plug-in %1 nebyl načten: při minulém spuštění se QIR během jeho načítání ukončil.\n"
    "Až soubor nahradíte novou verzí, QIR jej zkusí načíst znovu.\n"
    "Chcete-li jej zkusit načíst znovu bez výměny, smažte soubor „%2“.",
    "The plug-in %1 was not loaded: at the last start QIR ended while loading it.\n"
    "Once the file is replaced by a new version, QIR will try it again.\n"
    "To try it again without replacing it, delete the file “%2”.",
    "Das Plug-in %1 wurde nicht geladen: Beim letzten Start wurde QIR beim Laden beendet.\n"
    "Sobald die Datei durch eine neue Version ersetzt ist, versucht QIR es erneut.\n"
    "Um es ohne Austausch erneut zu versuchen, löschen Sie die Datei „%2“."};
const qir::LocalText kCrashedPluginsText{
    "Tyto plug-iny nebyly načteny: při minulých spuštěních se QIR během načítání každého z nich ukončil.\n"
    "%1\n"
    "Až některý ze souborů nahradíte novou verzí, QIR ten plug-in zkusí načíst znovu.\n"
    "Chcete-li je zkusit načíst znovu bez výměny, smažte soubor „%2“.",
    "These plug-ins were not loaded: at earlier starts QIR ended while loading each of them.\n"
    "%1\n"
    "Once one of the files is replaced by a new version, QIR will try that plug-in again.\n"
    "To try them again without replacing them, delete the file “%2”.",
    "Diese Plug-ins wurden nicht geladen: Bei früheren Starts wurde QIR beim Laden jedes von ihnen beendet.\n"
    "%1\n"
    "Sobald eine der Dateien durch eine neue Version ersetzt ist, versucht QIR dieses Plug-in erneut.\n"
    "Um sie ohne Austausch erneut zu versuchen, löschen Sie die Datei „%2“."};

// The command line names something that cannot be opened; %1 the path.
const qir::LocalText kNoSuchFileText{"Soubor „%1“ neexistuje.", "The file “%1” does not exist.",
                                     "Die Datei „%1“ existiert nicht."};
const qir::LocalText kNotAFileText{"„%1“ není soubor.", "“%1” is not a file.", "„%1“ ist keine Datei."};
const qir::LocalText kUnreadableText{"Soubor „%1“ nelze přečíst.", "The file “%1” cannot be read.",
                                     "Die Datei „%1“ kann nicht gelesen werden."};

// Whether the path names a file to open; tells the user why not, as the open
// routes speak (nothing in a language without texts).
bool isFileToOpen(QWidget* owner, const QString& path, const QString& language)
{
    // errno is read straight after StatPath, before any other call can change it.
    const std::optional<struct stat> target = qir::StatPath(path);
    const bool missing = !target && (errno == ENOENT || errno == ENOTDIR);
    const bool regular = target && S_ISREG(target->st_mode);
    // A file its user may not read would count as untagged and fail only in
    // the editor, with a message that names nothing.
    const bool readable = regular && ::access(qir::NameToNative(path).constData(), R_OK) == 0;
    if (readable) return true;
    // A directory or other non-regular target gets the not-a-file text. A stat failure other than
    // a missing entry, such as a parent that cannot be searched, gets the unreadable text, as does
    // a regular file without read permission.
    const qir::LocalText& why = missing ? kNoSuchFileText : regular || !target ? kUnreadableText : kNotAFileText;
    const qir::LanguageTexts text(language);
    if (text)
        qir::services().messageBox(owner, text(why).arg(qir::ShownName(path)), text(kOpenTitle), qir::MsgButtons::Ok,
                                   qir::MsgIcon::Critical);
    return false;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometry);
    return l;
}

QFrame* rule(QWidget* parent, int y)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(kPanelLeft, y, kPanelRight - kPanelLeft, 2);
    return line;
}

// The label shows the address in its readable form but opens target; the mail link passes a
// mailto: target.
qir::LinkLabel* link(QWidget* parent, const QString& address, const QString& target, const QRect& geometry)
{
    auto* l = new qir::LinkLabel(parent);
    l->setText(qir::ShownAddress(address));
    l->setLink(address, target);
    l->setGeometry(geometry);
    return l;
}

// Draws its picture as it is: a label would first copy the picture, which
// reads the program's own bytes in place, into memory of its own.
class PictureBox final : public QWidget {
public:
    PictureBox(const QImage& picture, QWidget* parent)
        : QWidget(parent)
        , m_picture(picture)
    {
    }

protected:
    // Draws at the widget's top-left corner without scaling; frmMain sizes the widget to the
    // picture.
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, m_picture); }

private:
    QImage m_picture;
};

// A tab page's layout: the margin given all round, 6 pixels between parts.
template <typename Layout>
Layout* pageLayout(QWidget* page, int margin)
{
    auto* layout = new Layout(page);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(6);
    return layout;
}

// A scheme list of the Existing or Recent tab: the rows' measures, the font
// of the lists, and opening by double click and Enter.
qir::CoolList* schemeListWidget(QWidget* place, const char* name, const QFont& font)
{
    auto* list = new qir::CoolList(place);
    list->setObjectName(QLatin1String(name));
    list->setFont(font);
    list->setItemHeight(kSchemeRowHeight);
    list->setTextOffset(kSchemeTextOffset);
    return list;
}

} // namespace

frmMain::frmMain(QWidget* parent)
    : frmMain(nullptr, parent)
{
}

frmMain::frmMain(const ExplorerShell& shell, QWidget* parent)
    : frmMain(&shell, parent)
{
}

// Both public constructors end here. With a null shell the explorer is built with its own default.
// A given shell is kept only by address and is dereferenced when LoadExistingTab first runs, so it
// must still exist then.
frmMain::frmMain(const ExplorerShell* shell, QWidget* parent)
    : QMainWindow(parent)
    , m_shell(shell)
    , ctlMenu(new qir::PopMenu(this))
    , m_runModal([](QDialog& dialog) { return dialog.exec(); })
    , m_runPopup([](QMenu& menu, const QPoint& at) { menu.exec(at); })
{
    // The icon must be added first, because buildRecentList, which runs inside buildTabs below,
    // reads its index.
    m_schemeIcons.add(kSchemeIconKey, SchemeRowIcon());
    setObjectName(QStringLiteral("frmMain"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    QFont small = font();
    // 8.25 points is also the font the tab pages give their lists.
    small.setPointSizeF(8.25);
    setFont(small);
    qir::UseWindowBackground(*this);
    setFixedSize(kWindowSize);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    const QImage background = HostBackgroundPicture();
    picMain = new PictureBox(background, client);
    picMain->setObjectName(QStringLiteral("picMain"));
    // The picture's top-left corner sits at the panel's left edge, below the third rule, which is
    // at y 120.
    picMain->setGeometry(QRect(QPoint(kPanelLeft, 132), background.size()));
    buildLinkPanel(client);
    // The tab control is made after the link panel, so it stacks above the panel and covers it
    // when SSTab1_Click widens it.
    buildTabs(client);
    buildMenuBar();
    connect(ctlMenu, &qir::PopMenu::Click, this, &frmMain::OnMenuClick);
    // The filter lets eventFilter stretch the tab control whenever the client area is resized.
    client->installEventFilter(this);
    // cmdRecent is the window's cancel button: Esc opens the selected Recent row.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &frmMain::OpenRecentScheme);

    // Kept hidden; Load sets the speed text on it.
    m_speedLabel = new QLabel(QStringLiteral("x"), client);
    m_speedLabel->setObjectName(QStringLiteral("lblSpeed"));
    m_speedLabel->hide();

    // Built with the Czech texts, under a caption without the version; a
    // language without texts keeps them.
    SetHostWindowTexts(QStringLiteral("Czech"));
    setWindowTitle(QStringLiteral("QIR Tamrel - Editor barevného schéma"));
}

frmMain::~frmMain() = default;

void frmMain::buildMenuBar()
{
    qir::BuildMenuBar(*menuBar(), kMenuTree, designedCaption);
    const auto action = [this](const char* key) { return menuBar()->findChild<QAction*>(QLatin1String(key)); };
    // mnuPlug0 starts disabled. BuildPluginMenu treats its enabled state in ctlMenu as the sign
    // that the plug-in items are already added.
    action("mnuPlug0")->setEnabled(false);
    // The phone explorer was a shell extension of other software; on Linux
    // the item stays and starts nothing.
    connect(action("mnuKonecIco"), &QAction::triggered, this, &QWidget::close);
    connect(action("mnuNapovedaIco"), &QAction::triggered, this, &frmMain::mnuNapovedaIco_Click);
    // kLanguageCommands is static, so the QLatin1String captured over its text stays valid for as
    // long as the window exists.
    for (const auto& [key, language] : kLanguageCommands)
        connect(action(key), &QAction::triggered, this,
                [this, code = QLatin1String(language)] { SwitchLanguage(code); });
    // key points into the static kDialogCommands array, so capturing the pointer is enough.
    for (const char* key : kDialogCommands)
        connect(action(key), &QAction::triggered, this, [this, key] { ShowDialog(QLatin1String(key)); });
}

void frmMain::buildTabs(QWidget* client)
{
    SSTab1 = new QTabWidget(client);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(kTabArea);
    QFont listFont = font();
    listFont.setPointSizeF(8.25);

    auto* newPage = new QWidget;
    auto* newLayout = pageLayout<QVBoxLayout>(newPage, 6);
    m_newProjectList = new qir::CoolList(newPage);
    m_newProjectList->setObjectName(QStringLiteral("lstNewProject"));
    m_newProjectList->setFont(listFont);
    // The New rows are 70 high with their text 80 pixels in, larger than the 50-pixel scheme rows,
    // to make room for the plug-in logos.
    m_newProjectList->setItemHeight(70);
    m_newProjectList->setTextOffset(80);
    newLayout->addWidget(m_newProjectList, 1);
    cmdNew = new QPushButton(QStringLiteral(">>>"), newPage);
    cmdNew->setObjectName(QStringLiteral("cmdNew"));
    newLayout->addWidget(cmdNew, 0, Qt::AlignRight);
    // A double click, Enter (key code 13) and the >>> button all go to StartNewProject.
    connect(m_newProjectList, &qir::CoolList::rowDoubleClicked, this, &frmMain::StartNewProject);
    connect(m_newProjectList, &qir::CoolList::keyPressed, this, [this](int keyAscii) {
        if (keyAscii == 13) StartNewProject();
    });
    connect(cmdNew, &QPushButton::clicked, this, &frmMain::StartNewProject);
    SSTab1->addTab(newPage, QString());

    // Filled once the window is on screen (LoadExistingTab): the New tab is
    // the one the window first shows.
    m_existingPage = new QWidget;
    pageLayout<QHBoxLayout>(m_existingPage, 6);
    SSTab1->addTab(m_existingPage, QString());

    auto* recentPage = new QWidget;
    auto* recentLayout = pageLayout<QVBoxLayout>(recentPage, 6);
    m_recentListPlace = new QWidget(recentPage);
    m_recentListPlace->setObjectName(QStringLiteral("lstRecentPlace"));
    // The inner place has no margin, so its list lines up with the page's own 6-pixel margin.
    pageLayout<QVBoxLayout>(m_recentListPlace, 0);
    recentLayout->addWidget(m_recentListPlace, 1);
    buildRecentList(m_recentListPlace);
    SSTab1->addTab(recentPage, QString());

    // Every change of tab passes the new index to SSTab1_Click, which sets the width.
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmMain::SSTab1_Click);
}

void frmMain::LoadExistingTab()
{
    // m_explorer doubles as the flag that the tab is built, so SSTab1_Click, the first show,
    // SetExistingFolder, FillExistingList and OpenExistingScheme may all call this more than once.
    if (m_explorer) return;
    // The cast holds because buildTabs gives this page a QHBoxLayout.
    auto* layout = static_cast<QHBoxLayout*>(m_existingPage->layout());
    QFont listFont = font();
    listFont.setPointSizeF(8.25);
    m_explorerPlace = new QWidget(m_existingPage);
    m_explorerPlace->setObjectName(QStringLiteral("ctlExplorer1Place"));
    m_explorerPlace->setFixedWidth(kExplorerWidth);
    m_explorer = m_shell ? new ctlExplorer(*m_shell, m_explorerPlace) : new ctlExplorer(m_explorerPlace);
    pageLayout<QVBoxLayout>(m_explorerPlace, 0)->addWidget(m_explorer);
    m_explorer->setObjectName(QStringLiteral("ctlExplorer1"));
    // Applies the design values, including the stored start folder, before the signals below are
    // connected.
    m_explorer->ReadProperties(ExplorerDesignValues(listFont));
    connect(m_explorer, &ctlExplorer::Change, this, &frmMain::ctlExplorer1_Change);
    connect(m_explorer, &ctlExplorer::Click, this, &frmMain::ctlExplorer1_Click);
    layout->addWidget(m_explorerPlace);
    m_existingListPlace = new QWidget(m_existingPage);
    m_existingListPlace->setObjectName(QStringLiteral("lstExistingPlace"));
    pageLayout<QVBoxLayout>(m_existingListPlace, 0);
    layout->addWidget(m_existingListPlace, 1);
    buildExistingList(m_existingListPlace);
    // Made on a page already on screen, they show only when told to.
    if (m_existingPage->isVisible()) {
        m_explorerPlace->show();
        m_existingListPlace->show();
    }
    // Before Load has run, the hover setting and the start folder are left waiting; Load applies
    // them itself once the explorer exists. After Load they are applied here.
    if (!m_loaded) return;
    m_existingList->setHoverSelection(Globals().Hover);
    LoadExistingValues();
}

void frmMain::LoadExistingValues()
{
    // Runs from whichever of Load and LoadExistingTab finds both the explorer made and m_loaded
    // set.
    m_explorer->setPath(qir::ExistingStartFolder(qir::ProgramFolder()));
    m_existingList->SetImageList(&m_schemeIcons);
}

void frmMain::ctlExplorer1_Change()
{
    SetExistingFolder(m_explorer->Path());
}

void frmMain::ctlExplorer1_Click()
{
    const QString path = m_explorer->Path();
    // Root_MyComputer and Root_WorkSpace are root entries of the explorer, not folders: the first
    // empties the list, and the second is mapped to the desktop folder.
    if (path == QLatin1String("Root_MyComputer")) {
        ForgetExistingFolder();
        return;
    }
    if (path == QLatin1String("Root_WorkSpace")) {
        const QString desktop = qir::GetDesktopPath();
        // Setting the explorer's folder lists it through its Change.
        if (!desktop.isEmpty()) m_explorer->setPath(desktop);
        // An empty desktop path makes SetExistingFolder forget the folder. A path that is already
        // listed only refreshes the label, because SetExistingFolder returns when the path equals
        // m_dir1Path.
        SetExistingFolder(desktop);
    }
    // Any click sets the label back to the folder that is actually listed.
    setLblpath(m_dir1Path);
}

void frmMain::buildExistingList(QWidget* place)
{
    auto* layout = static_cast<QVBoxLayout*>(place->layout());
    lblpath = new QLabel(place);
    lblpath->setObjectName(QStringLiteral("lblpath"));
    // Long folders are elided, not allowed to widen the tab.
    lblpath->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The filter lets eventFilter elide the path again when the label's width changes.
    lblpath->installEventFilter(this);
    layout->addWidget(lblpath);
    m_existingList = schemeListWidget(place, "lstExisting", font());
    layout->addWidget(m_existingList, 1);
    cmdEdit = new QPushButton(QStringLiteral(">>>"), place);
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    layout->addWidget(cmdEdit, 0, Qt::AlignRight);
    m_existing = std::make_unique<SchemeList>(*m_existingList, m_schemeIcons.indexOf(kSchemeIconKey));
    // The end of filling lifts the busy pointer that FillExistingList set, then tells listeners.
    connect(m_existing.get(), &SchemeList::filled, this, [this] {
        unsetCursor();
        Q_EMIT existingListFilled();
    });

    connect(m_existingList, &qir::CoolList::rowDoubleClicked, this, &frmMain::OpenExistingScheme);
    connect(m_existingList, &qir::CoolList::keyPressed, this, [this](int keyAscii) {
        if (keyAscii == 13) OpenExistingScheme();
    });
    connect(cmdEdit, &QPushButton::clicked, this, &frmMain::OpenExistingScheme);
    // The row under the pointer is not used: the Plug-in popup runs in Edit mode, so a pick in it
    // opens the selected row with that plug-in.
    connect(m_existingList, &qir::CoolList::rightPressed, this,
            [this](int, const QPoint& at) { PopupPluginMenu(QStringLiteral("Edit"), at); });
}

void frmMain::buildRecentList(QWidget* place)
{
    auto* layout = static_cast<QVBoxLayout*>(place->layout());
    m_recentList = schemeListWidget(place, "lstRecent", font());
    layout->addWidget(m_recentList, 1);
    auto* buttons = new QHBoxLayout;
    cmdRefresh = new QToolButton(place);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdRefresh->setIcon(QIcon(QPixmap::fromImage(HostRefreshPicture())));
    buttons->addWidget(cmdRefresh);
    buttons->addStretch(1);
    cmdRecent = new QPushButton(QStringLiteral(">>>"), place);
    cmdRecent->setObjectName(QStringLiteral("cmdRecent"));
    buttons->addWidget(cmdRecent);
    layout->addLayout(buttons);
    m_recent = std::make_unique<SchemeList>(*m_recentList, m_schemeIcons.indexOf(kSchemeIconKey));

    connect(m_recentList, &qir::CoolList::rowDoubleClicked, this, &frmMain::OpenRecentScheme);
    connect(m_recentList, &qir::CoolList::keyPressed, this, [this](int keyAscii) {
        if (keyAscii == 13) OpenRecentScheme();
    });
    connect(cmdRecent, &QPushButton::clicked, this, &frmMain::OpenRecentScheme);
    // Refresh rereads the stored recent entries; Activate does the same each time it runs.
    connect(cmdRefresh, &QToolButton::clicked, this, &frmMain::LoadHostRecentList);
    connect(m_recentList, &qir::CoolList::rightPressed, this,
            [this](int, const QPoint& at) { PopupPluginMenu(QStringLiteral("EditRecent"), at); });
}

void frmMain::buildLinkPanel(QWidget* client)
{
    // Three rules at y 32, 88 and 120 frame the WWW and e-mail rows and the row with the download
    // link.
    rule(client, 32);
    label(client, QStringLiteral("WWW:"), {368, 44, 48, 16});
    lblWeb = link(client, qir::MakerWebAddress(), qir::MakerWebAddress(), {420, 44, 236, 16});
    lblWeb->setObjectName(QStringLiteral("lblWeb"));
    label(client, QStringLiteral("E-mail:"), {368, 66, 48, 16});
    lblMail = link(client, qir::MakerMailAddress(), QLatin1String("mailto:") + qir::MakerMailAddress(),
                   {420, 66, 236, 16});
    lblMail->setObjectName(QStringLiteral("lblMail"));
    rule(client, 88);
    lblPlug = label(client, QString(), {368, 98, 96, 16});
    lblPlug->setObjectName(QStringLiteral("lblPlug"));
    Label3 = link(client, qir::MakerDownloadAddress(), qir::MakerDownloadAddress(), {466, 98, 190, 16});
    Label3->setObjectName(QStringLiteral("Label3"));
    rule(client, 120);
}

void frmMain::Load()
{
    // Runs once; every later call returns here.
    if (m_loaded) return;
    m_loaded = true;
    HostGlobals& g = Globals();

    std::optional<bool> hover = qir::StoredHover();
    // When no hover setting is stored yet, true is used and written back, so later starts read a
    // stored value.
    if (!hover) {
        hover = true;
        qir::SettingsChange().setHover(true).store();
    }
    g.Hover = *hover;
    ApplyHoverSelection();

    m_speedLabel->setText(g.CpuSpeedText);
    // Until the Existing tab is made, its part of the load waits for it.
    if (m_explorer) LoadExistingValues();
    // The Recent list's icons are set here, and the Existing list's in LoadExistingValues.
    m_recentList->SetImageList(&m_schemeIcons);
    // A language without texts keeps the Czech texts from construction.
    SetHostWindowTexts(g.CurrentLanguage);
}

void frmMain::ShowPlugins(const QList<DiscoveredPlugin>& plugins)
{
    // With no plug-ins the New list stays empty and keeps no image list; Activate then reports
    // that no plug-in is installed.
    if (plugins.isEmpty()) return;
    m_newProjectList->SetImageList(&m_pluginLogos);
    for (const DiscoveredPlugin& plugin : plugins) {
        m_pluginLogos.add(plugin.type, plugin.logo);
        // The index is looked up after adding, so it is whatever m_pluginLogos holds for that
        // type.
        const int icon = m_pluginLogos.indexOf(plugin.type);
        m_newProjectList->AddItem(plugin.info, icon, icon);
    }
    m_newProjectList->setSelectedRow(0);
}

void frmMain::StartNewProject()
{
    const int row = m_newProjectList->selectedRow();
    // A row number indexes PluginProgIDs, so the New rows must follow that list's order; a row
    // beyond its end opens nothing.
    if (m_newProjectList->count() == 0 || row < 0) return;
    const QStringList& ids = Globals().PluginProgIDs;
    if (row >= ids.size()) return;
    // The mode is set just before RunPlugin on every run path: New here, and the list's mode in
    // OpenScheme.
    m_openMode = QStringLiteral("New");
    RunPlugin(ids.at(row), this, QString());
}

void frmMain::SetExistingFolder(const QString& folder)
{
    LoadExistingTab();
    // By its bytes: a folder whose name is not UTF-8 is listed too.
    if (folder.isEmpty() || !qir::IsFolder(folder) || ::access(qir::NameToNative(folder).constData(), X_OK) != 0) {
        ForgetExistingFolder();
        return;
    }
    // A relative folder is joined to the working folder and cleaned: "sub/../x" with working
    // folder /home/u becomes /home/u/x.
    const QString path =
        QDir::cleanPath(QDir::isAbsolutePath(folder) ? folder : qir::WorkingFolder() + QLatin1Char('/') + folder);
    setLblpath(path);
    // The label is refreshed first and an unchanged folder is not listed again; FillExistingList
    // is the way to force a refill.
    if (path == m_dir1Path) return;
    m_dir1Path = path;
    FillExistingList();
}

void frmMain::ForgetExistingFolder()
{
    // Emptying the list also ends any busy pointer left by a fill.
    m_existing->clear();
    unsetCursor();
    m_dir1Path.clear();
    setLblpath(QString());
}

void frmMain::setLblpath(const QString& folder)
{
    m_lblpathText = folder;
    const QString shown = qir::ShownName(folder);
    lblpath->setToolTip(shown);
    // Elides to the current width; m_lblpathText keeps the full path for eventFilter to elide
    // again after a resize.
    lblpath->setText(lblpath->fontMetrics().elidedText(shown, Qt::ElideMiddle, lblpath->width()));
}

void frmMain::FillExistingList()
{
    LoadExistingTab();
    // The window stays at the user's command while a large folder fills; the
    // pointer tells that rows are still coming.
    setCursor(Qt::BusyCursor);
    m_existing->fillFolder(File1, m_dir1Path, Globals().CurrentLanguage);
}

void frmMain::LoadHostRecentList()
{
    QList<ListedFile> files;
    for (const QString& path : qir::StoredHostRecentFiles()) {
        // Listing stops at the first empty entry, so no later entry is shown, even one that holds
        // a path.
        if (path.isEmpty()) break;
        files.append({qir::GetFileName(path), path});
    }
    m_recent->fill(files, Globals().CurrentLanguage);
}

void frmMain::OpenExistingScheme()
{
    LoadExistingTab();
    OpenSelectedScheme(*m_existing, QStringLiteral("Edit"));
}

void frmMain::OpenRecentScheme()
{
    OpenSelectedScheme(*m_recent, QStringLiteral("EditRecent"));
}

void frmMain::OpenSelectedScheme(const SchemeList& list, const QString& mode)
{
    // Without a selection, any Plug-in pick is cleared so that it cannot carry over to a later
    // open.
    const std::optional<ListedScheme> row = list.selected();
    if (row)
        OpenScheme(row->type, row->path, mode);
    else
        m_pickedProgId.clear();
}

void frmMain::OpenCommandLineScheme()
{
    OpenScheme(m_commandLineType, m_commandLinePath, QStringLiteral("Edit"));
}

void frmMain::OpenScheme(const QString& type, const QString& path, const QString& mode)
{
    // A pick in the Plug-in menu serves this one open, however it ends.
    const QString picked = std::exchange(m_pickedProgId, QString());
    const QString& language = Globals().CurrentLanguage;
    // The type None gets the damaged-file message and opens nothing.
    if (type == QLatin1String("None")) {
        const qir::LanguageTexts text(language);
        if (text)
            qir::services().messageBox(this, text(kDamagedText), text(kOpenTitle), qir::MsgButtons::Ok,
                                       qir::MsgIcon::Critical);
        return;
    }
    // An undefined type without a pick lets the user choose a plug-in in frmOpenWith.
    // ShowModalDialog then runs Activate, which here only reloads the recent list, and an empty
    // choice cancels the open.
    if (type == QLatin1String("Undefined") && picked.isEmpty()) {
        frmOpenWith dialog(Globals().PluginProgIDs, language, this);
        ShowModalDialog(dialog);
        const QString choice = dialog.OpenWithChoice();
        if (choice.isEmpty()) return;
        m_openMode = mode;
        RunPlugin(choice, this, path);
        return;
    }
    // Only an accepted plug-in is ever run: the phone type comes from the
    // file and must name one exactly, letter case included.
    const QString progId = picked.isEmpty() ? type + QLatin1String("." QIR_PLUGIN_CLASS) : picked;
    if (!Globals().PluginProgIDs.contains(progId)) {
        criticalWithAddress(this, kNotInstalledText, kOpenTitle, language);
        return;
    }
    m_openMode = mode;
    RunPlugin(progId, this, path);
}

void frmMain::PopupPluginMenu(const QString& mode, const QPoint& at)
{
    QAction* plugins = menuBar()->findChild<QAction*>(QStringLiteral("mnuOpenWithIco"));
    // Returns quietly when the bar has no Plug-in submenu.
    if (!plugins || !plugins->menu()) return;
    // m_openMode holds the mode only while the blocking popup runs, so OnMenuClick sees Edit or
    // EditRecent for a pick made during it. The mode is cleared afterwards, so later picks from
    // the menu bar run the plug-in without a file.
    m_openMode = mode;
    m_runPopup(*plugins->menu(), at);
    m_openMode.clear();
}

void frmMain::setCommandLine(const QString& commandLine, const QString& workingFolder)
{
    // Only stored here; Activate turns it into a path on the first activation.
    m_commandLine = commandLine;
    m_workingFolder = workingFolder;
}

void frmMain::Activate()
{
    LoadHostRecentList();
    // The one-time steps: once, and never after one of the window's own
    // dialogs; repeated, they would open the command line's scheme again.
    if (m_firstActivationDone || m_modalShown) return;
    m_firstActivationDone = true;
    explorer().setFocus();
    StyleHostMenu();
    BuildPluginMenu();
    ReportCrashedPlugins();
    // Without plug-ins the message replaces the open, so a scheme named on the command line is not
    // opened.
    if (m_newProjectList->count() == 0) {
        criticalWithAddress(this, kNoPluginText, kNoPluginTitle, Globals().CurrentLanguage);
        return;
    }
    // An empty path means the command line names no scheme.
    m_commandLinePath = CommandLineSchemePath(m_commandLine, m_workingFolder);
    if (m_commandLinePath.isEmpty() || !isFileToOpen(this, m_commandLinePath, Globals().CurrentLanguage)) return;
    m_commandLineType = SchemeItemType(IdentifyScheme(m_commandLinePath, Globals().CurrentLanguage));
    OpenCommandLineScheme();
}

void frmMain::StyleHostMenu()
{
    // The menu's pictures are first drawn once the kit has taken over the
    // bar, which is after the window is on screen.
    if (ilsIcons.count() == 0) {
        // Filled only once: a non-empty ilsIcons means the pictures are already loaded.
        picBackground = HostMenuStrip();
        ilsIcons = HostMenuIcons();
    }
    qir::StyleMenu(*ctlMenu, *this, picBackground, ilsIcons);
}

void frmMain::BuildPluginMenu()
{
    const QString first = QStringLiteral("mnuPlug0");
    // Stops once mnuPlug0 is enabled, so the plug-in items are added only once.
    if (ctlMenu->Enabled(first)) return;
    const int parent = ctlMenu->MenuIndex(QStringLiteral("mnuOpenWithIco"));
    const int icon = HostIconKeys().indexOf(QStringLiteral("mnuOpenWithIco"));
    const QStringList& ids = Globals().PluginProgIDs;
    for (int i = 0; i < ids.size(); ++i) {
        // The model word is the plug-in library's file name.
        const QString caption =
            qir::LiteralCaption(qir::ShownName(QLatin1String("Siemens ") + ids.at(i).section(QLatin1Char('.'), 0, 0)));
        // The first plug-in takes over the built mnuPlug0 item, and the rest are added as
        // mnuPlug1, mnuPlug2 and so on, so each item's number is its index in PluginProgIDs, which
        // OnMenuClick relies on.
        if (i == 0) {
            ctlMenu->setCaption(first, caption);
            ctlMenu->setItemIcon(ctlMenu->MenuIndex(first), icon);
            ctlMenu->setEnabled(first, true);
        } else {
            ctlMenu->AddItem(caption, QStringLiteral("mnuPlug%1").arg(i), QString(), 0, parent, icon, false, true);
        }
    }
}

void frmMain::OnMenuClick(int itemNumber)
{
    const QString key = ctlMenu->MenuKey(itemNumber);
    // Items that are not plug-in items are handled by their own QAction connections.
    if (!key.contains(QLatin1String("mnuPlug"), Qt::CaseInsensitive)) return;
    bool isNumber = false;
    // Takes the number after the last g in the key: "mnuPlug12" gives 12, and a key with no valid
    // number fails the isNumber check.
    const int n = key.mid(key.lastIndexOf(QLatin1Char('g'), -1, Qt::CaseInsensitive) + 1).toInt(&isNumber);
    const QStringList& ids = Globals().PluginProgIDs;
    if (!isNumber || n < 0 || n >= ids.size()) return;
    // In Edit or EditRecent mode the pick is stored for OpenScheme, and the selected row is opened
    // with it.
    if (m_openMode == QLatin1String("Edit")) {
        m_pickedProgId = ids.at(n);
        OpenExistingScheme();
    } else if (m_openMode == QLatin1String("EditRecent")) {
        m_pickedProgId = ids.at(n);
        OpenRecentScheme();
    } else {
        // In any other mode, such as a pick from the menu bar, the plug-in starts with no file and
        // no pick is kept.
        m_pickedProgId.clear();
        RunPlugin(ids.at(n), this, QString());
    }
}

void frmMain::SSTab1_Click(int tab)
{
    // The Existing tab shows the explorer and its list side by side, over the
    // link panel.
    if (tab == kExistingTab) LoadExistingTab();
    // The Existing tab is 663 wide and covers the link panel; the other tabs are 337 wide and
    // leave it in view. raise keeps the control above the panel and the picture.
    SSTab1->resize(tab == kExistingTab ? kWideTabWidth : kTabArea.width(), SSTab1->height());
    SSTab1->raise();
}

// The tab control's height follows the client area: a 530-pixel client area gives 530 - 2 × 8 =
// 514, and a smaller one keeps the 489 minimum.
bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // The tab control reaches down to the same margin above the bottom of the
    // client area as it has at the top, whatever height the menu bar leaves.
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        SSTab1->resize(SSTab1->width(), qMax(kTabArea.height(), centralWidget()->height() - 2 * kTabArea.top()));
    // The elided text depends on the label's width, so a resize elides the full stored path again.
    if (watched == lblpath && event->type() == QEvent::Resize) setLblpath(m_lblpathText);
    // The event always goes on to the base class, so the filter never consumes one.
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::SetHostMenuTexts(const QString& language)
{
    // A language without texts yields no captions, so nothing changes. A key that ctlMenu knows
    // gets its caption through ctlMenu; any other key is set on the bar's action.
    for (const auto& [key, caption] : HostMenuCaptions(language)) {
        if (ctlMenu->MenuExists(key))
            ctlMenu->setCaption(key, caption);
        else if (QAction* item = menuBar()->findChild<QAction*>(key))
            item->setText(caption);
    }
}

void frmMain::SetHostWindowTexts(const QString& language)
{
    const qir::LanguageTexts text(language);
    if (!text) return;
    setWindowTitle(text(kCaption));
    SSTab1->setTabText(0, text(kNewTabText));
    SSTab1->setTabText(1, text(kExistingTabText));
    SSTab1->setTabText(2, text(kRecentTabText));
    lblPlug->setText(text(kPlugLabel));
    cmdRefresh->setToolTip(text(kRefreshTip));
}

void frmMain::SwitchLanguage(const QString& language)
{
    // The global language is changed first, because LoadHostRecentList and FillExistingList below
    // read it.
    Globals().CurrentLanguage = language;
    qir::SettingsChange().setLanguage(language).store();
    qir::UseQtTranslations(language);
    SetHostWindowTexts(language);
    SetHostMenuTexts(language);
    // The rows' texts are in the language too.
    LoadHostRecentList();
    // A listed folder is refilled even though its path has not changed, which SetExistingFolder
    // would skip.
    if (!m_dir1Path.isEmpty()) FillExistingList();
}

int frmMain::ShowModalDialog(QDialog& dialog)
{
    // The flag is set before the dialog runs and never cleared, so from then on Activate only
    // reloads the recent list. A dialog shown before the first activation means the one-time steps
    // never run.
    m_modalShown = true;
    const int result = m_runModal(dialog);
    Activate();
    return result;
}

void frmMain::ShowDialog(const QString& key)
{
    std::unique_ptr<QDialog> dialog;
    // The settings dialog gets a callback to apply a changed hover setting to every list that
    // exists.
    if (key == QLatin1String("mnuNastaveniIco"))
        dialog = std::make_unique<frmSettings>(this, [this] { ApplyHoverSelection(); });
    else if (key == QLatin1String("mnuAsoIco"))
        dialog = std::make_unique<frmAssociation>(this);
    else if (key == QLatin1String("mnuAboutIco"))
        dialog = std::make_unique<frmAbout>(this);
    // A key that matches none of the three shows nothing.
    if (dialog) ShowModalDialog(*dialog);
}

void frmMain::ApplyHoverSelection()
{
    const bool hover = Globals().Hover;
    // The Existing list is null until LoadExistingTab makes it and is skipped until then.
    for (qir::CoolList* list : {m_newProjectList, m_existingList, m_recentList})
        if (list) list->setHoverSelection(hover);
}

void frmMain::mnuNapovedaIco_Click()
{
    // A missing help file or viewer is passed over.
    qir::OpenDocument(qir::ProgramFolder() + QLatin1String("/help/qir.chm"));
}

void frmMain::ReportCrashedPlugins()
{
    // Taken out of the member, so each batch is reported only once.
    QStringList libraries = std::exchange(m_crashedLibraries, QStringList());
    if (libraries.isEmpty()) return;
    // In name order, however the starts that crashed left their notes.
    libraries.sort();
    QStringList shown;
    for (const QString& file : libraries) shown << qir::ShownName(file);
    // Said in English when the language has no texts: the user must hear of it.
    const qir::LanguageTexts text(Globals().CurrentLanguage, qir::StandIn::English);
    // One library gets the singular text and several get the plural one. %1 holds the names one
    // per line, and %2 holds the skip list's path.
    const QString message = text(shown.size() == 1 ? kCrashedPluginText : kCrashedPluginsText)
                                .arg(shown.join(QLatin1Char('\n')), qir::ShownName(PluginLoadGuard::SkipListPath()));
    qir::services().messageBox(this, message, QStringLiteral("Plug-in"), qir::MsgButtons::Ok,
                               qir::MsgIcon::Exclamation);
}

void frmMain::setVisible(bool visible)
{
    // Only the first show centres the window, on the screen's available area.
    const bool first = visible && !m_shownOnce;
    if (first) {
        m_shownOnce = true;
        if (const QScreen* screen = this->screen()) CentreWindow(*this, screen->availableGeometry());
    }
    // An editor may have put Qt's texts into its own language meanwhile.
    if (visible) qir::UseQtTranslations(Globals().CurrentLanguage);
    // Worked out before the base call changes isVisible: true only when a window that was hidden
    // is shown again.
    const bool returning = visible && !first && !isVisible();
    QMainWindow::setVisible(visible);
    if (first)
        QTimer::singleShot(0, this, [this] {
            LoadExistingTab();
            Activate();
        });
    // An editor gives the window back: its recent entries show at once.
    if (returning) Activate();
}

QList<QPair<QString, QString>> HostMenuCaptions(const QString& language)
{
    const qir::LanguageTexts text(language);
    // A language without texts yields an empty list, which leaves every menu caption as it is.
    if (!text) return {};

    struct Row {
        const char* key;
        qir::LocalText captions;
    };
    // Keys that are not listed here, such as the language items and mnuOpenWithIco, keep their
    // build captions in every language. mnuAsoIco is listed, so it keeps its fixed "Asociace
    // *.col" only until SwitchLanguage calls SetHostMenuTexts.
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
    for (const Row& row : rows) captions.append({QLatin1String(row.key), text(row.captions)});
    return captions;
}

} // namespace host
