/*
 * Builds and runs the scheme editor's one main window, a fixed-size form of absolutely placed
 * controls. The constructor lays out every control and wires it to handlers; Load then builds the
 * preview renderer, picks the language and applies the blue template. A failed Load leaves no
 * window behind. The first show posts Activate, which hides the host window, reads the recent
 * list, draws the previews and opens a scheme named at start. File commands go through m_files,
 * the element list through ElementListController and pointing at previews through PreviewPointer,
 * all sharing m_doc. Palette clicks write element colours into m_doc, record undo entries and
 * redraw only the changed element.
 */
#include "plugin/window/frmMain.h"

#include "platform/commontexts.h"
#include "platform/filenames.h"
#include "platform/localtext.h"
#include "platform/popmenu.h"
#include "platform/qttranslations.h"
#include "platform/settings.h"
#include "platform/uiservices.h"
#include "platform/windowlook.h"
#include "plugin/EditorGlobals.h"
#include "plugin/Model.h"
#include "plugin/ModelData.h"
#include "plugin/dialogs/SchemeTextRefusal.h"
#include "plugin/dialogs/frmAutor.h"
#include "plugin/dialogs/frmFlash.h"
#include "plugin/dialogs/frmPicture.h"
#include "plugin/dialogs/frmPlugin.h"
#include "plugin/dialogs/frmSecure.h"
#include "plugin/document/ElementTable.h"
#include "plugin/document/SchemeTemplates.h"
#include "plugin/export/frmScreenshot.h"
#include "plugin/modeldata/ModelAssets.h"
#include "plugin/preview/PictureBox.h"
#include "plugin/preview/ScreenDepth.h"
#include "plugin/window/EditorMenu.h"
#include "plugin/window/EditorTexts.h"
#include "plugin/window/ElementListController.h"
#include "plugin/window/PreviewPointer.h"
#include "plugin/window/RecentLists.h"
#include "plugin/window/WrappedRows.h"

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
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <stdexcept>
#include <tuple>

