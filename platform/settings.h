#pragma once

// The program's only persistent configuration, shared by the host and every
// plug-in: each deliverable carries its own copy of this module, and all of
// them read and write the same files in the same way.
//
// Where it lives: the per-user INI file <config>/Halvik/QIR.ini (<config> is
// $XDG_CONFIG_HOME or ~/.config), with the same file under each folder of
// $XDG_CONFIG_DIRS (or /etc/xdg) as a read-only fallback that is never
// written. Keys are named as registry paths below "Software\"
// ("Halvik\QIR\Settings"); each becomes a group path of the file
// ("Software/Halvik/QIR/Settings"). Every value the program keeps is text.
//
// Safety: a file of the store is read and written only while it is a regular
// file (or absent), so a named pipe or a device in its place can never hang
// the program. When the per-user file is unusable (not a regular file, or
// there but unreadable) the store never writes it: it keeps this run's
// choices in memory (shared by the host and the plug-ins of the process),
// reads give the defaults, and the user is told once which file is wrong.
// Every write replaces the file in one step: a crash or a full disk leaves the
// earlier file as it was. A write that fails changes nothing, and the user is
// told once. The files keep the INI form that QSettings reads.
//
// Each copy reads a file once and again only when it changed on disk (its
// inode, size or times) or another copy of the process wrote; a write reads
// what is on disk just before it, under a lock on the folder that other QIR
// processes' writes take too, so no write drops another's values.
//
// All of it runs on the user-interface thread.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace qir {

// How a value is kept: every value of this program is text; numbers are 32-bit.
enum class SettingKind : qint16 {
    Text = 0,
    Number = 1,
};

// --- The store's routines, on registry-style keys. ---

// Below "Software\": invalid when the key does not exist; for an existing key a
// missing value reads as "" (text) or 0 (number). A stored number that is not
// a whole number of 32 bits reads as invalid too ("no value"), never as a
// wrapped or clamped one. Any other kind: invalid.
QVariant ReadSetting(const QString& key, const QString& valueName, SettingKind kind);

// Below "Software\", creating the key when needed. Text values take booleans as
// "True" or "False"; a number that does not fit 32 bits is not written.
// A write that fails leaves the store as it was (told once, see above).
void WriteSetting(const QString& key, const QString& valueName, SettingKind kind, const QVariant& value);

// One text value of a batch write.
struct SettingText {
    QString key;
    QString valueName;
    QString text;
};
// Writes all the values in one replacement of the file: what one user action
// changes is stored with one write.
void WriteSettings(const std::vector<SettingText>& values);

// Makes sure the key exists; the path is the full path, "Software\" included.
void EnsureKey(const QString& path);

// --- The store's layout: the one place that names its keys. ---

namespace SettingKeys {
QString Settings();                          // "Halvik\QIR\Settings"
QString Language();                          // "Language" under Settings
QString Hover();                             // "Hover" under Settings
QString HostRecent();                        // "Halvik\QIR\Recent"
QString PluginRecent(const QString& model);  // "Halvik\QIR\Plug-in\<model>\Recent"
QString RecentValue(int number);             // "File<number>", from 1
} // namespace SettingKeys

constexpr int kHostRecentCount = 15;  // File1 to File15 of the host's list
constexpr int kPluginRecentCount = 5; // File1 to File5 of each plug-in's list

// --- What the windows keep. ---

// The language code as stored: nothing when the store holds no value.
std::optional<QString> StoredLanguage();

// The host lists' selection mode (true: the row under the pointer is
// selected). Nothing when no Boolean can be read: no value, or a text that is
// neither True nor False in any letter case.
std::optional<bool> StoredHover();

// The recent schemes, newest first: the host's fifteen entries and a
// plug-in's five (model: its model word). A missing value is an empty entry.
QStringList StoredHostRecentFiles();
QStringList StoredPluginRecentFiles(const QString& model);

// What one user action changes in the store, written with one write:
//     qir::SettingsChange().setLanguage(code).setHostRecentFiles(entries).store();
class SettingsChange final {
public:
    SettingsChange& setLanguage(const QString& language);
    SettingsChange& setHover(bool hover); // stored as "True" or "False"
    // Entries go to File1, File2, ... up to the size of the list; the values
    // after it stay as they are.
    SettingsChange& setHostRecentFiles(const QStringList& entries);
    SettingsChange& setPluginRecentFiles(const QString& model, const QStringList& entries);
    // Writes everything set so far (nothing when nothing was set).
    void store();

private:
    std::vector<SettingText> m_values;
};

// Forgets what this run kept in memory, which troubles it reported and what
// this copy read of the files, as if the process had just started; for tests,
// which start each case afresh.
void ForgetSettingsRunForTesting();

} // namespace qir
