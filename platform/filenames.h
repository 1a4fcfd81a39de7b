#pragma once

#include <QString>

namespace qir {

// The text after the last path separator ('/' or '\'); the whole text when it
// holds none; empty for an empty path.
QString GetFileName(const QString& path);

} // namespace qir
