#include "plugin/export/ScanCoder.h"

#include "plugin/export/SideBySide.h"
#include "plugin/export/vectorclones.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace qirjpeg {

namespace {

// The magnitude category of T.81 F.1.2.1 (Tables F.1 and F.2), the number
// of bits of a, for every magnitude a 16-bit coefficient can have: one load
// in place of a bit scan, which some processors run slowly.
constexpr std::array<quint8, 32769> MakeCategories()
{
    std::array<quint8, 32769> category{};
    for (int a = 1, n = 1; a <= 32768; ++a) {
        if (a == (1 << n)) ++n;
        category[size_t(a)] = quint8(n);
    }
    return category;
}
constexpr std::array<quint8, 32769> kCategory = MakeCategories();

// A value as coded (F.1.2.1): its category n and its n value bits, v itself
// when positive and v − 1 (the complement of |v|) when negative.
struct Coded {
    int category;
    quint32 bits;
};

inline quint32 lowBits(quint32 v, int n)
{
    return v & ((quint32(1) << n) - 1u);
}

// A DC difference may need 16 bits; it is coded once per block. 2a + 1 has
// n + 1 bits, also for a = 0, so there is no branch to mispredict.
inline Coded codedDifference(int v)
{
    const int sign = v >> 31; // 0 or −1
    const quint32 a = quint32((v ^ sign) - sign);
    const int n = 63 - __builtin_clzll((quint64(a) << 1) | 1);
    return {n, lowBits(a ^ quint32(sign), n)};
}

inline Coded codedCoefficient(int v)
{
    const int sign = v >> 31;
    const quint32 a = quint32((v ^ sign) - sign);
    const int n = kCategory[a];
    return {n, lowBits(a ^ quint32(sign), n)};
}

// The AC coefficients of a block as the walks read them, place k after
// place k: the counting straight from the block of 64...
struct StoredValues {
    const qint16* c;
    Coded at(size_t k) const { return codedCoefficient(c[k]); }
};

// ...the writer from the values the block keeps, one after the other, for
// blocks with few of them...
struct PackedValues {
    const qint16* next;
    Coded at(size_t) { return codedCoefficient(*next++); }
};

// ...or, for blocks with many, worked out for all of them at once first: the
// magnitude and the value bits of each. The eight-lane vectors become what
// each clone has (AVX2 or SSE2 registers, or plain integers elsewhere).
typedef short Shorts __attribute__((vector_size(32)));
typedef unsigned short UnsignedShorts __attribute__((vector_size(32)));
typedef Shorts ShortsInMemory __attribute__((aligned(2), may_alias));
typedef int Ints __attribute__((vector_size(64)));
typedef float Floats __attribute__((vector_size(64)));

struct PreparedValues {
    alignas(32) quint16 category[64];
    alignas(32) quint16 bits[64];
    size_t next = 0;
    Coded at(size_t)
    {
        const size_t i = next++;
        return {category[i], bits[i]};
    }
};

// The count values from c on, 16 at a time: up to 15 more are read, which
// the store of the values has room for.
inline void prepare(const qint16* c, int count, PreparedValues& out)
{
    for (int i = 0; i < count; i += 16) {
        const Shorts v = *reinterpret_cast<const ShortsInMemory*>(c + i);
        const Shorts sign = v >> 15;
        const UnsignedShorts a = UnsignedShorts((v ^ sign) - sign);
        // Every bit below the highest of a: the mask of its value bits.
        UnsignedShorts below = a | (a >> 1);
        below |= below >> 2;
        below |= below >> 4;
        below |= below >> 8;
        const UnsignedShorts bits = (a ^ UnsignedShorts(sign)) & below;
        // The number of bits of a (1 to 16; values are not 0) is the
        // exponent of a as a float, which holds it exactly, less 126.
        const Ints exponent = (Ints(__builtin_convertvector(__builtin_convertvector(a, Ints), Floats)) >> 23) - 126;
        const UnsignedShorts category = __builtin_convertvector(exponent, UnsignedShorts);
        std::memcpy(out.category + i, &category, sizeof category);
        std::memcpy(out.bits + i, &bits, sizeof bits);
    }
}

// Blocks with more AC coefficients than this are dense: working on 16 values
// at once costs about what the scalar work on a dozen values saves.
constexpr int kDenseFrom = 12;

inline bool isDense(quint64 nonZero)
{
    return __builtin_popcountll(nonZero) > kDenseFrom;
}

// A lane gains at most 4 per block, so 8000 blocks fit its 16 bits.
constexpr int kDenseFlush = 8000;

// The AC symbols of a block (F.1.2.2): each run of zeros with the value
// ending it (ZRL for every 16 zeros beyond 15), then EOB when zeros end the
// block. Each value's place is the lowest bit of the mask left, and the
// mask loses that bit: one step from value to value, which the places and
// runs do not wait on.
template <class Coder, class Values>
Q_ALWAYS_INLINE void codeAc(Coder& coder, const typename Coder::Tables& tables, Values&& values, quint64 nonZero)
{
    size_t last = 0; // the place of the value before, or of the DC value
    for (quint64 m = nonZero & ~quint64(1); m != 0; m &= m - 1) {
        const size_t k = size_t(__builtin_ctzll(m));
        size_t run = k - last - 1;
        last = k;
        for (; run > 15; run -= 16) coder.acSymbol(tables, k, 0xF0, 0, 0);
        const Coded v = values.at(k);
        coder.acSymbol(tables, k, (run << 4) | size_t(v.category), v.bits, v.category);
    }
    if (last < 63) coder.acSymbol(tables, 64, 0x00, 0, 0);
}

// One block against its component's DC predictor (F.1.2.1, F.1.2.2), its
// AC values from `values` on, which then moves past them.
template <class Coder>
Q_ALWAYS_INLINE void codeBlock(Coder& coder, const typename Coder::Tables& tables, const qint16*& values, int dc,
                               quint64 nonZero, int& predictor)
{
    const Coded difference = codedDifference(dc - predictor);
    predictor = dc;
    coder.dcSymbol(tables, difference.category, difference.bits);
    const int count = __builtin_popcountll(nonZero & ~quint64(1));
    coder.acSymbols(tables, values, count, nonZero);
    values += count;
}

// A block outside the component's grid in an interleaved scan: a DC
// difference of 0 and no AC coefficients.
template <class Coder>
Q_ALWAYS_INLINE void codeDummyBlock(Coder& coder, const typename Coder::Tables& tables)
{
    coder.dcSymbol(tables, 0, 0);
    coder.acSymbol(tables, 64, 0x00, 0, 0);
}

// The frame's MCUs across.
int mcuColumns(const ScanFrame& frame)
{
    return (frame.width + 8 * frame.hmax - 1) / (8 * frame.hmax);
}

// The block rows of c that MCU rows first to end hold in a scan of c alone.
int firstBlockRow(const cJpeg::Component& c, int firstMcuRow)
{
    return std::min(firstMcuRow * c.V, c.blocksHigh);
}

// Per component of the scan, its DC predictor where MCU row first begins:
// the DC value of the last of its blocks that the scan codes before.
void predictorsAt(const ScanFrame& frame, const Scan& scan, int first, int* predictor)
{
    for (int s = 0; s < scan.count; ++s) {
        const cJpeg::Component& c = frame.components[size_t(scan.components[s])];
        predictor[s] = 0;
        if (first == 0) continue;
        if (scan.count == 1) {
            const size_t b = size_t(firstBlockRow(c, first)) * size_t(c.blocksWide);
            predictor[s] = b > 0 ? c.dc[b - 1] : 0;
            continue;
        }
        // The last MCU of the row before holds blocks of every component.
        const int mx = mcuColumns(frame) - 1, my = first - 1;
        for (int row = my * c.V; row < std::min((my + 1) * c.V, c.blocksHigh); ++row)
            for (int col = mx * c.H; col < std::min((mx + 1) * c.H, c.blocksWide); ++col)
                predictor[s] = c.dc[size_t(row) * size_t(c.blocksWide) + size_t(col)];
    }
}

// Walks MCU rows first to end of one scan in coding order; a scan of one
// component has an MCU a block, and takes the block rows of those MCU rows.
template <class Coder>
Q_ALWAYS_INLINE void codeScan(Coder& coder, const ScanFrame& frame, const Scan& scan, int first, int end)
{
    int predictor[kMaxScanComponents] = {};
    predictorsAt(frame, scan, first, predictor);
    if (scan.count == 1) {
        // Non-interleaved: the component's own blocks in raster order.
        const int ci = scan.components[0];
        const cJpeg::Component& c = frame.components[size_t(ci)];
        const typename Coder::Tables tables = coder.tables(TableSet(ci));
        const size_t rows = size_t(firstBlockRow(c, end));
        for (size_t row = size_t(firstBlockRow(c, first)); row < rows; ++row) {
            const qint16* values = c.values + c.rowStart[row];
            for (size_t b = row * size_t(c.blocksWide), e = b + size_t(c.blocksWide); b < e; ++b)
                codeBlock(coder, tables, values, c.dc[b], c.nonZero[b], predictor[0]);
        }
        return;
    }

    // T.81 A.2.3: MCU by MCU, each component's H × V blocks in turn; the
    // values of each of the V block rows of an MCU row are walked on their own.
    const int columns = mcuColumns(frame);
    typename Coder::Tables tables[kMaxScanComponents];
    for (int s = 0; s < scan.count; ++s) tables[s] = coder.tables(TableSet(scan.components[s]));
    const qint16* values[kMaxScanComponents][4] = {};
    for (int my = first; my < end; ++my) {
        for (int s = 0; s < scan.count; ++s) {
            const cJpeg::Component& c = frame.components[size_t(scan.components[s])];
            for (int v = 0; v < c.V; ++v)
                if (my * c.V + v < c.blocksHigh) values[s][v] = c.values + c.rowStart[my * c.V + v];
        }
        for (int mx = 0; mx < columns; ++mx) {
            for (int s = 0; s < scan.count; ++s) {
                const cJpeg::Component& c = frame.components[size_t(scan.components[s])];
                for (int v = 0; v < c.V; ++v) {
                    const int row = my * c.V + v;
                    for (int h = 0; h < c.H; ++h) {
                        const int col = mx * c.H + h;
                        if (col < c.blocksWide && row < c.blocksHigh) {
                            const size_t b = size_t(row) * size_t(c.blocksWide) + size_t(col);
                            codeBlock(coder, tables[s], values[s][v], c.dc[b], c.nonZero[b], predictor[s]);
                        } else {
                            codeDummyBlock(coder, tables[s]);
                        }
                    }
                }
            }
        }
    }
}

// Counts AC symbols into two tallies in turn, by the parity of their place,
// so that a run of equal symbols does not wait on one counter.
struct AcCounter {
    std::array<SymbolCounts, 2>& tallies;
    struct Tables {
    };
    void acSymbol(const Tables&, size_t place, size_t symbol, quint32, int) { ++tallies[place & 1][symbol]; }
};

typedef Shorts ReachedInMemory __attribute__((aligned(32), may_alias));

// Moves the lanes of the dense counts into the counts of run 0.
void emptyLanes(AcTally& tally)
{
    quint64 reached[AcTally::kCategories + 1] = {};
    for (int n = 0; n < AcTally::kCategories; ++n)
        for (int lane = 0; lane < 16; ++lane) reached[n] += quint16(tally.reached[size_t(n * 16 + lane)]);
    for (int n = 0; n < AcTally::kCategories; ++n) tally.tallies[0][size_t(n + 1)] += reached[n] - reached[n + 1];
    tally.reached.fill(0);
    tally.denseBlocks = 0;
}

// A dense block is counted without a walk over each of its values: of the
// symbols that follow a value (run 0) only the category counts, and vector
// compares add up per lane how many such values reach each category; only
// the fewer values after zeros are counted one by one. The counts are those
// of the walk. False, with nothing counted, for a value of category 12 or
// more, which 8-bit samples never give.
Q_ALWAYS_INLINE bool countDense(AcTally& tally, const qint16* c, quint64 nonZero)
{
    // The values after zeros are left out of the lanes and counted below.
    const quint64 zeros = ~nonZero & ~quint64(1);
    const quint64 afterZeros = nonZero & (zeros << 1);
    const quint64 counted = nonZero & ~afterZeros & ~quint64(1);
    const Shorts laneBit = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, -32768};
    Shorts reached[AcTally::kCategories] = {};
    UnsignedShorts over = {};
    alignas(32) quint16 magnitude[64];
    for (int i = 0; i < 64; i += 16) {
        const Shorts v = *reinterpret_cast<const ShortsInMemory*>(c + i);
        const Shorts sign = v >> 15;
        const Shorts a = (v ^ sign) - sign;
        std::memcpy(magnitude + i, &a, sizeof a);
        over |= UnsignedShorts(a) >> AcTally::kCategories;
        const short countedHere = short(counted >> i);
        const Shorts lanes = a & ((laneBit & countedHere) != 0);
        for (int n = 0; n < AcTally::kCategories; ++n) {
            const short below = short((1 << n) - 1);
            reached[n] -= lanes > below;
        }
    }
    quint64 words[sizeof over / 8];
    std::memcpy(words, &over, sizeof over);
    if ((words[0] | words[1] | words[2] | words[3]) != 0) return false;

