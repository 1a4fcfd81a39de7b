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

// The ISO 639-1 code of a language code ("cs", "en", "de"); "" for any
// other value.
QString LanguageIsoCode(const QString& language);

// The language whose texts serve a language that has none.
enum class StandIn { None, Czech, English };

// The texts of one language, the way every window and message takes them.
// "Czech", "English" and "Deutsch" have texts (compared exactly); any other
// value has none. A window is built with its Czech texts and keeps them for
// a language without texts, so its texts routine reads
//
//     const qir::LanguageTexts text(language);
//     if (!text) return;
//     setWindowTitle(text(kCaption));
//     ...
//
// A message is not shown in a language without texts, unless it names a
// stand-in: LanguageTexts(language, StandIn::English) always has texts.
class LanguageTexts {
public:
    explicit LanguageTexts(const QString& language, StandIn standIn = StandIn::None);

    // Whether there are texts: the language's own or its stand-in's.
    explicit operator bool() const { return m_column >= 0; }
    // The language code of the texts ("Czech", "English" or "Deutsch"); the
    // language as given when there are none.
    const QString& language() const { return m_language; }
    // The text in that language; only when there are texts.
    QString operator()(const LocalText& text) const;

private:
    QString m_language;
    int m_column;
};

// One text alone: the text in that language; nothing for a language without
// texts.
std::optional<QString> Localised(const LocalText& text, const QString& language);

// The text in that language; for a language without texts the Czech one,
// the text the windows are built with.
QString LocalisedOrCzech(const LocalText& text, const QString& language);

} // namespace qir
