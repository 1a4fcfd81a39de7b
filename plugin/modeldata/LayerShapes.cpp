/*
 * Turns a 101 x 80 layer picture into a shape, the runs of non-magenta pixels on each row plus
 * either one colour or a colour for each pixel, and turns shapes back into pictures.
 * EncodeLayerShapes writes a list of shapes after a four-byte mark; DecodeLayerShapes reads it
 * through Reader, which checks each byte, and expects exactly TotalLayerCount shapes and no bytes
 * after them. Faults throw LayerShapeError.
 */
#include "plugin/modeldata/LayerShapes.h"

#include "plugin/modeldata/ClickTable.h"
#include "plugin/modeldata/LayerTable.h"

#include <QString>

namespace qir {
namespace {

// Only the four characters are stored, not the terminating zero, as kMarkSize gives.
constexpr char kMark[] = "QIRL";
constexpr int kMarkSize = 4;

[[noreturn]] void fail(const QString& what)
{
    throw LayerShapeError(QStringLiteral("the stored layer pictures are damaged: %1").arg(what).toStdString());
}

bool isKey(QRgb pixel)
{
    return (pixel | 0xFF000000u) == kKeyColour;
}

// Reads the stored bytes front to back; every read is checked.
class Reader final {
public:
    explicit Reader(const QByteArray& bytes) : m_bytes(bytes) {}

    quint8 byte()
    {
        if (m_at >= m_bytes.size()) fail(QStringLiteral("they end early"));
        return quint8(m_bytes.at(m_at++));
    }
    int word()
    {
        // The low byte is read in its own statement so the two reads happen in a fixed order, low
        // first.
        const int low = byte();
        return low | (byte() << 8);
    }
    QRgb colour()
    {
        // Red and green are read in declaration order and blue inside the call, an order that
        // evaluating all three as arguments would not fix.
        const int r = byte(), g = byte();
        return qRgb(r, g, byte());
    }
    bool atEnd() const { return m_at == m_bytes.size(); }

private:
    const QByteArray& m_bytes;
    qsizetype m_at = 0;
};

void appendColour(QByteArray& out, QRgb colour)
{
    out.append(char(qRed(colour)));
    out.append(char(qGreen(colour)));
    out.append(char(qBlue(colour)));
}

} // namespace

LayerShape ShapeOfPicture(const QImage& picture)
{
    if (picture.size() != QSize(kScreenWidth, kScreenHeight))
        throw LayerShapeError(QStringLiteral("a layer picture is %1 x %2 pixels instead of %3 x %4")
                                  .arg(picture.width()).arg(picture.height()).arg(kScreenWidth).arg(kScreenHeight)
                                  .toStdString());
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    LayerShape shape;
    QVector<QRgb> colours;
    for (int y = 0; y < kScreenHeight; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < kScreenWidth;) {
            if (isKey(row[x])) {
                ++x;
                continue;
            }
            // Colours are collected in run order with alpha forced on, the same order
            // PictureOfShape walks them.
            const int start = x;
            while (x < kScreenWidth && !isKey(row[x])) colours.append(row[x++] | 0xFF000000u);
            shape.runs.append({quint8(y), quint8(start), quint8(x - start)});
        }
    }
    if (!colours.isEmpty()) shape.colour = colours.first();
    // A shape keeps pixelColours only when some colour differs from the first; a one-colour shape
    // leaves it empty.
    for (QRgb c : colours)
        if (c != shape.colour) {
            shape.pixelColours = colours;
            break;
        }
    return shape;
}

QImage PictureOfShape(const LayerShape& shape)
{
    QImage picture(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
    picture.fill(kKeyColour);
    qsizetype pixel = 0;
    for (const LayerShape::Run& run : shape.runs) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(run.y));
        // The pixel index runs on across runs, so the n-th pixel written takes the n-th colour
        // collected.
        for (int i = 0; i < run.length; ++i) row[run.x + i] = shape.colourOf(pixel++);
    }
    return picture;
}

QByteArray EncodeLayerShapes(const QVector<LayerShape>& shapes)
{
    QByteArray out(kMark, kMarkSize);
    for (const LayerShape& shape : shapes) {
        const bool oneColour = shape.pixelColours.isEmpty();
        // Two bytes, low first, suffice: a row of 101 pixels holds at most 51 runs, so a picture
        // gives at most 4,080.
        out.append(char(shape.runs.size() & 0xFF));
        out.append(char(shape.runs.size() >> 8));
        // No count of shapes is written; the decoder reads as many as TotalLayerCount.
        out.append(char(oneColour ? 1 : 0));
        if (oneColour) appendColour(out, shape.colour);
        for (const LayerShape::Run& run : shape.runs) {
            out.append(char(run.y));
            out.append(char(run.x));
            out.append(char(run.length));
        }
        for (QRgb c : shape.pixelColours) appendColour(out, c);
    }
    return out;
}

QVector<LayerShape> DecodeLayerShapes(const QByteArray& stored)
{
    if (!stored.startsWith(QByteArray(kMark, kMarkSize))) fail(QStringLiteral("their mark is missing"));
    Reader in(stored);
    for (int i = 0; i < kMarkSize; ++i) in.byte();
    QVector<LayerShape> shapes;
    shapes.reserve(TotalLayerCount());
    for (int layer = 0; layer < TotalLayerCount(); ++layer) {
        LayerShape shape;
        const int runCount = in.word();
        const quint8 oneColourMark = in.byte();
        if (oneColourMark > 1) fail(QStringLiteral("layer %1 has the colour mark %2").arg(layer).arg(oneColourMark));
        if (oneColourMark) shape.colour = in.colour();
        shape.runs.reserve(runCount);
        int pixels = 0;
        for (int r = 0; r < runCount; ++r) {
            // A braced list is evaluated left to right, so the bytes are taken as y, x and length
            // in that order.
            LayerShape::Run run{in.byte(), in.byte(), in.byte()};
            // x + length may equal 101, since the run ends just before that column.
            if (run.y >= kScreenHeight || run.length == 0 || run.x + run.length > kScreenWidth)
                fail(QStringLiteral("run %1 of layer %2 lies outside the picture").arg(r).arg(layer));
            shape.runs.append(run);
            pixels += run.length;
        }
        if (!oneColourMark) {
            shape.pixelColours.reserve(pixels);
            // A many-colour layer stores one colour for each pixel of its runs, as counted in
            // pixels.
            for (int p = 0; p < pixels; ++p) shape.pixelColours.append(in.colour());
        }
        shapes.append(std::move(shape));
    }
    // Trailing bytes mean the stored shapes do not match the layer count.
    if (!in.atEnd()) fail(QStringLiteral("bytes are left after the last layer"));
    return shapes;
}

} // namespace qir
