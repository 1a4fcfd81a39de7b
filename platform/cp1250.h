#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Scheme files are Windows-1250 text whatever the locale of the machine, so a
// scheme moves between this editor and the Windows copies unchanged.
namespace qir {

// Every byte gives one character. The five bytes the code page leaves
// unassigned give the control characters of the same number, so decoding and
// encoding again returns the same bytes.
QString FromCp1250(QByteArrayView bytes);

// A character the code page cannot hold becomes "?" (one for each character,
// also for one outside the Basic Multilingual Plane).
QByteArray ToCp1250(const QString& text);

} // namespace qir
