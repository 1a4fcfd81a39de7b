#pragma once

#include "plugin/editorns.h"

#include <QImage>
#include <QString>

namespace QIR_MODEL_NS {

// The pictures each model carries, generated at build time and embedded as
// resources under ":/<Model>/". A null image means the model has no such
// picture.
namespace ModelData {

// A 16 x 16 menu icon stored under a menu item key ("mnuNovyIco").
QImage MenuIcon(const QString& key);
// The 500 x 1 strip behind the menus: the icon gutter and the item background.
QImage MenuBackground();
// Palette picture 1 to 3, 160 x 160.
QImage Palette(int number);
// The picture of a preview layer (layer from 1), 101 x 80.
QImage LayerPicture(int screen, int layer);

} // namespace ModelData
} // namespace QIR_MODEL_NS