namespace QIR_MODEL_NS {
namespace {

// Holds the single window in a QPointer, which turns null once the window is deleted (it deletes
// itself on close). instance then returns null and loadInstance builds a new window.
QPointer<frmMain>& theWindow()
{
    static QPointer<frmMain> window;
    return window;
}

// Scheme colours keep red in the low byte, green in the next and blue in the third. For example
// 0x00FF0000 reads as blue 255 and 0x000000FF as red 255.
QColor fromSchemeColour(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Inverse of fromSchemeColour; alpha is dropped. For example QColor(10, 20, 30) gives 0x001E140A.
quint32 toSchemeColour(const QColor& c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

// A null name leaves the object name empty; colourReadOut uses this for its caption labels.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    if (name) widget->setObjectName(QLatin1String(name));
    return widget;
}

QGroupBox* frame(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* box = named(new QGroupBox(caption, parent), name);
    box->setGeometry(geometry);
    return box;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* l = named(new QLabel(text, parent), name);
    l->setGeometry(geometry);
    return l;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text, const QRect& geometry, bool ticked)
{
    auto* c = named(new QCheckBox(text, parent), name);
    c->setGeometry(geometry);
    c->setChecked(ticked);
    return c;
}

QToolButton* toolButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& tip,
                        const QRect& geometry)
{
    auto* b = named(new QToolButton(parent), name);
    // Takes the icon from the parent's style, so the parent must not be null.
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolTip(tip);
    b->setGeometry(geometry);
    b->setAutoRaise(true);
    return b;
}

// Red, green and blue of a colour: one row each, a caption and the value
// label (named as given) beside it.
std::tuple<QLabel*, QLabel*, QLabel*> colourReadOut(QWidget* parent, const std::array<const char*, 3>& names,
                                                    QPoint at, int rowStep)
{
    // The caption labels get no name. Each value label sits 16 px right of its 14 px caption and
    // shows "---" until a colour is read.
    static const char* const captions[] = {"R:", "G:", "B:"};
    std::array<QLabel*, 3> values{};
    for (int i = 0; i < 3; ++i) {
        const int y = at.y() + i * rowStep;
        label(parent, nullptr, QLatin1String(captions[i]), {at.x(), y, 14, 14});
        values[i] = label(parent, names[i], QStringLiteral("---"), {at.x() + 16, y, 40, 14});
    }
    return {values[0], values[1], values[2]};
}

PictureBox* pictureBox(QWidget* parent, const char* name, const QRect& geometry, bool border)
{
    auto* p = named(new PictureBox(parent), name);
    p->setGeometry(geometry);
    p->setBorder(border);
    return p;
}

// The colour a palette shows at a point of its own: a picture's pixel, or the
// plain box's background colour. Invalid outside the palette.
QColor paletteColour(const PictureBox* palette, QPoint position)
{
    // Moves the inner rectangle to the origin, so positions count from its top-left corner. A
    // point outside gives an invalid colour, which callers treat as nothing to read.
    if (!palette->innerRect().translated(-palette->innerRect().topLeft()).contains(position)) return {};
    // A box with no picture, such as the custom colour box, reads as its background colour
    // everywhere inside.
    if (palette->image().isNull()) return palette->backgroundColour();
    // A picture smaller than the inner rectangle reads as invalid past its edge.
    if (!palette->image().rect().contains(position)) return {};
    return QColor(palette->image().pixel(position));
}

} // namespace

// Null before loadInstance has succeeded and again after the window has been deleted.
frmMain* frmMain::instance()
{
    return theWindow();
}

frmMain* frmMain::loadInstance()
{
    // A second call returns the existing window and does not load again.
    if (theWindow()) return theWindow();
    auto* window = new frmMain;
    // If Load throws, the half-built window is deleted and the exception goes on. It is stored
    // only after success, so a later call starts afresh.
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
    : m_files(m_doc, *this)
    , m_stockPicture(StockPicture())
    , m_background(m_stockPicture)
    , m_runModal([](QDialog& dialog) { return dialog.exec(); })
{
    setObjectName(QStringLiteral("frmMain"));
    setAttribute(Qt::WA_DeleteOnClose);
    // CustomizeWindowHint with no maximize hint leaves out the maximize button, which suits the
    // fixed size below.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
    qir::UseWindowBackground(*this);
    buildControls();
    // The controls are placed by fixed geometry, so this size must match the numbers in the build
    // functions.
    setFixedSize(693, 555);
    // Centres the window on the primary screen's free area. With no screen, the window keeps its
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
    // The element frame must come first: buildSchemeControls hands its list, check box, labels and
    // swatch to the ElementListController.
    buildElementFrame(client);
    buildSchemeControls(client);
    buildColourFrame(client);

    connect(m_cmdRefresh, &QToolButton::clicked, this, [this] { DrawPreviews(PreviewsToDraw::All()); });
    // Only ticking redraws. While the box is off, single-element redraws are skipped, so turning
    // it on catches up.
    connect(m_chkAuto, &QCheckBox::toggled, this, [this](bool on) {
        if (on) DrawPreviews(PreviewsToDraw::All());
    });
    connect(m_chkLCD, &QCheckBox::toggled, this, [this] { DrawPreviews(PreviewsToDraw::All()); });
    connect(m_txtName, &QLineEdit::textChanged, this, &frmMain::txtName_Change);
    // A name the file would not read back is refused once it is entered (and
    // again at saving); the message box taking the focus ends the editing
    // once more, hence the memory of the text refused.
    connect(m_txtName, &QLineEdit::editingFinished, this, [this] {
        const QString name = m_txtName->text();
        // Example: "a|b" is refused and remembered. The message box then ends the editing again
        // with the same text, and this return stops a second message. A different name clears the
        // memory.
        if (name == m_refusedName) return;
        m_refusedName.clear();
        if (qir::CheckSchemeText(qir::SchemeTextField::Name, name).ok()) return;
        m_refusedName = name;
        AcceptSchemeText(this, qir::SchemeTextField::Name, name, Globals().CurrentLanguage);
    });

    // A single-shot 50 ms timer that PreviewPointer is given for flashing elements.
    m_tmrBlink = named(new QTimer(this), "tmrBlink");
    m_tmrBlink->setSingleShot(true);
    m_tmrBlink->setInterval(50);

    m_menuStrip = ModelData::MenuBackground();
    m_ilsIcons = EditorMenuIcons();
    m_ctlMenu = named(new qir::PopMenu(this), "ctlMenu");
    // The menu bar must exist before connectMenuCommands, whose lookups assert each action is
    // found.
    BuildEditorMenuBar(*menuBar());
    connectMenuCommands();
    connectPalettes();
    // Needs the previews, zoom, hover label, blink option and timer built above. SetElementNames
    // later calls the pointer it creates.
    connectPointing();
    // Built with the Czech texts, which a language without texts keeps.
    SetWindowTexts(*this, QStringLiteral("Czech"));
}

// The elements and their read-out, the safe scheme and its warning.
void frmMain::buildElementFrame(QWidget* client)
{
    m_frmItems = frame(client, "frmItems", QString(), {4, 2, 166, 382});
    m_lstItem = named(new QListWidget(m_frmItems), "lstItem");
    m_lstItem->setGeometry(6, 18, 154, 256);
    WrapRows(*m_lstItem);
    // One ticked, checkable row per scheme element; setNames supplies the texts. Row positions
    // count from 0, element numbers from 1.
    for (int i = 0; i < qir::kSchemeElements; ++i) {
        auto* item = new QListWidgetItem(m_lstItem);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    // Long element names need two lines here; the list shows only their start.
    m_lblSelItem = label(m_frmItems, "lblSelItem", QString(), {6, 277, 154, 54});
    m_lblSelItem->setWordWrap(true);
    m_lblSelItem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont bold = m_lblSelItem->font();
    bold.setBold(true);
    m_lblSelItem->setFont(bold);
    m_selectedSwatch = pictureBox(m_frmItems, "Picture6", {6, 333, 40, 42}, true);
    // Rows 14 px apart, beside the 40 px swatch.
    std::tie(m_lblRS, m_lblGS, m_lblBS) = colourReadOut(m_frmItems, {"lblRS", "lblGS", "lblBS"}, {54, 333}, 14);

    m_frmSafety = frame(client, "frmSafety", QStringLiteral("Bezpečnost"), {4, 386, 166, 142});
    m_chkSecure = checkBox(m_frmSafety, "chkSecure", QString(), {6, 16, 130, 18}, false);
    m_cmdSecure = toolButton(m_frmSafety, "cmdSecure", QStyle::SP_MessageBoxQuestion, QString(), {138, 14, 22, 22});
    m_txtInfo = named(new QPlainTextEdit(m_frmSafety), "txtInfo");
    m_txtInfo->setGeometry(6, 38, 154, 44);
    m_txtInfo->setReadOnly(true);
    m_lblPozor = label(m_frmSafety, "lblPozor", QString(), {6, 84, 154, 56});
    m_lblPozor->setWordWrap(true);
    // The warning is long in German; a smaller type keeps it inside the frame.
    QFont small = m_lblPozor->font();
    small.setPointSize(7);
    m_lblPozor->setFont(small);
    m_lblPozor->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// The file and name, the previews with the zoom, and the scheme's options.
void frmMain::buildSchemeControls(QWidget* client)
{
    m_lblSoubor = label(client, "lblSoubor", QString(), {176, 6, 50, 16});
    m_lblFile = label(client, "lblFile", QString(), {226, 6, 188, 16});
    m_lblSchema = label(client, "lblSchema", QString(), {418, 6, 46, 16});
    m_txtName = named(new QLineEdit(client), "txtName");
    m_txtName->setGeometry(468, 3, 168, 21);
    m_cmdAutor = toolButton(client, "cmdAutor", QStyle::SP_FileDialogInfoView, QString(), {640, 2, 23, 23});
    m_cmdBackPicture = toolButton(client, "cmdBackPicture", QStyle::SP_DirOpenIcon, QStringLiteral("Obrázek na pozadí"),
                                  {666, 2, 23, 23});

    m_frmPreview = frame(client, "frmPreview", QString(), {174, 28, 515, 200});
    for (int i = 0; i < qir::kScreenCount; ++i) {
        // Five previews per row, 102 px apart, 101 px wide. For example screen 7 sits at x 3 +
        // 2·102 = 207 and y 18 + 83 = 101. The next line gives each one a unique name.
        m_picPrev[i] = pictureBox(m_frmPreview, "picPrev", {3 + (i % 5) * 102, 18 + (i / 5) * 83, 101, 80}, false);
        m_picPrev[i]->setObjectName(QStringLiteral("picPrev%1").arg(i));
    }
    m_lblNeobsahuji = label(m_frmPreview, "lblNeobsahuji", QString(), {4, 183, 507, 14});

    m_frmZoom = frame(client, "frmZoom", QString(), {174, 232, 252, 211});
    m_imgMap = pictureBox(m_frmZoom, "imgMap", {24, 18, 204, 162}, true);
    // The zoom box scales its picture to fit the box.
    m_imgMap->setStretch(true);
    m_lblOver = label(m_frmZoom, "lblOver", QString(), {6, 183, 240, 26});
    // Two lines, so that the longest names show whole.
    m_lblOver->setWordWrap(true);
    m_lblOver->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    m_frmOption = frame(client, "frmOption", QString(), {174, 445, 252, 83});
    m_chkOP = checkBox(m_frmOption, "chkOP", QString(), {6, 16, 218, 16}, false);
    m_chkBlink = checkBox(m_frmOption, "chkBlink", QString(), {6, 32, 218, 16}, true);
    m_cmdFlash = toolButton(m_frmOption, "cmdFlash", QStyle::SP_MessageBoxQuestion, QString(), {226, 32, 20, 16});
    m_chkAuto = checkBox(m_frmOption, "chkAuto", QString(), {6, 48, 218, 16}, true);
    m_cmdRefresh = toolButton(m_frmOption, "cmdRefresh", QStyle::SP_BrowserReload, QString(), {226, 48, 20, 16});
    m_chkLCD = checkBox(m_frmOption, "chkLCD", QString(), {6, 64, 218, 16}, false);

    // The controller drives these widgets and shares the document and fill guard. Its two redraw
    // signals become a single-element or a full redraw.
    ElementListController::Controls controls;
    controls.list = m_lstItem;
    controls.operatorName = m_chkOP;
    controls.safeScheme = m_chkSecure;
    controls.selectedName = m_lblSelItem;
    controls.selectedSwatch = m_selectedSwatch;
    controls.red = m_lblRS;
    controls.green = m_lblGS;
    controls.blue = m_lblBS;
    m_list = new ElementListController(controls, m_doc, m_fills, this);
    connect(m_list, &ElementListController::elementRedrawNeeded, this,
            [this](int element) { DrawPreviews(PreviewsToDraw::Of(element)); });
    connect(m_list, &ElementListController::allRedrawNeeded, this, [this] { DrawPreviews(PreviewsToDraw::All()); });
}

// The palettes, the custom colour and the read-out of the colour under the pointer.
void frmMain::buildColourFrame(QWidget* client)
{
    m_frmColor = frame(client, "frmColor", QString(), {430, 232, 259, 296});
    m_paletteTabs = named(new QTabWidget(m_frmColor), "SSTab1");
    m_paletteTabs->setGeometry(6, 18, 247, 196);
    auto tabPage = [this](const QString& caption) {
        // Created without a parent; addTab reparents the page to the tab widget.
        auto* page = new QWidget;
        m_paletteTabs->addTab(page, caption);
        return page;
    };
    // Three palettes and the custom colour box take the same 160 px square on their own pages.
    m_palettes[0] = pictureBox(tabPage(QStringLiteral("Pal 1")), "Picture1", {41, 4, 160, 160}, false);
    m_palettes[1] = pictureBox(tabPage(QStringLiteral("Pal 2")), "Picture2", {41, 4, 160, 160}, false);
    m_palettes[2] = pictureBox(tabPage(QStringLiteral("Pal 3")), "Picture3", {41, 4, 160, 160}, false);
    m_customColour = pictureBox(tabPage(QString()), "Picture7", {41, 4, 160, 160}, true);
    m_customColour->setBackgroundColour(Qt::white);
    // Placed inside the custom box, at its lower-right corner: 134 + 24 = 158, within 160.
    m_cmdColorMixed = toolButton(m_customColour, "cmdColorMixed", QStyle::SP_DialogApplyButton, QString(),
                                 {134, 134, 24, 24});
    m_pointerColour = pictureBox(m_frmColor, "picOver", {10, 224, 48, 48}, true);
    m_pointerColour->setBackgroundColour(QColor(128, 128, 128));
    // Rows 17 px apart, beside the 48 px pointer swatch.
    std::tie(m_lblR, m_lblG, m_lblB) = colourReadOut(m_frmColor, {"lblR", "lblG", "lblB"}, {66, 224}, 17);
}

void frmMain::connectMenuCommands()
{
    using Handler = void (frmMain::*)();
    // Each key is the object name of an action built by BuildEditorMenuBar.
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
        {"mnuCreateScreenIco", &frmMain::mnuCreateScreenIco_Click},
    };
    const auto action = [this](const QString& key) {
        QAction* a = menuBar()->findChild<QAction*>(key);
        Q_ASSERT(a);
        return a;
    };
    for (const auto& [key, handler] : commands) connect(action(QLatin1String(key)), &QAction::triggered, this, handler);
    for (int n = 1; n <= qir::kPluginRecentCount; ++n)
        connect(action(RecentItemKey(n)), &QAction::triggered, this, [this, n] { OpenRecent(n); });
    for (const SchemeTemplate& scheme : SchemeTemplates())
        connect(action(QLatin1String(scheme.key)), &QAction::triggered, this, [this, &scheme] { ApplyTemplate(scheme); });
    // The help button beside the flash option offers the same advice.
    connect(m_cmdFlash, &QToolButton::clicked, this, &frmMain::mnuFlashIco_Click);
    connect(action(QStringLiteral("mnuSecureIco")), &QAction::triggered, this, &frmMain::mnuSecureIco_Click);
    connect(m_cmdSecure, &QToolButton::clicked, this, &frmMain::mnuSecureIco_Click);
    connect(m_cmdAutor, &QToolButton::clicked, this, &frmMain::cmdAutor_Click);
    connect(m_cmdBackPicture, &QToolButton::clicked, this, &frmMain::cmdBackPicture_Click);
}

// The renderer is built first because ApplyTemplate ends in DrawPreviews, which does nothing
// without one.
void frmMain::Load()
{
    EditorGlobals& g = Globals();
    g.ModalShown = false;
    m_doc.SchemeModified = false;
    PrepareRecolour();
    m_doc.PhoneType = Model::word();
    const QString stored = qir::StoredLanguage().value_or(QString());
    // Falls back to Czech when no language is stored or the stored one is empty.
    g.CurrentLanguage = stored.isEmpty() ? QStringLiteral("Czech") : stored;
    qir::UseQtTranslations(g.CurrentLanguage);
    StyleEditorMenu();
    SetEditorMenuTexts(g.CurrentLanguage);
    // Throws on damaged tables; the exception leaves loadInstance, which deletes the window.
    BuildClickTables();
    SetEditorWindowTexts(g.CurrentLanguage);
    SetElementNames(g.CurrentLanguage);
    ApplyTemplate(BlueTemplate());
    // renderFailed sets m_renderAborted. It closes only a visible window, and during Load the
    // window is not yet shown, so the failure is reported by throwing here.
    if (m_renderAborted) throw std::runtime_error("The display cannot show the previews.");
}

void frmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Later shows, such as after minimising, do not start Activate again.
    if (m_shownOnce) return;
    m_shownOnce = true;
    // Posted, so it runs after Run has handed over the host window.
    QTimer::singleShot(0, this, &frmMain::Activate);
}

// Runs once, posted after the first show, and again after every own dialog through runOwnModal.
// Load clears ModalShown and runOwnModal sets it. So the start-up steps below run only on the
// first call; later calls just hide the host and repaint.
void frmMain::Activate()
{
    EditorGlobals& g = Globals();
    m_host.setVisible(false);
    // The speed text changes only when the host supplies one.
    if (const auto speed = m_host.speedText()) g.CpuSpeedText = *speed;
    // Lets the newly shown window paint before the previews are drawn.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (g.ModalShown) return;

    LoadEditorRecentList();
    DrawPreviews(PreviewsToDraw::All());
    bool isNumber = false;
    const double speed = g.CpuSpeedText.trimmed().toDouble(&isNumber);
    // A number of 300 or less unticks flashing. For example "266" unticks it, while "1000" or a
    // text that is not a number leaves it ticked.
    if (isNumber && speed <= 300) m_chkBlink->setChecked(false);

    if (!g.RunPath.isEmpty()) {
        QString path = g.RunPath;
        // Drops the first and last characters of a quoted path: "\"C:/s.sch\"" becomes C:/s.sch.
        if (path.startsWith(QLatin1Char('"'))) path = path.mid(1, path.size() - 2);
        // Declining the unsaved-changes question, or a failed open, returns before the modified
        // flag is cleared.
        if (!TestMakeProject()) return;
        if (!m_files.OpenScheme(path)) return;
    }
    m_doc.SchemeModified = false;
}

int frmMain::runOwnModal(QDialog& dialog)
{
    // Set before the dialog runs, so the Activate that follows stops after hiding the host and
    // repainting.
    Globals().ModalShown = true;
    const int result = m_runModal(dialog);
    Activate();
    return result;
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // The close box asks like Exit, so unsaved changes are never lost; a window
    // that cannot draw its previews closes at once.
    if (!m_renderAborted && !TestMakeProject()) {
        event->ignore();
        return;
    }
    // Shows the host window again before this window goes.
    QueryUnload();
    event->accept();
}

void frmMain::QueryUnload()
{
    m_host.setVisible(true);
}

void frmMain::PrepareRecolour()
{
    // Builds the renderer for the current screen depth's format, with the model's layer shapes and
    // the stock picture.
    m_renderer = std::make_unique<PreviewRenderer>(PreviewFormatForDepth(ScreenDepth()), ModelData::LayerShapes(),
                                                   m_stockPicture);
}

// --- What the file commands see of the window. ---

QString frmMain::language() const
{
    return Globals().CurrentLanguage;
}

bool frmMain::elementShown(int element) const
{
    return m_list->shown(element);
}

void frmMain::setElementShown(int element, bool shown)
{
    m_list->setShown(element, shown);
}

// The list fill of a new document, from a template or a file.
void frmMain::showDocument(const QImage& background)
{
    {
        // While the fill is open, changes to the list and name count as fills, not edits.
        // txtName_Change checks this, so setText does not mark the scheme modified. The guard ends
        // before drawing.
        const FillGuard::Fill fill = m_fills.open();
        m_lstItem->setEnabled(false);
        m_list->showFlags();
        m_txtName->setText(m_doc.SchemeName);
    }
    // A null picture means the stock checkerboard background.
    m_background = background.isNull() ? m_stockPicture : background;
    DrawPreviews(PreviewsToDraw::All());
}

void frmMain::showFileName(const QString& caption)
{
    m_lblFile->setText(caption);
}

// --- Recent schemes. ---

void frmMain::LoadEditorRecentList()
{
    // Read before any load moves the slots, so a load keeps the earlier entries.
    ReadEditorRecentList();
    captionRecentItems();
}

// Filled slots show their file's name as it reads; empty ones keep their
// language's text.
void frmMain::captionRecentItems()
{
    const QStringList& recent = Globals().RecentFiles;
    // Slots past the list's length, or with empty paths, keep their language's text. For example,
    // with 3 files and 4 slots, slot 4 is untouched.
    for (int n = 1; n <= qir::kPluginRecentCount && n <= recent.size(); ++n) {
        if (recent.at(n - 1).isEmpty()) continue;
        const QString shown = qir::ShownName(qir::GetFileName(recent.at(n - 1)));
        m_ctlMenu->setCaption(RecentItemKey(n), qir::LiteralCaption(shown));
    }
}

void frmMain::OpenRecent(int slot)
{
    // value gives an empty string for a slot past the list's end, so nothing opens.
    const QString path = Globals().RecentFiles.value(slot - 1);
    if (path.isEmpty()) return;
    if (!TestMakeProject()) return;
    m_files.OpenScheme(path);
}

// --- The previews. ---

void frmMain::DrawPreviews(PreviewsToDraw what)
{
    // Single-element redraws wait while automatic drawing is off.
    if (!what.everyScreen && !m_chkAuto->isChecked()) return;
    if (!m_renderer || m_renderAborted) return;
    // A flash restored after this drawing would put back older pixels.
    m_pointer->endFlash();
    PreviewInputs inputs;
    inputs.colours = &m_doc.ElementColors;
    inputs.opacity = &m_doc.ElementOpacity;
    // Element numbers run from 1, as in the document's arrays.
    for (int n = 1; n <= qir::kSchemeElements; ++n) inputs.shown[n] = m_list->shown(n);
    inputs.displayColours = m_chkLCD->isChecked();
    inputs.background = &m_background;
    std::array<bool, qir::kScreenCount> drawn{};
    const PreviewRenderer::Status status = m_renderer->draw(what, inputs, &drawn);
    // Only the screens the renderer reports as drawn are replaced. After a failure, screens drawn
    // before it still show.
    for (int s = 0; s < qir::kScreenCount; ++s)
        if (drawn[s]) m_picPrev[s]->setImage(m_renderer->surface(s));
    if (renderFailed(status)) return;
    // Refreshes the zoom from whichever screen PreviewPointer last zoomed, kept in m_zoomScreen.
    m_imgMap->setImage(m_renderer->surface(m_zoomScreen));
}

// Tells the user why the previews cannot be drawn and closes the editor.
bool frmMain::renderFailed(PreviewRenderer::Status status)
{
    // Drawn is the only status that counts as success.
    if (status == PreviewRenderer::Status::Drawn) return false;
    // The layers are kept in the surface's own format, so the only way a fill
    // can fail is a display of too few colours. Another language shows no
    // message; the editor closes all the same.
    const qir::LanguageTexts text(Globals().CurrentLanguage);
    if (text)
        qir::services().messageBox(this, text(qir::kColourDepthText), text(qir::kErrorTitle), qir::MsgButtons::Ok,
                                   qir::MsgIcon::Information);
    m_renderAborted = true;
    // The close event skips the save question because m_renderAborted is now set. A window not yet
    // shown is left to Load, which throws.
    if (isVisible()) close();
    return true;
}

const QImage& frmMain::previewImage(int screen) const
{
    // at is bounds-checked and throws for a screen number outside the array.
    return m_picPrev.at(size_t(screen))->image();
}

// An 8 px checkerboard of light grey and white the size of a screen. For example pixel (0,0) is
// grey, (8,0) white and (8,8) grey again.
QImage frmMain::StockPicture()
{
    QImage picture(qir::kScreenWidth, qir::kScreenHeight, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] = ((x / 8 + y / 8) % 2 == 0) ? qRgb(204, 204, 204) : qRgb(255, 255, 255);
    }
    return picture;
}

// --- The scheme document and its file commands. ---

void frmMain::mnuOtevritIco_Click() { m_files.Open(); }
void frmMain::mnuUlozitIco_Click() { m_files.Save(); }
void frmMain::mnuSaveAsIco_Click() { m_files.SaveAs(); }
// The close event asks the save-changes question.
void frmMain::mnuKonecIco_Click() { close(); }

void frmMain::txtName_Change(const QString& text)
{
    m_doc.SchemeName = text;
    // Typing marks the scheme modified; a fill through showDocument does not.
    if (m_fills.EditorReady()) m_doc.SchemeModified = true;
}

void frmMain::ApplyTemplate(const SchemeTemplate& scheme)
{
    // Asks about unsaved changes first; declining leaves the document as it was.
    if (!TestMakeProject()) return;
    ClearUndoHistory();
    m_doc.CurrentFile.clear();
    const QString& language = Globals().CurrentLanguage;
    // Shows the caption in the current language when it has one. Otherwise the label changes only
    // when it is still empty, as at the load, and then gets the Czech caption.
    if (const std::optional<QString> caption = qir::Localised(scheme.caption, language))
        showFileName(*caption);
    else if (m_lblFile->text().isEmpty()) // the load: the label starts with the Czech caption
        showFileName(qir::LocalisedOrCzech(scheme.caption, language));
    // The name is replaced only when the template has one in this language; otherwise the old name
    // stays.
    if (const std::optional<QString> name = qir::Localised(scheme.name, language)) m_doc.SchemeName = *name;
    m_doc.SchemeAuthor.clear();
    m_doc.PhoneType = Model::word();
    for (int n = 1; n <= qir::kSchemeElements; ++n) {
        m_doc.ElementColors[n] = scheme.Colour(n);
        m_doc.ElementOpacity[n] = scheme.Flag(n);
    }
    // A null picture resets the background to the stock checkerboard.
    showDocument(QImage());
}

void frmMain::SelectPosition(int position)
{
    m_list->select(position);
}

// --- Shared steps. ---

// Damaged tables end the load: Run then returns the description.
void frmMain::BuildClickTables()
{
    m_clickCover = ModelData::BuildClickCover();
    m_clickTags = ModelData::BuildClickTags();
}

// --- Menus and texts. ---

void frmMain::StyleEditorMenu()
{
    StyleMenu(*m_ctlMenu, *this, m_menuStrip, m_ilsIcons);
}

void frmMain::SetEditorMenuTexts(const QString& language)
{
    SetMenuTexts(*m_ctlMenu, language, Globals().RecentFiles);
}

void frmMain::SetEditorWindowTexts(const QString& language)
{
    SetWindowTexts(*this, language);
    SetElementNames(language);
}

void frmMain::SetElementNames(const QString& language)
{
    m_list->setNames(ElementNames(language));
    // Refreshes the hover label so it shows the name in the new language.
    m_pointer->showHoverName();
}

void frmMain::SwitchLanguage(const QString& language)
{
    Globals().CurrentLanguage = language;
    qir::UseQtTranslations(language);
    // Stores the language, so the next Load starts with it.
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

// --- The editor's own dialogs, each through runOwnModal. ---

void frmMain::mnuFlashIco_Click()
{
    // The flash dialog is given the CPU speed text read from the host.
    frmFlash dialog(this, Globals().CpuSpeedText);
    runOwnModal(dialog);
}

void frmMain::mnuAboutIco_Click()
{
    frmPlugin dialog(this);
    runOwnModal(dialog);
}

void frmMain::cmdAutor_Click()
{
    frmAutor dialog(this, m_doc, *m_txtName);
    runOwnModal(dialog);
}

void frmMain::cmdBackPicture_Click()
{
    frmPicture dialog(this, m_background, m_stockPicture);
    // The background changes only when the dialog is accepted, but the previews are redrawn either
    // way.
    if (runOwnModal(dialog) == QDialog::Accepted) m_background = dialog.chosenPicture();
    DrawPreviews(PreviewsToDraw::All());
}

void frmMain::mnuSecureIco_Click()
{
    QStringList texts;
    // The texts are the element names as the list shows them in the current language.
    for (int row = 0; row < m_lstItem->count(); ++row) texts << m_lstItem->item(row)->text();
    frmSecure dialog(this, texts);
    runOwnModal(dialog);
}

void frmMain::mnuCreateScreenIco_Click()
{
    // The strip shows the colours the scheme stores, not the display's; the
    // unticking redraws the previews.
    if (m_chkLCD->isChecked()) m_chkLCD->setChecked(false);
    qirexport::RunScreenshotWindow(*this);
}

// --- What the screenshot window sees of the window. ---

QString frmMain::schemeNameText() const
{
    return m_txtName->text();
}

QString frmMain::modelWord() const
{
    return Model::word();
}

QIcon frmMain::icon(qirexport::ScreenshotIcon which) const
{
    // The window icon reuses the screenshot menu item's image, and every other kind the save
    // item's. A null image gives an empty icon.
    const QString key = which == qirexport::ScreenshotIcon::Window ? QStringLiteral("mnuCreateScreenIco")
                                                                   : QStringLiteral("mnuUlozitIco");
    const QImage picture = m_ilsIcons.image(m_ilsIcons.indexOf(key));
    return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}

// --- Undo and redo. ---

void frmMain::PushUndoEntry(int listPosition, quint32 colourBefore, quint32 colourAfter)
{
    // A pick without a selected element has no element to take back.
    if (listPosition < 0 || listPosition >= qir::kSchemeElements) return;
    m_doc.History.Push({listPosition, colourBefore, colourAfter});
}

void frmMain::mnuUndoIco_Click()
{
    // Undo shows the colour from before the change and redo the colour after it.
    if (const std::optional<UndoEntry> entry = m_doc.History.Undo()) ShowUndoEntry(*entry, entry->ColourBefore);
}

void frmMain::mnuRedoIco_Click()
{
    if (const std::optional<UndoEntry> entry = m_doc.History.Redo()) ShowUndoEntry(*entry, entry->ColourAfter);
}

void frmMain::ShowUndoEntry(const UndoEntry& entry, quint32 colour)
{
    // The colour goes in first, so the selection's read-out shows it.
    m_doc.ElementColors[entry.ListPosition + 1] = colour;
    m_list->select(entry.ListPosition);
    m_list->showSelectedColour(fromSchemeColour(colour));
    UpdateUndoMenu();
    DrawPreviews(PreviewsToDraw::Of(entry.ListPosition + 1));
}

void frmMain::UpdateUndoMenu()
{
    m_ctlMenu->setEnabled(QStringLiteral("mnuUndoIco"), m_doc.History.CanUndo());
    m_ctlMenu->setEnabled(QStringLiteral("mnuRedoIco"), m_doc.History.CanRedo());
}

void frmMain::ResetUndoMenu()
{
    // Disables both items whatever the history holds; UpdateUndoMenu instead follows the history.
    m_ctlMenu->setEnabled(QStringLiteral("mnuUndoIco"), false);
    m_ctlMenu->setEnabled(QStringLiteral("mnuRedoIco"), false);
}

void frmMain::ClearUndoHistory()
{
    m_doc.History.Clear();
    UpdateUndoMenu();
}

// --- Pointing at the previews. ---

void frmMain::connectPointing()
{
    PreviewPointer::Controls controls;
    controls.screens = m_picPrev;
    controls.zoom = m_imgMap;
    controls.zoomScreen = &m_zoomScreen;
    controls.over = m_lblOver;
    controls.flashOption = m_chkBlink;
    controls.timer = m_tmrBlink;
    controls.names = m_lstItem;
    // True when the background differs from the stock checkerboard.
    const auto ownBackground = [this] { return !PicturesEqual(m_stockPicture, m_background); };
    m_pointer = new PreviewPointer(controls, m_hitTest, ownBackground, this);
    connect(m_pointer, &PreviewPointer::elementChosen, this, &frmMain::SelectPosition);
    connect(m_pointer, &PreviewPointer::zoomShown, this, [this](int screen, const QImage& image) {
        // Kept so that later redraws in DrawPreviews refresh the zoom from the same screen.
        m_zoomScreen = screen;
        m_imgMap->setImage(image);
    });
}

// --- Colour picking. ---

void frmMain::connectPalettes()
{
    // Palette n fills array slot n − 1.
    for (int n = 1; n <= qir::kPaletteCount; ++n) m_palettes[n - 1]->setImage(ModelData::Palette(n));
    // All four boxes share the handlers; the custom box has no picture, so it reads as its
    // background colour.
    for (PictureBox* palette : {m_palettes[0], m_palettes[1], m_palettes[2], m_customColour}) {
        connect(palette, &PictureBox::pointerMoved, this, [this, palette](QPoint p) { PaletteReadOut(palette, p); });
        connect(palette, &PictureBox::clicked, this, [this, palette](QPoint p) { PaletteClick(palette, p); });
    }
    connect(m_cmdColorMixed, &QToolButton::clicked, this, &frmMain::cmdColorMixed_Click);
}

// lblR, lblG and lblB keep the last colour read from a palette or the colour
// dialog (LastRed, LastGreen, LastBlue).
void frmMain::showColourValues(const QColor& colour)
{
    m_lblR->setText(QString::number(colour.red()));
    m_lblG->setText(QString::number(colour.green()));
    m_lblB->setText(QString::number(colour.blue()));
}

void frmMain::PaletteReadOut(PictureBox* palette, QPoint position)
{
    const QColor c = paletteColour(palette, position);
    // Outside the palette the read-out and pointer swatch keep the last colour.
    if (!c.isValid()) return;
    showColourValues(c);
    m_pointerColour->setBackgroundColour(c);
}

void frmMain::PaletteClick(PictureBox* palette, QPoint position)
{
    const int p = m_list->selectedPosition();
    const QColor c = paletteColour(palette, position);
    // Without a selected element, or off the palette, there is nothing to give
    // a colour to or no colour to give.
    if (p < 0 || p >= qir::kSchemeElements || !c.isValid()) return;
    // Example: position 2 is element 3. Its old colour is kept, the new one is stored in scheme
    // order and shown in the swatch, and element 3 is redrawn. The scheme is then marked modified
    // and the change (2, old, new) is recorded.
    const int n = p + 1;
    const quint32 before = m_doc.ElementColors[n];
    showColourValues(c);
    m_doc.ElementColors[n] = toSchemeColour(c);
    m_list->showSelectedColour(c);
    DrawPreviews(PreviewsToDraw::Of(n));
    m_doc.SchemeModified = true;
    PushUndoEntry(p, before, m_doc.ElementColors[n]);
    UpdateUndoMenu();
}

void frmMain::cmdColorMixed_Click()
{
    // The dialog starts at the current custom colour. A cancel returns an invalid colour and keeps
    // it, and the read-out shows the custom colour in both cases.
    const QColor chosen = qir::services().pickColor(this, m_customColour->backgroundColour());
    if (chosen.isValid()) m_customColour->setBackgroundColour(chosen);
    showColourValues(m_customColour->backgroundColour());
}

} // namespace QIR_MODEL_NS
