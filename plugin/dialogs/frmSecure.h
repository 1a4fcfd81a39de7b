#pragma once

#include "platform/okdialog.h"
#include "plugin/EditorNamespace.h"

#include <QStringList>

class QLabel;
class QListWidget;

namespace QIR_MODEL_NS {

// The safe-scheme help: what the safe scheme protects against, and the
// twenty elements that a safe scheme may still leave transparent, named as
// the element list names them when the help opens. Texts in the language in
// force (any other language keeps the Czech ones). OK, Enter and Esc close it.
class frmSecure final : public qir::OkDialog {
    Q_OBJECT
public:
    // elementTexts: the rows of the element list, element 1 first.
    frmSecure(QWidget* owner, const QStringList& elementTexts);

    QLabel* Picture1 = nullptr; // the illustration
    QLabel* lblText = nullptr;
    QLabel* lblHeading = nullptr;
    QListWidget* lstSecure = nullptr;
    QLabel* lblOmluva = nullptr; // the apology line

private:
    void SetTexts(const QString& language);
};

} // namespace QIR_MODEL_NS
