#pragma once

#include "plugin/editorns.h"

#include <QString>

namespace QIR_MODEL_NS {

// Key of the plug-in's own five recent schemes in the settings store
// ("Halvik\QIR\Plug-in\<Model>\Recent", values File1 to File5).
QString EditorRecentKey();

// RecentFiles := the five stored slots (a missing key or value is an empty slot).
void ReadEditorRecentList();

// A successful load: moves the slots of RecentFiles one down (slot 5 drops
// out), puts path into slot 1 and stores all five. No search for an earlier
// copy of the path.
void PushEditorRecentFile(const QString& path);

// Puts slot 1 of RecentFiles on top of the host's fifteen recent schemes
// ("Halvik\QIR\Recent", File1 to File15); the old File15 drops out. No search
// for an earlier copy either.
void PushHostRecentFile();

} // namespace QIR_MODEL_NS
