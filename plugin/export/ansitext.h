#pragma once

// Texts that go into a file as one byte per character in the program's 8-bit
// code page, Windows-1250 (the code page of the scheme files).

#include <QByteArray>
#include <QString>

namespace qirjpeg {

// A character the code page lacks becomes "?".
QByteArray ToAnsi(const QString& text);

} // namespace qirjpeg
