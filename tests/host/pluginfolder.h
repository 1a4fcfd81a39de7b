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

// What a start that dies while it tries the library leaves behind: its note in
// the state folder, which nothing cleared.
void DieWhileTrying(const QString& library, const QString& stateFolder);

} // namespace qirtest
