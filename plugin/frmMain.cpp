#include "plugin/frmMain.h"

#include "host/modReg.h"
#include "plugin/ModelData.h"
#include "platform/filenames.h"
#include "plugin/PictureBox.h"
#include "plugin/globals.h"
#include "plugin/model.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <stdexcept>

namespace QIR_MODEL_NS {
namespace {

QPointer<frmMain>& theWindow()
{
    static QPointer<frmMain> window;
    return window;
}

const QColor kWindowBackground(231, 235, 238);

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
    return theWindow();
}

frmMain* frmMain::loadInstance()
{
    if (theWindow()) return theWindow();
    auto* window = new frmMain;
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
{
    setObjectName(QStringLiteral("frmMain"));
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
    picOrig = StockPicture();
    picBkgrImage = picOrig;
    setFixedSize(693, 555);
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

    frmItems = frame(client, QStringLiteral("Prvky"), {4, 2, 166, 392});
    lstItem = new QListWidget(frmItems);
    lstItem->setGeometry(6, 18, 154, 300);
    lblSelItem = label(frmItems, QString(), {6, 322, 154, 16});
    QFont bold = lblSelItem->font();
    bold.setBold(true);
    lblSelItem->setFont(bold);
    Picture6 = pictureBox(frmItems, {6, 342, 40, 42}, true);
    label(frmItems, QStringLiteral("R:"), {54, 342, 14, 14});
    label(frmItems, QStringLiteral("G:"), {54, 356, 14, 14});
    label(frmItems, QStringLiteral("B:"), {54, 370, 14, 14});
    lblRS = label(frmItems, QStringLiteral("---"), {70, 342, 40, 14});
    lblGS = label(frmItems, QStringLiteral("---"), {70, 356, 40, 14});
    lblBS = label(frmItems, QStringLiteral("---"), {70, 370, 40, 14});

    frmSafety = frame(client, QStringLiteral("Bezpečnost"), {4, 396, 166, 132});
    chkSecure = checkBox(frmSafety, QStringLiteral("Bezpečné schéma"), {6, 16, 130, 18}, false);
    cmdSecure = toolButton(frmSafety, QStyle::SP_MessageBoxQuestion, QStringLiteral("Nápověda"), {138, 14, 22, 22});
    txtInfo = new QPlainTextEdit(frmSafety);
    txtInfo->setGeometry(6, 38, 154, 46);
    txtInfo->setReadOnly(true);
    lblPozor = label(frmSafety, QStringLiteral("Experimenty s transparencí můžou vést ke ztrátě orientace v menu mobilu!"),
                     {6, 86, 154, 42});
    lblPozor->setWordWrap(true);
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
        picPrev[i] = pictureBox(frmPreview, {3 + (i % 5) * 102, 18 + (i / 5) * 83, 101, 80}, false);
        picPrev[i]->setObjectName(QStringLiteral("picPrev%1").arg(i));
    }
    lblNeobsahuji = label(frmPreview, QStringLiteral("Náhledy schéma neobsahují prvky 15:27:39:40:41:54:55"),
                          {4, 183, 507, 14});

    frmZoom = frame(client, QStringLiteral("Zoom 2x / Klikací mapa"), {174, 232, 232, 204});
    imgMap = pictureBox(frmZoom, {13, 18, 206, 164}, true);
    imgMap->setStretch(true);
    lblOver = label(frmZoom, QString(), {13, 185, 206, 16});

    frmOption = frame(client, QStringLiteral("Nastavení schéma"), {174, 440, 232, 88});
    chkOP = checkBox(frmOption, QStringLiteral("Bez názvu operátora"), {6, 16, 196, 17}, false);
    chkBlink = checkBox(frmOption, QStringLiteral("Bliknutí při kliknutí na náhled"), {6, 33, 196, 17}, true);
    cmdFlash = toolButton(frmOption, QStyle::SP_MessageBoxQuestion, QStringLiteral("Nápověda"), {206, 31, 20, 20});
    chkAuto = checkBox(frmOption, QStringLiteral("Automaticky vykreslovat změny"), {6, 50, 196, 17}, true);
    cmdRefresh = toolButton(frmOption, QStyle::SP_BrowserReload, QStringLiteral("Obnovit"), {206, 48, 20, 20});
    chkLCD = checkBox(frmOption, QStringLiteral("Použít barvy displeje"), {6, 67, 196, 17}, false);

    frmColor = frame(client, QStringLiteral("Barvy"), {410, 232, 279, 296});
    SSTab1 = new QTabWidget(frmColor);
    SSTab1->setGeometry(6, 18, 226, 196);
    auto tabPage = [this](const QString& caption) {
        auto* page = new QWidget;
        SSTab1->addTab(page, caption);
        return page;
    };
    Picture1 = pictureBox(tabPage(QStringLiteral("Pal 1")), {4, 4, 160, 160}, false);
    Picture2 = pictureBox(tabPage(QStringLiteral("Pal 2")), {4, 4, 160, 160}, false);
    Picture3 = pictureBox(tabPage(QStringLiteral("Pal 3")), {4, 4, 160, 160}, false);
    Picture7 = pictureBox(tabPage(QStringLiteral("Vlastní")), {4, 4, 160, 160}, true);
    Picture7->setBackgroundColour(Qt::white);
    cmdColorMixed = toolButton(Picture7, QStyle::SP_DialogApplyButton, QStringLiteral("Namíchat barvu"), {134, 134, 24, 24});
    picOver = pictureBox(frmColor, {238, 40, 36, 40}, true);
    picOver->setBackgroundColour(QColor(128, 128, 128));
    label(frmColor, QStringLiteral("R:"), {238, 88, 14, 14});
    label(frmColor, QStringLiteral("G:"), {238, 104, 14, 14});
    label(frmColor, QStringLiteral("B:"), {238, 120, 14, 14});
    lblR = label(frmColor, QStringLiteral("---"), {252, 88, 26, 14});
    lblG = label(frmColor, QStringLiteral("---"), {252, 104, 26, 14});
    lblB = label(frmColor, QStringLiteral("---"), {252, 120, 26, 14});

    tmrBlink = new QTimer(this);
    tmrBlink->setSingleShot(true);
    tmrBlink->setInterval(50);
}

void frmMain::Load()
{
    EditorGlobals& g = Globals();
    g.ModalShown = false;
    m_doc.EditorReady = false;
    m_doc.SchemeModified = false;
    PrepareRecolour();
    m_doc.PhoneType = Model::word();
    const QString stored = qir::ReadSetting(QStringLiteral("Halvik\\QIR\\Settings"), QStringLiteral("Language"),
                                            qir::kSettingText).toString();
    g.CurrentLanguage = stored.isEmpty() ? QStringLiteral("Czech") : stored;
    StyleEditorMenu();
    SetEditorMenuTexts(g.CurrentLanguage);
    BuildClickTables();
    SetEditorWindowTexts(g.CurrentLanguage);
    SetElementNames(g.CurrentLanguage);
    ApplyBlueTemplate();
    m_doc.EditorReady = true;
}

void frmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_shownOnce) return;
    m_shownOnce = true;
    // Posted, so it runs after Run has handed over the host window.
    QTimer::singleShot(0, this, &frmMain::Activate);
}

