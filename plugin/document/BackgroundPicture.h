#pragma once

#include "plugin/EditorNamespace.h"

#include <QImage>
#include <QString>

namespace QIR_MODEL_NS {

// The most a background picture may take once decoded. Screen 0 shows only
// its top-left 101 x 80 pixels, so a picture beyond this is no background
// anyone meant; refusing it keeps a crafted file from claiming the memory.
constexpr int kMaxBackgroundPictureMegabytes = 64;

// Reads a JPEG or GIF (or any picture format Qt reads) as a scheme's
// background, at its own size. Null when the path names no regular file, the
// file is unreadable or no picture, or it would take more than
// kMaxBackgroundPictureMegabytes.
QImage ReadBackgroundPicture(const QString& path);

} // namespace QIR_MODEL_NS
