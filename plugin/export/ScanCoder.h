#pragma once

// The entropy coding of the JPEG writer's scans (T.81 F.1.2, Huffman,
// baseline): one walk over the blocks of a scan in coding order, made twice,
// first to count the symbols the scan needs and then, with the tables made
// from the counts, to write them. Both walks go through the same code, so the
// tables hold exactly the symbols the writer needs.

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

// Adds the symbols of the scan to the tallies.
void CountScan(const ScanFrame& frame, const Scan& scan, SymbolTallies& tallies);

// The tables of each set, for writing.
struct ScanTables {
    const HuffmanTable* dc[2];
    const HuffmanTable* ac[2];
};

// Writes the entropy-coded data of the scan from out on, with a 00 after
// every FF byte and the last byte filled with 1-bits, and returns its end.
// Every symbol of the scan must have a code in the tables. The buffer must
// have room: twice the coded bytes and one more.
uchar* WriteScan(const ScanFrame& frame, const Scan& scan, const ScanTables& tables, uchar* out);

} // namespace qirjpeg