void frmMain::Activate()
{
    EditorGlobals& g = Globals();
    m_host.setVisible(false);
    if (const auto speed = m_host.speedText()) g.CpuSpeedText = *speed;
    // Lets the newly shown window paint before the previews are drawn.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (g.ModalShown) return;

    LoadEditorRecentList();
    DrawPreviews(QStringLiteral("all"));
    bool isNumber = false;
    const double speed = g.CpuSpeedText.trimmed().toDouble(&isNumber);
    if (isNumber && speed <= 300) chkBlink->setChecked(false);

    if (!g.RunPath.isEmpty()) {
        QString path = g.RunPath;
        if (path.startsWith(QLatin1Char('"'))) path = path.mid(1, path.size() - 2);
        if (!TestMakeProject()) return;
        ResetUndoMenu();
        if (!LoadScheme(path)) return;
        RefreshEditorRecentMenu();
        m_doc.CurrentFile = path;
        lblFile->setText(qir::GetFileName(path));
    }
    m_doc.SchemeModified = false;
}

int frmMain::runOwnModal(QDialog& dialog)
{
    Globals().ModalShown = true;
    const int result = dialog.exec();
    Activate();
    return result;
}

void frmMain::closeEvent(QCloseEvent* event)
{
    QueryUnload();
    event->accept();
}

void frmMain::QueryUnload()
{
    m_host.setVisible(true);
}

// --- Steps whose features are built by their own parts of the editor. ---

void frmMain::PrepareRecolour() {}
void frmMain::StyleEditorMenu() {}
void frmMain::SetEditorMenuTexts(const QString&) {}
void frmMain::SetEditorWindowTexts(const QString&) {}

void frmMain::SetElementNames(const QString&)
{
    if (lstItem->count() == 0) {
        for (int i = 0; i < 60; ++i) {
            auto* item = new QListWidgetItem(lstItem);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
    }
}

void frmMain::ApplyBlueTemplate() {}
void frmMain::LoadEditorRecentList() {}
void frmMain::RefreshEditorRecentMenu() {}
void frmMain::DrawPreviews(const QString&) {}
bool frmMain::TestMakeProject() { return true; }
void frmMain::ResetUndoMenu() {}
bool frmMain::LoadScheme(const QString&) { return false; }
int frmMain::SaveScheme(const QString&) { return 0; }
void frmMain::ClearUndoHistory() {}
void frmMain::UpdateUndoMenu() {}
void frmMain::PushUndoEntry(int, quint32, quint32) {}

// --- Shared steps. ---

QByteArray frmMain::GetClickMap() { return ModelData::BuildClickMap(); }
QByteArray frmMain::GetClickTag() { return ModelData::BuildClickTags(); }

// Damaged tables end the load: Run then returns the description.
void frmMain::BuildClickTables()
{
    EditorGlobals& g = Globals();
    g.ClickMap = GetClickMap();
    g.ClickTags = GetClickTag();
}

void frmMain::ShowFlagsInList()
{
    for (int p = 0; p < lstItem->count() && p < 60; ++p)
        lstItem->item(p)->setCheckState(m_doc.ElementOpacity[p + 1] != 0 ? Qt::Checked : Qt::Unchecked);
    lstItem->setEnabled(true);
    lstItem->update();
    lstItem->setCurrentRow(1);
    lstItem->setCurrentRow(0);
}

QImage frmMain::StockPicture()
{
    QImage picture(101, 80, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, ((x / 8 + y / 8) % 2 == 0) ? qRgb(204, 204, 204) : qRgb(255, 255, 255));
    return picture;
}

} // namespace QIR_MODEL_NS
