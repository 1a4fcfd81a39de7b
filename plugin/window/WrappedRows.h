#pragma once

#include "plugin/EditorNamespace.h"

class QListView;

namespace QIR_MODEL_NS {

// Gives every row of a list as many lines as its text needs at the list's
// width, broken at word boundaries, so a long name is never cut off and no
// horizontal scroll bar appears. The vertical scroll bar stays on, so the
// width the rows wrap at does not depend on how many rows fit.
void WrapRows(QListView& list);

} // namespace QIR_MODEL_NS
