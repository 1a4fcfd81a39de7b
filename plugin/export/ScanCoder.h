#pragma once

// The entropy coding of the JPEG writer's scans (T.81 F.1.2, Huffman,
// baseline). The AC symbols of the blocks are counted as the blocks are made,
// the DC symbols by walking each component in the order its scan takes its
// blocks; with the tables made from the counts, a walk over the scan in
// coding order writes them. The counting follows the writer's code for each
// block (for blocks with many values it counts by category what that code
// writes), so the tables hold exactly the symbols the writer needs.

#include "plugin/export/cJpeg.h"
#include "plugin/export/huffman.h"

#include <array>
#include <vector>

namespace qirjpeg {

constexpr int kMaxScanComponents = 4;

// The components of one scan, in scan order.
struct Scan {
    int count = 0;
    int components[kMaxScanComponents] = {};
};

// Component 0 codes with table set 0; the chroma components share set 1.
inline int TableSet(int component)
{
    return component == 0 ? 0 : 1;
}

// What the scans of a frame walk: its components and the frame's sizes.
struct ScanFrame {
    const std::vector<cJpeg::Component>& components;
    int width;
    int height;
    int hmax;
    int vmax;
};

// Symbol counts per table set.
struct SymbolTallies {
    std::array<SymbolCounts, 2> dc{};
    std::array<SymbolCounts, 2> ac{};
};

// The AC symbols of blocks, counted as the blocks are made, while they are
// at hand: their counts do not depend on the order a scan takes them in. Two
// tallies are taken in turn, and dense blocks are counted in vector lanes;
// AcCounts gives the sum.
struct AcTally {
    static constexpr int kCategories = 11; // all that the transform of 8-bit samples gives
    std::array<SymbolCounts, 2> tallies{};
    // Per category n + 1 and lane: how many values of dense blocks reached it.
    alignas(32) std::array<qint16, 16 * kCategories> reached{};
    int denseBlocks = 0; // since the lanes were last emptied
};
void CountAcSymbols(AcTally& tally, const qint16* coefficients, const quint64* nonZero, size_t blocks);
SymbolCounts AcCounts(const AcTally& tally);

// Adds the DC symbols of MCU rows first to end of the scan to the tallies,
// with the EOB of each block outside a component's grid; the AC symbols of
// the blocks themselves come from their AcTally. A scan of one component
// has an MCU a block, and counts the block rows of those MCU rows.
void CountScanDc(const ScanFrame& frame, const Scan& scan, int first, int end, SymbolTallies& tallies);

// The first MCU row of stripe `stripe` of `stripes` (the one after the
// last for stripes).
int StripeStart(int mcuRows, int stripe, int stripes);

// The tables of each set, for writing.
struct ScanTables {
    const HuffmanTable* dc[2];
    const HuffmanTable* ac[2];
};

// Writes the entropy-coded data of the scan from out on, with a 00 after
// every FF byte and the last byte filled with 1-bits, and returns its end.
// It is written in pieces side by side: piece p codes MCU rows rows[p] to
// rows[p + 1] (rows from 0 to all of them), which take bits[p] bits. Every
// symbol of the scan must have a code in the tables. The buffer must have
// room: per piece twice its whole bytes and two more.
uchar* WriteScan(const ScanFrame& frame, const Scan& scan, const ScanTables& tables, const std::vector<int>& rows,
                 const std::vector<quint64>& bits, uchar* out);

} // namespace qirjpeg
