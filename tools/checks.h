#pragma once

// What every model's data must satisfy before it is written. The build fails
// when any of it breaks.

#include "plugin/modeldata/ClickTable.h"
#include "tools/Layout.h"

#include <QStringList>

namespace qirgen {

// Pictures: every layer of the layer table drawn once with its kind and
// element and no layer beyond it; masks black and magenta only; layer 1 of
// every screen all black; no layer empty; the 28 menu icons, the menu strip,
// the three palettes, the logo and the display picture present at their sizes;
// every pixel of a grid picture on its grid and every cell of a cell picture
// one colour. Returns one line per fault, empty when all hold.
QStringList CheckPictures(const Layout& layout);

// Tag table: 0 for layer 0 and for the slots above each screen's count, the
// twenty first bytes, and exactly the elements that no screen shows absent.
QStringList CheckClickTags(const QByteArray& tags);

// Stored runs: lengths 1 to 21, offsets increasing with a gap between runs,
// and decoding gives back exactly the click map of the pictures.
QStringList CheckClickRuns(const qir::StoredRuns& runs, const QByteArray& expectedMap);

} // namespace qirgen
