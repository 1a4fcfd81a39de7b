#pragma once

#include "plugin/EditorNamespace.h"
#include "plugin/dialogs/OkCancelDialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace qir {
struct LocalText;
}

namespace QIR_MODEL_NS {

struct SchemeDocument;

// Author information: the phone type (shown, not editable), the scheme name
// and its author, in the language in force when it opens (any other language
// keeps the Czech texts).
//
// OK tests the input in this order and stops at the first failure with a
// message, leaving the dialog open: a character of . / \ : * < > | in the
// author, an author longer than 12 characters, a name longer than 30, and then
// a name or an author that the scheme file would not read back as written.
// With a language without texts a failure shows nothing. When everything
// passes, the name goes into the editor's name box (whose change marks the
// scheme modified), the document takes the phone type, name and author, and a
// changed author marks the scheme modified too, so that it is never lost.
// "Zpět", Esc and the close box change nothing.
class frmAutor final : public OkCancelDialog {
    Q_OBJECT
public:
    frmAutor(QWidget* owner, SchemeDocument& document, QLineEdit& nameBox);

    static constexpr int kMaxAuthorLength = 12;
    static constexpr int kMaxNameLength = 30;

    QGroupBox* Frame1 = nullptr;
    QLabel* lblTyp = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblAutor = nullptr;
    QLineEdit* txtTyp = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtAutor = nullptr;

protected:
    bool applyOk() override;

private:
    void SetTexts(const QString& language);
    // Shows the message with its title in the language in force; false.
    bool refuse(const qir::LocalText& message, const qir::LocalText& title);

    SchemeDocument& m_document;
    QLineEdit& m_nameBox;
};

} // namespace QIR_MODEL_NS
