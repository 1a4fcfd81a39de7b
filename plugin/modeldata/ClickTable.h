#pragma once

// The click map and the layer tag table, and their stored form. The model-data
// generator derives both from the layer pictures and stores them; the editor
// decodes them at its load. One implementation serves both sides, so what is
// written is what is read.
//
// Click map: one byte for every screen, layer slot (0 to 50), x and y; 1 where
// that layer covers the pixel. Linear position screen + 10 * (layer + 51 * (x
// + 101 * y)): the screen varies fastest, then the layer, then x, then y.
// Stored as runs: run i sets offset(i) to offset(i) + length(i) - 1 to 1. The
// offsets are one stream of unsigned 32-bit little-endian values cut into four
// equal pieces (values straddle the cuts); the lengths are one byte a run.
//
// Tag table: 10 x 51 bytes, position screen + 10 * layer; the element number
// an element-mask layer shows, 0 for every other slot.

#include "plugin/modeldata/LayerTable.h"

#include <QByteArray>
#include <QImage>
#include <QVector>

#include <array>
#include <functional>
#include <stdexcept>

namespace qir {

constexpr int kClickMapSize = kScreenCount * kMaxLayers * kScreenWidth * kScreenHeight; // 4,120,800
constexpr int kClickTagSize = kScreenCount * kMaxLayers;                               // 510
// The decoder copies each run from a block of ones of this size.
constexpr int kMaxRunLength = 21;
constexpr int kOffsetPieceCount = 4;

// Layer 5 of screen 0 (the band behind the date and time) also covers the
// pixels of layer 6 (the date and time), so a click on the letters with the
// date hidden still finds the band's element.
constexpr int kCoveringScreen = 0;
constexpr int kCoveringLayer = 5;
constexpr int kCoveredLayer = 6;

// Magenta: transparent in pictures, "not covered" in masks.
constexpr QRgb kKeyColour = 0xFFFF00FF;

constexpr int ClickIndex(int screen, int layer, int x, int y)
{
    return screen + kScreenCount * (layer + kMaxLayers * (x + kScreenWidth * y));
}
constexpr int TagIndex(int screen, int layer) { return screen + kScreenCount * layer; }

// Thrown for stored tables that cannot be decoded; what() says what is wrong.
class ClickDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct StoredRuns {
    std::array<QByteArray, kOffsetPieceCount> offsetPieces;
    QByteArray lengths;
};

// The click map that a model's pictures give: 1 wherever layer l of screen s
// is not magenta (layers 1 to the screen's count), plus the covering rule
// above. picture(s, l) must give a 101 x 80 image for every such layer.
QByteArray ClickMapFromPictures(const std::function<QImage(int screen, int layer)>& picture);

// The tag table of the layer table.
QByteArray ClickTagsFromLayerTable();

// Encodes a click map as maximal runs. Throws ClickDataError when the map has
// the wrong size, holds a value other than 0 and 1, or a run of ones longer
// than kMaxRunLength.
StoredRuns EncodeClickRuns(const QByteArray& clickMap);

// Decodes stored runs into a new click map, writing each byte of it once.
// Every piece, offset and length is checked before it is used: the pieces
// must be of one size, the lengths at least as many as the offsets (further
// length bytes are not read), every length 1 to kMaxRunLength, the offsets
// increasing without overlap and every run inside the map. Throws
// ClickDataError naming the first fault.
QByteArray DecodeClickRuns(const StoredRuns& runs);

// The click map in the form the editor looks it up: for every screen and
// pixel, the layers that cover it, bit l for layer l. A screen has at most
// 27 layers; the slots above 31, empty in every sound map, are not kept.
// Twelve times smaller than the byte map, so building it touches little
// memory.
class ClickCover final {
public:
    bool isEmpty() const { return m_bits.isEmpty(); }
    // The layers that cover the pixel, bit l for layer l; 0 outside the screens.
    quint32 layersAt(int screen, int x, int y) const;
    bool covers(int screen, int layer, int x, int y) const
    {
        return layer >= 0 && layer < 32 && ((layersAt(screen, x, y) >> layer) & 1u) != 0;
    }
    // The byte map of these layers, as DecodeClickRuns gives it.
    QByteArray toClickMap() const;

private:
    friend ClickCover DecodeClickCover(const StoredRuns& runs);
    QVector<quint32> m_bits; // index screen + kScreenCount * (x + kScreenWidth * y)
};

// Decodes stored runs, with the checks of DecodeClickRuns, into a ClickCover.
ClickCover DecodeClickCover(const StoredRuns& runs);

// Checks a stored tag table (510 bytes, each 0 to 60) and returns it.
// Throws ClickDataError otherwise.
QByteArray DecodeClickTags(const QByteArray& stored);

} // namespace qir
