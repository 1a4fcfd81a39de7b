/*
 * Derives the click map from the layer pictures and the tag table from the layer table, encodes
 * the map as runs whose offsets are split into four pieces, and decodes those runs either back
 * into the byte map or into a ClickCover of per-pixel layer bits. Both decoders go through
 * walkRuns, which checks the pieces, the lengths, the order and the bounds of every run before
 * handing it on. OffsetStream reads the four pieces as one stream without joining them. Every
 * fault throws ClickDataError.
 */
#include "plugin/modeldata/ClickTable.h"

#include <QString>

#include <cstring>

namespace qir {
namespace {

[[noreturn]] void fail(const QString& what)
{
    throw ClickDataError(what.toStdString());
}

void appendLittleEndian32(QByteArray& out, quint32 v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
    out.append(char((v >> 16) & 0xFF));
    out.append(char((v >> 24) & 0xFF));
}

} // namespace

QByteArray ClickMapFromPictures(const std::function<QImage(int, int)>& picture)
{
    QByteArray map(kClickMapSize, '\0');
    char* out = map.data();
    const auto& table = LayerTable();
    // Alpha bits are forced on before the comparison, so only red, green and blue decide whether a
    // pixel is the key colour.
    auto mark = [out](int screen, int layer, const QImage& image) {
        for (int y = 0; y < kScreenHeight; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < kScreenWidth; ++x)
                if ((row[x] | 0xFF000000) != kKeyColour) out[ClickIndex(screen, layer, x, y)] = 1;
        }
    };
    for (int s = 0; s < kScreenCount; ++s) {
        // Layers are numbered from 1, so slot 0 of every screen stays 0 in the map.
        for (int l = 1; l <= table[s].count; ++l) {
            // The conversion gives one 32-bit QRgb a pixel, which the scan-line cast in mark
            // relies on; a picture of the wrong size throws before its rows are read.
            const QImage image = picture(s, l).convertToFormat(QImage::Format_RGB32);
            if (image.width() != kScreenWidth || image.height() != kScreenHeight)
                fail(QStringLiteral("layer %1 of screen %2 is not %3 x %4 pixels")
                         .arg(l).arg(s).arg(kScreenWidth).arg(kScreenHeight));
            mark(s, l, image);
            // Marks only ever set bytes to 1, so marking layer 5 again with layer 6's picture just
            // adds pixels to it.
            if (s == kCoveringScreen && l == kCoveredLayer) mark(s, kCoveringLayer, image);
        }
    }
    return map;
}

QByteArray ClickTagsFromLayerTable()
{
    QByteArray tags(kClickTagSize, '\0');
    const auto& table = LayerTable();
    for (int s = 0; s < kScreenCount; ++s)
        for (int l = 1; l <= table[s].count; ++l) {
            const LayerDef& def = table[s].layers[l - 1];
            // Only element-mask layers get a tag; every other slot keeps the 0 it was created
            // with.
            if (def.kind == LayerKind::ElementMask) tags[TagIndex(s, l)] = char(def.element);
        }
    return tags;
}

StoredRuns EncodeClickRuns(const QByteArray& clickMap)
{
    if (clickMap.size() != kClickMapSize)
        fail(QStringLiteral("the click map has %1 bytes instead of %2").arg(clickMap.size()).arg(kClickMapSize));
    QByteArray offsets;
    StoredRuns runs;
    const char* p = clickMap.constData();
    int i = 0;
    // The inner loop consumes every consecutive 1, so each run is maximal and the next run starts
    // after at least one 0. A run longer than kMaxRunLength throws rather than being split. For
    // bytes 0,1,1,1,0 the result is one run at offset 1 with length 3.
    while (i < kClickMapSize) {
        if (p[i] == 0) {
            ++i;
            continue;
        }
        if (p[i] != 1) fail(QStringLiteral("the click map holds the value %1 at position %2").arg(int(p[i])).arg(i));
        int end = i;
        while (end < kClickMapSize && p[end] == 1) ++end;
        if (end - i > kMaxRunLength)
            fail(QStringLiteral("the run at position %1 is %2 long; at most %3 can be stored")
                     .arg(i).arg(end - i).arg(kMaxRunLength));
        appendLittleEndian32(offsets, quint32(i));
        runs.lengths.append(char(end - i));
        i = end;
    }
    // Four equal pieces of the one stream, as the decoder joins them.
    const int runCount = runs.lengths.size();
    // Offsets take 4 bytes a run, so each piece gets runCount bytes. With 3 runs the 12 bytes
    // split into pieces of 3, and offset 0 is piece 0's three bytes plus piece 1's first byte.
    // With no runs every piece is empty.
    for (int k = 0; k < kOffsetPieceCount; ++k) runs.offsetPieces[k] = offsets.mid(k * runCount, runCount);
    return runs;
}

