#pragma once

#include <QString>

namespace qir {

// The current user's desktop folder, or "" when the desktop knows none.
QString GetDesktopPath();

// Where the Existing tab's explorer opens: the program's folder where its
// user may write into it (a build tree, a copy in the user's own folders).
// An installed program's folder is not the user's and holds no schemes of
// theirs; there it is the user's documents folder, as the explorer's shell
// finds it (the home folder when the desktop has none).
QString ExistingStartFolder(const QString& programFolder);

} // namespace qir
