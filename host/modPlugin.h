#pragma once

#include "plugin/clsPluginInterface.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

class QObject;

namespace host {

class FileList;
class frmMain;
class frmSplash;

// The plug-ins' logos are this size.
constexpr int kLogoWidth = 75;
constexpr int kLogoHeight = 59;

// Folder the plug-in libraries are looked up in: "plugin" beside the program,
// unless a test set another.
QString PluginFolder();
void SetPluginFolder(const QString& folder);

// "Orvo.clsPluginInterface" -> "Orvo"; "" when the text is not a plug-in
// identifier or its base name could name anything but a file in the folder.
QString PluginBaseName(const QString& progId);

// Creates a fresh object of the plug-in class by identifier: loads exactly the
// regular file <PluginFolder>/<base>.so, no other name (never unloaded again:
// an editor window may outlive the object) and asks its factory. Null with a
// description in *error on any failure; never throws.
std::unique_ptr<clsPluginInterface> CreatePluginObject(const QString& progId, QString* error = nullptr);

// True when the object is created and its GetOriginal equals the marker exactly.
bool IsGenuinePlugin(const QString& progId);

// A logo as GetLogo delivers it: rows of 75 pixels in the given format with no
// padding, 59 of them. Null when the bytes are not exactly that.
QImage LogoPicture(const QByteArray& bits, QImage::Format format);

// Finds the genuine plug-ins among the listed libraries, once per run: their
// file names go into lstFile, their identifiers into PluginProgIDs, their
// descriptions onto the splash, their logos into the main window's
// ImageList1 and one row each into its New list, row 0 selected. A failing
// library or call is passed over without a message; every accepted plug-in
// gets its row, so rows and identifiers stay aligned. A library that an
// earlier start crashed in is not tried (PluginLoadGuard); one found so at
// this start goes into CrashedPlugins, for the main window to tell the user.
void DetectPlugins(frmSplash& splash, const FileList& filePlugin, QStringList& lstFile, frmMain& mainWindow);

// Starts a plug-in's editor on a fresh object: Run with the host window and
// the path ("" for a new scheme), then the object is released while the
// editor stays open. Reports a text from Run, or any failure, in a message box.
void RunPlugin(const QString& progId, QObject* hostWindow, const QString& path);

} // namespace host
