#pragma once

#include "plugin/EditorNamespace.h"

#include <QDialog>

class QPushButton;

namespace QIR_MODEL_NS {

// An editor dialog with a cancel button ("Zpět") and an OK button, the
// default one: Enter presses OK, Esc and the close box cancel. OK applies the
// dialog and closes it with Accepted, unless applyOk refuses the input, which
// keeps it open. Fixed size, the background of the program's windows, no
// minimise or maximise button, centred on its owner.
class OkCancelDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    OkCancelDialog(QWidget* owner, const QSize& size);

    // The cancel button's text in that language (one of the three codes).
    void SetButtonTexts(const QString& language);

    // The dialog's own work when OK is pressed; false keeps it open.
    virtual bool applyOk() = 0;
};

} // namespace QIR_MODEL_NS
