#pragma once

#include "plugin/clsPluginInterface.h"

#include <QString>

#include <memory>

namespace host {

// Folder the plug-in libraries are looked up in: "plugin" beside the program,
// unless a test set another.
QString PluginFolder();
void SetPluginFolder(const QString& folder);

// "Orvo.clsPluginInterface" -> "Orvo"; "" when the text is not a plug-in
// identifier or its base name could name anything but a file in the folder.
QString PluginBaseName(const QString& progId);

// Creates a fresh object of the plug-in class by identifier: loads
// <PluginFolder>/<base>.so (never unloaded again: an editor window may outlive
// the object) and asks its factory. Null with a description in *error on any
// failure; never throws.
std::unique_ptr<clsPluginInterface> CreatePluginObject(const QString& progId, QString* error = nullptr);

// True when the object is created and its GetOriginal equals the marker exactly.
bool IsGenuinePlugin(const QString& progId);

} // namespace host
