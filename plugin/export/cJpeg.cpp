#include "plugin/export/cJpeg.h"

#include "plugin/export/blit.h"
#include "plugin/export/jpegtables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace qirjpeg {

namespace {

// T.81 Tables K.1 (luminance) and K.2 (chrominance), row by row.
constexpr std::array<std::array<quint16, 64>, 2> kBaseNatural = {{
    {16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55,
     14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22, 29, 51, 87, 80, 62,
     18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
     49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99},
    {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
     24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
     99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
     99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99},
}};

// s[k] = 1 / (a_k × √8), a_0 = 1, a_k = √2 × cos(kπ/16): with the division by
// the quantisation entry they undo the scale of the transform's outputs.
constexpr std::array<double, 8> kScale = {0.353553390593273, 0.25489778955208,  0.270598050073098,
                                          0.300672443467523, 0.353553390593273, 0.449988111568207,
                                          0.653281482438186, 1.28145772387074};

// Red, green and blue weights and the offset (which holds the level shift)
// of Y, Cb and Cr.
constexpr float kConversion[3][4] = {
    {0.299f, 0.587f, 0.114f, -128.0f},
    {-0.16874f, -0.33126f, 0.5f, 0.0f},
    {0.5f, -0.41869f, -0.08131f, 0.0f},
};

const char* const kInvalidSampling = "Invalid Sampling Value";
const char* const kIllegalCommentLength = "Illegal Comment Length";
constexpr int kMaxCommentLength = 65533;

qint64 roundUp8(qint64 v)
{
    return (v + 7) & ~qint64(7);
}

// One pass of the Arai, Agui and Nakajima forward DCT over eight lanes: lane i
// transforms d[i], d[8 + i], ... d[56 + i] in place. Outputs are the DCT
// coefficients scaled by 8 × a_u (times a_v after the second pass).
inline void aanPass(float* d)
{
    for (int i = 0; i < 8; ++i) {
        const float t0 = d[i] + d[56 + i], t7 = d[i] - d[56 + i];
        const float t1 = d[8 + i] + d[48 + i], t6 = d[8 + i] - d[48 + i];
        const float t2 = d[16 + i] + d[40 + i], t5 = d[16 + i] - d[40 + i];
        const float t3 = d[24 + i] + d[32 + i], t4 = d[24 + i] - d[32 + i];

        const float e10 = t0 + t3, e13 = t0 - t3;
        const float e11 = t1 + t2, e12 = t1 - t2;
        d[i] = e10 + e11;
        d[32 + i] = e10 - e11;
        const float z1 = (e12 + e13) * 0.707106781f;
        d[16 + i] = e13 + z1;
        d[48 + i] = e13 - z1;

        const float o10 = t4 + t5, o11 = t5 + t6, o12 = t6 + t7;
        const float z5 = (o10 - o12) * 0.382683433f;
        const float z2 = 0.541196100f * o10 + z5;
        const float z4 = 1.306562965f * o12 + z5;
        const float z3 = o11 * 0.707106781f;
        const float z11 = t7 + z3, z13 = t7 - z3;
        d[40 + i] = z13 + z2;
        d[24 + i] = z13 - z2;
        d[8 + i] = z11 + z4;
        d[56 + i] = z11 - z4;
    }
}

inline void transpose(const float* in, float* out)
{
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) out[c * 8 + r] = in[r * 8 + c];
}

template <class T>
std::unique_ptr<T[]> tryAllocate(size_t n)
{
    return std::unique_ptr<T[]>(new (std::nothrow) T[n]);
}

} // namespace

cJpeg::cJpeg(const QString& modelWord)
    : m_modelWord(modelWord)
{
    makeComponents(2, 2, 1, 1, 1, 1);
    setQuality(75);
}

cJpeg::~cJpeg() = default;

void cJpeg::setQuality(int quality)
{
    if (quality < 1 || quality > 100) return;
    m_quality = quality;
    // Rounded to nearest, ties to even: so quality 50 raises every odd base
    // entry by one, and quality 75 turns 10 and 14 into 6 and 8.
    const double scale = quality < 50 ? std::nearbyint(5000.0 / quality) : 200.0 - 2.0 * quality;
    for (size_t slot = 0; slot < 2; ++slot) {
        QuantSlot& q = m_quant[slot];
        for (int pos = 0; pos < 64; ++pos) {
            const double v = std::nearbyint((scale * kBaseNatural[slot][size_t(pos)] + 50.0) / 100.0);
            q.entries[size_t(kZigZag[size_t(pos)])] = quint16(v <= 0 ? 1 : v > 255 ? 255 : v);
        }
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                const size_t z = size_t(kZigZag[size_t(r * 8 + c)]);
                Q_ASSERT(q.entries[z] >= 1 && q.entries[z] <= 255);
                q.multipliers[z] = float(kScale[size_t(r)] * kScale[size_t(c)] / q.entries[z]);
            }
        }
    }
}