    ReachedInMemory* lanes = reinterpret_cast<ReachedInMemory*>(tally.reached.data());
    for (int n = 0; n < AcTally::kCategories; ++n) lanes[n] += reached[n];
    if (++tally.denseBlocks == kDenseFlush) emptyLanes(tally);

    for (quint64 m = afterZeros; m != 0; m &= m - 1) {
        const int k = __builtin_ctzll(m);
        // The zeros since the value before, or since the DC value.
        const quint64 before = (nonZero | 1) & ((quint64(1) << k) - 1);
        int run = k - 1 - (63 - __builtin_clzll(before));
        SymbolCounts& ac = tally.tallies[size_t(k & 1)];
        for (; run > 15; run -= 16) ++ac[0xF0];
        ++ac[size_t((run << 4) | kCategory[magnitude[k]])];
    }
    if ((nonZero >> 63) == 0) ++tally.tallies[1][0x00];
    return true;
}

// Entropy-coded bits, most significant first, with a 00 after every FF byte.
// The bits gather in a 64-bit word that is written eight bytes at a time; the
// buffer is sized beforehand, so the writer never checks for room.
class BitWriter {
public:
    // lead 0-bits stand for the bits of the byte begun before out (0 to 7).
    BitWriter(uchar* out, int lead)
        : m_out(out)
        , m_free(64 - lead)
    {
    }
    uchar* position() const { return m_out; }