namespace {

// The offsets' four pieces read as one stream, without joining them.
class OffsetStream final {
public:
    // Starts on piece 0; it keeps a reference to runs, so it must not outlive them.
    explicit OffsetStream(const StoredRuns& runs) : m_runs(runs) { next(); }

    quint32 take()
    {
        // The whole offset lies in the current piece.
        if (m_left >= 4) {
            const auto* b = reinterpret_cast<const unsigned char*>(m_at);
            m_at += 4;
            m_left -= 4;
            return quint32(b[0]) | (quint32(b[1]) << 8) | (quint32(b[2]) << 16) | (quint32(b[3]) << 24);
        }
        // An offset across the cut between two pieces.
        quint32 value = 0;
        // Empty pieces are skipped; walkRuns asks for exactly as many offsets as the pieces hold,
        // so this never steps past the last piece.
        for (int shift = 0; shift < 32; shift += 8) {
            while (m_left == 0) next();
            value |= quint32(quint8(*m_at++)) << shift;
            --m_left;
        }
        return value;
    }

private:
    void next()
    {
        const QByteArray& piece = m_runs.offsetPieces[size_t(m_piece++)];
        m_at = piece.constData();
        m_left = piece.size();
    }

    const StoredRuns& m_runs;
    int m_piece = 0;
    const char* m_at = nullptr;
    qsizetype m_left = 0;
};

// Checks the stored runs and hands each to visit(offset, length), in order.
template <typename Visit>
void walkRuns(const StoredRuns& runs, Visit&& visit)
{
    // With four equal pieces the stream holds 4 * pieceSize bytes, so runCount works out to
    // pieceSize.
    const qsizetype pieceSize = runs.offsetPieces[0].size();
    for (int k = 1; k < kOffsetPieceCount; ++k)
        if (runs.offsetPieces[size_t(k)].size() != pieceSize)
            fail(QStringLiteral("the run offsets are damaged: piece %1 has %2 bytes, piece 1 has %3")
                     .arg(k + 1).arg(runs.offsetPieces[size_t(k)].size()).arg(pieceSize));
    // The pieces are equal, so the stream is a whole number of offsets exactly when a piece is.
    const qsizetype runCount = pieceSize * kOffsetPieceCount / 4;
    // Extra length bytes are allowed and never read.
    if (runCount > runs.lengths.size())
        fail(QStringLiteral("the run lengths are damaged: %1 lengths for %2 runs").arg(runs.lengths.size()).arg(runCount));
    // Without runs OffsetStream is not built, since take would find no bytes.
    if (runCount == 0) return;
    OffsetStream offsets(runs);
    // 64-bit so that offset + length cannot overflow for an offset near the top of 32 bits.
    qint64 end = 0; // one past the previous run
    for (qsizetype i = 0; i < runCount; ++i) {
        const qint64 offset = offsets.take();
        // Read unsigned so bytes from 128 up are not negative before the range check.
        const int length = static_cast<unsigned char>(runs.lengths[i]);
        if (length < 1 || length > kMaxRunLength)
            fail(QStringLiteral("run %1 of the click map is damaged: length %2").arg(i).arg(length));
        // An offset equal to end is accepted, so touching runs decode, though EncodeClickRuns
        // never writes them.
        if (offset < end)
            fail(QStringLiteral("run %1 of the click map is damaged: offset %2 is not after the previous run")
                     .arg(i).arg(offset));
        if (offset + length > kClickMapSize)
            fail(QStringLiteral("run %1 of the click map is damaged: it ends at %2, past the end of the map (%3)")
                     .arg(i).arg(offset + length).arg(kClickMapSize));
        visit(int(offset), length);
        end = offset + length;
    }
}

int coverIndex(int screen, int x, int y)
{
    return screen + kScreenCount * (x + kScreenWidth * y);
}

} // namespace

