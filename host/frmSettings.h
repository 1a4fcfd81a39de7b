#pragma once

#include "platform/okdialog.h"

#include <array>
#include <functional>

class QGroupBox;
class QRadioButton;

namespace host {

// The choice between hover and click selection in the host's three lists. It
// opens with the mode in force; OK (Enter, Esc) makes the choice the mode of
// all three lists, stores it and closes; the close box changes nothing.
class frmSettings final : public qir::OkDialog {
    Q_OBJECT
public:
    // OK sets the host's hover values and the store, then applyToLists puts
    // those values into the lists themselves (their HoverSelection).
    explicit frmSettings(QWidget* owner = nullptr, std::function<void()> applyToLists = {});

    QGroupBox* Frame1 = nullptr;
    // 0: select the row under the pointer; 1: select the clicked row.
    std::array<QRadioButton*, 2> optHover{};

    // The texts in the language; any language other than the three changes nothing.
    void SetSettingsTexts(const QString& language);

protected:
    void applyOk() override;

private:
    std::function<void()> m_applyToLists;
};

} // namespace host