    // At most 32 bits at a time, nothing set above them.
    Q_ALWAYS_INLINE void put(quint32 bits, int count)
    {
        if (Q_LIKELY(count <= m_free)) {
            m_acc = (m_acc << count) | bits;
            m_free -= count;
            return;
        }
        // The word fills up: its free bits take the first bits, the rest
        // begin the next word (the bits above them are shifted out unread).
        const int rest = count - m_free;
        writeWord((m_acc << m_free) | (quint64(bits) >> rest));
        m_acc = bits;
        m_free = 64 - rest;
    }

    // Ends the scan on a byte boundary, the spare bits set to 1.
    void flush()
    {
        int count = 64 - m_free;
        const int pad = (8 - count % 8) % 8;
        const quint64 acc = (m_acc << pad) | ((quint64(1) << pad) - 1u);
        for (count += pad; count > 0;) {
            count -= 8;
            writeByte(uchar(acc >> count));
        }
        m_acc = 0;
        m_free = 64;
    }

    // Writes the whole bytes and leaves the bits of the byte begun: to the
    // top of byte, their number to bits.
    void finishPiece(uchar& byte, int& bits)
    {
        int count = 64 - m_free;
        for (; count >= 8; count -= 8) writeByte(uchar(m_acc >> (count - 8)));
        byte = count == 0 ? 0 : uchar(m_acc << (8 - count));
        bits = count;
        m_acc = 0;
        m_free = 64;
    }

private:
    void writeByte(uchar b)
    {
        *m_out++ = b;
        if (b == 0xFF) *m_out++ = 0;
    }
    Q_ALWAYS_INLINE void writeWord(quint64 w)
    {
        // A carry out of a byte of w + 01…01 starts only at an FF byte, and
        // only there does bit 7 of a byte go from 1 in w to 0 in the sum.
        if (Q_LIKELY((w & ~(w + 0x0101010101010101u) & 0x8080808080808080u) == 0)) {
            qToBigEndian(w, m_out);
            m_out += 8;
        } else {
            for (int shift = 56; shift >= 0; shift -= 8) writeByte(uchar(w >> shift));
        }
    }

