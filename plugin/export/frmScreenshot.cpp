/*
 * Composes three editor preview screens side by side on one canvas and exports the strip as JPEG.
 * The constructor builds controls at fixed positions, then Load fills the slots with screens 1, 2
 * and 3 through cmbScreen_Click. That handler paints the chosen preview into its slot and
 * refreshes the shown pixmap. The save button proposes a name, confirms an overwrite, passes the
 * canvas through a temporary bitmap into a cImage the window owns, and lets a hidden fSaveJPG
 * write it. The outcome then picks the message shown in the editor's language.
 */
#include "plugin/export/frmScreenshot.h"

#include "platform/commontexts.h"
#include "platform/filenames.h"
#include "platform/localtext.h"
#include "platform/uiservices.h"
#include "plugin/export/ScreenshotSource.h"
#include "plugin/export/cImage.h"
#include "plugin/export/fSaveJPG.h"
#include "plugin/export/mCommon.h"
#include "plugin/modeldata/LayerTable.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryFile>

namespace qirexport {
namespace {

// Warnings here carry the English detail for the log, while the user sees only the
// language-specific message.
Q_LOGGING_CATEGORY(lcScreenshot, "qir.screenshot")

const qir::LocalText kCaption{"Tvorba náhledu", "Create Screenshot", "Sichtbildung"};
// Like every text here, it holds the Czech, English and German forms in that order.
const qir::LocalText kFrame{"Náhled", "Screenshot", "Sicht"};
const qir::LocalText kSave{"Uložit", "Save", "Speichern"};
const qir::LocalText kSaveTip{"Uložit náhled", "Save Screenshot", "Sicht speichern"};
const qir::LocalText kLeave{"Odejít", "Cancel", "Zurück"};

// The save dialog and the messages. The filter description names its
// patterns itself.
const qir::LocalText kSaveDialogTitle{"Uložit jako...", "Save As...", "Speichern als..."};
// The bracketed patterns are part of the shown text; kFilterPatterns is appended in the form the
// dialog reads, and the dialog is told to hide it.
const qir::LocalText kFilter{"JPEG Soubory [*.jpg; *.jpeg]", "JPEG Files [*.jpg; *.jpeg]", "JPEG Datei [*.jpg; *.jpeg]"};
const qir::LocalText kOverwriteQuestion{"Přepsat existující soubor?", "Rewrite existing file?",
                                        "Überschreiben existent Datei?"};
const qir::LocalText kOverwriteTitle{"Uložit jako...", "Save as...", "Speichern als..."};
// showFailure fills %1 with the shown form of the folder or file; kNotEncoded has no %1, so the
// path is dropped.
const qir::LocalText kNoTemporaryFile{
    "Náhled nebyl uložen: do dočasné složky %1 nelze zapisovat.",
    "The screenshot was not saved: the temporary folder %1 cannot be written.",
    "Die Sicht wurde nicht gespeichert: In den temporären Ordner %1 kann nicht geschrieben werden."};
const qir::LocalText kNotEncoded{"Náhled nebyl uložen: obrázek JPEG se nepodařilo vytvořit.",
                                 "The screenshot was not saved: the JPEG picture could not be made.",
                                 "Die Sicht wurde nicht gespeichert: Das JPEG-Bild konnte nicht erstellt werden."};
const qir::LocalText kNotWritten{"Náhled nebyl uložen: soubor %1 nelze zapsat.",
                                 "The screenshot was not saved: the file %1 cannot be written.",
                                 "Die Sicht wurde nicht gespeichert: Die Datei %1 kann nicht geschrieben werden."};

const char* const kFilterPatterns = " (*.jpg *.jpeg)";
// Without the leading underscore it also serves as the whole proposed name, "screenshot.jpg".
const char* const kNameEnding = "_screenshot.jpg";
// Matched without regard to case before it is chopped off.
const char* const kSchemeExtension = ".col";

// Canvas geometry: three screens side by side.
constexpr int kSlots = 3;
constexpr QSize kCanvasSize(kSlots * qir::kScreenWidth, qir::kScreenHeight);
// The label's frame line width; it adds 2 pixels on each side of the canvas.
constexpr int kCanvasBorder = 2;

// Window layout, in pixels.
constexpr int kMargin = 8;
constexpr int kFrameTop = 6;
constexpr int kComboTop = 22;
constexpr int kComboHeight = 24;
// 22 + 24 + 6 = 52 pixels from the frame's top.
constexpr int kCanvasTop = kComboTop + kComboHeight + 6;
constexpr int kButtonHeight = 28;
constexpr int kSaveWidth = 112;
constexpr int kLeaveWidth = 96;
// The canvas with its two borders, plus a margin on each side: canvas width + 20.
constexpr int kFrameWidth = 2 * kMargin + kCanvasSize.width() + 2 * kCanvasBorder;
// Below the canvas, its two borders and 8 pixels of space: canvas height + 64.
constexpr int kRowTop = kCanvasTop + kCanvasSize.height() + 2 * kCanvasBorder + 8;
constexpr int kFrameHeight = kRowTop + kButtonHeight + 10;
// The cancel row sits 8 pixels below the frame, which starts at 6.
constexpr int kLeaveTop = kFrameTop + kFrameHeight + 8;
// One margin on each side of the frame, and one margin below the cancel button.
constexpr QSize kWindowSize(kFrameWidth + 2 * kMargin, kLeaveTop + kButtonHeight + kMargin);

// The folder named by TMPDIR (or /tmp), as the user wrote it: Qt's
// temporary path is empty when that folder is not there.
QString TemporaryFolderName()
{
    const QString folder = QDir::tempPath();
    // Used only to name the folder in the log and the message; it is empty when TMPDIR is unset as
    // well.
    return folder.isEmpty() ? qEnvironmentVariable("TMPDIR") : folder;
}

// The canvas as a picture read back from a bitmap file, the way the picture
// of a picture box reaches the encoder's image. The file has a name of its
// own in the temporary folder and is gone again when this returns, also
// when writing or reading it failed; the picture is then null.
QImage ThroughTemporaryBitmap(const QImage& canvas)
{
    // An empty path would put the file at the root of the file system.
    const QString folder = QDir::tempPath();
    if (folder.isEmpty()) return {};
    // QTemporaryFile fills the XXXXXX with a unique part and removes the file when it goes out of
    // scope.
    QTemporaryFile file(folder + QStringLiteral("/qir-preview-XXXXXX.bmp"));
    if (!file.open()) return {};
    // The flush puts the bytes on disk before they are read back by file name.
    if (!canvas.save(&file, "BMP") || !file.flush()) return {};
    QImage picture;
    // A read-back picture with a different size counts as a failure, as does a failed load.
    if (!picture.load(file.fileName(), "BMP") || picture.size() != canvas.size()) return {};
    return picture;
}

} // namespace

// Examples: no file and the name " a/b " give "a_b_screenshot.jpg"; an empty name gives
// "screenshot.jpg"; if GetFileName yields "Plan.COL", the result is "Plan_screenshot.jpg".
QString ProposedScreenshotName(const QString& schemeFile, const QString& schemeName)
{
    const QString ending = QLatin1String(kNameEnding);
    if (schemeFile.isEmpty()) {
        QString name = schemeName.trimmed();
        // Both separators become underscores, so the proposal stays a single name.
        name.replace(QLatin1Char('/'), QLatin1Char('_'));
        name.replace(QLatin1Char('\\'), QLatin1Char('_'));
        return name.isEmpty() ? ending.mid(1) : name + ending;
    }
    // Save As writes exactly the name typed, so the extension may be missing;
    // files from Windows archives may carry it in capitals.
    QString name = qir::GetFileName(schemeFile);
    if (name.endsWith(QLatin1String(kSchemeExtension), Qt::CaseInsensitive))
        name.chop(int(qstrlen(kSchemeExtension)));
    return name + ending;
}

frmScreenshot::frmScreenshot(ScreenshotSource& editor)
    : qir::OkDialog(editor.dialogOwner(), kWindowSize)
    , m_editor(editor)
    , m_language(editor.language())
{
    // Controls come first, because Load reads the label, the save button and the combo boxes.
    buildControls();
    Load();
}

frmScreenshot::~frmScreenshot() = default;

void frmScreenshot::buildControls()
{
    setWindowIcon(m_editor.icon(ScreenshotIcon::Window));

    m_frame1 = new QGroupBox(this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setGeometry(kMargin, kFrameTop, kFrameWidth, kFrameHeight);

    for (int slot = 0; slot < kSlots; ++slot) {
        auto* combo = new QComboBox(m_frame1);
        combo->setObjectName(QStringLiteral("cmbScreen%1").arg(slot + 1));
        // Each combo box starts above its own slot on the canvas and is 4 pixels narrower than a
        // screen.
        combo->setGeometry(kMargin + kCanvasBorder + slot * qir::kScreenWidth, kComboTop, qir::kScreenWidth - 4,
                           kComboHeight);
        // Screen 1 always comes first; the others choose among the rest.
        for (int n = slot == 0 ? 1 : 2; n <= (slot == 0 ? 1 : qir::kScreenCount); ++n)
            combo->addItem(QString::number(n));
        // activated fires only on a user's choice, not on setCurrentIndex, which is why Load calls
        // the handler itself.
        connect(combo, &QComboBox::activated, this, [this, slot] { cmbScreen_Click(slot); });
        m_cmbScreen[size_t(slot)] = combo;
    }

    m_picScreen = new QLabel(m_frame1);
    m_picScreen->setObjectName(QStringLiteral("picScreen"));
    m_picScreen->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_picScreen->setLineWidth(kCanvasBorder);
    // The pixmap sits at the top left inside the frame, matching the slot offsets the combo boxes
    // use.
    m_picScreen->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_picScreen->setGeometry(kMargin, kCanvasTop, kCanvasSize.width() + 2 * kCanvasBorder,
                             kCanvasSize.height() + 2 * kCanvasBorder);
    m_picScreen->setAutoFillBackground(true);
    QPalette background = m_picScreen->palette();
    // The empty area takes the Base colour, the same colour Load fills the canvas with.
    background.setColor(QPalette::Window, background.color(QPalette::Base));
    m_picScreen->setPalette(background);

    // The scheme name from Load replaces this text.
    m_lblComment = new QLabel(QStringLiteral("Nazev schematu"), m_frame1);
    m_lblComment->setObjectName(QStringLiteral("lblComment"));
    m_lblComment->move(kMargin, kRowTop + 6);

    m_cmdSavePicture = new QPushButton(m_frame1);
    m_cmdSavePicture->setObjectName(QStringLiteral("cmdSavePicture"));
    m_cmdSavePicture->setIcon(m_editor.icon(ScreenshotIcon::Save));
    m_cmdSavePicture->setGeometry(kFrameWidth - kMargin - kSaveWidth, kRowTop, kSaveWidth, kButtonHeight);
    connect(m_cmdSavePicture, &QPushButton::clicked, this, &frmScreenshot::cmdSavePicture_Click);

    // Bottom right of the window, below the frame; SetTexts gives it the kLeave caption.
    cmdOK->setGeometry(kWindowSize.width() - kMargin - kLeaveWidth, kLeaveTop, kLeaveWidth, kButtonHeight);

    // Built with the Czech texts, which a language without texts keeps.
    SetTexts(QStringLiteral("Czech"));
}

qir::LanguageTexts frmScreenshot::messageTexts() const
{
    return qir::LanguageTexts(m_language, qir::StandIn::Czech);
}

void frmScreenshot::Load()
{
    const QString name = m_editor.schemeNameText();
    m_editor.setSchemeName(name);
    // The name goes back to the editor and is kept as the fallback for the proposed file name.
    m_schemeName = name;
    // The label sizes itself to the name, as far as the save button leaves room.
    const int room = m_cmdSavePicture->x() - 2 * kMargin;
    const QFontMetrics metrics(m_lblComment->font());
    m_lblComment->setText(metrics.elidedText(name, Qt::ElideRight, room));
    // The full name becomes a tooltip only when the shown text was cut.
    if (metrics.horizontalAdvance(name) > room) m_lblComment->setToolTip(name);
    m_lblComment->adjustSize();

    // If this language has no texts, SetTexts returns early and the Czech texts from buildControls
    // stay.
    SetTexts(m_language);

    QImage::Format format = m_editor.previewImage(0).format();
    // When preview 0 is null its format is invalid, and the canvas falls back to 32-bit RGB.
    if (format == QImage::Format_Invalid) format = QImage::Format_RGB32;
    m_canvas = QImage(kCanvasSize, format);
    // A slot that no screen is painted into keeps this background colour.
    m_canvas.fill(m_picScreen->palette().color(QPalette::Base));
    // Screens 1, 2 and 3 to begin with.
    for (int slot = 0; slot < kSlots; ++slot) {
        QComboBox* combo = m_cmbScreen[size_t(slot)];
        // The first slot holds only "1", so each slot finds its own number.
        combo->setCurrentIndex(combo->findText(QString::number(slot + 1)));
        cmbScreen_Click(slot);
    }
}

void frmScreenshot::SetTexts(const QString& language)
{
    const qir::LanguageTexts text(language);
    if (!text) return;
    setWindowTitle(text(kCaption));
    m_frame1->setTitle(text(kFrame));
    m_cmdSavePicture->setText(text(kSave));
    m_cmdSavePicture->setToolTip(text(kSaveTip));
    cmdOK->setText(text(kLeave));
}

void frmScreenshot::cmbScreen_Click(int slot)
{
    // Text that is not a number gives 0, which the range check rejects.
    const int screen = m_cmbScreen[size_t(slot)]->currentText().toInt();
    if (screen < 1 || screen > qir::kScreenCount) return;
    {
        QPainter painter(&m_canvas);
        // Source mode replaces the slot's pixels, alpha included, instead of blending the new
        // screen over the old one.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // Only the top-left, screen-sized part of the preview is copied.
        painter.drawImage(QPoint(slot * qir::kScreenWidth, 0), m_editor.previewImage(screen - 1),
                          QRect(0, 0, qir::kScreenWidth, qir::kScreenHeight));
    }
    m_picScreen->setPixmap(QPixmap::fromImage(m_canvas));
}

void frmScreenshot::showFailure(const qir::LocalText& failure, const QString& path)
{
    const qir::LanguageTexts text = messageTexts();
    QString message = text(failure);
    // Only messages with a placeholder get the name.
    if (message.contains(QLatin1String("%1"))) message = message.arg(qir::ShownName(path));
    qir::services().messageBox(this, message, text(qir::kErrorTitle), qir::MsgButtons::Ok, qir::MsgIcon::Critical);
}

void frmScreenshot::cmdSavePicture_Click()
{
    const qir::LanguageTexts text = messageTexts();
    qir::FileDialogOptions options;
    options.title = text(kSaveDialogTitle);
    options.filter = text(kFilter) + QLatin1String(kFilterPatterns);
    options.hideFilterPatterns = true;
    // Added when the typed name has no suffix.
    options.defaultSuffix = QStringLiteral("jpg");
    const QString current = m_editor.currentFile();
    options.fileName = ProposedScreenshotName(current, m_schemeName);
    options.directory = qir::GetFolder(current);
    const QString path = qir::services().saveFileName(this, options);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return;

    if (qirjpeg::FileExistsAnyAttr(path)) {
        const qir::MsgResult answer = qir::services().messageBox(
            this, text(kOverwriteQuestion), text(kOverwriteTitle), qir::MsgButtons::YesNoCancel, qir::MsgIcon::Exclamation);
        // No and Cancel both end without saving.
        if (answer != qir::MsgResult::Yes) return;
    }

    const QImage picture = ThroughTemporaryBitmap(m_canvas);
    if (picture.isNull()) {
        qCWarning(lcScreenshot) << "No temporary bitmap could be written and read in" << TemporaryFolderName();
        // The message names the temporary folder, not the target, because the target was never
        // touched.
        showFailure(kNoTemporaryFile, TemporaryFolderName());
        return;
    }
    // Owned by the window and replaced on each save, so it outlives form.Load as SaveImage
    // requires.
    m_image = std::make_unique<qirjpeg::cImage>();
    qint16 bitCount = 0;
    if (!m_image->CopyStdPicture(picture, bitCount)) {
        qCWarning(lcScreenshot) << "The canvas could not be copied into an image";
        showFailure(kNotEncoded, path);
        return;
    }

    // Never shown: Load does the whole export.
    fSaveJPG form(this, m_editor.modelWord());
    form.SaveImage(m_image.get(), path);
    // Load always takes the OK path, so it does not give Cancelled; both silent cases end here.
    switch (form.Load()) {
    case fSaveJPG::Outcome::Written:
    case fSaveJPG::Outcome::Cancelled:
        return;
    case fSaveJPG::Outcome::NotEncoded:
        qCWarning(lcScreenshot) << "Screenshot not encoded:" << form.failure();
        showFailure(kNotEncoded, path);
        return;
    case fSaveJPG::Outcome::NotWritten:
        qCWarning(lcScreenshot) << "Screenshot not written:" << path << form.failure();
        showFailure(kNotWritten, path);
        return;
    }
}

void RunScreenshotWindow(ScreenshotSource& editor)
{
    frmScreenshot window(editor);
    // The window is destroyed when runOwnModal returns.
    editor.runOwnModal(window);
}

} // namespace qirexport
