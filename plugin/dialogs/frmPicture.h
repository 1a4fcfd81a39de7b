#pragma once

#include "plugin/EditorNamespace.h"
#include "plugin/dialogs/OkCancelDialog.h"

#include <QImage>

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace QIR_MODEL_NS {

class PictureBox;

// The background picture of screen 0: shows the current one (picOld) and a
// new one (picNew), which starts as the stock checkerboard; browsing chooses a
// JPEG or GIF file for picNew. Texts in the language in force when it opens
// (any other language keeps the Czech ones, and the file dialog then gets
// neither title nor filter).
//
// OK makes picNew's picture the chosen background (so OK without browsing
// chooses the stock picture); "Zpět", Esc and the close box choose nothing.
// A file that cannot be read as a picture leaves picNew as it was, silently.
// The picture is not written anywhere: a scheme has a background file only
// when one lies beside it.
class frmPicture final : public OkCancelDialog {
    Q_OBJECT
public:
    frmPicture(QWidget* owner, const QImage& current, const QImage& stock);

    // The background chosen with OK (picNew's picture).
    const QImage& chosenPicture() const { return m_new; }

    QGroupBox* Frame1 = nullptr;
    QLabel* lblCesta = nullptr;
    QLineEdit* txtCesta = nullptr;
    QToolButton* cmdBackPicture = nullptr; // browse
    QLabel* lblInfo = nullptr;
    QLabel* lblNew = nullptr;
    QLabel* lblOld = nullptr;
    PictureBox* picNew = nullptr;
    PictureBox* picOld = nullptr;

    void cmdBackPicture_Click();

protected:
    bool applyOk() override { return true; }

private:
    void SetTexts(const QString& language);

    QImage m_new;
};

} // namespace QIR_MODEL_NS
