/*
 * Safe-scheme help dialog built in the constructor: an illustration with the explanation to its
 * right, a heading, a list and an apology line. The texts are set in Czech and then in the current
 * language. The list is filled last, from the caller's element rows.
 */
#include "plugin/dialogs/frmSecure.h"

#include "platform/localtext.h"
#include "platform/schemefile.h"
#include "plugin/EditorGlobals.h"
#include "plugin/ModelData.h"
#include "plugin/dialogs/DialogLabel.h"
#include "plugin/document/SafeScheme.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace QIR_MODEL_NS {
namespace {

constexpr QSize kSize(420, 356);

const qir::LocalText kCaption{"Bezpečné schéma", "Safe Scheme", "Sicher Schema"};
const qir::LocalText kExplanation{
    "Zaškrtnutím políčka 'Bezpečné schéma' v hlavním okně aplikace chráníte výsledné schéma proti zprůhlednění "
    "prvků na displeji, které by vedly ke ztrátě orientace v menu.",
    "Check boxes 'Safe Scheme' in the main application window protect resulting scheme against transparentelement "
    "on display, that would lead to a loss orientation in menu.",
    "Anstreichen Fach 'Sicher Schema' in wichtigste Fenster Applikation hüten resultierend Schema gegen transparent "
    "Grundstoffe am Bildschirm, die es bewogen haben zu Orientierungsverlust im Menü."};
const qir::LocalText kHeading{"Povolené prvky k transparenci:", "Leave element to transparency:",
                              "Zugelassen Elemente zu Transparenz:"};
const qir::LocalText kApology{"", "Behind language discrepancy I'm sorry",
                              "Zu Sprach Unregelmäßigkeiten sich Entschuldigungen"};

} // namespace

frmSecure::frmSecure(QWidget* owner, const QStringList& elementTexts)
    : OkDialog(owner, kSize)
{
    setObjectName(QStringLiteral("frmSecure"));
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(QPixmap::fromImage(ModelData::SafeSchemePicture()));
    Picture1->setGeometry(QRect(QPoint(12, 12), Picture1->sizeHint()));
    // The text starts 12 pixels right of the picture. For a picture 100 pixels wide it starts at
    // 124 and is 420 - 124 - 12 = 284 wide.
    const int textLeft = 12 + Picture1->width() + 12;
    lblText = DialogLabel(this, "lblText", QString(), {textLeft, 10, kSize.width() - textLeft - 12, 90});
    lblHeading = DialogLabel(this, "lblHeading", QString(), {12, 108, kSize.width() - 24, 18});
    lstSecure = new QListWidget(this);
    lstSecure->setObjectName(QStringLiteral("lstSecure"));
    lstSecure->setGeometry(12, 128, kSize.width() - 24, 164);
    // With no selection and no focus, the list is a display only.
    lstSecure->setSelectionMode(QAbstractItemView::NoSelection);
    lstSecure->setFocusPolicy(Qt::NoFocus);
    lblOmluva = DialogLabel(this, "lblOmluva", QString(), {12, 298, kSize.width() - 24, 18});
    addRule(0, 318, kSize.width());
    cmdOK->setGeometry(kSize.width() - 12 - 88, 324, 88, 26);

    SetTexts(QStringLiteral("Czech"));
    SetTexts(Globals().CurrentLanguage);
    // Positions run from 0, so position 0 takes the row of element 1. Only positions that
    // SafeTransparentPosition accepts are listed, in element order, and a list shorter than the
    // scheme gives empty rows for the missing positions.
    for (int position = 0; position < qir::kSchemeElements; ++position)
        if (SafeTransparentPosition(position)) lstSecure->addItem(elementTexts.value(position));
}

void frmSecure::SetTexts(const QString& language)
{
    const qir::LanguageTexts text(language);
    // A language without texts keeps the Czech ones set earlier. The Czech apology is empty.
    if (!text) return;
    setWindowTitle(text(kCaption));
    lblText->setText(text(kExplanation));
    lblHeading->setText(text(kHeading));
    lblOmluva->setText(text(kApology));
}

} // namespace QIR_MODEL_NS
