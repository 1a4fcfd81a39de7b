#pragma once

// The preview layer pictures in the form the renderer uses them: for each
// layer, the runs of its pixels that are not the key colour (magenta), row by
// row, and the colours of those pixels. The model-data generator stores them
// so; the editor reads them at its load without decoding a picture.
//
// Stored form: "QIRL", then the layers in layer-table order (screen 0 first,
// layer 1 first), each a 16-bit little-endian run count, one byte telling
// whether the layer has one colour (1: masks, all black) or a colour per
// pixel (0), for one colour its red, green and blue, then each run as row,
// column and length (one byte each), then for a colour per pixel three bytes
// of red, green and blue per covered pixel in run order.

#include <QByteArray>
#include <QImage>
#include <QVector>

#include <stdexcept>

namespace qir {

struct LayerShape {
    struct Run {
        quint8 y;
        quint8 x;
        quint8 length;
    };
    QVector<Run> runs;
    // The colour of the covered pixels (RGB32, opaque): one for all of them,
    // or, when pixelColours is not empty, one each in run order there.
    QRgb colour = 0xFF000000u;
    QVector<QRgb> pixelColours;

    QRgb colourOf(qsizetype pixel) const { return pixelColours.isEmpty() ? colour : pixelColours.at(pixel); }
};

// Thrown for stored shapes that cannot be read; what() says what is wrong.
class LayerShapeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The shape of a 101 x 80 picture. Throws LayerShapeError for another size.
LayerShape ShapeOfPicture(const QImage& picture);
// The picture back: the shape's pixels over magenta, 101 x 80, RGB32.
QImage PictureOfShape(const LayerShape& shape);

// The stored form of every layer's shape, in layer-table order.
QByteArray EncodeLayerShapes(const QVector<LayerShape>& shapes);
// Reads the stored form. Throws LayerShapeError naming the first fault: a
// wrong mark or layer count, a run outside the picture, bytes missing or left.
QVector<LayerShape> DecodeLayerShapes(const QByteArray& stored);

} // namespace qir
