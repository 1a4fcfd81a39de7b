#pragma once

#include <QLocale>
#include <QString>

namespace host {

class ExplorerShell;

// The explorer control's small shared routines.

// count / total in percent, rounded to the nearest integer with halves to the
// even neighbour (1 of 8 gives 12, 3 of 8 gives 38); 0 for a total of 0 or
// less, 100 when the count exceeds the total.
int PercentOf(int count, int total);

// The folder of a special folder number (SpecialFolder), or "" when the
// system has none.
QString GetSpecialFolderPath(const ExplorerShell& shell, int folder);

// Text number `number` of a library (the shell library or a control-panel
// entry), or "" when it has none.
QString LoadDllString(const ExplorerShell& shell, const QString& library, int number);

// The text with a '/' added when it does not end in one; "" gives "/".
QString AddBackslash(const QString& text);

// A byte count as the item list shows it: "1023 Bytes", "1,024 KB",
// "1.00 MB", "1,024.00 GB", with the locale's group and decimal separators
// (groups are always shown) and halves rounded away from zero; "" for a
// negative size or a fraction between two ranges, such as 1023.5.
QString FormatSize(double size, const QLocale& locale = QLocale());

} // namespace host
