#include "plugin/export/StripTransform.h"

#include "plugin/export/jpegtables.h"
#include "plugin/export/vectorclones.h"

#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qirjpeg {

namespace {

// Eight single-precision values worked on together. The compiler maps them
// onto what each clone has: one AVX register, two SSE registers, or plain
// floats elsewhere; every lane sees the same operations in the same order, so
// all of them give the same results.
typedef float Lanes __attribute__((vector_size(32)));
typedef int IntLanes __attribute__((vector_size(32)));
typedef short ShortLanes __attribute__((vector_size(16)));
// The same, read from floats at any place.
typedef float LanesInMemory __attribute__((vector_size(32), aligned(4), may_alias));

// The eight rows of one block, or its eight columns once turned.
struct Block {
    Lanes r[8];
};

// One pass of the transform: lane x of r[0] to r[7] is transformed as one
// sequence. The outputs are the DCT coefficients scaled by 8 × a_u (by 8 ×
// a_u × a_v after the second pass).
inline void aanPass(Block& b)
{
    Lanes* r = b.r;
    const Lanes t0 = r[0] + r[7], t7 = r[0] - r[7];
    const Lanes t1 = r[1] + r[6], t6 = r[1] - r[6];
    const Lanes t2 = r[2] + r[5], t5 = r[2] - r[5];
    const Lanes t3 = r[3] + r[4], t4 = r[3] - r[4];

    const Lanes e10 = t0 + t3, e13 = t0 - t3;
    const Lanes e11 = t1 + t2, e12 = t1 - t2;
    r[0] = e10 + e11;
    r[4] = e10 - e11;
    const Lanes z1 = (e12 + e13) * 0.707106781f;
    r[2] = e13 + z1;
    r[6] = e13 - z1;

    const Lanes o10 = t4 + t5, o11 = t5 + t6, o12 = t6 + t7;
    const Lanes z5 = (o10 - o12) * 0.382683433f;
    const Lanes z2 = 0.541196100f * o10 + z5;
    const Lanes z4 = 1.306562965f * o12 + z5;
    const Lanes z3 = o11 * 0.707106781f;
    const Lanes z11 = t7 + z3, z13 = t7 - z3;
    r[5] = z13 + z2;
    r[3] = z13 - z2;
    r[1] = z11 + z4;
    r[7] = z11 - z4;
}

// Rows become columns: lane j of r[i] and lane i of r[j] change places. Three
// rounds of pairwise interleaving, each a fixed shuffle the processor has.
inline void turn(Block& b)
{
    Lanes t[8], u[8];
    for (int i = 0; i < 8; i += 2) {
        t[i] = __builtin_shufflevector(b.r[i], b.r[i + 1], 0, 8, 1, 9, 4, 12, 5, 13);
        t[i + 1] = __builtin_shufflevector(b.r[i], b.r[i + 1], 2, 10, 3, 11, 6, 14, 7, 15);
    }
    for (int i = 0; i < 8; i += 4) {
        u[i] = __builtin_shufflevector(t[i], t[i + 2], 0, 1, 8, 9, 4, 5, 12, 13);
        u[i + 1] = __builtin_shufflevector(t[i], t[i + 2], 2, 3, 10, 11, 6, 7, 14, 15);
        u[i + 2] = __builtin_shufflevector(t[i + 1], t[i + 3], 0, 1, 8, 9, 4, 5, 12, 13);
        u[i + 3] = __builtin_shufflevector(t[i + 1], t[i + 3], 2, 3, 10, 11, 6, 7, 14, 15);
    }
    for (int i = 0; i < 4; ++i) {
        b.r[i] = __builtin_shufflevector(u[i], u[i + 4], 0, 1, 2, 3, 8, 9, 10, 11);
        b.r[i + 4] = __builtin_shufflevector(u[i], u[i + 4], 4, 5, 6, 7, 12, 13, 14, 15);
    }
}

// Each value times its multiplier, rounded to the nearest integer with ties to
// even (see RoundedToEven), as 16-bit values: register u of the block becomes
// q[u].
inline void quantise(const Block& b, const Lanes* multiplier, ShortLanes* q)
{
    constexpr float kShift = 12582912.0f;
    for (int i = 0; i < 8; ++i) {
        const Lanes rounded = (b.r[i] * multiplier[i] + kShift) - kShift;
        q[i] = __builtin_convertvector(__builtin_convertvector(rounded, IntLanes), ShortLanes);
    }
}

// Where the value of zig-zag place z lies after the second pass: in lane
// (row) kRowOf[z] of register (frequency across) kColumnOf[z].
constexpr std::array<int, 64> MakePlaces(bool column)
{
    std::array<int, 64> of{};
    for (int r = 0; r < 8; ++r)
        for (int u = 0; u < 8; ++u) of[size_t(kZigZag[size_t(r * 8 + u)])] = column ? u : r;
    return of;
}
constexpr std::array<int, 64> kRowOf = MakePlaces(false);
constexpr std::array<int, 64> kColumnOf = MakePlaces(true);

// Zig-zag group G holds places 8G to 8G + 7. Its lanes from register U are
// shuffled out of it, the others stay: fixed shuffles, which the compiler
// turns into the processor's byte shuffles and blends (a shuffle taking
// nothing from U is none at all).
template <int G, int U, std::size_t... L>
inline ShortLanes takeColumn(ShortLanes group, ShortLanes column, std::index_sequence<L...>)
{
    return __builtin_shufflevector(group, column,
                                   (kColumnOf[8 * G + L] == U ? 8 + kRowOf[8 * G + L] : int(L))...);
}

template <int G, std::size_t... U>
inline ShortLanes zigZagGroup(const ShortLanes* q, std::index_sequence<U...>)
{
    ShortLanes group = q[0];
    ((group = takeColumn<G, int(U)>(group, q[U], std::make_index_sequence<8>())), ...);
    return group;
}

template <std::size_t... G>
inline void zigZag(const ShortLanes* q, ShortLanes* out, std::index_sequence<G...>)
{
    ((out[G] = zigZagGroup<int(G)>(q, std::make_index_sequence<8>())), ...);
}

// Bit z set where place z of the zig-zag groups is not 0.
inline quint64 nonZeroMask(const ShortLanes* group)
{
#if defined(__SSE2__)
    quint64 mask = 0;
    const __m128i zero = _mm_setzero_si128();
    for (int k = 0; k < 4; ++k) {
        const __m128i zeros = _mm_packs_epi16(_mm_cmpeq_epi16(__m128i(group[2 * k]), zero),
                                              _mm_cmpeq_epi16(__m128i(group[2 * k + 1]), zero));
        mask |= quint64(quint16(~_mm_movemask_epi8(zeros))) << (16 * k);
    }
    return mask;
#else
    quint64 mask = 0;
    for (int z = 0; z < 64; ++z) mask |= quint64(group[z / 8][z % 8] != 0) << z;
    return mask;
#endif
}

QIRJPEG_VECTOR_CLONES
void transformStrip(const Lanes* multiplier, const float* strip, std::size_t stride, int blocks, qint16* out,
                    quint64* nonZero, qint16* dc)
{
    for (int b = 0; b < blocks; ++b) {
        // The whole block stays in registers: down its columns, turned, along
        // its rows, quantised and put in zig-zag order.
        Block block;
        for (int r = 0; r < 8; ++r)
            block.r[r] = *reinterpret_cast<const LanesInMemory*>(strip + size_t(r) * stride + size_t(b) * 8);
        aanPass(block);
        turn(block);
        aanPass(block);
        ShortLanes q[8], groups[8];
        quantise(block, multiplier, q);
        zigZag(q, groups, std::make_index_sequence<8>());
        std::memcpy(out + size_t(b) * 64, groups, sizeof groups);
        nonZero[b] = nonZeroMask(groups);
        dc[b] = groups[0][0];
    }
}

// Per mask of eight 16-bit lanes, the byte shuffle that moves the marked
// lanes to the front, in order.
constexpr std::array<std::array<char, 16>, 256> MakePackShuffles()
{
    std::array<std::array<char, 16>, 256> shuffles{};
    for (int mask = 0; mask < 256; ++mask) {
        int to = 0;
        for (int lane = 0; lane < 8; ++lane) {
            if (((mask >> lane) & 1) == 0) continue;
            shuffles[size_t(mask)][size_t(2 * to)] = char(2 * lane);
            shuffles[size_t(mask)][size_t(2 * to + 1)] = char(2 * lane + 1);
            ++to;
        }
    }
    return shuffles;
}
alignas(16) constexpr std::array<std::array<char, 16>, 256> kPackShuffles = MakePackShuffles();

typedef char ByteLanes __attribute__((vector_size(16)));

} // namespace

