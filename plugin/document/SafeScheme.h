#pragma once

#include "plugin/EditorNamespace.h"

namespace QIR_MODEL_NS {

// The safe scheme's rule (SafeTransparentElements): while it is on, only
// twenty elements may be transparent, elements 1, 4, 5, 17, 19, 22, 23, 24,
// 28, 29, 33, 34, 35, 37, 38, 43, 44, 45, 46 and 48. Every other element,
// reserved ones included, stays shown. Asked by list position (element - 1).
bool SafeTransparentPosition(int position);

} // namespace QIR_MODEL_NS
