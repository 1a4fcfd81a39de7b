/*
 * Builds the settings dialog on OkDialog: a group box with two radio buttons, a rule and the OK
 * button, all placed by fixed geometry taken from kSize. The texts are set in Czech and then in
 * the current language. The checked button reflects Globals().Hover. On OK, applyOk writes the
 * choice to the globals and the store, then runs the callback that updates the lists.
 */
#include "host/frmSettings.h"

#include "host/globals.h"
#include "platform/localtext.h"
#include "platform/settings.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace host {
namespace {

constexpr QSize kSize(314, 207);

const qir::LocalText kCaption{"Nastavení", "Settings", "Einstellen"};
const qir::LocalText kFrame{"Výběr položky", "Select Item", "Positionauswahl"};
const qir::LocalText kHover{"Vybrat ukázáním myší", "Hover Selection", "Mausweisen"};
const qir::LocalText kClick{"Vybrat kliknutím myší", "Mouse Click", "Mausklick"};

} // namespace

frmSettings::frmSettings(QWidget* owner, std::function<void()> applyToLists)
    : OkDialog(owner, kSize)
    , m_applyToLists(std::move(applyToLists))
{
    setObjectName(QStringLiteral("frmSettings"));

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // 314 - 32 leaves a frame 282 wide, with 16 pixels on each side.
    Frame1->setGeometry(16, 12, kSize.width() - 32, 104);
    auto* options = new QVBoxLayout(Frame1);
    options->setContentsMargins(16, 12, 16, 12);
    options->setSpacing(10);
    // Index 0 is hover and index 1 is click, matching kHover and kClick and the check made from
    // Globals().Hover.
    for (int i = 0; i < 2; ++i) {
        optHover[i] = new QRadioButton(Frame1);
        optHover[i]->setObjectName(QStringLiteral("optHover%1").arg(i));
        options->addWidget(optHover[i]);
    }
    options->addStretch();
    addRule(8, 150, kSize.width() - 16);
    // x = 314 - 16 - 90 = 208, so the button ends 16 pixels from the right edge.
    cmdOK->setGeometry(kSize.width() - 16 - 90, 166, 90, 26);

    // Built with the Czech texts, which a language without texts keeps.
    SetSettingsTexts(QStringLiteral("Czech"));
    SetSettingsTexts(Globals().CurrentLanguage);
    optHover[Globals().Hover ? 0 : 1]->setChecked(true);
}

void frmSettings::SetSettingsTexts(const QString& language)
{
    const qir::LanguageTexts text(language);
    if (!text) return;
    setWindowTitle(text(kCaption));
    Frame1->setTitle(text(kFrame));
    optHover[0]->setText(text(kHover));
    optHover[1]->setText(text(kClick));
}

void frmSettings::applyOk()
{
    // The two buttons share a parent and are auto-exclusive, so an unchecked button 0 means click
    // selection.
    const bool hover = optHover[0]->isChecked();
    Globals().Hover = hover;
    qir::SettingsChange().setHover(hover).store();
    // This runs last because the callback reads the Hover value just stored in the globals.
    if (m_applyToLists) m_applyToLists();
}

} // namespace host
