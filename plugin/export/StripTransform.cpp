#include "plugin/export/StripTransform.h"

#include "plugin/export/jpegtables.h"
#include "plugin/export/vectorclones.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qirjpeg {

namespace {

// One pass of the transform over n lanes: lane x transforms r0[x] to r7[x]
// in place. The outputs are the DCT coefficients scaled by 8 × a_u (by 8 ×
// a_u × a_v after the second pass).
inline void aanPass(float* __restrict r0, float* __restrict r1, float* __restrict r2, float* __restrict r3,
                    float* __restrict r4, float* __restrict r5, float* __restrict r6, float* __restrict r7,
                    std::size_t n)
{
    for (std::size_t x = 0; x < n; ++x) {
        const float t0 = r0[x] + r7[x], t7 = r0[x] - r7[x];
        const float t1 = r1[x] + r6[x], t6 = r1[x] - r6[x];
        const float t2 = r2[x] + r5[x], t5 = r2[x] - r5[x];
        const float t3 = r3[x] + r4[x], t4 = r3[x] - r4[x];

        const float e10 = t0 + t3, e13 = t0 - t3;
        const float e11 = t1 + t2, e12 = t1 - t2;
        r0[x] = e10 + e11;
        r4[x] = e10 - e11;
        const float z1 = (e12 + e13) * 0.707106781f;
        r2[x] = e13 + z1;
        r6[x] = e13 - z1;

        const float o10 = t4 + t5, o11 = t5 + t6, o12 = t6 + t7;
        const float z5 = (o10 - o12) * 0.382683433f;
        const float z2 = 0.541196100f * o10 + z5;
        const float z4 = 1.306562965f * o12 + z5;
        const float z3 = o11 * 0.707106781f;
        const float z11 = t7 + z3, z13 = t7 - z3;
        r5[x] = z13 + z2;
        r3[x] = z13 - z2;
        r1[x] = z11 + z4;
        r7[x] = z11 - z4;
    }
}

inline void aanPass(float* rows, std::size_t stride, std::size_t n)
{
    aanPass(rows, rows + stride, rows + 2 * stride, rows + 3 * stride, rows + 4 * stride, rows + 5 * stride,
            rows + 6 * stride, rows + 7 * stride, n);
}

// Bit z set where c[z] is not 0.
inline quint64 nonZeroMask(const qint16* c)
{
#if defined(__SSE2__)
    quint64 mask = 0;
    const __m128i zero = _mm_setzero_si128();
    for (int k = 0; k < 4; ++k) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + 16 * k));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + 16 * k + 8));
        const __m128i zeros = _mm_packs_epi16(_mm_cmpeq_epi16(a, zero), _mm_cmpeq_epi16(b, zero));
        mask |= quint64(quint16(~_mm_movemask_epi8(zeros))) << (16 * k);
    }
    return mask;
#else
    quint64 mask = 0;
    for (int z = 0; z < 64; ++z) mask |= quint64(c[z] != 0) << z;
    return mask;
#endif
}

QIRJPEG_VECTOR_CLONES
void transformStrip(const float* multiplier, const quint8* place, float* strip, std::size_t stride, int blocks,
                    qint16* out, quint64* nonZero)
{
    aanPass(strip, stride, std::size_t(blocks) * 8); // down the columns of every block at once

    for (int b = 0; b < blocks; ++b) {
        // Block row r becomes lane r, so the row pass runs over eight lanes.
        alignas(32) float turned[64];
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) turned[c * 8 + r] = strip[size_t(r) * stride + size_t(b) * 8 + size_t(c)];
        aanPass(turned, 8, 8);

        alignas(16) qint16 quantised[64];
        for (int i = 0; i < 64; ++i) quantised[i] = qint16(int(RoundedToEven(turned[i] * multiplier[i])));
        for (int i = 0; i < 64; ++i) out[place[i]] = quantised[i];
        *nonZero++ = nonZeroMask(out);
        out += 64;
    }
}

} // namespace

StripTransform::StripTransform(const std::array<float, 64>& multipliers)
{
    for (int i = 0; i < 64; ++i) {
        const int z = kZigZag[size_t((i % 8) * 8 + i / 8)];
        m_place[size_t(i)] = quint8(z);
        m_multiplier[size_t(i)] = multipliers[size_t(z)];
    }
}

void StripTransform::run(float* strip, std::size_t stride, int blocks, qint16* out, quint64* nonZero) const
{
    transformStrip(m_multiplier.data(), m_place.data(), strip, stride, blocks, out, nonZero);
}

} // namespace qirjpeg
