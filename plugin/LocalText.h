#pragma once

#include "plugin/editorns.h"

#include <QString>

#include <optional>

namespace QIR_MODEL_NS {

// One text of the editor in its three languages (UTF-8 literals).
struct LocalText {
    const char* czech;
    const char* english;
    const char* deutsch;
};

// The text for a language code, compared exactly ("Czech", "English",
// "Deutsch"); nothing for any other code, so callers keep what they show.
inline std::optional<QString> InLanguage(const LocalText& text, const QString& language)
{
    if (language == QLatin1String("Czech")) return QString::fromUtf8(text.czech);
    if (language == QLatin1String("English")) return QString::fromUtf8(text.english);
    if (language == QLatin1String("Deutsch")) return QString::fromUtf8(text.deutsch);
    return std::nullopt;
}

inline bool IsKnownLanguage(const QString& language)
{
    return language == QLatin1String("Czech") || language == QLatin1String("English")
        || language == QLatin1String("Deutsch");
}

} // namespace QIR_MODEL_NS
