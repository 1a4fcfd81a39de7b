#include "plugin/export/GridSampler.h"

#include "plugin/export/jpegtables.h"
#include "plugin/export/vectorclones.h"

#include <algorithm>
#include <new>
#include <utility>

namespace qirjpeg {

namespace {

// The weights of red, green and blue of Y, Cb and Cr, and the offset that
// holds the level shift of T.81 (the level-shifted chroma is centred on 0).
constexpr float kConversion[3][4] = {
    {0.299f, 0.587f, 0.114f, -128.0f},
    {-0.16874f, -0.33126f, 0.5f, 0.0f},
    {0.5f, -0.41869f, -0.08131f, 0.0f},
};

typedef uchar Bytes __attribute__((vector_size(16)));
typedef quint16 Words __attribute__((vector_size(32)));
typedef Bytes BytesInMemory __attribute__((aligned(1), may_alias));
typedef Words WordsInMemory __attribute__((aligned(2), may_alias));

// Byte c + 3i of the 48 bytes of 16 pixels: where it lies in the first 32 (in
// the first shuffle) or in the last 16 (in the second); 0 where the other
// shuffle takes it.
constexpr int fromFirst(int c, int i)
{
    return c + 3 * i < 32 ? c + 3 * i : 0;
}
constexpr int fromLast(int c, int i)
{
    return c + 3 * i < 32 ? i : 16 + c + 3 * i - 32;
}

// Channel c of 16 pixels (48 bytes in a, b and d): two fixed byte shuffles,
// which the compiler turns into the processor's byte shuffles where it has
// them, widened to 16 bits, to out.
template <int c, std::size_t... I>
Q_ALWAYS_INLINE void channel(Bytes a, Bytes b, Bytes d, quint16* out, std::index_sequence<I...>)
{
    const Bytes first = __builtin_shufflevector(a, b, fromFirst(c, int(I))...);
    *reinterpret_cast<WordsInMemory*>(out) =
        __builtin_convertvector(__builtin_shufflevector(first, d, fromLast(c, int(I))...), Words);
}

// One row of pixels, split into its blue, green and red values: 16 pixels at
// a time from three loads, then pixel by pixel. The row to be split next is
// asked for meanwhile: the pixels come from memory that no cache holds, and
// the processor would only see the jump to it once there.
QIRJPEG_VECTOR_CLONES
void splitPixels(const uchar* __restrict p, const uchar* next, quint16* __restrict blue,
                 quint16* __restrict green, quint16* __restrict red, int n)
{
    int x = 0;
    for (; x + 16 <= n; x += 16) {
        __builtin_prefetch(next + 3 * x);
        const Bytes a = *reinterpret_cast<const BytesInMemory*>(p + 3 * x);
        const Bytes b = *reinterpret_cast<const BytesInMemory*>(p + 3 * x + 16);
        const Bytes d = *reinterpret_cast<const BytesInMemory*>(p + 3 * x + 32);
        channel<0>(a, b, d, blue + x, std::make_index_sequence<16>());
        channel<1>(a, b, d, green + x, std::make_index_sequence<16>());
        channel<2>(a, b, d, red + x, std::make_index_sequence<16>());
    }
    for (; x < n; ++x) {
        blue[x] = p[3 * x];
        green[x] = p[3 * x + 1];
        red[x] = p[3 * x + 2];
    }
}

// The sums of count rows, value by value.
QIRJPEG_VECTOR_CLONES
void sumRows(const quint16* const* rows, int count, quint16* __restrict out, int n)
{
    for (int x = 0; x < n; ++x) out[x] = quint16(rows[0][x] + rows[1][x]);
    for (int j = 2; j < count; ++j)
        for (int x = 0; x < n; ++x) out[x] = quint16(out[x] + rows[j][x]);
}

template <int fx>
inline void boxSums(const quint16* __restrict in, quint16* __restrict out, int n)
{
    for (int s = 0; s < n; ++s) {
        int sum = 0;
        for (int i = 0; i < fx; ++i) sum += in[s * fx + i];
        out[s] = quint16(sum);
    }
}

QIRJPEG_VECTOR_CLONES
void sumAcross(const quint16* in, quint16* out, int n, int fx)
{
    switch (fx) {
    case 2:
        boxSums<2>(in, out, n);
        break;
    case 3:
        boxSums<3>(in, out, n);
        break;
    default:
        boxSums<4>(in, out, n);
        break;
    }
}

// The samples of one row for `count` components at once, each from the same
// red, green and blue values: box sums scaled to means (sums), or single
// pixels, luminance as it is and chroma rounded to 8 bits. Per component the
// operations are those of a conversion on its own.
template <bool sums, bool luma, int count>
inline void convertRow(const float (*k)[4], float mean, const quint16* __restrict blue,
                       const quint16* __restrict green, const quint16* __restrict red, float* const* out, int n)
{
    float* __restrict o[count];
    for (int i = 0; i < count; ++i) o[i] = out[i];
    for (int x = 0; x < n; ++x) {
        const float r = float(red[x]), g = float(green[x]), b = float(blue[x]);
        for (int i = 0; i < count; ++i) {
            const float v = k[i][0] * r + k[i][1] * g + k[i][2] * b;
            if (sums)
                o[i][x] = v * mean + k[i][3];
            else if (luma && i == 0)
                o[i][x] = v + k[i][3];
            else // the bluest blue and the reddest red give 127.5, which stays 127
                o[i][x] = std::min(RoundedToEven(v + k[i][3]), 127.0f);
        }
    }
}

template <bool sums, bool luma>
inline void convertRows(int count, const float (*k)[4], float mean, const quint16* blue, const quint16* green,
                        const quint16* red, float* const* out, int n)
{
    switch (count) {
    case 1:
        convertRow<sums, luma, 1>(k, mean, blue, green, red, out, n);
        break;
    case 2:
        convertRow<sums, luma, 2>(k, mean, blue, green, red, out, n);
        break;
    default:
        convertRow<sums, luma, 3>(k, mean, blue, green, red, out, n);
        break;
    }
}

QIRJPEG_VECTOR_CLONES
void convertSamples(bool sums, bool luma, int count, const float (*k)[4], float mean, const quint16* blue,
                    const quint16* green, const quint16* red, float* const* out, int n)
{
    if (sums)
        convertRows<true, false>(count, k, mean, blue, green, red, out, n);
    else if (luma)
        convertRows<false, true>(count, k, mean, blue, green, red, out, n);
    else
        convertRows<false, false>(count, k, mean, blue, green, red, out, n);
}

} // namespace

SplitRows::SplitRows(PixelRows rows, int width, int height, int rowGroup, int columns)
    : m_rows(rows)
    , m_width(width)
    , m_height(height)
    , m_rowGroup(rowGroup)
    , m_columns(columns)
    , m_work(new (std::nothrow) quint16[size_t(rowGroup) * 3 * size_t(columns)])
{
}

void SplitRows::load(int group)
{
    for (int j = 0; j < m_rowGroup; ++j) {
        const int y = std::min(group * m_rowGroup + j, m_height - 1);
        quint16* blue = row(j, 0);
        quint16* green = row(j, 1);
        quint16* red = row(j, 2);
        const int next = std::min(y + 4, m_height - 1);
        splitPixels(m_rows.top + qint64(y) * m_rows.step, m_rows.top + qint64(next) * m_rows.step, blue, green, red,
                    m_width);
        std::fill(blue + m_width, blue + m_columns, blue[m_width - 1]);
        std::fill(green + m_width, green + m_columns, green[m_width - 1]);
        std::fill(red + m_width, red + m_columns, red[m_width - 1]);
    }
}

GridSampler::GridSampler(const SplitRows& rows, int fx, int fy, int paddedWidth)
    : m_rows(rows)
    , m_fx(fx)
    , m_fy(fy)
    , m_paddedWidth(paddedWidth)
{
    // Sums down (fy > 1) and across (fx > 1) need rows of their own.
    const size_t columns = fy == 1 ? 0 : size_t(paddedWidth) * size_t(fx), boxes = fx == 1 ? 0 : size_t(paddedWidth);
    if (columns + boxes > 0) m_work.reset(new (std::nothrow) quint16[3 * (columns + boxes)]);
    m_ok = rows.ok() && (columns + boxes == 0 || m_work);
    for (int c = 0; c < 3 && m_ok; ++c) {
        m_down[c] = columns ? m_work.get() + size_t(c) * columns : nullptr;
        m_across[c] = boxes ? m_work.get() + 3 * columns + size_t(c) * boxes : nullptr;
    }
}

void GridSampler::sumRow(int j)
{
    for (int c = 0; c < 3; ++c) {
        const quint16* column = m_rows.row(j * m_fy, c);
        if (m_fy > 1) {
            const quint16* rows[4];
            for (int i = 0; i < m_fy; ++i) rows[i] = m_rows.row(j * m_fy + i, c);
            sumRows(rows, m_fy, m_down[c], m_paddedWidth * m_fx);
            column = m_down[c];
        }
        if (m_fx > 1) {
            sumAcross(column, m_across[c], m_paddedWidth, m_fx);
            column = m_across[c];
        }
        m_box[c] = column;
    }
}

void GridSampler::convert(ColourComponent first, int count, float* const* out) const
{
    Q_ASSERT(count >= 1 && int(first) + count <= 3);
    const int pixels = m_fx * m_fy;
    convertSamples(pixels > 1, first == ColourComponent::Y, count, kConversion + int(first), 1.0f / float(pixels),
                   m_box[0], m_box[1], m_box[2], out, m_paddedWidth);
}

} // namespace qirjpeg
