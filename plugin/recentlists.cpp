/*
 * Keeps two newest-first lists of scheme paths in the settings store: the plug-in's own five
 * slots, mirrored in Globals().RecentFiles, and the host's fifteen. Reading fills RecentFiles from
 * the store. A push shifts a list one down, puts the new path on top and writes every slot back.
 * The host push copies whatever slot 1 of RecentFiles holds, so it is meant to follow
 * PushEditorRecentFile; with an empty RecentFiles it pushes an empty entry.
 */
#include "plugin/recentlists.h"

#include "host/modReg.h"
#include "plugin/globals.h"
#include "plugin/model.h"

#include <QStringList>

namespace QIR_MODEL_NS {
namespace {

constexpr int kEditorSlots = 5;
constexpr int kHostEntries = 15;
const QString kHostRecentKey = QStringLiteral("Halvik\\QIR\\Recent");

QString valueName(int slot)
{
    return QStringLiteral("File%1").arg(slot);
}

void writeList(const QString& key, const QStringList& entries)
{
    // Value names count from 1, so entry 0 is written as File1.
    for (int i = 0; i < entries.size(); ++i)
        qir::WriteSetting(key, valueName(i + 1), qir::kSettingText, entries.at(i));
}

// Newest first; the list is shifted one down and the entry put on top.
QStringList pushed(QStringList entries, int length, const QString& entry)
{
    while (entries.size() < length) entries.append(QString());
    entries.prepend(entry);
    // Five slots plus the new entry make six, and resize drops the sixth, the oldest. A shorter
    // list was first padded with empty strings so the result still has exactly `length` entries.
    entries.resize(length);
    return entries;
}

} // namespace

QString EditorRecentKey()
{
    return QStringLiteral("Halvik\\QIR\\Plug-in\\%1\\Recent").arg(Model::word());
}

void ReadEditorRecentList()
{
    QStringList& recent = Globals().RecentFiles;
    recent.clear();
    for (int slot = 1; slot <= kEditorSlots; ++slot)
        recent.append(qir::ReadSetting(EditorRecentKey(), valueName(slot), qir::kSettingText).toString());
}

void PushEditorRecentFile(const QString& path)
{
    QStringList& recent = Globals().RecentFiles;
    recent = pushed(recent, kEditorSlots, path);
    writeList(EditorRecentKey(), recent);
}

void PushHostRecentFile()
{
    QStringList entries;
    for (int i = 1; i <= kHostEntries; ++i)
        entries.append(qir::ReadSetting(kHostRecentKey, valueName(i), qir::kSettingText).toString());
    const QStringList& recent = Globals().RecentFiles;
    writeList(kHostRecentKey, pushed(entries, kHostEntries, recent.value(0)));
}

} // namespace QIR_MODEL_NS
