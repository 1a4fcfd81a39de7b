#pragma once

#include "plugin/EditorNamespace.h"
#include "plugin/modeldata/ClickTable.h"

#include <QByteArray>

#include <optional>

class QImage;

namespace QIR_MODEL_NS {

// What lies under one pixel of a preview screen: the topmost layer that
// covers it and the element that layer shows (0 for a picture layer).
struct PreviewHit {
    int screen = 0;
    int x = 0; // 0 to 100
    int y = 0; // 0 to 79
    int layer = 0;
    int element = 0;
};

// Finds elements on the preview screens from the click map and the layer tag
// table, never from the drawn colours, and works out the flash of a click.
// Keeps references: both tables must outlive it.
class PreviewHitTest final {
public:
    PreviewHitTest(const qir::ClickCover& cover, const QByteArray& tags);

    // The topmost layer at a pixel, in constant time. Nothing for a point off
    // the screen (any screen, x or y out of range) or one no layer covers.
    std::optional<PreviewHit> at(int screen, int x, int y) const;

    // The flash of a click on the hit's screen, drawn into that screen's image
    // (101 x 80, RGB32 or RGB16): every pixel that the hit's layer covers, that
    // no higher layer covers and that has the colour of the hit pixel gets
    // the inverse colour (0xFFFFFF - colour). Returns how many pixels changed;
    // an image of another size or format is left alone (0).
    int invertFlash(QImage& image, const PreviewHit& hit) const;

private:
    const qir::ClickCover& m_cover;
    const QByteArray& m_tags;
};

} // namespace QIR_MODEL_NS
