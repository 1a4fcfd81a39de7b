#include "plugin/ModelData.h"

namespace QIR_MODEL_NS {
namespace ModelData {

// Until the model-data generator provides the pictures.
QImage MenuIcon(const QString&) { return {}; }
QImage MenuBackground() { return {}; }

QImage Palette(int) { return {}; }

QImage LayerPicture(int, int layer)
{
    QImage picture(101, 80, QImage::Format_RGB32);
    picture.fill(layer == 1 ? Qt::black : Qt::magenta);
    return picture;
}

} // namespace ModelData
} // namespace QIR_MODEL_NS
