#pragma once

// The samples of one component grid of the JPEG writer, row by row, from the
// 24-bit pixels of the area being encoded. Each sample stands for the box of
// fx × fy pixels that a decoder spreads it over (fx = Hmax / H, fy = Vmax / V,
// whole numbers): the mean of the box's pixels, converted to Y, Cb or Cr.
//
// Edges, as common encoders pad them and decoders expect: across, the area's
// last pixel column repeats out to the grid's whole blocks before the boxes
// are averaged, so that samples next to and past the right edge keep the
// edge's colour; down, the last pixel row repeats to a whole number of row
// groups (Vmax rows, the least that gives every component whole samples), and
// below them each grid repeats its last sample row.
//
// A chroma sample that stands for a single pixel is rounded to 8 bits, as
// T.81 input samples are: the few flat colours of sharp pictures (the
// export's screens) then come back exactly at fine quantisation. Luminance
// and the means of larger boxes stay exact: rounding them only adds noise,
// which costs bytes and brings nothing back.
//
// The work rows are allocated once, by the constructor; sampling a row
// allocates nothing.

#include <QtGlobal>

#include <memory>

namespace qirjpeg {

// Rows of 24-bit blue, green, red pixels: row y starts at top + y × step.
struct PixelRows {
    const uchar* top = nullptr;
    qint64 step = 0;
};

// Y, Cb and Cr, in the component order of the frame.
enum class ColourComponent { Y = 0, Cb = 1, Cr = 2 };

class GridSampler final {
public:
    // The area holds width × height pixels (both at least 1); a grid row has
    // paddedWidth samples (whole blocks). fx and fy lie in 1 to 4 and fy
    // divides rowGroup (Vmax).
    GridSampler(PixelRows rows, int width, int height, int fx, int fy, int rowGroup, int paddedWidth);
    GridSampler(const GridSampler&) = delete;
    GridSampler& operator=(const GridSampler&) = delete;

    // False when the work rows could not be allocated.
    bool ok() const { return m_work != nullptr; }

    // Sums the pixel boxes of grid row y (any row of the padded grid).
    void sumRow(int y);
    // The samples of the row last summed as the count components from first
    // on, level shifted (the form the transform takes): component first + i
    // into out[i][0 .. paddedWidth).
    void convert(ColourComponent first, int count, float* const* out) const;

private:
    PixelRows m_rows;
    int m_width;
    int m_height;
    int m_fx;
    int m_fy;
    int m_paddedWidth;
    int m_pixelColumns; // paddedWidth × fx: the pixel columns the grid covers
    int m_sampledRows;  // grid rows from the picture's row groups; the rest repeat the last
    std::unique_ptr<quint16[]> m_work;
    quint16* m_column[3]; // per pixel column: blue, green, red summed down the box
    quint16* m_box[3];    // per sample: the box sums
};

} // namespace qirjpeg
