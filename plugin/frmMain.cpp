/*
 * The editor's main window for colour schemes: a fixed-size window laid out with absolute
 * rectangles, holding an element tick list, ten preview boxes, a zoomed click map, option boxes
 * and colour palettes, each wired to a handler here. One window at a time lives behind a guarded
 * static pointer; loadInstance builds it and runs Load, which sets the language and texts, builds
 * the click tables and applies the Blue template. Edits from the tick list and palettes go into
 * m_doc, and then to DrawPreviews, which hands the inputs to the PreviewRenderer and copies the
 * surfaces it redrew into the preview boxes. EditorReady decides whether a change marks the scheme
 * modified, and the Suppress flags stop the list and the operator box from re-entering each other.
 * File commands go to SchemeCommands, and a render failure sets RenderAborted and closes the
 * window.
 */
#include "plugin/frmMain.h"

#include "plugin/ModelData.h"
#include "platform/filenames.h"
#include "platform/localtext.h"
#include "platform/popmenu.h"
#include "platform/qttranslations.h"
#include "platform/settings.h"
#include "platform/uiservices.h"
#include "plugin/EditorMenu.h"
#include "plugin/EditorTexts.h"
#include "plugin/ElementTable.h"
#include "plugin/ModelData.h"
#include "plugin/PictureBox.h"
#include "plugin/PreviewRenderer.h"
#include "plugin/SchemeTemplates.h"
#include "plugin/ScreenDepth.h"
#include "plugin/SchemeCommands.h"
#include "plugin/globals.h"
#include "plugin/model.h"
#include "plugin/recentlists.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <stdexcept>

namespace QIR_MODEL_NS {
namespace {

QPointer<frmMain>& theWindow()
{
    // A QPointer becomes null once its window is deleted, which WA_DeleteOnClose does on close, so
    // instance then returns null and loadInstance builds a fresh window.
    static QPointer<frmMain> window;
    return window;
}

const QColor kWindowBackground(231, 235, 238);

// Scheme colours hold red in the low byte, green in the next one and blue in the third: 0x00336699
// gives red 0x99, green 0x66 and blue 0x33. toSchemeColour below packs them back the same way.
QColor fromSchemeColour(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Each builder makes a child at a fixed pixel rectangle in its parent's coordinates; no layouts
// are used, so every rectangle assumes the fixed window size set in the constructor.
QGroupBox* frame(QWidget* parent, const QString& caption, const QRect& geometry)
{
    auto* box = new QGroupBox(caption, parent);
    box->setGeometry(geometry);
    return box;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometry);
    return l;
}

QCheckBox* checkBox(QWidget* parent, const QString& text, const QRect& geometry, bool ticked)
{
    auto* c = new QCheckBox(text, parent);
    c->setGeometry(geometry);
    c->setChecked(ticked);
    return c;
}

QToolButton* toolButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& tip, const QRect& geometry)
{
    auto* b = new QToolButton(parent);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolTip(tip);
    b->setGeometry(geometry);
    b->setAutoRaise(true);
    return b;
}

PictureBox* pictureBox(QWidget* parent, const QRect& geometry, bool border)
{
    auto* p = new PictureBox(parent);
    p->setGeometry(geometry);
    p->setBorder(border);
    return p;
}

} // namespace

frmMain* frmMain::instance()
{
    // Null when no window is open, including after a window has been closed and deleted.
    return theWindow();
}

frmMain* frmMain::loadInstance()
{
    // A second call reuses the open window instead of loading another one.
    if (theWindow()) return theWindow();
    auto* window = new frmMain;
    // If Load throws, the half-built window is deleted and the exception passes on, so theWindow
    // only ever holds a window whose Load finished.
    try {
        window->Load();
    } catch (...) {
        delete window;
        throw;
    }
    theWindow() = window;
    return window;
}

