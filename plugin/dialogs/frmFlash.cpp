/*
 * Flash-advice dialog that shows a computer's speed as text and on a bar. The constructor lays out
 * the explanation, the speed line, a progress bar from 0 to kScaleMaximum over a stretched scale
 * picture with three fixed marks, and the apology line. It then sets the texts in Czech and in the
 * current language, and finally parses the speed into the bar.
 */
#include "plugin/dialogs/frmFlash.h"

#include "platform/localtext.h"
#include "plugin/EditorGlobals.h"
#include "plugin/ModelData.h"
#include "plugin/dialogs/DialogLabel.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>

namespace QIR_MODEL_NS {
namespace {

constexpr QSize kSize(420, 244);
constexpr int kLeft = 12;
// This is 396 pixels: the bar, the scale picture and the explanation all span the dialog less a
// 12-pixel margin on each side.
constexpr int kScaleWidth = kSize.width() - 2 * kLeft;

const qir::LocalText kCaption{"Bliknutí při kliknutí na náhled", "Flash on Select", "Beim Wählen aufblitzen"};
const qir::LocalText kExplanation{
    "U pomalejších počítačů do 300 MHz doporučuji odškrtnout políčko 'Bliknutí při kliknutí na náhled', zrychlí se "
    "tím chování aplikace.",
    "Slow computer to the 300 MHz advise uncheck box 'Flash on Select', quicken by behaviour application.",
    "An langsam der Computer nach 300 MHz empfehlen abstreichen Fach 'Beim Wählen aufblitzen', sich beschleunigen "
    "desto Auftreten Applikation."};
const qir::LocalText kComputer{"Tento počítač:", "This Computer:", "Dieser Computer:"};
const qir::LocalText kApology{"", "Behind language discrepancy I'm sorry",
                              "Zu Sprach Unregelmäßigkeiten sich Entschuldigungen"};

} // namespace

frmFlash::frmFlash(QWidget* owner, const QString& speedText)
    : OkDialog(owner, kSize)
{
    setObjectName(QStringLiteral("frmFlash"));
    lblText = DialogLabel(this, "lblText", QString(), {kLeft, 10, kScaleWidth, 66});
    lblComputer = DialogLabel(this, "lblComputer", QString(), {kLeft, 82, 130, 18});
    QFont bold = lblComputer->font();
    bold.setBold(true);
    // The speed text is shown as given with " MHz" appended, even when it is no number.
    lblSpeed = DialogLabel(this, "lblSpeed", speedText + QLatin1String(" MHz"), {kLeft + 134, 82, 200, 18});
    lblSpeed->setFont(bold);

    pb1 = new QProgressBar(this);
    pb1->setObjectName(QStringLiteral("pb1"));
    pb1->setGeometry(kLeft, 106, kScaleWidth, 18);
    pb1->setRange(0, kScaleMaximum);
    pb1->setTextVisible(false);
    picScale = new QLabel(this);
    picScale->setObjectName(QStringLiteral("picScale"));
    picScale->setPixmap(QPixmap::fromImage(ModelData::SpeedScalePicture()));
    picScale->setGeometry(kLeft, 124, kScaleWidth, 8);
    picScale->setScaledContents(true);
    // The scale's marks read the same in every language.
    const int marksTop = 134;
    DialogLabel(this, nullptr, QStringLiteral("75 MHz"), {kLeft, marksTop, 80, 18}, false);
    // The middle mark is 80 wide and centred on the scale's midpoint, 12 + 198 - 40 = 170, which
    // is halfway along the 0 to 4000 bar.
    DialogLabel(this, nullptr, QStringLiteral("2 GHz"), {kLeft + kScaleWidth / 2 - 40, marksTop, 80, 18}, false,
                Qt::AlignHCenter);
    DialogLabel(this, nullptr, QStringLiteral("4 GHz"), {kLeft + kScaleWidth - 80, marksTop, 80, 18}, false,
                Qt::AlignRight);
    lblOmluva = DialogLabel(this, "lblOmluva", QString(), {kLeft, 164, kScaleWidth, 36});
    addRule(0, 204, kSize.width());
    cmdOK->setGeometry(kSize.width() - kLeft - 88, 212, 88, 26);

    SetTexts(QStringLiteral("Czech"));
    SetTexts(Globals().CurrentLanguage);

    bool isNumber = false;
    const double speed = speedText.trimmed().toDouble(&isNumber);
    if (isNumber && speed >= 0 && speed <= kScaleMaximum)
        pb1->setValue(int(std::lround(speed)));
    else
        pb1->reset();
}

void frmFlash::SetTexts(const QString& language)
{
    const qir::LanguageTexts text(language);
    // With no texts for the language the earlier Czech texts stay. The Czech apology is empty, so
    // that line is blank in Czech.
    if (!text) return;
    setWindowTitle(text(kCaption));
    lblText->setText(text(kExplanation));
    lblComputer->setText(text(kComputer));
    lblOmluva->setText(text(kApology));
}

} // namespace QIR_MODEL_NS
