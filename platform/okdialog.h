#pragma once

#include <QDialog>

class QFrame;
class QPushButton;

namespace qir {

// A dialog of the program whose one button, cmdOK ("OK"), is both its default
// and its cancel button: Enter and Esc press it, which applies the dialog and
// closes it with Accepted. The window's close box closes it without applying
// anything (Rejected). It has a fixed size, the background of the program's
// windows, no minimise or maximise button, and is centred on its owner when
// it appears.
class OkDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton* cmdOK = nullptr;

    void setVisible(bool visible) override;

protected:
    OkDialog(QWidget* owner, const QSize& size);

    // The dialog's own work when cmdOK is pressed, before it closes.
    virtual void applyOk() {}

    // The two lines, dark over light, that run across the dialog at y from x
    // for width pixels.
    QFrame* addRule(int x, int y, int width);

    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace qir
