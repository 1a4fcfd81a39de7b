#include "platform/localtext.h"

namespace qir {

int LanguageColumn(const QString& language)
{
    if (language == QLatin1String("Czech")) return 0;
    if (language == QLatin1String("English")) return 1;
    if (language == QLatin1String("Deutsch")) return 2;
    return -1;
}

QString LanguageIsoCode(const QString& language)
{
    return Localised({"cs", "en", "de"}, language).value_or(QString());
}

std::optional<QString> Localised(const LocalText& text, const QString& language)
{
    switch (LanguageColumn(language)) {
    case 0: return QString::fromUtf8(text.czech);
    case 1: return QString::fromUtf8(text.english);
    case 2: return QString::fromUtf8(text.deutsch);
    default: return std::nullopt;
    }
}

QString LocalisedOrCzech(const LocalText& text, const QString& language)
{
    return Localised(text, language).value_or(QString::fromUtf8(text.czech));
}

} // namespace qir
