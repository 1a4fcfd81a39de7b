#pragma once

#include "platform/okdialog.h"

class QLabel;

namespace qir {
class LinkLabel;
}

namespace host {

// The About box: the program's name and version, the maker's notice and the
// link to the maker's web page, in the language in force when it opens.
// OK (Enter, Esc) and the close box only close it.
class frmAbout final : public qir::OkDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* owner = nullptr);

    // The texts in the language; any language other than the three keeps
    // the texts the box is built with.
    void SetAboutTexts(const QString& language);

    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblSpy = nullptr;
    QLabel* lblMobil = nullptr;
    QLabel* lblOmluva = nullptr;
    qir::LinkLabel* lblCopy = nullptr;
};

} // namespace host
