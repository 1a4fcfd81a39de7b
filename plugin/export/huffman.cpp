#include "plugin/export/huffman.h"

#include <limits>

namespace qirjpeg {

namespace {

// Longest chain Figure K.1 can build: one symbol per merge level.
constexpr int kMaxChain = 257;

} // namespace

HuffmanTable OptimalTable(const SymbolCounts& counts)
{
    // Symbol 256 is reserved with a count of 1, so that no real symbol gets the
    // all-ones code: its code is the one removed after length limiting.
    std::array<quint64, 257> freq{};
    std::copy(counts.begin(), counts.end(), freq.begin());
    freq[256] = 1;
    std::array<int, 257> codesize{};
    std::array<int, 257> others;
    others.fill(-1);

    for (;;) {
        // The two least frequent live entries; on equal counts the larger
        // symbol value counts as less frequent.
        int v1 = -1, v2 = -1;
        quint64 least = std::numeric_limits<quint64>::max();
        for (int i = 0; i <= 256; ++i) {
            if (freq[i] && freq[i] <= least) {
                least = freq[i];
                v1 = i;
            }
        }
        least = std::numeric_limits<quint64>::max();
        for (int i = 0; i <= 256; ++i) {
            if (freq[i] && freq[i] <= least && i != v1) {
                least = freq[i];
                v2 = i;
            }
        }
        if (v2 < 0) break;

        freq[v1] += freq[v2];
        freq[v2] = 0;
        ++codesize[v1];
        while (others[v1] >= 0) {
            v1 = others[v1];
            ++codesize[v1];
        }
        others[v1] = v2;
        ++codesize[v2];
        while (others[v2] >= 0) {
            v2 = others[v2];
            ++codesize[v2];
        }
    }

    std::array<int, kMaxChain + 1> bits{};
    for (int i = 0; i <= 256; ++i)
        if (codesize[i]) ++bits[codesize[i]];

    // Figure K.3: move pairs of codes up from every length above 16. Each step
    // takes two codes of length i and one prefix of a shorter length j and
    // gives one code of length i - 1 and two of length j + 1.
    for (int i = kMaxChain; i > 16; --i) {
        while (bits[i] > 0) {
            int j = i - 2;
            while (bits[j] == 0) --j;
            bits[i] -= 2;
            bits[i - 1] += 1;
            bits[j + 1] += 2;
            bits[j] -= 1;
        }
    }
    int longest = 16;
    while (longest > 0 && bits[longest] == 0) --longest;
    if (longest > 0) --bits[longest]; // the reserved symbol's code

    HuffmanTable table;
    for (int n = 1; n <= 16; ++n) table.bits[n] = quint8(bits[n]);
    // Figure K.4: by code size, then by symbol value, the reserved symbol left out.
    for (int size = 1; size <= kMaxChain; ++size)
        for (int symbol = 0; symbol < 256; ++symbol)
            if (codesize[symbol] == size) table.huffval[table.symbolCount++] = quint8(symbol);
    return table;
}

bool DeriveCodes(HuffmanTable& table, int maxSymbol)
{
    int total = 0;
    for (int n = 1; n <= 16; ++n) total += table.bits[n];
    if (total == 0 || total > 256 || total > table.symbolCount) return false;

    table.code.fill(0);
    table.length.fill(0);
    quint32 code = 0;
    int k = 0;
    for (int n = 1; n <= 16; ++n) {
        for (int i = 0; i < table.bits[n]; ++i) {
            const int symbol = table.huffval[k++];
            if (symbol > maxSymbol || table.length[symbol] != 0) return false;
            table.code[symbol] = quint16(code++);
            table.length[symbol] = quint8(n);
        }
        // A length of n bits holds 2^n codes, of which the all-ones one is kept free.
        if (code >= (quint32(1) << n)) return false;
        code <<= 1;
    }
    return true;
}

} // namespace qirjpeg
