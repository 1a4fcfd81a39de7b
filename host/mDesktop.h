#pragma once

#include <QString>

namespace qir {

// The current user's desktop folder, or "" when the desktop knows none.
QString GetDesktopPath();

} // namespace qir