frmMain::frmMain()
    : m_files(std::make_unique<SchemeCommands>(*this))
{
    setObjectName(QStringLiteral("frmMain"));
    // Closing deletes the window, which also clears theWindow's pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kWindowBackground);
    setPalette(pal);
    setAutoFillBackground(true);
    buildControls();
    connect(txtName, &QLineEdit::textChanged, this, &frmMain::txtName_Change);
    // picOrig must be set before Load, because PrepareRecolour hands it to the renderer;
    // picBkgrImage starts as a copy of it and ApplyTemplate resets it to picOrig.
    picOrig = StockPicture();
    picBkgrImage = picOrig;
    // All the rectangles in buildControls are fitted to this client size, so the window cannot be
    // resized.
    setFixedSize(693, 555);
    // Centred on the primary screen's free area; with no primary screen the window keeps its
    // default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

frmMain::~frmMain() = default;

void frmMain::buildControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    frmItems = frame(client, QStringLiteral("Prvky"), {4, 2, 166, 382});
    lstItem = new QListWidget(frmItems);
    lstItem->setGeometry(6, 18, 154, 256);
    // One checkable, ticked row per element; the rows get their texts later from SetElementNames,
    // which Load calls.
    for (int i = 0; i < kElementCount; ++i) {
        auto* item = new QListWidgetItem(lstItem);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    // Long element names need two lines here; the list shows only their start.
    lblSelItem = label(frmItems, QString(), {6, 277, 154, 54});
    lblSelItem->setWordWrap(true);
    lblSelItem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont bold = lblSelItem->font();
    bold.setBold(true);
    lblSelItem->setFont(bold);
    Picture6 = pictureBox(frmItems, {6, 333, 40, 42}, true);
    label(frmItems, QStringLiteral("R:"), {54, 333, 14, 14});
    label(frmItems, QStringLiteral("G:"), {54, 347, 14, 14});
    label(frmItems, QStringLiteral("B:"), {54, 361, 14, 14});
    lblRS = label(frmItems, QStringLiteral("---"), {70, 333, 40, 14});
    lblGS = label(frmItems, QStringLiteral("---"), {70, 347, 40, 14});
    lblBS = label(frmItems, QStringLiteral("---"), {70, 361, 40, 14});

    frmSafety = frame(client, QStringLiteral("Bezpečnost"), {4, 386, 166, 142});
    chkSecure = checkBox(frmSafety, QStringLiteral("Bezpečné schéma"), {6, 16, 130, 18}, false);
    cmdSecure = toolButton(frmSafety, QStyle::SP_MessageBoxQuestion, QStringLiteral("Nápověda"), {138, 14, 22, 22});
    txtInfo = new QPlainTextEdit(frmSafety);
    txtInfo->setGeometry(6, 38, 154, 44);
    txtInfo->setReadOnly(true);
    lblPozor = label(frmSafety, QStringLiteral("Experimenty s transparencí můžou vést ke ztrátě orientace v menu mobilu!"),
                     {6, 84, 154, 56});
    lblPozor->setWordWrap(true);
    // The warning is long in German; a smaller type keeps it inside the frame.
    QFont small = lblPozor->font();
    small.setPointSize(7);
    lblPozor->setFont(small);
    lblPozor->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblSoubor = label(client, QStringLiteral("Soubor:"), {176, 6, 50, 16});
    lblFile = label(client, QString(), {226, 6, 190, 16});
    lblSchema = label(client, QStringLiteral("Schéma:"), {420, 6, 46, 16});
    txtName = new QLineEdit(client);
    txtName->setGeometry(466, 3, 170, 21);
    cmdAutor = toolButton(client, QStyle::SP_FileDialogInfoView, QStringLiteral("Autor"), {640, 2, 23, 23});
    cmdBackPicture = toolButton(client, QStyle::SP_DirOpenIcon, QStringLiteral("Obrázek na pozadí"), {666, 2, 23, 23});

    frmPreview = frame(client, QStringLiteral("Náhled na schéma / Klikací mapa"), {174, 28, 515, 200});
    for (int i = 0; i < 10; ++i) {
        // Two rows of five: box i goes to column i % 5 and row i / 5, so picPrev[7] sits at x = 3
        // + 2 × 102 = 207 and y = 18 + 83 = 101.
        picPrev[i] = pictureBox(frmPreview, {3 + (i % 5) * 102, 18 + (i / 5) * 83, 101, 80}, false);
        picPrev[i]->setObjectName(QStringLiteral("picPrev%1").arg(i));
    }
    lblNeobsahuji = label(frmPreview, QStringLiteral("Náhledy schéma neobsahují prvky 15:27:39:40:41:54:55"),
                          {4, 183, 507, 14});

    frmZoom = frame(client, QStringLiteral("Zoom 2x / Klikací mapa"), {174, 232, 252, 204});
    imgMap = pictureBox(frmZoom, {23, 18, 206, 164}, true);
    imgMap->setStretch(true);
    lblOver = label(frmZoom, QString(), {23, 185, 206, 16});

    frmOption = frame(client, QStringLiteral("Nastavení schéma"), {174, 440, 252, 88});
    chkOP = checkBox(frmOption, QStringLiteral("Bez názvu operátora"), {6, 16, 218, 17}, false);
    chkBlink = checkBox(frmOption, QStringLiteral("Bliknutí při kliknutí na náhled"), {6, 33, 218, 17}, true);
    cmdFlash = toolButton(frmOption, QStyle::SP_MessageBoxQuestion, QStringLiteral("Nápověda"), {226, 31, 20, 20});
    chkAuto = checkBox(frmOption, QStringLiteral("Automaticky vykreslovat změny"), {6, 50, 218, 17}, true);
    cmdRefresh = toolButton(frmOption, QStyle::SP_BrowserReload, QStringLiteral("Obnovit"), {226, 48, 20, 20});
    chkLCD = checkBox(frmOption, QStringLiteral("Použít barvy displeje"), {6, 67, 218, 17}, false);

    frmColor = frame(client, QStringLiteral("Barvy"), {430, 232, 259, 296});
    SSTab1 = new QTabWidget(frmColor);
    SSTab1->setGeometry(6, 18, 247, 196);
    auto tabPage = [this](const QString& caption) {
        auto* page = new QWidget;
        SSTab1->addTab(page, caption);
        return page;
    };
    Picture1 = pictureBox(tabPage(QStringLiteral("Pal 1")), {41, 4, 160, 160}, false);
    Picture2 = pictureBox(tabPage(QStringLiteral("Pal 2")), {41, 4, 160, 160}, false);
    Picture3 = pictureBox(tabPage(QStringLiteral("Pal 3")), {41, 4, 160, 160}, false);
    Picture7 = pictureBox(tabPage(QStringLiteral("Vlastní")), {41, 4, 160, 160}, true);
    Picture7->setBackgroundColour(Qt::white);
    cmdColorMixed = toolButton(Picture7, QStyle::SP_DialogApplyButton, QStringLiteral("Namíchat barvu"), {134, 134, 24, 24});
    picOver = pictureBox(frmColor, {10, 224, 48, 48}, true);
    picOver->setBackgroundColour(QColor(128, 128, 128));
    label(frmColor, QStringLiteral("R:"), {66, 224, 14, 14});
    label(frmColor, QStringLiteral("G:"), {66, 241, 14, 14});
    label(frmColor, QStringLiteral("B:"), {66, 258, 14, 14});
    lblR = label(frmColor, QStringLiteral("---"), {82, 224, 40, 14});
    lblG = label(frmColor, QStringLiteral("---"), {82, 241, 40, 14});
    lblB = label(frmColor, QStringLiteral("---"), {82, 258, 40, 14});

    // Refresh always redraws everything, and turning automatic drawing back on redraws everything
    // to catch up, because DrawPreviews skips single-element redraws while chkAuto is off.
    connect(cmdRefresh, &QToolButton::clicked, this, [this] { DrawPreviews(QStringLiteral("all")); });
    connect(chkAuto, &QCheckBox::toggled, this, [this](bool on) {
        if (on) DrawPreviews(QStringLiteral("all"));
    });
    connect(chkLCD, &QCheckBox::toggled, this, [this] { DrawPreviews(QStringLiteral("all")); });

    tmrBlink = new QTimer(this);
    tmrBlink->setSingleShot(true);
    tmrBlink->setInterval(50);

    // Order matters: the menu bar must be built before connectMenuCommands looks its actions up by
    // object name, and the list and palette boxes must exist before their signals are connected.
    picBackground = ModelData::MenuBackground();
    ilsIcons = EditorMenuIcons();
    ctlMenu = new qir::PopMenu(this);
    BuildEditorMenuBar(*menuBar());
    connectMenuCommands();
    connectElementList();
    connectPalettes();
}

void frmMain::connectMenuCommands()
{
    using Handler = void (frmMain::*)();
    // Menu action object names paired with their handlers; each name must exist under the menu
    // bar, which the assert checks in debug builds.
    const std::pair<const char*, Handler> commands[] = {
        {"mnuOtevritIco", &frmMain::mnuOtevritIco_Click},
        {"mnuUlozitIco", &frmMain::mnuUlozitIco_Click},
        {"mnuSaveAsIco", &frmMain::mnuSaveAsIco_Click},
        {"mnuKonecIco", &frmMain::mnuKonecIco_Click},
        {"mnuUndoIco", &frmMain::mnuUndoIco_Click},
        {"mnuRedoIco", &frmMain::mnuRedoIco_Click},
        {"mnuCzechIco", &frmMain::mnuCzechIco_Click},
        {"mnuEnglishIco", &frmMain::mnuEnglishIco_Click},
        {"mnuDeutschIco", &frmMain::mnuDeutschIco_Click},
        {"mnuMobilExplorerIco", &frmMain::mnuMobilExplorerIco_Click},
        {"mnuNapovedaIco", &frmMain::mnuNapovedaIco_Click},
        {"mnuFlashIco", &frmMain::mnuFlashIco_Click},
        {"mnuAboutIco", &frmMain::mnuAboutIco_Click},
    };
    const auto action = [this](const char* key) {
        QAction* a = menuBar()->findChild<QAction*>(QLatin1String(key));
        Q_ASSERT(a);
        return a;
    };
    for (const auto& [key, handler] : commands) connect(action(key), &QAction::triggered, this, handler);
    // Recent slots 1 to 5, each lambda keeping its own slot number.
    for (int n = 1; n <= 5; ++n)
        connect(action(qPrintable(QStringLiteral("mnuRecent%1Ico").arg(n))), &QAction::triggered, this,
                [this, n] { OpenRecent(n); });
    // Each lambda keeps a reference to its template, so the entries SchemeTemplates returns must
    // stay alive as long as the window.
    for (const SchemeTemplate& scheme : SchemeTemplates())
        connect(action(scheme.key), &QAction::triggered, this, [this, &scheme] { ApplyTemplate(scheme); });
    // The help button beside the flash option offers the same advice.
    connect(cmdFlash, &QToolButton::clicked, this, &frmMain::mnuFlashIco_Click);
}

// The order is needed: the renderer exists before anything draws, the menu is styled before it
// gets texts, and the click tables are built before the Blue template draws the first previews.
// The stored language is used when set and not empty, and Czech otherwise.
void frmMain::Load()
{
    EditorGlobals& g = Globals();
    g.ModalShown = false;
    m_doc.EditorReady = false;
    m_doc.SchemeModified = false;
    PrepareRecolour();
    m_doc.PhoneType = Model::word();
    const QString stored = qir::StoredLanguage().value_or(QString());
    g.CurrentLanguage = stored.isEmpty() ? QStringLiteral("Czech") : stored;
    qir::UseQtTranslations(g.CurrentLanguage);
    StyleEditorMenu();
    SetEditorMenuTexts(g.CurrentLanguage);
    BuildClickTables();
    SetEditorWindowTexts(g.CurrentLanguage);
    SetElementNames(g.CurrentLanguage);
    ApplyBlueTemplate();
    // A failed drawing during the template sets RenderAborted without closing, since the window is
    // not visible yet; the throw then lets loadInstance delete it.
    m_doc.EditorReady = true;
    if (RenderAborted) throw std::runtime_error("The display cannot show the previews.");
}

void frmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first show posts Activate; runOwnModal calls it again later.
    if (m_shownOnce) return;
    m_shownOnce = true;
    // Posted, so it runs after Run has handed over the host window.
    QTimer::singleShot(0, this, &frmMain::Activate);
}

