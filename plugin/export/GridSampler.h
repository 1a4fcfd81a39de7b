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
// below them each grid repeats its last sample row (the caller's part).
//
// A chroma sample that stands for a single pixel is rounded to 8 bits, as
// T.81 input samples are: the few flat colours of sharp pictures (the
// export's screens) then come back exactly at fine quantisation. Luminance
// and the means of larger boxes stay exact: rounding them only adds noise,
// which costs bytes and brings nothing back.
//
// The pixel rows are split once for all grids, a row group at a time. The
// work rows are allocated once, by the constructors; sampling a row allocates
// nothing.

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

// The pixel rows of one row group (rowGroup rows, Vmax) at a time, split into
// their blue, green and red values once for all grids. Rows below the area
// repeat its last row, and columns right of it its last column, out to
// `columns` (the most pixel columns a grid covers).
class SplitRows final {
public:
    SplitRows(PixelRows rows, int width, int height, int rowGroup, int columns);
    SplitRows(const SplitRows&) = delete;
    SplitRows& operator=(const SplitRows&) = delete;

    // False when the rows could not be allocated.
    bool ok() const { return m_work != nullptr; }
    // Row groups that hold rows of the area.
    int groups() const { return (m_height + m_rowGroup - 1) / m_rowGroup; }

    // Splits the pixel rows of row group g.
    void load(int g);
    // Row j of the group loaded, channel c (0 blue, 1 green, 2 red).
    const quint16* row(int j, int c) const { return m_work.get() + (size_t(j) * 3 + size_t(c)) * size_t(m_columns); }

private:
    quint16* row(int j, int c) { return m_work.get() + (size_t(j) * 3 + size_t(c)) * size_t(m_columns); }

    PixelRows m_rows;
    int m_width;
    int m_height;
    int m_rowGroup;
    int m_columns;
    std::unique_ptr<quint16[]> m_work;
};

// The samples of one component grid from the split rows, row by row.
class GridSampler final {
public:
    // A grid row has paddedWidth samples (whole blocks); fx and fy lie in 1
    // to 4, fy divides the row group, and paddedWidth × fx is at most the
    // columns of the split rows.
    GridSampler(const SplitRows& rows, int fx, int fy, int paddedWidth);
    GridSampler(const GridSampler&) = delete;
    GridSampler& operator=(const GridSampler&) = delete;

    // False when the work rows could not be allocated.
    bool ok() const { return m_ok; }
    // Sums the pixel boxes of grid row j of the row group loaded.
    void sumRow(int j);
    // The samples of the row last summed as the count components from first
    // on, level shifted (the form the transform takes): component first + i
    // into out[i][0 .. paddedWidth).
    void convert(ColourComponent first, int count, float* const* out) const;

private:
    const SplitRows& m_rows;
    int m_fx;
    int m_fy;
    int m_paddedWidth;
    bool m_ok = false;
    std::unique_ptr<quint16[]> m_work;
    quint16* m_down[3] = {};          // per pixel column: blue, green, red summed down the box
    quint16* m_across[3] = {};        // per sample: the box sums
    const quint16* m_box[3] = {};     // per sample, the row last summed
};

} // namespace qirjpeg
