#include "plugin/export/GridSampler.h"

#include "plugin/export/jpegtables.h"
#include "plugin/export/vectorclones.h"

#include <algorithm>
#include <new>

namespace qirjpeg {

namespace {

// The weights of red, green and blue of Y, Cb and Cr, and the offset that
// holds the level shift of T.81 (the level-shifted chroma is centred on 0).
constexpr float kConversion[3][4] = {
    {0.299f, 0.587f, 0.114f, -128.0f},
    {-0.16874f, -0.33126f, 0.5f, 0.0f},
    {0.5f, -0.41869f, -0.08131f, 0.0f},
};

// One row of pixels, split into its blue, green and red values (add: added to them).
template <bool add>
inline void splitPixels(const uchar* __restrict p, quint16* __restrict blue, quint16* __restrict green,
                        quint16* __restrict red, int n)
{
    for (int x = 0; x < n; ++x) {
        blue[x] = quint16((add ? blue[x] : 0) + p[3 * x]);
        green[x] = quint16((add ? green[x] : 0) + p[3 * x + 1]);
        red[x] = quint16((add ? red[x] : 0) + p[3 * x + 2]);
    }
}

QIRJPEG_VECTOR_CLONES
void sumPixelRows(const uchar* const* rows, int count, int n, quint16* blue, quint16* green, quint16* red)
{
    splitPixels<false>(rows[0], blue, green, red, n);
    for (int j = 1; j < count; ++j) splitPixels<true>(rows[j], blue, green, red, n);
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

GridSampler::GridSampler(PixelRows rows, int width, int height, int fx, int fy, int rowGroup, int paddedWidth)
    : m_rows(rows)
    , m_width(width)
    , m_height(height)
    , m_fx(fx)
    , m_fy(fy)
    , m_paddedWidth(paddedWidth)
    , m_pixelColumns(paddedWidth * fx)
    , m_sampledRows((height + rowGroup - 1) / rowGroup * (rowGroup / fy))
{
    const size_t columns = size_t(m_pixelColumns), boxes = fx == 1 ? 0 : size_t(paddedWidth);
    m_work.reset(new (std::nothrow) quint16[3 * (columns + boxes)]);
    for (int c = 0; c < 3; ++c) {
        m_column[c] = m_work ? m_work.get() + size_t(c) * columns : nullptr;
        m_box[c] = fx == 1 ? m_column[c] : m_work ? m_work.get() + 3 * columns + size_t(c) * boxes : nullptr;
    }
}

void GridSampler::sumRow(int y)
{
    y = std::min(y, m_sampledRows - 1);
    const uchar* rows[4];
    for (int j = 0; j < m_fy; ++j) rows[j] = m_rows.top + qint64(std::min(y * m_fy + j, m_height - 1)) * m_rows.step;
    sumPixelRows(rows, m_fy, m_width, m_column[0], m_column[1], m_column[2]);
    for (int c = 0; c < 3; ++c) std::fill(m_column[c] + m_width, m_column[c] + m_pixelColumns, m_column[c][m_width - 1]);
    if (m_fx > 1)
        for (int c = 0; c < 3; ++c) sumAcross(m_column[c], m_box[c], m_paddedWidth, m_fx);
}

void GridSampler::convert(ColourComponent first, int count, float* const* out) const
{
    Q_ASSERT(count >= 1 && int(first) + count <= 3);
    const int pixels = m_fx * m_fy;
    convertSamples(pixels > 1, first == ColourComponent::Y, count, kConversion + int(first), 1.0f / float(pixels),
                   m_box[0], m_box[1], m_box[2], out, m_paddedWidth);
}

} // namespace qirjpeg
