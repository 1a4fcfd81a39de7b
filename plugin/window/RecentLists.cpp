/*
 * Keeps the plug-in's recent-file list in the editor's globals. It is read from settings, shifted
 * in memory on each load, and then stored together with the host's list.
 */
#include "plugin/window/RecentLists.h"

#include "platform/settings.h"
#include "plugin/EditorGlobals.h"
#include "plugin/Model.h"

#include <QStringList>

namespace QIR_MODEL_NS {
namespace {

// Newest first; the list is shifted one down and the entry put on top.
QStringList pushed(QStringList entries, int length, const QString& entry)
{
    while (entries.size() < length) entries.append(QString());
    // Length 5 with ["a","b"] pads to five entries; prepending "c" and resizing gives
    // ["c","a","b","",""].
    entries.prepend(entry);
    entries.resize(length);
    return entries;
}

} // namespace

void ReadEditorRecentList()
{
    Globals().RecentFiles = qir::StoredPluginRecentFiles(Model::word());
}

void PushEditorRecentFile(const QString& path)
{
    QStringList& recent = Globals().RecentFiles;
    recent = pushed(recent, qir::kPluginRecentCount, path);
}

void PushHostRecentFile()
{
    const QStringList& recent = Globals().RecentFiles;
    // value(0) yields an empty string when the list is empty.
    qir::SettingsChange()
        .setPluginRecentFiles(Model::word(), recent)
        .setHostRecentFiles(pushed(qir::StoredHostRecentFiles(), qir::kHostRecentCount, recent.value(0)))
        .store();
}

} // namespace QIR_MODEL_NS
