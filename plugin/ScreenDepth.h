#pragma once

#include "plugin/editorns.h"

namespace QIR_MODEL_NS {

// Bits per pixel of the display the editor runs on (the primary screen), or
// the depth a test set instead.
int ScreenDepth();
// 0 goes back to the real screen.
void SetScreenDepthForTesting(int depth);

} // namespace QIR_MODEL_NS
