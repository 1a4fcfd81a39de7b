#pragma once

// Fixed tables of the JPEG writer.

#include <array>

namespace qirjpeg {

// Entry (row × 8 + column) holds the zig-zag index of that position: the
// anti-diagonals walked from the top-left corner, alternating direction
// (T.81 Figure A.6).
constexpr std::array<int, 64> MakeZigZag()
{
    std::array<int, 64> zz{};
    int n = 0;
    for (int d = 0; d < 15; ++d) {
        for (int k = d < 8 ? d : 7; k >= 0 && d - k <= 7; --k) {
            // Even diagonals run up and to the right, odd ones down and to the left.
            const int row = d % 2 == 0 ? k : d - k;
            zz[size_t(row * 8 + (d - row))] = n++;
        }
    }
    return zz;
}

inline constexpr std::array<int, 64> kZigZag = MakeZigZag();

// v rounded to the nearest integer, ties to even, for |v| below 2^22: adding
// 1.5 × 2^23 leaves no bits for a fraction, and taking it away again is
// exact. Unlike a call of nearbyint, loops of it vectorise on every x86-64.
inline float RoundedToEven(float v)
{
    constexpr float kShift = 12582912.0f;
    return (v + kShift) - kShift;
}

} // namespace qirjpeg
