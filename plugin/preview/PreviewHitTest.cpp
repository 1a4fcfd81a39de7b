#include "plugin/preview/PreviewHitTest.h"

#include <QImage>
#include <QtAlgorithms>

namespace QIR_MODEL_NS {
namespace {

// Inverts the pixels of one layer's colour in a surface of one pixel type;
// colourBits are the bits of a pixel that hold its colour.
template <typename Pixel>
int invertPixels(QImage& image, const qir::ClickCover& cover, const PreviewHit& hit, Pixel colourBits)
{
    const quint32 own = 1u << hit.layer;
    // The layers above the clicked one; the click map keeps at most 32.
    const quint32 above = hit.layer >= 31 ? 0u : ~0u << (hit.layer + 1);
    const Pixel clicked = reinterpret_cast<const Pixel*>(image.constScanLine(hit.y))[hit.x] & colourBits;
    int changed = 0;
    for (int y = 0; y < qir::kScreenHeight; ++y) {
        Pixel* row = reinterpret_cast<Pixel*>(image.scanLine(y));
        for (int x = 0; x < qir::kScreenWidth; ++x) {
            const quint32 layers = cover.layersAt(hit.screen, x, y);
            if ((layers & own) == 0 || (layers & above) != 0 || (row[x] & colourBits) != clicked) continue;
            // 0xFFFFFF - c is c with every colour bit flipped, in 5-6-5 too.
            row[x] = Pixel(row[x] ^ colourBits);
            ++changed;
        }
    }
    return changed;
}

} // namespace

PreviewHitTest::PreviewHitTest(const qir::ClickCover& cover, const QByteArray& tags)
    : m_cover(cover)
    , m_tags(tags)
{
}

std::optional<PreviewHit> PreviewHitTest::at(int screen, int x, int y) const
{
    // layersAt answers 0 for every point off the screens.
    const quint32 layers = m_cover.layersAt(screen, x, y);
    if (layers == 0) return std::nullopt;
    PreviewHit hit;
    hit.screen = screen;
    hit.x = x;
    hit.y = y;
    hit.layer = 31 - int(qCountLeadingZeroBits(layers));
    const int tag = qir::TagIndex(screen, hit.layer);
    hit.element = m_tags.size() == qir::kClickTagSize ? static_cast<unsigned char>(m_tags[tag]) : 0;
    return hit;
}

int PreviewHitTest::invertFlash(QImage& image, const PreviewHit& hit) const
{
    if (image.width() != qir::kScreenWidth || image.height() != qir::kScreenHeight) return 0;
    if (hit.x < 0 || hit.x >= qir::kScreenWidth || hit.y < 0 || hit.y >= qir::kScreenHeight) return 0;
    if (hit.layer < 0 || hit.layer >= 32) return 0;
    switch (image.format()) {
    case QImage::Format_RGB32:
        return invertPixels<quint32>(image, m_cover, hit, 0x00FFFFFFu);
    case QImage::Format_RGB16:
        return invertPixels<quint16>(image, m_cover, hit, quint16(0xFFFF));
    default:
        return 0;
    }
}

} // namespace QIR_MODEL_NS
