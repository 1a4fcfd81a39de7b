#pragma once

#include "platform/okdialog.h"
#include "plugin/EditorNamespace.h"

class QLabel;

namespace qir {
class LinkLabel;
}

namespace QIR_MODEL_NS {

// The plug-in's About window: its name and version, a picture of the model's
// display and links to the maker's web page and e-mail address (opened
// through the dialog services). The same in every language. OK, Enter and
// Esc close it.
class frmPlugin final : public qir::OkDialog {
    Q_OBJECT
public:
    explicit frmPlugin(QWidget* owner);

    QLabel* Label1 = nullptr;   // "Plug-in Siemens <Model> v<major.minor>"
    QLabel* Picture2 = nullptr; // the display picture
    qir::LinkLabel* lblWeb = nullptr;
    qir::LinkLabel* lblMail = nullptr;
};

} // namespace QIR_MODEL_NS