void frmMain::Activate()
{
    EditorGlobals& g = Globals();
    // Every activation hides the host window and rereads the speed text. ModalShown is only
    // cleared in Load, so the recent list, the first drawing and the start-up file below run only
    // while no modal window has been shown.
    m_host.setVisible(false);
    if (const auto speed = m_host.speedText()) g.CpuSpeedText = *speed;
    // Lets the newly shown window paint before the previews are drawn.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (g.ModalShown) return;

    LoadEditorRecentList();
    DrawPreviews(QStringLiteral("all"));
    bool isNumber = false;
    const double speed = g.CpuSpeedText.trimmed().toDouble(&isNumber);
    // A speed that parses as a number at or below 300 (for example "266") turns blinking off; text
    // that is not a number leaves the box as it is.
    if (isNumber && speed <= 300) chkBlink->setChecked(false);

    if (!g.RunPath.isEmpty()) {
        QString path = g.RunPath;
        // A quoted path loses its first and last characters: a 3-character "a" in quotes gives a.
        if (path.startsWith(QLatin1Char('"'))) path = path.mid(1, path.size() - 2);
        // The unsaved-changes question comes first; if it or the load fails, the current file and
        // its label stay as they were.
        if (!TestMakeProject()) return;
        ResetUndoMenu();
        if (!LoadScheme(path)) return;
        RefreshEditorRecentMenu();
        m_doc.CurrentFile = path;
        lblFile->setText(qir::GetFileName(path));
    }
    // A scheme loaded at start-up does not count as an edit.
    m_doc.SchemeModified = false;
}

