#pragma once

#include "plugin/EditorNamespace.h"

namespace QIR_MODEL_NS {

// Bits per pixel of the display the editor runs on (the primary screen), or
// the depth a test set instead.
int ScreenDepth();
// Bits per pixel of the screen's pixels in memory: a 24-bit colour display
// keeps its pixels in 32 bits, as Qt's RGB32 does; 16 stays 16.
int ScreenPixelBits();
// 0 goes back to the real screen.
void SetScreenDepthForTesting(int depth);

} // namespace QIR_MODEL_NS