    uchar* m_out;
    quint64 m_acc = 0; // the bits not yet written, in its lowest 64 − m_free bits
    int m_free = 64;
};

// The codes of a table as the writer puts them: per symbol its code shifted
// left by the value bits that follow it (the symbol's low four bits for AC,
// the symbol for DC), and the length of both together.
struct CodeWords {
    std::array<quint32, 256> word{};
    std::array<quint8, 256> length{};

    CodeWords(const HuffmanTable& table, bool ac)
    {
        for (int s = 0; s < 256; ++s) {
            if (table.length[size_t(s)] == 0) continue;
            const int size = ac ? s & 0x0F : s;
            Q_ASSERT(size <= 15); // DeriveCodes allows no larger DC symbol
            word[size_t(s)] = quint32(table.code[size_t(s)]) << size;
            length[size_t(s)] = quint8(table.length[size_t(s)] + size);
        }
    }
};

// Writes symbols with the tables of the image.
struct SymbolWriter {
    BitWriter out;
    const CodeWords* dcWords[2];
    const CodeWords* acWords[2];

    struct Tables {
        const CodeWords* dc;
        const CodeWords* ac;
    };
    Tables tables(int set) const { return {dcWords[set], acWords[set]}; }
    Q_ALWAYS_INLINE void dcSymbol(const Tables& t, int size, quint32 bits)
    {
        Q_ASSERT(t.dc->length[size_t(size)] != 0);
        out.put(t.dc->word[size_t(size)] | bits, t.dc->length[size_t(size)]);
    }
    Q_ALWAYS_INLINE void acSymbol(const Tables& t, size_t, size_t symbol, quint32 bits, int)
    {
        Q_ASSERT(t.ac->length[symbol] != 0);
        out.put(t.ac->word[symbol] | bits, t.ac->length[symbol]);
    }
    Q_ALWAYS_INLINE void acSymbols(const Tables& t, const qint16* values, int count, quint64 nonZero)
    {
        if (isDense(nonZero)) {
            PreparedValues prepared;
            prepare(values, count, prepared);
            codeAc(*this, t, prepared, nonZero);
        } else {
            codeAc(*this, t, PackedValues{values}, nonZero);
        }
    }
};

} // namespace