JpegError cJpeg::SetSamplingFrequencies(int H1, int V1, int H2, int V2, int H3, int V3)
{
    const auto valid = [](int f) { return f >= 1 && f <= 4; };
    if (!valid(H1) || !valid(V1)) return {QString::fromLatin1(kInvalidSampling)};
    const bool grey = H2 == 0 && V2 == 0 && H3 == 0 && V3 == 0;
    if (!grey && (!valid(H2) || !valid(H3) || !valid(V2) || !valid(V3)))
        return {QString::fromLatin1(kInvalidSampling)};
    makeComponents(H1, V1, H2, V2, H3, V3);
    return {};
}

void cJpeg::makeComponents(int H1, int V1, int H2, int V2, int H3, int V3)
{
    m_components.clear();
    if (H2 == 0 && V2 == 0 && H3 == 0 && V3 == 0) {
        m_components.resize(1);
        m_components[0].H = 1;
        m_components[0].V = 1;
    } else {
        m_components.resize(3);
        const int factors[3][2] = {{H1, V1}, {H2, V2}, {H3, V3}};
        for (size_t i = 0; i < 3; ++i) {
            m_components[i].H = factors[i][0];
            m_components[i].V = factors[i][1];
            m_components[i].Tq = i == 0 ? 0 : 1;
        }
    }
    m_hmax = m_vmax = 1;
    for (size_t i = 0; i < m_components.size(); ++i) {
        m_components[i].id = int(i) + 1;
        m_hmax = std::max(m_hmax, m_components[i].H);
        m_vmax = std::max(m_vmax, m_components[i].V);
    }
}

JpegError cJpeg::setComment(const QString& comment)
{
    if (comment.size() > kMaxCommentLength) return {QString::fromLatin1(kIllegalCommentLength)};
    m_comment = comment;
    return {};
}

bool cJpeg::hasImage() const
{
    return !m_components.empty() && m_components[0].coefficients != nullptr;
}

void cJpeg::discardImage()
{
    for (Component& c : m_components) {
        c.coefficients.reset();
        c.nonZero.reset();
        c.width = c.height = c.blocksWide = c.blocksHigh = 0;
    }
}

int cJpeg::SampleHDC(const MemoryDC* lHDC, int lWidth, int lHeight, int lSrcLeft, int lSrcTop)
{
    m_precision = 8;
    m_height = lHeight;
    m_width = lWidth;
    // A failed sampling must not leave the coefficients of an earlier image
    // behind under the new size.
    discardImage();
    if (!lHDC || !lHDC->selected() || lWidth <= 0 || lHeight <= 0) return 1;

    MemoryDC work;
    BitmapInfo info;
    info.bmiHeader.biWidth = int(std::min<qint64>(roundUp8(lWidth), std::numeric_limits<int>::max()));
    info.bmiHeader.biHeight = int(std::min<qint64>(roundUp8(lHeight), std::numeric_limits<int>::max()));
    info.bmiHeader.biBitCount = 24;
    std::unique_ptr<DibSection> bitmap = DibSection::create(info);
    if (!bitmap || bitmap->width() < roundUp8(lWidth) || bitmap->height() < roundUp8(lHeight)) return 1;
    DibSection* old = work.SelectObject(bitmap.get());

    // A full-size grid is read where it lies when that is a 24-bit section
    // holding the whole area: a copy would only repeat the same bytes.
    const DibSection& source = *lHDC->selected();
    const bool readInPlace = source.bitCount() == 24 && lSrcLeft >= 0 && lSrcTop >= 0
        && qint64(lSrcLeft) + lWidth <= source.width() && qint64(lSrcTop) + lHeight <= source.height();
    const PixelRows drawn{bitmap->row(0), -qint64(bitmap->stride())};

    PixelRows rows = drawn;
    int lastH = 0, lastV = 0;
    bool ok = true;
    for (size_t i = 0; i < m_components.size() && ok; ++i) {
        Component& c = m_components[i];
        c.id = int(i) + 1;
        const qint64 w = (qint64(c.H) * lWidth + m_hmax - 1) / m_hmax;
        const qint64 h = (qint64(c.V) * lHeight + m_vmax - 1) / m_vmax;
        c.width = int(w);
        c.height = int(h);
        c.blocksWide = int(roundUp8(w) / 8);
        c.blocksHigh = int(roundUp8(h) / 8);

        // Components with the same factors share one drawing of the area.
        if (c.H != lastH || c.V != lastV) {
            if (w == lWidth && h == lHeight) {
                if (readInPlace) {
                    rows = {source.row(lSrcTop) + qint64(lSrcLeft) * 3, -qint64(source.stride())};
                } else {
                    BitBlt(&work, 0, 0, lWidth, lHeight, lHDC, lSrcLeft, lSrcTop);
                    rows = drawn;
                }
            } else {
                // Each sample averages the Hmax/H × Vmax/V pixels that a decoder
                // spreads it over, the area's last column and row repeated
                // where the grid passes them. (Stretching the area onto the
                // grid instead would shift colour against brightness by up to
                // a pixel towards the right and bottom edges.)
                SampleGridBlt(&work, int(w), int(h), lHDC, lSrcLeft, lSrcTop, lWidth, lHeight, m_hmax, c.H, m_vmax,
                              c.V);
                rows = drawn;
            }
            lastH = c.H;
            lastV = c.V;
        }
        ok = sampleComponent(c, int(i), rows);
    }

    work.SelectObject(old);
    if (!ok) {
        discardImage();
        return 1;
    }
    m_sampledQuant = {m_quant[0].entries, m_quant[1].entries};
    return 0;
}

