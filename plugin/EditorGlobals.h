#pragma once

#include "plugin/EditorNamespace.h"

#include <QString>
#include <QStringList>

namespace QIR_MODEL_NS {

// Values of the plug-in library that outlive the editor window: they stay as
// long as the library is loaded in the host process.
struct EditorGlobals {
    QString RunPath;          // Path of the last Run; opened at the window's first activation
    bool ModalShown = false;  // one of the editor's own modal windows was shown since the load
    QString CpuSpeedText;     // the host's processor speed text, copied at every activation
    QString CurrentLanguage;  // "Czech", "English", "Deutsch" or whatever the store held
    QStringList RecentFiles;  // the plug-in's own recent schemes, newest first
};

EditorGlobals& Globals();

} // namespace QIR_MODEL_NS
