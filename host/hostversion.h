#pragma once

#include <QString>

namespace host {

// The host's version, the project's: the main window's Tag, which the
// plug-ins write into every saved scheme, and what the splash and the About
// box show.
inline QString HostVersion()
{
    return QStringLiteral(QIR_HOST_VERSION);
}

} // namespace host