QIRJPEG_VECTOR_CLONES
void CountAcSymbols(AcTally& tally, const qint16* coefficients, const quint64* nonZero, size_t blocks)
{
    AcCounter counter{tally.tallies};
    for (size_t b = 0; b < blocks; ++b) {
        const qint16* c = coefficients + b * 64;
        if (!isDense(nonZero[b]) || !countDense(tally, c, nonZero[b]))
            codeAc(counter, AcCounter::Tables{}, StoredValues{c}, nonZero[b]);
    }
}

SymbolCounts AcCounts(const AcTally& tally)
{
    AcTally all = tally;
    emptyLanes(all);
    SymbolCounts counts;
    for (size_t s = 0; s < counts.size(); ++s) counts[s] = all.tallies[0][s] + all.tallies[1][s];
    return counts;
}

QIRJPEG_VECTOR_CLONES
void CountScanDc(const ScanFrame& frame, const Scan& scan, int first, int end, SymbolTallies& tallies)
{
    // The DC predictor of a component follows its own blocks only, so each
    // component is walked on its own, in the order the scan takes its blocks
    // (F.1.2.1, A.2.3); the counts are those of the interleaved walk. Two
    // tallies in turn, so that a run of equal sizes does not wait on one
    // counter.
    const bool interleaved = scan.count > 1;
    const int columns = mcuColumns(frame);
    int predictors[kMaxScanComponents] = {};
    predictorsAt(frame, scan, first, predictors);
    for (int s = 0; s < scan.count; ++s) {
        const int ci = scan.components[s];
        const cJpeg::Component& c = frame.components[size_t(ci)];
        const size_t set = size_t(TableSet(ci));
        std::array<SymbolCounts, 2> dc{};
        size_t turn = 0;
        int predictor = predictors[s];
        const auto count = [&](size_t b) {
            ++dc[turn][size_t(codedDifference(c.dc[b] - predictor).category)];
            predictor = c.dc[b];
            turn ^= 1;
        };
        const int firstRow = firstBlockRow(c, first), endRow = firstBlockRow(c, end);
        if (!interleaved) {
            for (size_t b = size_t(firstRow) * size_t(c.blocksWide); b < size_t(endRow) * size_t(c.blocksWide); ++b)
                count(b);
        } else {
            for (int my = first; my < end; ++my)
                for (int mx = 0; mx < columns; ++mx)
                    for (int row = my * c.V; row < std::min((my + 1) * c.V, c.blocksHigh); ++row)
                        for (int col = mx * c.H; col < std::min((mx + 1) * c.H, c.blocksWide); ++col)
                            count(size_t(row) * size_t(c.blocksWide) + size_t(col));
            // The blocks outside the grid: a DC difference of 0 and EOB.
            const quint64 dummies = quint64(end - first) * quint64(c.V) * quint64(columns) * quint64(c.H)
                - quint64(endRow - firstRow) * quint64(c.blocksWide);
            tallies.dc[set][0] += dummies;
            tallies.ac[set][0x00] += dummies;
        }
        for (size_t k = 0; k < 256; ++k) tallies.dc[set][k] += dc[0][k] + dc[1][k];
    }
}