StripTransform::StripTransform(const std::array<float, 64>& multipliers)
{
    for (int z = 0; z < 64; ++z) m_multiplier[size_t(kColumnOf[size_t(z)] * 8 + kRowOf[size_t(z)])] = multipliers[size_t(z)];
}

void StripTransform::run(const float* strip, std::size_t stride, int blocks, qint16* out, quint64* nonZero,
                         qint16* dc) const
{
    Lanes multiplier[8];
    std::memcpy(multiplier, m_multiplier.data(), sizeof multiplier);
    transformStrip(multiplier, strip, stride, blocks, out, nonZero, dc);
}

// Eight places at a time, each a byte shuffle chosen by their mask, without
// a branch; the bytes past the values taken are overwritten by the next.
QIRJPEG_VECTOR_CLONES
qint16* PackValues(const qint16* blocks, const quint64* nonZero, std::size_t count, qint16* out)
{
    for (std::size_t b = 0; b < count; ++b) {
        const quint64 ac = nonZero[b] & ~quint64(1);
        const qint16* c = blocks + b * 64;
        for (int g = 0; g < 8; ++g) {
            const unsigned lanes = unsigned(ac >> (8 * g)) & 0xFFu;
            ByteLanes v, shuffle;
            std::memcpy(&v, c + 8 * g, sizeof v);
            std::memcpy(&shuffle, kPackShuffles[lanes].data(), sizeof shuffle);
#if defined(__clang__)
            // clang has no shuffle by a mask in a register; lane by lane, it
            // turns this into the same byte shuffle.
            ByteLanes packed{};
            for (int i = 0; i < 16; ++i) packed[i] = v[shuffle[i] & 15];
            v = packed;
#else
            v = __builtin_shuffle(v, shuffle);
#endif
            std::memcpy(out, &v, sizeof v);
            out += __builtin_popcount(lanes);
        }
    }
    return out;
}

} // namespace qirjpeg
