#pragma once

// File routines of the preview export.

#include <QString>

namespace qirjpeg {

// Whether anything lies at the path: a file of any kind (hidden and
// read-only ones included), a folder, or a link, also one that leads
// nowhere. False for an empty path.
bool FileExistsAnyAttr(const QString& path);

} // namespace qirjpeg
