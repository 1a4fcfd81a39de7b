/*
 * Background-picture dialog that holds a new picture, starting from the stock one, beside the
 * current one. The constructor lays out a path field with a browse button, an info line and two
 * picture boxes, then sets the texts in Czech and in the current language. Browsing replaces m_new
 * and picNew together, and only when the chosen file reads as a picture. chosenPicture returns
 * m_new afterwards.
 */
#include "plugin/dialogs/frmPicture.h"

#include "platform/filenames.h"
#include "platform/localtext.h"
#include "platform/uiservices.h"
#include "plugin/EditorGlobals.h"
#include "plugin/dialogs/DialogLabel.h"
#include "plugin/document/BackgroundPicture.h"
#include "plugin/preview/PictureBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace QIR_MODEL_NS {
namespace {

constexpr QSize kSize(300, 244);

const qir::LocalText kCaption{"Obrázek na pozadí schéma", "Background Picture Schema", "Hintergrund Bild"};
const qir::LocalText kFrame{"Obrázek", "Picture", "Bild"};
const qir::LocalText kPathLabel{"Cesta:", "Path:", "Pfad:"};
const qir::LocalText kInfo{"Velikost: 101x80, JPEG, GIF", "Size: 101x80, JPEG, GIF", "Größe: 101x80, JPEG, GIF"};
const qir::LocalText kNewLabel{"Nové pozadí", "New Background", "Neu Hintergrund"};
const qir::LocalText kOldLabel{"Aktuální pozadí:", "Actual Background:", "Aktuell Hintergrund"};
const qir::LocalText kBrowse{"Procházet", "Browse", "Blättern"};
// The description names its patterns itself; the dialog shows it alone and
// takes the patterns from kFilterPatterns, in Qt's syntax.
const qir::LocalText kFilter{"JPEG a GIF soubory [*.jpg; *.gif]", "JPEG & GIF Files [*.jpg; *.gif]",
                             "JPEG und GIF Datei [*.jpg; *.gif]"};
const char* const kFilterPatterns = " (*.jpg *.gif)";
const qir::LocalText kBrowseTitle{"Otevři", "Otevři", "Otevři"};

// Each box is 103 by 82: the 101 by 80 screen area plus one pixel of border on every side.
PictureBox* pictureBox(QWidget* parent, const char* name, QPoint at, const QImage& image)
{
    auto* p = new PictureBox(parent);
    p->setObjectName(QLatin1String(name));
    p->setBorder(true);
    p->setGeometry(QRect(at, QSize(101 + 2, 80 + 2)));
    p->setImage(image);
    return p;
}

} // namespace

frmPicture::frmPicture(QWidget* owner, const QImage& current, const QImage& stock)
    : OkCancelDialog(owner, kSize)
    , m_new(stock)
{
    setObjectName(QStringLiteral("frmPicture"));
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(8, 6, kSize.width() - 16, 190);
    lblCesta = DialogLabel(Frame1, "lblCesta", QString(), {10, 22, 44, 23}, false);
    txtCesta = new QLineEdit(Frame1);
    txtCesta->setObjectName(QStringLiteral("txtCesta"));
    txtCesta->setReadOnly(true);
    txtCesta->setGeometry(56, 22, 184, 23);
    cmdBackPicture = new QToolButton(Frame1);
    cmdBackPicture->setObjectName(QStringLiteral("cmdBackPicture"));
    cmdBackPicture->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    cmdBackPicture->setGeometry(244, 21, 26, 25);
    connect(cmdBackPicture, &QToolButton::clicked, this, &frmPicture::cmdBackPicture_Click);
    lblInfo = DialogLabel(Frame1, "lblInfo", QString(), {10, 50, 260, 18}, false);
    lblNew = DialogLabel(Frame1, "lblNew", QString(), {10, 76, 126, 18}, false);
    picNew = pictureBox(Frame1, "picNew", {10, 96}, m_new);
    lblOld = DialogLabel(Frame1, "lblOld", QString(), {144, 76, 126, 18}, false);
    picOld = pictureBox(Frame1, "picOld", {144, 96}, current);
    // OK starts at 300 - 8 - 88 = 204 and Cancel at 300 - 8 - 176 - 6 = 110, leaving a 6-pixel gap
    // and an 8-pixel right margin.
    cmdCancel->setGeometry(kSize.width() - 8 - 2 * 88 - 6, 206, 88, 28);
    cmdOK->setGeometry(kSize.width() - 8 - 88, 206, 88, 28);

    SetTexts(QStringLiteral("Czech"));
    SetTexts(Globals().CurrentLanguage);
}

void frmPicture::SetTexts(const QString& language)
{
    const qir::LanguageTexts text(language);
    if (!text) return;
    setWindowTitle(text(kCaption));
    Frame1->setTitle(text(kFrame));
    lblCesta->setText(text(kPathLabel));
    lblInfo->setText(text(kInfo));
    lblNew->setText(text(kNewLabel));
    lblOld->setText(text(kOldLabel));
    SetButtonTexts(language);
    cmdBackPicture->setToolTip(text(kBrowse));
}

void frmPicture::cmdBackPicture_Click()
{
    // Without texts for the language the dialog has no title and shows every file.
    qir::FileDialogOptions options;
    const qir::LanguageTexts text(Globals().CurrentLanguage);
    if (text) {
        options.title = text(kBrowseTitle);
        // The Qt patterns are appended to the description, giving "JPEG & GIF Files [*.jpg; *.gif]
        // (*.jpg *.gif)" in English, and hideFilterPatterns is set along with them.
        options.filter = text(kFilter) + QLatin1String(kFilterPatterns);
        options.hideFilterPatterns = true;
    }
    const QString path = qir::services().openFileName(this, options);
    // An empty path changes nothing.
    if (path.isEmpty()) return;
    // The shown name is set before the read, so it stays even when the file gives no picture and
    // picNew keeps its previous image.
    txtCesta->setText(qir::ShownName(path));
    const QImage picture = ReadBackgroundPicture(path);
    if (picture.isNull()) return;
    // m_new and picNew change together, so what OK hands back is what picNew shows.
    m_new = picture;
    picNew->setImage(m_new);
}

} // namespace QIR_MODEL_NS
