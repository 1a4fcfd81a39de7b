#include "host/globals.h"

namespace host {

HostGlobals& Globals()
{
    static HostGlobals globals;
    return globals;
}

int LanguageIndex(const QString& language)
{
    if (language == QLatin1String("Czech")) return 0;
    if (language == QLatin1String("English")) return 1;
    if (language == QLatin1String("Deutsch")) return 2;
    return -1;
}

} // namespace host
