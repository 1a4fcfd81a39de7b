#pragma once

#include <QString>
#include <QStringList>

namespace qirtest {

// A fresh folder <temporary root>/<name> holding <library>.so for each named
// library: "Orvo" and "Pelk" link to the build's plug-ins, "Random" is 4 KB of
// random bytes, "Empty" an empty file, "Pipe" a named pipe, "Folder" a
// folder, any other name links to the test
// fixture of that name. "<file>=<library>" puts the library under another
// file name. Returns the folder's path.
QString MakePluginFolder(const QString& name, const QStringList& libraries);

// How a start ends while it tries a library.
enum class Ending {
    Abort,      // abort(), as a failed assertion in the library does
    Fault,      // a write to memory that is not there
    Overflow,   // a recursion that runs out of stack
    Killed,     // SIGKILL
    Terminated, // SIGTERM, as the desktop sends at logout
    HungUp,     // SIGHUP, as a closed terminal sends
    Interrupted // SIGINT, Ctrl+C in the terminal
};

// A start (a child process) that ends while it tries the library, leaving
// behind what such a start leaves in the state folder.
void DieWhileTrying(const QString& library, const QString& stateFolder, Ending how = Ending::Abort);

// A start that is still trying the library while the caller looks.
class LivingStart {
public:
    LivingStart(const QString& library, const QString& stateFolder);
    // Makes it crash (abort) and waits for its end.
    ~LivingStart();
    bool started() const { return m_child > 0; }

    LivingStart(const LivingStart&) = delete;
    LivingStart& operator=(const LivingStart&) = delete;

private:
    int m_child = -1;
    int m_go = -1;
};

} // namespace qirtest