int frmMain::runOwnModal(QDialog& dialog)
{
    Globals().ModalShown = true;
    // exec blocks until the dialog closes; Activate then hides the host window again and rereads
    // the speed text, while ModalShown keeps it from redoing the start-up steps.
    const int result = dialog.exec();
    Activate();
    return result;
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // The close box asks like Exit, so unsaved changes are never lost; a window
    // that cannot draw its previews closes at once.
    if (!RenderAborted && !TestMakeProject()) {
        event->ignore();
        return;
    }
    QueryUnload();
    event->accept();
}

void frmMain::QueryUnload()
{
    // The host window hidden by Activate is shown again on the way out.
    m_host.setVisible(true);
}

// --- Steps whose features are built by their own parts of the editor. ---

void frmMain::PrepareRecolour()
{
    // Runs in Load, after the constructor has set picOrig; the surface format follows the screen
    // depth.
    m_renderer = std::make_unique<PreviewRenderer>(PreviewFormatForDepth(ScreenDepth()), &ModelData::LayerPicture,
                                                   picOrig);
}

// --- Recent schemes. ---

void frmMain::LoadEditorRecentList()
{
    // Read before any load moves the slots, so a load keeps the earlier entries.
    ReadEditorRecentList();
    captionRecentItems();
}

void frmMain::RefreshEditorRecentMenu()
{
    captionRecentItems();
    PushHostRecentFile();
}

// Filled slots show their file's name; empty ones keep their language's text.
void frmMain::captionRecentItems()
{
    const QStringList& recent = Globals().RecentFiles;
    // At most five slots, and never more than the list holds; an empty entry keeps the slot's
    // language text.
    for (int n = 1; n <= 5 && n <= recent.size(); ++n)
        if (!recent.at(n - 1).isEmpty())
            ctlMenu->setCaption(QStringLiteral("mnuRecent%1Ico").arg(n), qir::GetFileName(recent.at(n - 1)));
}

void frmMain::OpenRecent(int slot)
{
    // value gives an empty string for a slot past the end of the list, so that slot does nothing.
    const QString path = Globals().RecentFiles.value(slot - 1);
    if (path.isEmpty()) return;
    if (!TestMakeProject()) return;
    ResetUndoMenu();
    if (!LoadScheme(path)) return;
    RefreshEditorRecentMenu();
    m_doc.CurrentFile = path;
    lblFile->setText(qir::GetFileName(path));
}
void frmMain::DrawPreviews(const QString& what)
{
    // what is "all" or an element number as text. Single-element requests are dropped while
    // automatic drawing is off; requests for "all" always draw.
    if (what != QLatin1String("all") && !chkAuto->isChecked()) return;
    if (!m_renderer || RenderAborted) return;
    PreviewInputs inputs;
    inputs.colours = &m_doc.ElementColors;
    inputs.opacity = &m_doc.ElementOpacity;
    // shown is indexed from element 1, taken from list row n - 1, for at most 60 rows.
    for (int n = 1; n <= 60 && n <= lstItem->count(); ++n)
        inputs.shown[n] = lstItem->item(n - 1)->checkState() == Qt::Checked;
    inputs.displayColours = chkLCD->isChecked();
    inputs.background = &picBkgrImage;
    std::array<bool, qir::kScreenCount> drawn{};
    const auto status = m_renderer->draw(what, inputs, &drawn);
    // The boxes the renderer did redraw are updated even when it reports a failure; the zoom map
    // is only updated after a successful drawing.
    for (int s = 0; s < qir::kScreenCount; ++s)
        if (drawn[s]) picPrev[s]->setImage(m_renderer->surface(s));
    if (renderFailed(int(status))) return;
    imgMap->setImage(m_renderer->surface(ZoomScreen));
}

