#pragma once

#include "plugin/EditorNamespace.h"

#include <QString>

namespace QIR_MODEL_NS {

// RecentFiles := the plug-in's five stored slots (a missing value is an
// empty slot).
void ReadEditorRecentList();

// A successful load: moves the slots of RecentFiles one down (slot 5 drops
// out) and puts path into slot 1. No search for an earlier copy of the path.
// Only in memory: PushHostRecentFile stores the slots.
void PushEditorRecentFile(const QString& path);

// Puts slot 1 of RecentFiles on top of the host's fifteen recent schemes (the
// old fifteenth drops out; no search for an earlier copy either) and stores
// both lists in one write.
void PushHostRecentFile();

} // namespace QIR_MODEL_NS
