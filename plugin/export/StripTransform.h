#pragma once

// The forward DCT and quantisation of the JPEG writer, one strip of blocks (a
// block row of a component) at a time: the fast floating-point transform of
// Arai, Agui and Nakajima (as in the IJG library's float DCT), block by block
// first down the columns, then along the rows, every value kept in single
// precision; then each coefficient times its multiplier, rounded to the
// nearest integer with ties to even. Nothing is allocated.

#include <QtGlobal>

#include <array>
#include <cstddef>

namespace qirjpeg {

class StripTransform final {
public:
    // The multipliers of a quantisation slot (64, zig-zag order): they undo
    // the transform's scale of 8 × a_u × a_v together with the division by the
    // quantisation entry.
    explicit StripTransform(const std::array<float, 64>& multipliers);

    // Transforms the 8 rows of blocks × 8 level-shifted samples (row r starts
    // at strip + r × stride) and quantises them: per block 64
    // coefficients in zig-zag order to out, to nonZero the mask of the
    // block's non-zero coefficients (bit z for coefficient z), and to dc its
    // DC coefficient once more.
    void run(const float* strip, std::size_t stride, int blocks, qint16* out, quint64* nonZero, qint16* dc) const;

private:
    // Per output of the row pass, which leaves block row r and frequency u at
    // u × 8 + r: its multiplier.
    alignas(32) std::array<float, 64> m_multiplier{};
};

// The AC coefficients that are not 0 of `blocks` blocks (64 each, zig-zag
// order; nonZero their masks) to out, one after the other, and the end of
// them. Up to 8 values past the end are overwritten.
qint16* PackValues(const qint16* blocks, const quint64* nonZero, std::size_t count, qint16* out);

} // namespace qirjpeg
