#pragma once

#include <QString>
#include <QStringList>

namespace host {

// Keeps a plug-in library that crashes the program while it is tried from
// stopping every later start.
//
// Each start keeps a note of its own in the user's state folder
// ("plugin-being-tried-" + a name of its own) while it tries libraries, and
// holds an advisory lock on it for as long as it lives. The note names the
// library being tried; should the program crash meanwhile (a fatal signal,
// or exit() inside the library), a signal handler marks the note so. A note
// proves a crash only when no living process holds its lock and it carries
// that mark: another start that is still running, or one that was killed,
// logged out or ended at the user's request, never condemns a library.
//
// A library proven to have crashed is written into the skip list
// ("plugins-skipped") and passed over for as long as it is the same file
// (same size and time of last change): replacing it, or deleting the skip
// list, tries it again. State files that are not regular files are never
// opened; a skip list that cannot be read is kept in memory for the run
// instead, and where the folder cannot be written the guard does nothing.
class PluginLoadGuard final {
public:
    // The notes live in folder, which is created when needed.
    explicit PluginLoadGuard(const QString& folder = DefaultFolder());

    // "Halvik/QIR" in $XDG_STATE_HOME, or in ~/.local/state without it.
    static QString DefaultFolder();
    // The skip list in that folder: deleting it tries every library again.
    static QString SkipListPath(const QString& folder = DefaultFolder());

    // Reads the notes that earlier starts left and the skip list. Returns the
    // libraries that a start crashed in, still the same file and not passed
    // over before (so the user hears of each once); they join the skip list.
    QStringList RecoverFromLastStart();

    // Whether the skip list read by RecoverFromLastStart holds the library
    // as it is now.
    bool IsSkipped(const QString& libraryPath) const;

    // Notes the library as being tried; End, the next Begin or the
    // destructor ends the try.
    void Begin(const QString& libraryPath);
    void End();
    // Removes the start's note.
    ~PluginLoadGuard();

    PluginLoadGuard(const PluginLoadGuard&) = delete;
    PluginLoadGuard& operator=(const PluginLoadGuard&) = delete;

private:
    bool openNote();

    QString m_folder;
    QStringList m_skipped;
    int m_noteFd = -1;
    QByteArray m_notePath;
};

} // namespace host