void frmMain::Prevod(qint16 Cil, qint16 Zdroj, quint32 Color)
{
    // Cil is a screen index from 0, and Zdroj a layer from 1 up to that screen's layer count;
    // anything outside these ranges is ignored.
    if (!m_renderer || Cil < 0 || Cil >= qir::kScreenCount || Zdroj < 1 || Zdroj > qir::LayerTable()[Cil].count)
        return;
    const auto status = m_renderer->fillMask(Cil, Zdroj, Color, chkLCD->isChecked());
    picPrev[Cil]->setImage(m_renderer->surface(Cil));
    renderFailed(int(status));
}

// Tells the user why the previews cannot be drawn and closes the editor.
bool frmMain::renderFailed(int status)
{
    // DepthTooLow gets a localised message; every other failure status gets the fixed Czech
    // message about copied maps.
    if (status == int(PreviewRenderer::Status::Drawn)) return false;
    const QString& language = Globals().CurrentLanguage;
    if (status == int(PreviewRenderer::Status::DepthTooLow)) {
        static const qir::LocalText text{"Barevné rozlišení musí být nejméně 16 bitů na 1 bod!\n\nAplikace bude ukončena.",
                                         "Minimal color must be 16-Bit!",
                                         "Es werden nur 16-Bit, 24-Bit, 32-Bit Bitmaps unterstützt!"};
        static const qir::LocalText title{"Chyba", "Error", "Fehler"};
        // Another language shows no message; the editor closes all the same.
        if (const auto message = qir::Localised(text, language))
            qir::services().messageBox(this, *message, *qir::Localised(title, language), qir::MsgButtons::Ok,
                                       qir::MsgIcon::Information);
    } else {
        qir::services().messageBox(this, QStringLiteral("Kopírované mapy nejsou stejné !"), QStringLiteral("Chyba"),
                                   qir::MsgButtons::Ok, qir::MsgIcon::None);
    }
    // Set before close, so closeEvent skips the save question; while the window is not yet
    // visible, Load throws on this flag instead.
    RenderAborted = true;
    if (isVisible()) close();
    return true;
}
// The document's file handling belongs to SchemeCommands; these three only forward to it.
bool frmMain::TestMakeProject() { return m_files->TestMakeProject(); }
bool frmMain::LoadScheme(const QString& path) { return m_files->LoadScheme(path); }
int frmMain::SaveScheme(const QString& path) { return m_files->SaveScheme(path); }

// --- The scheme document and its file commands. ---

void frmMain::mnuOtevritIco_Click() { m_files->Open(); }
void frmMain::mnuUlozitIco_Click() { m_files->Save(); }
void frmMain::mnuSaveAsIco_Click() { m_files->SaveAs(); }
// The close event asks the save-changes question.
void frmMain::mnuKonecIco_Click() { close(); }

void frmMain::txtName_Change(const QString& text)
{
    m_doc.SchemeName = text;
    // ApplyTemplate and SetElementNames clear EditorReady around their own changes, so only the
    // user's typing marks the scheme modified.
    if (m_doc.EditorReady) m_doc.SchemeModified = true;
}

// --- Shared steps. ---

QByteArray frmMain::GetClickMap() { return ModelData::BuildClickMap(); }
QByteArray frmMain::GetClickTag() { return ModelData::BuildClickTags(); }

// Damaged tables end the load: Run then returns the description.
void frmMain::BuildClickTables()
{
    EditorGlobals& g = Globals();
    // Both tables go into the globals that the rest of the editor reads.
    g.ClickMap = GetClickMap();
    g.ClickTags = GetClickTag();
}

void frmMain::ShowFlagsInList()
{
    for (int p = 0; p < lstItem->count() && p < 60; ++p)
        lstItem->item(p)->setCheckState(m_doc.ElementOpacity[p + 1] != 0 ? Qt::Checked : Qt::Unchecked);
    lstItem->setEnabled(true);
    lstItem->update();
    // Selecting row 1 and then row 0 leaves row 0 selected with a fresh read-out, whichever row
    // was current before.
    SelectPosition(1);
    SelectPosition(0);
}

QImage frmMain::StockPicture()
{
    // Same size as a preview box: a checkerboard of 8-pixel squares, grey where x / 8 + y / 8 is
    // even, so pixel (9, 0) is white.
    QImage picture(101, 80, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, ((x / 8 + y / 8) % 2 == 0) ? qRgb(204, 204, 204) : qRgb(255, 255, 255));
    return picture;
}

