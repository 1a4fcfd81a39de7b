#pragma once

#include <QString>

// The maker's addresses: the web page, its download page and the e-mail
// address that the host's links and messages and the plug-ins' About windows
// name. Neutral placeholders (example.org is reserved for such use).
namespace qir {

inline QString MakerWebAddress()
{
    return QStringLiteral("https://www.example.org/qir");
}

inline QString MakerDownloadAddress()
{
    return MakerWebAddress() + QLatin1String("/download");
}

inline QString MakerMailAddress()
{
    return QStringLiteral("qir@example.org");
}

} // namespace qir
