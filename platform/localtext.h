#pragma once

#include <QString>

#include <optional>

namespace qir {

// One text of the program in its three languages (UTF-8 literals).
struct LocalText {
    const char* czech;
    const char* english;
    const char* deutsch;
};

// Column of a language code in the program's text tables: 0 "Czech",
// 1 "English", 2 "Deutsch"; -1 for any other value.
int LanguageColumn(const QString& language);

// The ISO 639-1 code of a language code ("cs", "en", "de"); "" for any
// other value.
QString LanguageIsoCode(const QString& language);

// The text in that language; nothing for a language without texts.
std::optional<QString> Localised(const LocalText& text, const QString& language);

// The text in that language; for a language without texts the Czech one,
// which is what the windows show as designed.
QString LocalisedOrCzech(const LocalText& text, const QString& language);

} // namespace qir
