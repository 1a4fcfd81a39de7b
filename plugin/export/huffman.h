#pragma once

// Huffman tables of the stream writer: built from the symbol frequencies of
// the image being written (T.81 Annex K.2), so each table is optimal for it.

#include <QtGlobal>

#include <array>

namespace qirjpeg {

using SymbolCounts = std::array<quint64, 256>;

struct HuffmanTable {
    std::array<quint8, 17> bits{};     // bits[n]: codes of n bits, n = 1 to 16
    std::array<quint8, 256> huffval{}; // symbols in code order
    int symbolCount = 0;
    std::array<quint16, 256> code{};   // per symbol value
    std::array<quint8, 256> length{};  // per symbol value; 0: the symbol has no code
};

// BITS and HUFFVAL for the counted symbols: code sizes by Figure K.1, limited
// to 16 bits by Figure K.3, ordered by Figure K.4. Symbols with no count get no
// code, and no code is all ones.
HuffmanTable OptimalTable(const SymbolCounts& counts);

// Annex C: the canonical codes of BITS and HUFFVAL. False for a table that
// cannot be coded: empty, over 256 symbols, a symbol above maxSymbol or listed
// twice, or a length holding more codes than it can.
bool DeriveCodes(HuffmanTable& table, int maxSymbol);

} // namespace qirjpeg
