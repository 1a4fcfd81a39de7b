#include "platform/localtext.h"

namespace qir {
namespace {

// Column of a language code in the program's text tables; -1 for a language
// without texts.
int languageColumn(const QString& language)
{
    // The columns follow the order of LocalText's members, which operator() switches on.
    if (language == QLatin1String("Czech")) return 0;
    if (language == QLatin1String("English")) return 1;
    if (language == QLatin1String("Deutsch")) return 2;
    return -1;
}

} // namespace

QString LanguageIsoCode(const QString& language)
{
    // The codes are themselves a LocalText, so "English" gives "en", and a language without texts
    // gives nothing and so an empty string.
    return Localised({"cs", "en", "de"}, language).value_or(QString());
}

LanguageTexts::LanguageTexts(const QString& language, StandIn standIn)
    : m_language(language)
    , m_column(languageColumn(language))
{
    // A language with texts keeps its own name. With StandIn::None the column stays -1 and the
    // object tests false.
    if (m_column >= 0 || standIn == StandIn::None) return;
    m_language = standIn == StandIn::Czech ? QStringLiteral("Czech") : QStringLiteral("English");
    m_column = languageColumn(m_language);
}

QString LanguageTexts::operator()(const LocalText& text) const
{
    // Where the assert is compiled out, a column of -1 returns an empty string.
    Q_ASSERT_X(m_column >= 0, "LanguageTexts", "a language without texts");
    switch (m_column) {
    case 0: return QString::fromUtf8(text.czech);
    case 1: return QString::fromUtf8(text.english);
    case 2: return QString::fromUtf8(text.deutsch);
    default: return {};
    }
}

std::optional<QString> Localised(const LocalText& text, const QString& language)
{
    const LanguageTexts texts(language);
    if (!texts) return std::nullopt;
    return texts(text);
}

QString LocalisedOrCzech(const LocalText& text, const QString& language)
{
    return LanguageTexts(language, StandIn::Czech)(text);
}

} // namespace qir