// --- Menus and texts. ---

void frmMain::StyleEditorMenu()
{
    StyleMenu(*ctlMenu, *this, picBackground, ilsIcons);
}

void frmMain::SetEditorMenuTexts(const QString& language)
{
    SetMenuTexts(*ctlMenu, language, Globals().RecentFiles);
}

void frmMain::SetEditorWindowTexts(const QString& language)
{
    SetWindowTexts(*this, language);
    SetElementNames(language);
}

void frmMain::SetElementNames(const QString& language)
{
    const QStringList names = ElementNames(language);
    // While EditorReady is false, text changes cannot mark the scheme; at the end it is set to
    // true, whatever it was before.
    m_doc.EditorReady = false;
    const int selected = lstItem->currentRow();
    for (int p = 0; p < lstItem->count() && p < names.size(); ++p) {
        lstItem->item(p)->setText(names[p]);
        // The list is narrower than most names.
        lstItem->item(p)->setToolTip(names[p]);
    }
    // While the window loads nothing is selected yet; there is no element to
    // show again, and position -1 would read element 0.
    if (selected >= 0) SelectPosition(selected);
    m_doc.EditorReady = true;
}

void frmMain::SwitchLanguage(const QString& language)
{
    // The choice is stored in the settings, so Load starts in this language next time.
    Globals().CurrentLanguage = language;
    qir::UseQtTranslations(language);
    qir::SettingsChange().setLanguage(language).store();
    SetEditorWindowTexts(language);
    SetEditorMenuTexts(language);
}

void frmMain::mnuCzechIco_Click() { SwitchLanguage(QStringLiteral("Czech")); }
void frmMain::mnuEnglishIco_Click() { SwitchLanguage(QStringLiteral("English")); }
void frmMain::mnuDeutschIco_Click() { SwitchLanguage(QStringLiteral("Deutsch")); }

void frmMain::mnuNapovedaIco_Click()
{
    // A missing help file or viewer is not worth a message.
    const QString path = EditorHelpPath();
    if (!path.isEmpty()) qir::OpenDocument(path);
}

// The phone explorer is a shell extension of another desktop; here the item
// has nothing to start.
void frmMain::mnuMobilExplorerIco_Click() {}

// The flash advice and About windows are shown modally from here through
// runOwnModal; until they exist the launchers only mark the modal window.
void frmMain::mnuFlashIco_Click()
{
    // Only the flag is set here; it keeps a later Activate from redoing the start-up steps.
    Globals().ModalShown = true;
}

void frmMain::mnuAboutIco_Click()
{
    Globals().ModalShown = true;
}

// --- Templates. ---

void frmMain::ApplyBlueTemplate()
{
    ApplyTemplate(BlueTemplate());
}

void frmMain::ApplyTemplate(const SchemeTemplate& scheme)
{
    // A cancelled unsaved-changes question leaves the current scheme untouched.
    if (!TestMakeProject()) return;
    ClearUndoHistory();
    m_doc.CurrentFile.clear();
    const QString language = Globals().CurrentLanguage;
    // With no file, the file label shows the template's caption for the current language; in
    // another language the label keeps its text.
    if (const std::optional<QString> caption = qir::Localised(scheme.caption, language)) lblFile->setText(*caption);
    // The ticks and the name below are the template's, not edits.
    m_doc.EditorReady = false;
    // The list stays disabled until ShowFlagsInList enables it again.
    lstItem->setEnabled(false);
    if (const std::optional<QString> name = qir::Localised(scheme.name, language)) m_doc.SchemeName = *name;
    m_doc.SchemeAuthor.clear();
    m_doc.PhoneType = Model::word();
    // allShown ends true only when every element has a nonzero opacity flag.
    bool allShown = true;
    for (int n = 1; n <= kElementCount; ++n) {
        m_doc.ElementColors[n] = scheme.Colour(n);
        m_doc.ElementOpacity[n] = scheme.Flag(n);
        allShown = allShown && m_doc.ElementOpacity[n] != 0;
    }
    ShowFlagsInList();
    // A template that shows every element turns safe mode on; otherwise the box keeps its state.
    if (allShown) chkSecure->setChecked(true);
    txtName->setText(m_doc.SchemeName);
    m_doc.EditorReady = true;
    picBkgrImage = picOrig;
    DrawPreviews(QStringLiteral("all"));
}

// --- Undo and redo. ---

void frmMain::PushUndoEntry(int listPosition, quint32 colourBefore, quint32 colourAfter)
{
    // A pick without a selected element has no element to take back.
    if (listPosition < 0 || listPosition >= kElementCount) return;
    m_undo.Push({listPosition, colourBefore, colourAfter});
}

void frmMain::mnuUndoIco_Click()
{
    // Undo puts back the colour from before the pick, and redo puts back the picked colour.
    if (const std::optional<UndoEntry> entry = m_undo.Undo()) ShowUndoEntry(*entry, entry->ColourBefore);
}

void frmMain::mnuRedoIco_Click()
{
    if (const std::optional<UndoEntry> entry = m_undo.Redo()) ShowUndoEntry(*entry, entry->ColourAfter);
}