bool cJpeg::sampleComponent(Component& c, int index, PixelRows rows)
{
    const size_t blocks = size_t(c.blocksWide) * size_t(c.blocksHigh);
    c.coefficients = tryAllocate<qint16>(blocks * 64);
    c.nonZero = tryAllocate<quint64>(blocks);
    const size_t w = size_t(c.width), pw = size_t(c.blocksWide) * 8;
    std::unique_ptr<float[]> strip = tryAllocate<float>(pw * 8);
    if (!c.coefficients || !c.nonZero || !strip) return false;

    // Everything the loops need is settled here: conversion weights, and the
    // multiplier and zig-zag place of each output of the transposed transform
    // (output i holds row i % 8, column i / 8).
    const float wr = kConversion[index][0], wg = kConversion[index][1], wb = kConversion[index][2];
    const float offset = kConversion[index][3];
    alignas(32) float multiplier[64];
    int place[64];
    for (int i = 0; i < 64; ++i) {
        const int z = kZigZag[size_t((i % 8) * 8 + i / 8)];
        place[i] = z;
        multiplier[i] = m_quant[size_t(c.Tq)].multipliers[size_t(z)];
    }
    // Adding and taking away 1.5 × 2^23 rounds a float to the nearest integer,
    // ties to even, for every magnitude a coefficient can have.
    const float kRounder = 12582912.0f;

    qint16* out = c.coefficients.get();
    quint64* nonZero = c.nonZero.get();
    for (int by = 0; by < c.blocksHigh; ++by) {
        // Whole blocks: past the grid, the last column and row repeat.
        for (int r = 0; r < 8; ++r) {
            const uchar* p = rows.top + std::min(by * 8 + r, c.height - 1) * rows.step;
            float* s = strip.get() + size_t(r) * pw;
            for (size_t x = 0; x < w; ++x)
                s[x] = wr * float(p[3 * x + 2]) + wg * float(p[3 * x + 1]) + wb * float(p[3 * x]) + offset;
            for (size_t x = w; x < pw; ++x) s[x] = s[w - 1];
        }
        for (int bx = 0; bx < c.blocksWide; ++bx) {
            alignas(32) float block[64];
            alignas(32) float turned[64];
            for (int r = 0; r < 8; ++r) std::memcpy(block + r * 8, strip.get() + size_t(r) * pw + size_t(bx) * 8, 32);
            aanPass(block); // columns
            transpose(block, turned);
            aanPass(turned); // rows
            quint64 mask = 0;
            for (int i = 0; i < 64; ++i) {
                const float v = (turned[i] * multiplier[i] + kRounder) - kRounder;
                out[place[i]] = qint16(v);
                mask |= quint64(v != 0.0f) << place[i];
            }
            *nonZero++ = mask;
            out += 64;
        }
    }
    return true;
}

} // namespace qirjpeg
