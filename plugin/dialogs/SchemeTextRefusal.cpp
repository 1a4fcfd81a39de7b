/*
 * Turns the verdict of qir::CheckSchemeText on a scheme name or author into a sentence in the
 * user's language. SchemeTextRefusal picks the message for the problem and the subject for the
 * field, and fills in the offending part where the sentence has a slot for it. AcceptSchemeText
 * answers true at once for text that passes. Otherwise it shows the refusal in a critical message
 * box, when one can be written, and answers false.
 */
#include "plugin/dialogs/SchemeTextRefusal.h"

#include "platform/commontexts.h"
#include "platform/localtext.h"
#include "platform/uiservices.h"

namespace QIR_MODEL_NS {
namespace {

// The field as the subject of a sentence; both are masculine in Czech and
// German, so every sentence below fits either.
const qir::LocalText kNameSubject{"Název schéma", "The scheme name", "Der Schemaname"};
const qir::LocalText kAuthorSubject{"Autor", "The author", "Der Autor"};

// "%1" is the subject, "%2" the part of the text at fault.
const qir::LocalText kTagWord{
    "%1 nesmí obsahovat „%2“: soubor schéma by to při čtení vzal za svou značku (QIR., TYPE., AUT.) a schéma by se "
    "nenačetlo tak, jak bylo uloženo.",
    "%1 must not contain \"%2\": the scheme file would read it as one of its own tags (QIR., TYPE., AUT.), and the "
    "scheme would not open as it was saved.",
    "%1 darf „%2“ nicht enthalten: die Schemadatei läse es als eine ihrer Kennungen (QIR., TYPE., AUT.), und das "
    "Schema würde nicht so geöffnet, wie es gespeichert wurde."};
const qir::LocalText kLineBreak{"%1 musí být na jednom řádku.", "%1 must be a single line.",
                                "%1 muss in einer Zeile stehen."};
const qir::LocalText kNotInCodePage{"%1 obsahuje znak „%2“, který soubor schéma neumí uložit.",
                                    "%1 contains \"%2\", a character that a scheme file cannot hold.",
                                    "%1 enthält das Zeichen „%2“, das eine Schemadatei nicht speichern kann."};
const qir::LocalText kTrailingSpace{"%1 nesmí končit mezerou.", "%1 must not end in a space.",
                                    "%1 darf nicht mit einem Leerzeichen enden."};
const qir::LocalText kTooLong{"%1 je příliš dlouhý.", "%1 is too long.", "%1 ist zu lang."};

// Maps a problem to its message, or gives null when there is nothing to report.
const qir::LocalText* messageOf(qir::SchemeTextProblem problem)
{
    using P = qir::SchemeTextProblem;
    switch (problem) {
    case P::None: return nullptr;
    case P::TooLong: return &kTooLong;
    case P::LineBreak: return &kLineBreak;
    case P::NotInCodePage: return &kNotInCodePage;
    case P::TrailingSpace: return &kTrailingSpace;
    // All four tag problems share one sentence, with the offending tag word filled in as %2.
    case P::VersionTagWord:
    case P::TypeTagWord:
    case P::AuthorTagWord:
    case P::AuthorTagInFirstWord: return &kTagWord;
    }
    return nullptr;
}

} // namespace

std::optional<QString> SchemeTextRefusal(qir::SchemeTextField field, const QString& text, const QString& language)
{
    const qir::SchemeTextCheck check = qir::CheckSchemeText(field, text);
    const qir::LocalText* message = messageOf(check.problem);
    const qir::LanguageTexts texts(language);
    // No sentence when the text passed or the language is unknown.
    if (!message || !texts) return std::nullopt;
    const QString sentence = texts(*message);
    const QString subject = texts(field == qir::SchemeTextField::Name ? kNameSubject : kAuthorSubject);
    // Sentences without a %2 slot take only the subject. For example, the Name field with a
    // trailing space in English gives "The scheme name must not end in a space."
    if (!sentence.contains(QLatin1String("%2"))) return sentence.arg(subject);
    return sentence.arg(subject, check.part);
}

bool AcceptSchemeText(QWidget* owner, qir::SchemeTextField field, const QString& text, const QString& language)
{
    if (qir::CheckSchemeText(field, text).ok()) return true;
    // With an unknown language no box appears, but the text is still refused.
    if (const std::optional<QString> message = SchemeTextRefusal(field, text, language))
        qir::services().messageBox(owner, *message, *qir::Localised(qir::kErrorTitle, language), qir::MsgButtons::Ok,
                                   qir::MsgIcon::Critical);
    return false;
}

} // namespace QIR_MODEL_NS
