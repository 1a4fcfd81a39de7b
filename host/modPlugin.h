#pragma once

#include "plugin/clsPluginInterface.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QObject;

namespace host {

class FileList;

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

// A plug-in that discovery accepted, with what the windows show of it.
struct DiscoveredPlugin {
    QString progId;   // "Orvo.clsPluginInterface"
    QString fileName; // its library in the plug-in folder, "Orvo.so"
    // Identify, a line of the splash's list; none when the call failed.
    std::optional<QString> identity;
    // 75 x 59 in the format discovery was asked for: GetLogo's picture, or
    // BlankLogo when it gave none of exactly that size.
    QImage logo;
    // GetType, the key its logo is filed under; "" when the call failed.
    QString type;
    // Info, the text of its New-list row; "Siemens <base name>" when the call
    // failed, so that every accepted plug-in has a row.
    QString info;
    // Identify asked again once the rest is described, the name the splash's
    // status line gives; none when that call failed.
    std::optional<QString> statusName;
};

// What one discovery found.
struct PluginDiscovery {
    // In acceptance order: the order of the New list and of PluginProgIDs.
    QList<DiscoveredPlugin> plugins;
    // Libraries passed over because an earlier start crashed while trying
    // them, found so at this start: the user is to hear of each once.
    QStringList crashedLibraries;

    QStringList progIds() const;
    QStringList fileNames() const;
};

// Hears of a discovery while it runs, so that a window can show how far it is.
class DiscoveryProgress {
public:
    virtual ~DiscoveryProgress() = default;
    // Before any library is tried: the number of libraries (at least one).
    virtual void librariesFound(int count) = 0;
    // Accepted plug-in `index` (from 0) is about to be described, then has been.
    virtual void describing(int index) = 0;
    virtual void described(const DiscoveredPlugin& plugin) = 0;
};

// Finds the genuine plug-ins among the listed libraries: each library is
// judged by its own creation and GetOriginal alone, then each accepted one is
// described on a fresh object, its logo in logoFormat. A failing library or
// call is passed over without a message. A library that an earlier start
// crashed in is not tried (PluginLoadGuard). No library, no progress and
// nothing found.
PluginDiscovery DetectPlugins(const FileList& libraries, QImage::Format logoFormat, DiscoveryProgress& progress);

// What a plug-in without a logo shows: a white logo.
QImage BlankLogo(QImage::Format format);

// Starts a plug-in's editor on a fresh object: Run with the host window and
// the path ("" for a new scheme), then the object is released while the
// editor stays open. Reports a text from Run, or any failure, in a message box.
void RunPlugin(const QString& progId, QObject* hostWindow, const QString& path);

} // namespace host