QByteArray DecodeClickRuns(const StoredRuns& runs)
{
    // Left uninitialized because the lambda and the final memset write every byte exactly once.
    QByteArray map(kClickMapSize, Qt::Uninitialized);
    char* out = map.data();
    int end = 0;
    walkRuns(runs, [&](int offset, int length) {
        // walkRuns guarantees offset >= end, so the gap is never negative. Runs (2,3) and (7,1)
        // give zeros at 0-1, ones at 2-4, zeros at 5-6, a one at 7, and the tail from 8 is zeroed
        // after the walk.
        std::memset(out + end, 0, size_t(offset - end));
        std::memset(out + offset, 1, size_t(length));
        end = offset + length;
    });
    std::memset(out + end, 0, size_t(kClickMapSize - end));
    return map;
}

ClickCover DecodeClickCover(const StoredRuns& runs)
{
    ClickCover cover;
    // One word for each screen and pixel, in the order coverIndex computes.
    cover.m_bits = QVector<quint32>(kScreenCount * kScreenWidth * kScreenHeight, 0u);
    quint32* bits = cover.m_bits.data();
    walkRuns(runs, [bits](int offset, int length) {
        // The position's parts, then counted on: the screen varies fastest,
        // then the layer, then the pixel (x + 101 * y).
        int screen = offset % kScreenCount;
        int layer = (offset / kScreenCount) % kMaxLayers;
        int pixel = offset / (kScreenCount * kMaxLayers);
        // Stepping screen, then layer, then pixel follows the run through the map's linear order.
        // Offset 9 with length 2 sets layer 0 of screen 9 at pixel 0, then wraps to layer 1 of
        // screen 0 at the same pixel.
        for (int i = 0; i < length; ++i) {
            // Layer slots from 32 up have no bit and are dropped.
            if (layer < 32) bits[screen + kScreenCount * pixel] |= 1u << layer;
            if (++screen < kScreenCount) continue;
            screen = 0;
            if (++layer < kMaxLayers) continue;
            layer = 0;
            ++pixel;
        }
    });
    return cover;
}

quint32 ClickCover::layersAt(int screen, int x, int y) const
{
    // An empty cover or any position outside the screens answers 0 instead of indexing.
    if (m_bits.isEmpty() || screen < 0 || screen >= kScreenCount || x < 0 || x >= kScreenWidth || y < 0
        || y >= kScreenHeight)
        return 0;
    return m_bits.at(coverIndex(screen, x, y));
}

QByteArray ClickCover::toClickMap() const
{
    QByteArray map(kClickMapSize, '\0');
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            for (int s = 0; s < kScreenCount; ++s) {
                const quint32 layers = layersAt(s, x, y);
                // Only bits 0 to 31 exist, so layers dropped in decoding stay 0 here.
                for (int l = 0; l < 32; ++l)
                    if ((layers >> l) & 1u) map[ClickIndex(s, l, x, y)] = 1;
            }
    return map;
}

QByteArray DecodeClickTags(const QByteArray& stored)
{
    if (stored.size() != kClickTagSize)
        fail(QStringLiteral("the layer tag table is damaged: %1 bytes instead of %2").arg(stored.size()).arg(kClickTagSize));
    // Bytes are read unsigned, so only values above kSchemeElements are rejected; the table is
    // returned unchanged.
    for (int i = 0; i < kClickTagSize; ++i) {
        const int tag = static_cast<unsigned char>(stored[i]);
        if (tag > kSchemeElements)
            fail(QStringLiteral("the layer tag table is damaged: element %1 at position %2").arg(tag).arg(i));
    }
    return stored;
}

} // namespace qir
