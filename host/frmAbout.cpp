/*
 * Builds the About box on OkDialog as a fixed 470×308 window. A background picture sits behind a
 * logo and a column of wrapped labels, with a rule, the maker's name, a link label and OK below.
 * Each text is a LocalText with Czech, English and German wordings, chosen through LanguageTexts
 * in SetAboutTexts. The constructor applies Czech first and then the current language. A language
 * without texts therefore leaves the Czech wording in place.
 */
#include "host/frmAbout.h"

#include "host/HostPictures.h"
#include "host/globals.h"
#include "host/hostversion.h"
#include "platform/linklabel.h"
#include "platform/localtext.h"
#include "platform/makerlinks.h"

#include <QLabel>
#include <QPushButton>

namespace host {
namespace {

constexpr QSize kSize(470, 308);
constexpr int kTextLeft = 116;
// 116 + 336 = 452, so the text column ends 18 pixels short of the right edge.
constexpr int kTextWidth = 336;

const qir::LocalText kCaption{"O programu (QIR Tamrel - Editor barevného schéma)",
                              "About (QIR Tamrel - Colour Scheme Editor)",
                              "Applikation (QIR Tamrel - Editor farbig Schema)"};
const qir::LocalText kDescription{
    "QIR Tamrel je volně šiřitelný program. Autor neodpovídá za škody, které by jeho používáním vznikly; "
    "barevná schémata nahráváte do telefonu na vlastní nebezpečí.",
    "QIR Tamrel is free software. The maker accepts no liability for any damage that its use may cause; you "
    "load colour schemes into your phone at your own risk.",
    "QIR Tamrel ist freie Software. Der Hersteller haftet nicht für Schäden, die durch ihre Verwendung "
    "entstehen; Sie laden Farbschemata auf eigene Gefahr in Ihr Telefon."};
const qir::LocalText kMobil{"Pouze pro tvorbu barevných schémat mobilů Siemens.", "Only for Siemens.",
                            "Nur für Siemens."};
const qir::LocalText kTitle{"QIR Tamrel", "QIR Tamrel", "QIR Tamrel"};
const qir::LocalText kSpy{"Aplikace neobsahuje žádné SpyWare.", "Application not contain SpyWare.",
                          "Applikation enthält SpyWare nicht."};
const qir::LocalText kVersion{"verze %1", "version %1", "version %1"};
const qir::LocalText kOmluva{"", "Behind language discrepancy I'm sorry.",
                             "Zu Sprach Unregelmäßigkeiten sich Entschuldigungen."};

// Each label is parented to the dialog, so Qt deletes it with the dialog. It wraps and is aligned
// top-left, so long texts grow downward within their fixed rectangle.
QLabel* label(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// Only the WindowText role of the label's own palette changes, so the label's text takes the
// colour.
void colour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

frmAbout::frmAbout(QWidget* owner)
    : OkDialog(owner, kSize)
{
    setObjectName(QStringLiteral("frmAbout"));

    auto* background = new QLabel(this);
    background->setPixmap(QPixmap::fromImage(AboutBackground()));
    background->setGeometry(QRect(QPoint(0, 0), kSize));
    // The background goes to the bottom of the stacking order, so every label paints over it.
    background->lower();
    auto* Picture2 = new QLabel(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setPixmap(QPixmap::fromImage(AboutPicture()));
    // The size comes from sizeHint, so the label fits the picture exactly at (22, 18).
    Picture2->setGeometry(QRect(QPoint(22, 18), Picture2->sizeHint()));

    lblTitle = label(this, "lblTitle", {kTextLeft, 14, kTextWidth, 28});
    QFont title = lblTitle->font();
    // The title is 1.6 times the inherited point size; for example, 9 pt becomes 14.4 pt.
    title.setPointSizeF(title.pointSizeF() * 1.6);
    title.setBold(true);
    lblTitle->setFont(title);
    lblVersion = label(this, "lblVersion", {kTextLeft, 44, kTextWidth, 18});
    lblDescription = label(this, "lblDescription", {kTextLeft, 72, kTextWidth, 66});
    lblMobil = label(this, "lblMobil", {kTextLeft, 146, kTextWidth, 36});
    colour(lblMobil, QColor(0, 0, 192));
    lblSpy = label(this, "lblSpy", {kTextLeft, 186, kTextWidth, 18});
    colour(lblSpy, QColor(192, 0, 0));
    lblOmluva = label(this, "lblOmluva", {kTextLeft, 212, kTextWidth, 34});

    addRule(14, 252, kSize.width() - 22);
    auto* maker = label(this, "lblMaker", {22, 272, 70, 18});
    maker->setText(QStringLiteral("© Halvik"));
    lblCopy = new qir::LinkLabel(this);
    lblCopy->setObjectName(QStringLiteral("lblCopy"));
    // The shown text and the link target both come from MakerWebAddress; only the shown form
    // passes through ShownAddress.
    lblCopy->setText(qir::ShownAddress(qir::MakerWebAddress()));
    lblCopy->setLink(qir::MakerWebAddress(), qir::MakerWebAddress());
    lblCopy->setGeometry(96, 272, 220, 18);
    // The button's x is 470 − 16 − 90 = 364, which leaves a 16-pixel right margin.
    cmdOK->setGeometry(kSize.width() - 16 - 90, 266, 90, 26);

    // Built with the Czech texts, lblMobil in its first wording; a language
    // without texts keeps them.
    SetAboutTexts(QStringLiteral("Czech"));
    // This wording survives only when the next call returns early. For Czech, that call replaces
    // it with kMobil's Czech text.
    lblMobil->setText(QStringLiteral("Pouze pro tvorbu barevných schémat pro mobily Siemens."));
    SetAboutTexts(Globals().CurrentLanguage);
}

void frmAbout::SetAboutTexts(const QString& language)
{
    const qir::LanguageTexts text(language);
    // A language without texts returns here before touching any label or the window title, so
    // whatever was set before stays.
    if (!text) return;
    setWindowTitle(text(kCaption));
    lblDescription->setText(text(kDescription));
    lblMobil->setText(text(kMobil));
    lblTitle->setText(text(kTitle));
    lblSpy->setText(text(kSpy));
    // The %1 in the version text is filled with HostVersion.
    lblVersion->setText(text(kVersion).arg(HostVersion()));
    lblOmluva->setText(text(kOmluva));
}

} // namespace host
