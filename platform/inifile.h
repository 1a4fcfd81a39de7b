#pragma once

// The text of the settings store's INI files, in the form QSettings reads and
// writes (the format of the store's earlier versions): "[section]" lines,
// "key=value" lines, "\" for "/" in keys, "%XX" and "%UXXXX" for other key
// characters, values in UTF-8 with C-style escapes and quotes.
//
// Values may be paths whose bytes are not UTF-8, held as kept bytes
// (U+DC80..U+DCFF, see filenames.h). Such a code unit has no UTF-8, so it is
// written as a "\x" escape ("\xdce9"), which QSettings and this reader both
// read back as the same text; bytes in a file that are not UTF-8 (typed in by
// hand in another code page) read as kept bytes, so the path still leads to
// its file. QSettings itself would write U+FFFD for them.
//
// The store does its own reading and writing so that a write can be refused
// as a whole when the disk cannot take all of it: the earlier file then
// stays exactly as it was.

#include <QByteArray>
#include <QMap>
#include <QString>

namespace qir {

// Text values by their full key ("Software/Maker/App/Settings/Language").
// Keys of the "General" section have no group.
using IniValues = QMap<QString, QString>;

// Every text value of a file. Values that are no text (lists written with
// bare commas keep their commas; "@Variant(...)" and the like are left out)
// and lines that are neither sections nor values are passed over.
IniValues ParseIni(const QByteArray& text);

// The file text for the values, sections in key order.
QByteArray FormatIni(const IniValues& values);

} // namespace qir