void frmMain::ShowUndoEntry(const UndoEntry& entry, quint32 colour)
{
    // The colour goes in first, so the selection's read-out shows it.
    m_doc.ElementColors[entry.ListPosition + 1] = colour;
    SelectPosition(entry.ListPosition);
    Picture6->setBackgroundColour(fromSchemeColour(colour));
    UpdateUndoMenu();
    // Only the changed element is redrawn, and only while automatic drawing is on.
    DrawPreviews(QString::number(entry.ListPosition + 1));
}

void frmMain::UpdateUndoMenu()
{
    ctlMenu->setEnabled(QStringLiteral("mnuUndoIco"), m_undo.CanUndo());
    ctlMenu->setEnabled(QStringLiteral("mnuRedoIco"), m_undo.CanRedo());
}

void frmMain::ResetUndoMenu()
{
    ctlMenu->setEnabled(QStringLiteral("mnuUndoIco"), false);
    ctlMenu->setEnabled(QStringLiteral("mnuRedoIco"), false);
}

void frmMain::ClearUndoHistory()
{
    m_undo.Clear();
    UpdateUndoMenu();
}

// --- Element list, transparency and safe scheme. ---

bool frmMain::SafeTransparentPosition(int position)
{
    // The 0-based list rows an element may be hidden at while safe mode is on; every other row is
    // kept ticked.
    static constexpr int allowed[] = {0, 3, 4, 16, 18, 21, 22, 23, 27, 28, 32, 33, 34, 36, 37, 42, 43, 44, 45, 47};
    return std::find(std::begin(allowed), std::end(allowed), position) != std::end(allowed);
}

void frmMain::connectElementList()
{
    // A copy of each row's tick, so itemChanged can tell a tick change from a text change.
    for (int p = 0; p < lstItem->count() && p < kElementCount; ++p)
        m_knownTicks[p] = lstItem->item(p)->checkState() == Qt::Checked;
    connect(lstItem, &QListWidget::currentRowChanged, this, [this](int) { ListClick(); });
    // The list also reports text changes as item changes; only a changed tick
    // is a tick change.
    connect(lstItem, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int k = lstItem->row(item);
        if (k < 0 || k >= kElementCount) return;
        const bool ticked = item->checkState() == Qt::Checked;
        if (ticked == m_knownTicks[k]) return;
        m_knownTicks[k] = ticked;
        TickChanged(k);
    });
    connect(chkOP, &QCheckBox::toggled, this, &frmMain::chkOP_Click);
    connect(chkSecure, &QCheckBox::toggled, this, &frmMain::chkSecure_Click);
}

void frmMain::SelectPosition(int position)
{
    // setCurrentRow on the row already current emits no signal, so ListClick is then called
    // directly.
    if (lstItem->currentRow() == position)
        ListClick();
    else
        lstItem->setCurrentRow(position);
}

void frmMain::ListClick()
{
    // Set by chkOP_Click while it changes rows 22 and 23, so that moving the selection does not
    // rewrite chkOP halfway through.
    if (SuppressListClick) return;
    const int p = lstItem->currentRow();
    // During a load nothing may be selected; there is no element 0 to show.
    if (p < 0 || p >= kElementCount) return;
    // Red is in the low byte, green in the second and blue in the third.
    const quint32 c = m_doc.ElementColors[p + 1];
    lblSelItem->setText(lstItem->item(p)->text());
    Picture6->setBackgroundColour(fromSchemeColour(c));
    lblRS->setText(QString::number(c & 0xFF));
    lblGS->setText(QString::number((c >> 8) & 0xFF));
    lblBS->setText(QString::number((c >> 16) & 0xFF));

    // The box only mirrors the list here: it is ticked when both operator rows 22 and 23 are
    // unticked, and the flag keeps chkOP_Click from acting on this.
    SuppressOPClick = true;
    chkOP->setChecked(lstItem->item(22)->checkState() == Qt::Unchecked
                      && lstItem->item(23)->checkState() == Qt::Unchecked);
    SuppressOPClick = false;

    // In safe mode, selecting a hidden element outside the allowed rows ticks it again; that
    // change goes through TickChanged.
    if (chkSecure->isChecked() && !SafeTransparentPosition(p) && lstItem->item(p)->checkState() == Qt::Unchecked)
        lstItem->item(p)->setCheckState(Qt::Checked);
}

void frmMain::TickChanged(int k)
{
    // Ticks set while loading or applying a template neither redraw nor mark the scheme.
    if (!m_doc.EditorReady) return;
    QListWidgetItem* item = lstItem->item(k);
    // A safe scheme keeps every element outside the allowed twenty shown. The
    // changed row decides: testing the selected one instead let code changes
    // to other rows go unmarked and then be lost at Exit.
    if (chkSecure->isChecked() && !SafeTransparentPosition(k) && item->checkState() == Qt::Unchecked) {
        // The blocker keeps the re-tick from calling this handler again, so the known tick is
        // updated here by hand.
        const QSignalBlocker blocker(lstItem);
        item->setCheckState(Qt::Checked);
        m_knownTicks[k] = true;
        return;
    }
    DrawPreviews(QString::number(k + 1));
    m_doc.SchemeModified = true;
}

