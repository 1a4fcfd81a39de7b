#pragma once

#include "platform/schemefile.h"
#include "plugin/EditorNamespace.h"

#include <QString>
#include <QStringList>

namespace QIR_MODEL_NS {

// The 60 names the element list shows in a language, element 1 first, each
// the two-digit number, " - " and the description ("01 - Cursor"). A language
// other than "Czech", "English" and "Deutsch" gives 60 empty texts.
QStringList ElementNames(const QString& language);

} // namespace QIR_MODEL_NS
