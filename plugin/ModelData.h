#pragma once

#include "plugin/EditorNamespace.h"
#include "plugin/modeldata/ClickTable.h"
#include "plugin/modeldata/LayerShapes.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace QIR_MODEL_NS {

// The pictures and tables each model carries, generated at build time from
// the layout files under plugin/models/ and embedded as resources under
// ":/<Model>/". Pictures are decoded once and shared afterwards; call from
// the user-interface thread.
namespace ModelData {

// A 16 x 16 menu icon stored under a menu item key ("mnuNovyIco"), with a
// transparent background (ARGB32). Null for a key that has no icon.
QImage MenuIcon(const QString& key);
// The 500 x 1 strip behind the menus (RGB32): the icon gutter (the first 24
// pixels) and the item background. Null only when the model data is missing.
QImage MenuBackground();
// Every layer picture in the renderer's form, in layer-table order (screen 0
// first, layer 1 first), read from the stored form at the first call. Throws
// qir::LayerShapeError (a std::runtime_error) when they are missing or damaged.
const QVector<qir::LayerShape>& LayerShapes();
// The picture of layer `layer` (1 to the screen's layer count) of preview
// screen `screen` (0 to 9), made from its shape: 101 x 80, RGB32. Masks are
// black where the element is and magenta elsewhere; plain and flag pictures
// carry their own colours with magenta where they are transparent. Null when
// there is no such layer.
QImage LayerPicture(int screen, int layer);

// Palette picture "Pal 1" to "Pal 3" (number 1 to 3): 160 x 160, RGB32. Null
// for any other number.
QImage Palette(int number);

// The model's 75 x 59 logo and the 101 x 80 picture of its display shown by
// the About window (RGB32).
QImage Logo();
QImage DisplayPicture();
// The illustration of the safe-scheme help (64 x 64) and the scale under the
// flash advice's speed bar (396 x 8), RGB32, on the windows' background.
QImage SafeSchemePicture();
QImage SpeedScalePicture();

// The logo's pixels as a screen of the given depth holds them: 59 rows of 75
// pixels, no padding; 16 bits: RGB 5-6-5 little-endian (150 bytes a row);
// 24 bits: blue, green, red (225 bytes); 32 bits: blue, green, red, 255 (300
// bytes). Empty for any other depth.
QByteArray LogoBits(int bitsPerPixel);

// The click map and the layer tag table decoded from the stored runs (the
// layout of both is described in plugin/modeldata/ClickTable.h): a new table on each
// call. Throw qir::ClickDataError (a std::runtime_error) with a readable
// description when a table is missing or damaged; nothing is written out of
// bounds.
QByteArray BuildClickMap();
QByteArray BuildClickTags();
// The click map in the form the editor looks it up, with the same checks.
qir::ClickCover BuildClickCover();

} // namespace ModelData
} // namespace QIR_MODEL_NS
