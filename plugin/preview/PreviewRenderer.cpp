/*
 * Turns the stored layer shapes into byte offsets inside ten surfaces once, so that a redraw only
 * copies and fills raw bytes. prepare reads the shapes in layer-table order. For each layer it
 * keeps either mask runs, whose colour is chosen at draw time, or opaque runs with their pixels
 * already in the surface format. All offsets come from m_stock's row length and depth, which fit
 * every surface because each surface is a copy of m_stock. draw marks the screens, resets each
 * marked screen to the stock, and walks its layers bottom first.
 */
#include "plugin/preview/PreviewRenderer.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace QIR_MODEL_NS {
namespace {

inline quint16 rgb565(quint32 colour)
{
    const quint32 r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    // Keeps the top 5, 6 and 5 bits of red, green and blue: pure red 0x0000FF gives 31 << 11 =
    // 0xF800.
    return quint16(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// Nearest whole number of value * numerator / 255; no exact halves occur.
inline quint32 scaled(quint32 value, quint32 numerator)
{
    // Equals floor(value * numerator / 255 + 0.5). For value 128 and numerator 154 this gives
    // 39679 / 510 = 77, as 77.3 rounds to 77.
    return (value * numerator * 2 + 255) / 510;
}

} // namespace

PixelGeometry GeometryOf(const QImage& image)
{
    return {image.width(), image.height(), int(image.bytesPerLine()), image.depth()};
}

namespace {

bool usableGeometry(const PixelGeometry& g)
{
    // 8 bpp and palette depths are refused, as are rows too short to hold width pixels.
    return g.width > 0 && g.height > 0 && (g.bitsPerPixel == 16 || g.bitsPerPixel == 24 || g.bitsPerPixel == 32)
           && g.bytesPerRow >= g.width * (g.bitsPerPixel / 8);
}

bool isMaskPixel(const uchar* p, int bytesPerPixel)
{
    // At 32 bpp the fourth byte is not colour and does not count.
    switch (bytesPerPixel) {
    case 2: return (p[0] | p[1]) == 0;
    default: return (p[0] | p[1] | p[2]) == 0;
    }
}

} // namespace

QVector<MaskRun> FindMaskRuns(const uchar* source, qsizetype sourceSize, const PixelGeometry& g)
{
    QVector<MaskRun> runs;
    if (!source || !usableGeometry(g) || sourceSize < qsizetype(g.bytesPerRow) * g.height) return runs;
    const int bytesPerPixel = g.bitsPerPixel / 8;
    for (int y = 0; y < g.height; ++y) {
        const uchar* row = source + qsizetype(y) * g.bytesPerRow;
        // x only moves forward, and every run ends at the row's last pixel at the latest, so runs
        // never cross rows and are maximal. Black pixels 3 to 5 of row 2 at 32 bpp with 404-byte
        // rows give offset 2*404+3*4 = 820 and 3 pixels.
        for (int x = 0; x < g.width;) {
            if (!isMaskPixel(row + x * bytesPerPixel, bytesPerPixel)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < g.width && isMaskPixel(row + x * bytesPerPixel, bytesPerPixel)) ++x;
            runs.append({y * g.bytesPerRow + start * bytesPerPixel, x - start});
        }
    }
    return runs;
}

void FillMaskRuns(const QVector<MaskRun>& runs, uchar* target, qsizetype targetSize, const PixelGeometry& g,
                  quint32 colour)
{
    if (!target || !usableGeometry(g) || targetSize < qsizetype(g.bytesPerRow) * g.height) return;
    const uchar r = uchar(colour & 0xFF), gr = uchar((colour >> 8) & 0xFF), b = uchar((colour >> 16) & 0xFF);
    const qsizetype end = qsizetype(g.bytesPerRow) * g.height;
    const int bytesPerPixel = g.bitsPerPixel / 8;
    for (const MaskRun& run : runs) {
        // Runs with a negative offset, no pixels, or an end past the buffer are skipped whole
        // rather than clipped.
        if (run.offset < 0 || run.pixels <= 0 || run.offset + qsizetype(run.pixels) * bytesPerPixel > end) continue;
        uchar* p = target + run.offset;
        switch (g.bitsPerPixel) {
        case 16: {
            // Rows of 16-bit pixels start on even addresses.
            std::fill_n(reinterpret_cast<quint16*>(p), run.pixels, rgb565(colour));
            break;
        }
        case 24:
            for (int i = 0; i < run.pixels; ++i, p += 3) {
                p[0] = b;
                p[1] = gr;
                p[2] = r;
            }
            break;
        case 32:
            // The fourth byte makes the pixel opaque for Qt.
            std::fill_n(reinterpret_cast<quint32*>(p), run.pixels,
                        0xFF000000u | (quint32(r) << 16) | (quint32(gr) << 8) | b);
            break;
        }
    }
}

void RecolorRoutine(const uchar* source, qsizetype sourceSize, uchar* target, qsizetype targetSize,
                    const PixelGeometry& g, quint32 colour)
{
    if (targetSize < qsizetype(g.bytesPerRow) * g.height) return;
    FillMaskRuns(FindMaskRuns(source, sourceSize, g), target, targetSize, g, colour);
}

bool PicturesEqual(const QImage& first, const QImage& second)
{
    if (first.size() != second.size()) return false;
    if (first.isNull()) return true;
    // The second picture is brought to the first one's format so that equal bytes mean equal
    // colours, for example when comparing RGB16 against RGB32.
    const QImage b = second.format() == first.format() ? second : second.convertToFormat(first.format());
    const qsizetype rowBytes = (qsizetype(first.width()) * first.depth() + 7) / 8;
    for (int y = 0; y < first.height(); ++y)
        if (std::memcmp(first.constScanLine(y), b.constScanLine(y), rowBytes) != 0) return false;
    return true;
}

quint32 DisplayColour(quint32 colour)
{
    const quint32 r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    // Each channel is squeezed into a narrower band: red 81 to 235, green 25 to 235, blue 95 to
    // 208. So black becomes 0x5F1951 and white becomes 0xD0EBEB.
    return (81 + scaled(r, 154)) | ((25 + scaled(g, 210)) << 8) | ((95 + scaled(b, 113)) << 16);
}

QImage::Format PreviewFormatForDepth(int depth)
{
    // 24 and 32 bits use RGB32 and 16 bits use RGB16. An 8-bit surface makes fillMask answer
    // DepthTooLow.
    if (depth >= 24) return QImage::Format_RGB32;
    if (depth >= 16) return QImage::Format_RGB16;
    // Too few colours for the previews; drawing reports it.
    return QImage::Format_Indexed8;
}

PreviewRenderer::PreviewRenderer(QImage::Format surfaceFormat, const QVector<qir::LayerShape>& shapes,
                                 const QImage& stock)
    : m_format(surfaceFormat)
    , m_stock(stock.convertToFormat(surfaceFormat))
{
    prepare(shapes);
}

PreviewRenderer::PreviewRenderer(QImage::Format surfaceFormat, const std::function<QImage(int, int)>& pictures,
                                 const QImage& stock)
    : m_format(surfaceFormat)
    , m_stock(stock.convertToFormat(surfaceFormat))
{
    QVector<qir::LayerShape> shapes;
    const auto& table = qir::LayerTable();
    // Pictures are asked for in the same order in which prepare consumes the shapes: screen 0 to
    // 9, layer 1 upward.
    for (int s = 0; s < qir::kScreenCount; ++s)
        for (int l = 1; l <= table[s].count; ++l) {
            const QImage picture = pictures(s, l);
            if (picture.size() != QSize(qir::kScreenWidth, qir::kScreenHeight))
                throw std::runtime_error(QStringLiteral("The preview picture of screen %1, layer %2 is missing or damaged.")
                                             .arg(s).arg(l).toStdString());
            shapes.append(qir::ShapeOfPicture(picture));
        }
    prepare(shapes);
}

void PreviewRenderer::prepare(const QVector<qir::LayerShape>& shapes)
{
    // A wrong count would shift every later layer onto the wrong shape, so it is refused before
    // anything is built.
    if (shapes.size() != qir::TotalLayerCount())
        throw std::runtime_error(QStringLiteral("The preview pictures are damaged: %1 layers instead of %2.")
                                     .arg(shapes.size()).arg(qir::TotalLayerCount()).toStdString());
    const int bytesPerRow = int(m_stock.bytesPerLine());
    const int bytesPerPixel = m_stock.depth() / 8;
    const auto& table = qir::LayerTable();
    int index = 0;
    for (int s = 0; s < qir::kScreenCount; ++s) {
        // Each surface starts as an independent copy of the stock, so the offsets below fit every
        // surface.
        m_surfaces[s] = m_stock.copy();
        m_layers[s].reserve(table[s].count);
        for (int i = 0; i < table[s].count; ++i) {
            const qir::LayerShape& shape = shapes[index++];
            Layer layer;
            layer.def = table[s].layers[i];
            // Both mask kinds keep only positions; their colour is chosen at each draw.
            const bool mask = layer.def.kind == qir::LayerKind::ElementMask || layer.def.kind == qir::LayerKind::InverseMask;
            if (mask) {
                layer.mask.reserve(shape.runs.size());
                for (const qir::LayerShape::Run& run : shape.runs)
                    layer.mask.append({run.y * bytesPerRow + run.x * bytesPerPixel, run.length});
            } else {
                // The covered pixels in one row, converted to the surface format
                // as Qt converts pictures.
                int pixels = 0;
                for (const qir::LayerShape::Run& run : shape.runs) pixels += run.length;
                // A width of 0 would give a null image, so the strip has at least one pixel. Only
                // pixels * bytesPerPixel bytes are kept, which is none for an empty layer.
                QImage strip(qMax(pixels, 1), 1, QImage::Format_RGB32);
                auto* out = reinterpret_cast<QRgb*>(strip.scanLine(0));
                for (int p = 0; p < pixels; ++p) out[p] = shape.colourOf(p);
                // Letting Qt do the conversion keeps these pixels identical to a whole picture
                // converted to the surface format, RGB16 rounding included.
                const QImage converted = strip.convertToFormat(m_format);
                layer.pixels = QByteArray(reinterpret_cast<const char*>(converted.constScanLine(0)),
                                          qsizetype(pixels) * bytesPerPixel);
                int source = 0;
                for (const qir::LayerShape::Run& run : shape.runs) {
                    // Length is in bytes for memcpy. source counts the pixels of the earlier runs,
                    // so runs of 4 and 3 pixels read from pixel 0 and pixel 4 of the strip.
                    layer.opaque.append({run.y * bytesPerRow + run.x * bytesPerPixel, run.length * bytesPerPixel, source});
                    source += run.length;
                }
            }
            m_layers[s].append(std::move(layer));
        }
    }
}

void PreviewRenderer::clearToBase(int screen, const QImage* base)
{
    QImage& surface = m_surfaces[screen];
    if (!base) {
        std::memcpy(surface.bits(), m_stock.constBits(), size_t(surface.sizeInBytes()));
        return;
    }
    // A scheme's own picture lies at the top left at its own size; where it
    // does not reach, the screen is white.
    surface.fill(Qt::white);
    QPainter painter(&surface);
    painter.drawImage(0, 0, *base);
}

void PreviewRenderer::copyOpaque(int screen, const Layer& layer)
{
    // bits() detaches the surface if a caller still shares it through a copy taken from surface(),
    // so that copy keeps its old pixels.
    uchar* target = m_surfaces[screen].bits();
    const int bytesPerPixel = m_stock.depth() / 8;
    const char* source = layer.pixels.constData();
    for (const Run& run : layer.opaque)
        std::memcpy(target + run.offset, source + qsizetype(run.source) * bytesPerPixel, size_t(run.length));
}

PreviewRenderer::Status PreviewRenderer::fillMask(int screen, int layer, quint32 colour, bool displayColours)
{
    QImage& surface = m_surfaces[screen];
    const PixelGeometry target = GeometryOf(surface);
    if (target.bitsPerPixel < 16) return Status::DepthTooLow;
    if (displayColours) colour = DisplayColour(colour);
    FillMaskRuns(m_layers[screen][layer - 1].mask, surface.bits(), surface.sizeInBytes(), target, colour);
    return Status::Drawn;
}

PreviewRenderer::Status PreviewRenderer::draw(PreviewsToDraw what, const PreviewInputs& in,
                                              std::array<bool, qir::kScreenCount>* drawn)
{
    std::array<bool, qir::kScreenCount> marked{};
    for (int s = 0; s < qir::kScreenCount; ++s) {
        marked[s] = what.everyScreen;
        for (const Layer& layer : m_layers[s])
            if (layer.def.kind == qir::LayerKind::ElementMask && layer.def.element == what.element) marked[s] = true;
    }
    if (drawn) *drawn = marked;

    // A background equal to the stock counts as none, so the usual stock path is taken.
    const bool ownBackground = in.background && !PicturesEqual(m_stock, *in.background);
    for (int s = 0; s < qir::kScreenCount; ++s) {
        if (!marked[s]) continue;
        // The count is raised before drawing, so a draw that stops with DepthTooLow still counts.
        ++m_drawCounts[s];
        clearToBase(s, nullptr);
        const QVector<Layer>& layers = m_layers[s];
        for (int i = 0; i < layers.size(); ++i) {
            // With its own background, screen 0 is rebuilt as white plus that picture after layer
            // 1 is drawn. Layer 1 is covered by it, and layers 2 and up land on the new base.
            if (s == 0 && i == 1 && ownBackground) clearToBase(0, in.background);
            const Layer& layer = layers[i];
            const int n = layer.def.element;
            Status status = Status::Drawn;
            switch (layer.def.kind) {
            case qir::LayerKind::ElementMask:
                if (!in.shown[n]) continue;
                status = fillMask(s, i + 1, (*in.colours)[n], in.displayColours);
                break;
            case qir::LayerKind::InverseMask:
                if (!in.shown[n]) continue;
                // The inverse is taken before the display mapping: 0x102030 becomes 0xEFDFCF, and
                // DisplayColour then applies if asked.
                status = fillMask(s, i + 1, 0xFFFFFFu - ((*in.colours)[n] & 0xFFFFFFu), in.displayColours);
                break;
            case qir::LayerKind::FlagPicture:
                if ((*in.opacity)[n] != 100) continue;
                copyOpaque(s, layer);
                break;
            case qir::LayerKind::PlainPicture:
                copyOpaque(s, layer);
                break;
            }
            // The first DepthTooLow ends the whole draw; later layers and screens keep what they
            // had.
            if (status != Status::Drawn) return status;
        }
    }
    return Status::Drawn;
}

} // namespace QIR_MODEL_NS
