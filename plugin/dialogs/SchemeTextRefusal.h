#pragma once

#include "platform/schemefile.h"
#include "plugin/EditorNamespace.h"

#include <QString>

#include <optional>

class QWidget;

namespace QIR_MODEL_NS {

// Why a scheme name or author cannot be saved as it stands: the scheme file
// has no escape, so a text that its reader would take apart (a tag word, a
// line break, trailing spaces, a character Windows-1250 lacks) must be
// changed before anything is written. The rule is qir::CheckSchemeText's; this
// is what the editor tells the user about it.

// The message for a text that would not read back, in the language ("Czech",
// "English", "Deutsch"). Nothing when the text reads back, or for a language
// without texts.
std::optional<QString> SchemeTextRefusal(qir::SchemeTextField field, const QString& text, const QString& language);

// Checks the text and, when it would not read back, shows the message (error
// title, critical icon) through the dialog services; false then. With a
// language without texts a refused text shows nothing and still gives false.
bool AcceptSchemeText(QWidget* owner, qir::SchemeTextField field, const QString& text, const QString& language);

} // namespace QIR_MODEL_NS
