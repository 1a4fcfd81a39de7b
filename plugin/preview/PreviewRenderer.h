#pragma once

#include "plugin/EditorNamespace.h"
#include "plugin/document/SchemeDocument.h"
#include "plugin/modeldata/LayerShapes.h"
#include "plugin/modeldata/LayerTable.h"

#include <QImage>
#include <QString>
#include <QVector>

#include <array>
#include <functional>

namespace QIR_MODEL_NS {

// Raw-pixel geometry of a device bitmap.
struct PixelGeometry {
    int width = 0;
    int height = 0;
    int bytesPerRow = 0;
    int bitsPerPixel = 0;
};

PixelGeometry GeometryOf(const QImage& image);

// A stretch of mask pixels within one row: byte offset of its first pixel and
// its length in pixels.
struct MaskRun {
    int offset;
    int pixels;
};

// The mask pixels of a bitmap (all colour bits zero), found once so that
// filling them again costs only the writes.
QVector<MaskRun> FindMaskRuns(const uchar* source, qsizetype sourceSize, const PixelGeometry& geometry);
// Writes the colour into the runs of a bitmap of that geometry; runs that do
// not fit are left out.
void FillMaskRuns(const QVector<MaskRun>& runs, uchar* target, qsizetype targetSize, const PixelGeometry& geometry,
                  quint32 colour);

// Gives every black (all colour bits zero) pixel of Source the colour at the
// same place in Target; other target pixels and the row padding keep their
// bytes. 16 bpp is RGB 5-6-5 little endian, 24 bpp B, G, R, 32 bpp B, G, R and
// a fourth byte written as 0xFF so the pixel stays opaque. Other depths, and
// buffers shorter than the geometry says, change nothing.
void RecolorRoutine(const uchar* source, qsizetype sourceSize, uchar* target, qsizetype targetSize,
                    const PixelGeometry& geometry, quint32 colour);

// True when both pictures have the same size and the same pixels; row padding
// is never compared.
bool PicturesEqual(const QImage& first, const QImage& second);

// The colour as the phone's display shows it (the "LCD colours" option).
quint32 DisplayColour(quint32 colour);

// The surface format for a display of that many bits per pixel.
QImage::Format PreviewFormatForDepth(int depth);

// What a redraw covers: every screen, or only the screens with a layer of one
// element (its mask; inverse masks and flag pictures ride along, as they
// always share a screen with their element's mask).
struct PreviewsToDraw {
    static constexpr PreviewsToDraw All() { return {true, 0}; }
    static constexpr PreviewsToDraw Of(int element) { return {false, element}; }

    bool everyScreen;
    int element; // 1 to 60 when not every screen; an element without layers draws nothing
};

// What the previews are drawn from: the live state of the editor.
struct PreviewInputs {
    const ElementColours* colours = nullptr;          // ElementColors
    const ElementFlags* opacity = nullptr;            // ElementOpacity
    std::array<bool, qir::kSchemeElements + 1> shown{}; // ticks of the element list, by element
    bool displayColours = false;                      // chkLCD
    const QImage* background = nullptr;               // screen 0's own background, or null for the stock base
};

// The ten preview surfaces and the layer pictures, kept as the runs of
// their pixels and those pixels in the surface format: a redraw only fills
// and copies raw bytes, and nothing is decoded when the renderer is made.
class PreviewRenderer {
public:
    enum class Status { Drawn, DepthTooLow };

    // shapes: every layer of the layer table, in its order (ModelData::LayerShapes).
    // Throws std::runtime_error when their number is not the table's.
    PreviewRenderer(QImage::Format surfaceFormat, const QVector<qir::LayerShape>& shapes, const QImage& stock);
    // The same from pictures: pictures(screen, layer) gives the layer picture
    // (layer from 1). Throws std::runtime_error naming the layer when a picture
    // is missing or not 101 x 80.
    PreviewRenderer(QImage::Format surfaceFormat, const std::function<QImage(int, int)>& pictures,
                    const QImage& stock);

    QImage::Format format() const { return m_format; }
    const QImage& surface(int screen) const { return m_surfaces[screen]; }

    // Redraws every screen, or the screens with a layer of the element.
    // drawn[s] tells which were.
    Status draw(PreviewsToDraw what, const PreviewInputs& inputs, std::array<bool, qir::kScreenCount>* drawn = nullptr);

    // How often each screen was redrawn since the renderer was made.
    int drawCount(int screen) const { return m_drawCounts[screen]; }

    // Fills the mask of one layer on one screen with a colour (display colour
    // applied when asked).
    Status fillMask(int screen, int layer, quint32 colour, bool displayColours);

private:
    struct Run {
        int offset; // in the surface
        int length; // bytes
        int source; // in pixels
    };
    struct Layer {
        qir::LayerDef def;
        QVector<MaskRun> mask; // the pixels of element and inverse masks
        QVector<Run> opaque;   // the pixels of plain and flag pictures
        QByteArray pixels;     // those pixels in the surface format, run after run
    };

    void prepare(const QVector<qir::LayerShape>& shapes);
    void clearToBase(int screen, const QImage* base);
    void copyOpaque(int screen, const Layer& layer);

    QImage::Format m_format;
    QImage m_stock;
    std::array<QImage, qir::kScreenCount> m_surfaces;
    std::array<QVector<Layer>, qir::kScreenCount> m_layers;
    std::array<int, qir::kScreenCount> m_drawCounts{};
};

} // namespace QIR_MODEL_NS
