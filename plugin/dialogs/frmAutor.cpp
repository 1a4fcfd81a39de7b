/*
 * Author-info dialog that edits a SchemeDocument's phone type, scheme name and author. The
 * constructor lays out a group box of three label-and-field rows, sets the texts in Czech and then
 * in the current language, and fills the fields from the document. On OK, applyOk runs its checks
 * in order and stops at the first failure through refuse or AcceptSchemeText, both of which return
 * false. Only when every check passes does it write the name box and then the document.
 */
#include "plugin/dialogs/frmAutor.h"

#include "platform/localtext.h"
#include "platform/uiservices.h"
#include "plugin/EditorGlobals.h"
#include "plugin/dialogs/DialogLabel.h"
#include "plugin/dialogs/SchemeTextRefusal.h"
#include "plugin/document/SchemeDocument.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace QIR_MODEL_NS {
namespace {

constexpr QSize kSize(328, 176);

const qir::LocalText kCaption{"Autor info", "Author info", "Autor info"};
const qir::LocalText kFrame{"Informace", "Information", "Information"};
const qir::LocalText kTypeLabel{"Typ mobilu:", "Type of Mobil:", "Mobil Typ:"};
const qir::LocalText kNameLabel{"Název schéma:", "Name:", "Name:"};
const qir::LocalText kAuthorLabel{"Autor schéma:", "Author:", "Autor:"};

const qir::LocalText kForbidden{"Pole obsahuje nepovolené znaky . / \\ : * < > |",
                                "Field includes unchartered characters . / \\ : * < > |",
                                "Das Textfeld dürfe enthalt Schriftzeichen nicht . / \\ : * < > |"};
const qir::LocalText kForbiddenTitle{"Autor info", "Autor info", "Autor info"};
const qir::LocalText kAuthorTooLong{"Maximální délka pole Autor je 12 znaků.", "Maximum field length Author is 12 chars.",
                                    "Maximum länge Textfeld Autor ist 12 Schriftzeichen"};
const qir::LocalText kNameTooLong{"Maximální délka pole Název je 30 znaků.", "Maximum field length Name is 30 chars.",
                                  "Maximum länge Textfeld Name ist 30 Schriftzeichen"};

// True as soon as any character of the author is one of the eight in forbidden: "J.Novak" stops at
// the dot, and an empty author gives false.
bool hasForbiddenCharacter(const QString& author)
{
    static const QString forbidden = QStringLiteral("./\\:*<>|");
    for (const QChar c : author)
        if (forbidden.contains(c)) return true;
    return false;
}

// Every field has x 124 and a 180 by 23 size, so rows differ only in y, and each field sits one
// pixel above its label's row.
QLineEdit* field(QWidget* parent, const char* name, int y)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(124, y, 180, 23);
    return e;
}

} // namespace

frmAutor::frmAutor(QWidget* owner, SchemeDocument& document, QLineEdit& nameBox)
    : OkCancelDialog(owner, kSize)
    , m_document(document)
    , m_nameBox(nameBox)
{
    setObjectName(QStringLiteral("frmAutor"));
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(8, 6, kSize.width() - 16, 122);
    lblTyp = DialogLabel(Frame1, "lblTyp", QString(), {12, 24, 108, 21}, false);
    txtTyp = field(Frame1, "txtTyp", 23);
    // The phone type is shown only, being read-only and outside the tab order, so applyOk writes
    // back the text the field was given.
    txtTyp->setReadOnly(true);
    txtTyp->setFocusPolicy(Qt::NoFocus);
    lblName = DialogLabel(Frame1, "lblName", QString(), {12, 56, 108, 21}, false);
    txtName = field(Frame1, "txtName", 55);
    lblAutor = DialogLabel(Frame1, "lblAutor", QString(), {12, 88, 108, 21}, false);
    txtAutor = field(Frame1, "txtAutor", 87);
    // The buttons are 88 wide and right-aligned with a 6-pixel gap. OK runs from 232 to 320,
    // leaving an 8-pixel margin in the 328-wide dialog, and Cancel starts at 328 - 8 - 176 - 6 =
    // 138.
    cmdCancel->setGeometry(kSize.width() - 8 - 2 * 88 - 6, 138, 88, 28);
    cmdOK->setGeometry(kSize.width() - 8 - 88, 138, 88, 28);

    // Czech goes first because SetTexts returns without change for a language without texts, so
    // such a language keeps the Czech captions.
    SetTexts(QStringLiteral("Czech"));
    SetTexts(Globals().CurrentLanguage);
    txtName->setText(document.SchemeName);
    txtTyp->setText(document.PhoneType);
    txtAutor->setText(document.SchemeAuthor);
    txtName->setFocus();
}

void frmAutor::SetTexts(const QString& language)
{
    const qir::LanguageTexts text(language);
    if (!text) return;
    setWindowTitle(text(kCaption));
    Frame1->setTitle(text(kFrame));
    lblTyp->setText(text(kTypeLabel));
    lblName->setText(text(kNameLabel));
    lblAutor->setText(text(kAuthorLabel));
    SetButtonTexts(language);
}

bool frmAutor::refuse(const qir::LocalText& message, const qir::LocalText& title)
{
    // Texts are looked up when the refusal happens. With none for the language no box appears, yet
    // false is still returned so that applyOk can return it directly.
    const qir::LanguageTexts text(Globals().CurrentLanguage);
    if (text)
        qir::services().messageBox(this, text(message), text(title), qir::MsgButtons::Ok, qir::MsgIcon::Critical);
    return false;
}

bool frmAutor::applyOk()
{
    const QString name = txtName->text();
    const QString author = txtAutor->text();
    if (hasForbiddenCharacter(author)) return refuse(kForbidden, kForbiddenTitle);
    // Lengths count QString units, so twelve characters pass and a thirteenth is refused. The name
    // is checked only after the author has passed both tests.
    if (author.size() > kMaxAuthorLength) return refuse(kAuthorTooLong, kCaption);
    if (name.size() > kMaxNameLength) return refuse(kNameTooLong, kCaption);
    const QString& language = Globals().CurrentLanguage;
    // AcceptSchemeText shows its own message when it refuses, so a false here just ends OK. The
    // author is checked before the name, as in the tests above.
    if (!AcceptSchemeText(this, qir::SchemeTextField::Author, author, language)) return false;
    if (!AcceptSchemeText(this, qir::SchemeTextField::Name, name, language)) return false;

    // Nothing is written until every check has passed, so a refusal leaves both the name box and
    // the document untouched.
    m_nameBox.setText(name);
    m_document.PhoneType = txtTyp->text();
    m_document.SchemeName = name;
    // Comparing with the stored author means an unchanged author leaves SchemeModified as it was,
    // while a changed one sets it.
    if (author != m_document.SchemeAuthor) {
        m_document.SchemeAuthor = author;
        m_document.SchemeModified = true;
    }
    return true;
}

} // namespace QIR_MODEL_NS