void frmMain::chkOP_Click()
{
    // Set by ListClick while it only mirrors the operator rows.
    if (SuppressOPClick) return;
    SuppressListClick = true;
    // Ticking the box hides both operator rows, and unticking it shows them again.
    const Qt::CheckState state = chkOP->isChecked() ? Qt::Unchecked : Qt::Checked;
    // Both names lie on screen 0 only: the second change alone redraws it
    // and marks the scheme.
    const bool ready = m_doc.EditorReady;
    m_doc.EditorReady = false;
    lstItem->item(22)->setCheckState(state);
    m_doc.EditorReady = ready;
    lstItem->item(23)->setCheckState(state);
    // With the operator name hidden, row 23 becomes the selected row; ListClick runs once at the
    // end with the final state.
    if (chkOP->isChecked()) lstItem->setCurrentRow(23);
    SuppressListClick = false;
    ListClick();
    lstItem->update();
}

void frmMain::chkSecure_Click()
{
    // Turning safe mode off changes nothing; turning it on ticks every row outside the allowed
    // list.
    if (!chkSecure->isChecked()) return;
    const int selected = lstItem->currentRow();
    for (int p = 0; p < lstItem->count() && p < kElementCount; ++p)
        if (!SafeTransparentPosition(p)) lstItem->item(p)->setCheckState(Qt::Checked);
    // Selecting the row again refreshes its read-out after the forced ticks.
    if (selected >= 0) SelectPosition(selected);
    lstItem->update();
    DrawPreviews(QStringLiteral("all"));
}

// --- Colour picking. ---

void frmMain::connectPalettes()
{
    // The three palette pictures come from ModelData; Picture7 has no picture, so its background
    // colour is its only colour.
    Picture1->setImage(ModelData::Palette(1));
    Picture2->setImage(ModelData::Palette(2));
    Picture3->setImage(ModelData::Palette(3));
    for (PictureBox* palette : {Picture1, Picture2, Picture3, Picture7}) {
        connect(palette, &PictureBox::pointerMoved, this, [this, palette](QPoint p) { PaletteReadOut(palette, p); });
        connect(palette, &PictureBox::clicked, this, [this, palette](QPoint p) { PaletteClick(palette, p); });
    }
    connect(cmdColorMixed, &QToolButton::clicked, this, &frmMain::cmdColorMixed_Click);
}

namespace {

// The colour a palette shows at a point of its own: a picture's pixel, or the
// plain box's background colour. Invalid outside the palette.
QColor paletteColour(const PictureBox* palette, QPoint position)
{
    // position is relative to the inner area, so the inner rectangle is moved to the origin before
    // the test.
    if (!palette->innerRect().translated(-palette->innerRect().topLeft()).contains(position)) return {};
    if (palette->image().isNull()) return palette->backgroundColour();
    if (!palette->image().rect().contains(position)) return {};
    // An image smaller than the inner area gives no colour in the uncovered part.
    return QColor(palette->image().pixel(position));
}

quint32 toSchemeColour(const QColor& c)
{
    // The reverse of fromSchemeColour: (255, 128, 0) gives 0x000080FF.
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

} // namespace

void frmMain::showColourValues(const QColor& colour)
{
    // The last colour read stays in LastRed, LastGreen and LastBlue.
    LastRed = colour.red();
    LastGreen = colour.green();
    LastBlue = colour.blue();
    lblR->setText(QString::number(LastRed));
    lblG->setText(QString::number(LastGreen));
    lblB->setText(QString::number(LastBlue));
}

void frmMain::PaletteReadOut(PictureBox* palette, QPoint position)
{
    const QColor c = paletteColour(palette, position);
    // Outside the palette the read-out and preview keep the last colour.
    if (!c.isValid()) return;
    showColourValues(c);
    picOver->setBackgroundColour(c);
    PaletteXY = position;
}

void frmMain::PaletteClick(PictureBox* palette, QPoint position)
{
    // The point is recorded even when the click gives no colour.
    PaletteXY = position;
    const int p = lstItem->currentRow();
    const QColor c = paletteColour(palette, PaletteXY);
    // Without a selected element, or off the palette, there is nothing to give
    // a colour to or no colour to give.
    if (p < 0 || p >= kElementCount || !c.isValid()) return;
    const int n = p + 1;
    // The old colour goes into the undo entry, so undo can put it back.
    const quint32 before = m_doc.ElementColors[n];
    showColourValues(c);
    m_doc.ElementColors[n] = toSchemeColour(c);
    Picture6->setBackgroundColour(c);
    DrawPreviews(QString::number(n));
    m_doc.SchemeModified = true;
    // The entry takes the 0-based row, like every other caller of PushUndoEntry.
    PushUndoEntry(p, before, m_doc.ElementColors[n]);
    UpdateUndoMenu();
}

void frmMain::cmdColorMixed_Click()
{
    const QColor chosen = qir::services().pickColor(this, Picture7->backgroundColour());
    // A cancelled picker gives an invalid colour and the box keeps its own; either way the
    // read-out shows the box's colour. Only a click on Picture7 gives that colour to an element.
    if (chosen.isValid()) Picture7->setBackgroundColour(chosen);
    showColourValues(Picture7->backgroundColour());
}

} // namespace QIR_MODEL_NS
