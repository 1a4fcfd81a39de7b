#pragma once

#include <QString>

namespace qir {

// Puts Qt's own texts (message-box buttons, the file and colour dialogs,
// shortcut names) into the program's language: Czech for "Czech", German for
// "Deutsch", Qt's English for any other text. One set serves the whole
// process, so the host and the editor plug-ins share it and the last call
// wins. Without the distribution's translation files Qt stays English.
void UseQtTranslations(const QString& language);

} // namespace qir
