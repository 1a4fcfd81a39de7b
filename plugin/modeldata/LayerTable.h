#pragma once

// The layer stack of the ten preview screens: the same for every model (only
// the picture of one plain layer differs). Shared by the renderer, the plug-in
// interface and the model-data generator, which derives the click map from it.

#include "platform/schemefile.h"

#include <QString>

#include <array>

namespace qir {

constexpr int kScreenCount = 10;
constexpr int kScreenWidth = 101;
constexpr int kScreenHeight = 80;
constexpr int kMaxLayers = 51; // layer index 0 to 50 in the click tables

enum class LayerKind : unsigned char {
    ElementMask, // filled with the element's colour while it is shown
    InverseMask, // filled with the inverse of the element's colour while it is shown
    FlagPicture, // copied while the element's stored flag is 100
    PlainPicture // always copied
};

struct LayerDef {
    LayerKind kind;
    unsigned char element; // 0 for plain pictures

    // Tag text of the layer picture: the element number for element masks, else "".
    QString tag() const;
    // Key text: "neg"+N for inverse masks, "n"+N for flag pictures, else "".
    QString key() const;
};

struct ScreenDef {
    int count;
    const LayerDef* layers; // layers[0] is layer 1, bottom first
};

const std::array<ScreenDef, kScreenCount>& LayerTable();

// Number of layers of all screens together (143).
int TotalLayerCount();

} // namespace qir
