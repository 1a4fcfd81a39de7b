#pragma once

#include <QString>

namespace host {

// Keeps a plug-in library that makes the program die while it is tried from
// stopping every later start. Before the host tries a library it notes it in
// the user's state folder, and it clears the note when done; a note found at
// the next start names the library the program died in. That library is then
// passed over for as long as it is the same file (same size and time of last
// change): replacing it tries it again. When the folder cannot be written the
// guard does nothing.
class PluginLoadGuard final {
public:
    // The notes live in folder, which is created when needed.
    explicit PluginLoadGuard(const QString& folder = DefaultFolder());

    // "Halvik/QIR" in $XDG_STATE_HOME, or in ~/.local/state without it.
    static QString DefaultFolder();

    // Reads the note of the last start. Returns the library that start died
    // in when it is still there and was not passed over before (so the user
    // hears of it once), else "".
    QString RecoverFromLastStart();

    bool IsSkipped(const QString& libraryPath) const;

    // Notes the library as being tried; the destructor or End clears it.
    void Begin(const QString& libraryPath);
    void End();
    ~PluginLoadGuard();

    PluginLoadGuard(const PluginLoadGuard&) = delete;
    PluginLoadGuard& operator=(const PluginLoadGuard&) = delete;

private:
    QString notePath() const;
    QString skipListPath() const;

    QString m_folder;
    bool m_noted = false;
};

} // namespace host