namespace {

// The tables of the image as the writer puts them.
struct WriterTables {
    CodeWords dc[2];
    CodeWords ac[2];
    explicit WriterTables(const ScanTables& tables)
        : dc{{*tables.dc[0], false}, {*tables.dc[1], false}}
        , ac{{*tables.ac[0], true}, {*tables.ac[1], true}}
    {
    }
};

// Writes MCU rows first to end from out on, their first bits into a byte
// begun with lead bits; see BitWriter::finishPiece for the end.
QIRJPEG_VECTOR_CLONES
uchar* writePiece(const ScanFrame& frame, const Scan& scan, const WriterTables& words, int first, int end, int lead,
                  uchar* out, uchar& lastByte, int& lastBits)
{
    SymbolWriter writer{BitWriter(out, lead), {&words.dc[0], &words.dc[1]}, {&words.ac[0], &words.ac[1]}};
    codeScan(writer, frame, scan, first, end);
    writer.out.finishPiece(lastByte, lastBits);
    return writer.out.position();
}

} // namespace

uchar* WriteScan(const ScanFrame& frame, const Scan& scan, const ScanTables& tables, const std::vector<int>& rows,
                 const std::vector<quint64>& bits, uchar* out)
{
    Q_ASSERT(rows.size() == bits.size() + 1 && !bits.empty());
    const WriterTables words(tables);
    const size_t pieces = bits.size();

    // Each piece has room of its own, the most its bits can take, in turn
    // from out on, and begins its bits where those before it end.
    struct Piece {
        uchar* begin;
        uchar* end;
        int lead;
        uchar lastByte;
        int lastBits;
    };
    std::vector<Piece> piece(pieces);
    quint64 bitsBefore = 0;
    uchar* room = out;
    for (size_t p = 0; p < pieces; ++p) {
        piece[p].begin = room;
        piece[p].lead = int(bitsBefore % 8);
        room += 2 * ((quint64(piece[p].lead) + bits[p]) / 8 + 1);
        bitsBefore += bits[p];
    }
    RunSideBySide(int(pieces), [&](int p) {
        Piece& it = piece[size_t(p)];
        it.end = writePiece(frame, scan, words, rows[size_t(p)], rows[size_t(p) + 1], it.lead, it.begin,
                            it.lastByte, it.lastBits);
    });

    // The pieces moved together, each byte begun by one piece and ended by
    // the next made whole (and a 00 put after it when it is FF).
    uchar* at = piece[0].end;
    uchar byte = piece[0].lastByte;
    int pending = piece[0].lastBits;
    const auto put = [&](uchar b) {
        *at++ = b;
        if (b == 0xFF) *at++ = 0;
    };
    for (size_t p = 1; p < pieces; ++p) {
        const Piece& it = piece[p];
        Q_ASSERT(it.lead == pending);
        const uchar* from = it.begin;
        if (pending > 0 && from < it.end) {
            put(uchar(byte | *from++)); // its lead bits are 0 there, so it was no FF
            pending = 0;
        }
        const size_t length = size_t(it.end - from);
        std::memmove(at, from, length);
        at += length;
        byte = pending > 0 ? uchar(byte | it.lastByte) : it.lastByte;
        pending = it.lastBits;
    }
    // The last byte filled with 1-bits.
    if (pending > 0) put(uchar(byte | ((1u << (8 - pending)) - 1u)));
    return at;
}

int StripeStart(int mcuRows, int stripe, int stripes)
{
    return int(qint64(mcuRows) * stripe / stripes);
}

} // namespace qirjpeg
