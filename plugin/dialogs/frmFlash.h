#pragma once

#include "platform/okdialog.h"
#include "plugin/EditorNamespace.h"

class QLabel;
class QProgressBar;

namespace QIR_MODEL_NS {

// The flash advice: slow computers (up to 300 MHz) do better without the
// flash on select; shows this computer's speed as text and on a bar from 0 to
// 4,000 MHz over a scale. A speed that is no number (the host's "x") or lies
// outside the bar leaves it empty. Texts in the language in force (any other
// language keeps the Czech ones). OK, Enter and Esc close it.
class frmFlash final : public qir::OkDialog {
    Q_OBJECT
public:
    // speedText: the processor speed in MHz as the host shows it, or "x".
    frmFlash(QWidget* owner, const QString& speedText);

    static constexpr int kScaleMaximum = 4000;

    QLabel* lblText = nullptr;
    QLabel* lblComputer = nullptr; // "Tento počítač:"
    QLabel* lblSpeed = nullptr;
    QProgressBar* pb1 = nullptr;
    QLabel* picScale = nullptr;
    QLabel* lblOmluva = nullptr;   // the apology line

private:
    void SetTexts(const QString& language);
};

} // namespace QIR_MODEL_NS
