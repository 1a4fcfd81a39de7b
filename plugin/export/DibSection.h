#pragma once

// A device-independent bitmap section: the pixel store that cImage and the
// encoder work on. The layout is the stored one of a bottom-up bitmap: rows
// padded to four bytes, the last picture row first, 1, 4 and 8 bits per pixel
// through a colour table, 24 bits as blue, green, red.

#include <QtGlobal>

#include <array>
#include <cstdlib>
#include <memory>

class QImage;

namespace qirjpeg {

struct RgbQuad {
    uchar blue = 0;
    uchar green = 0;
    uchar red = 0;
    uchar reserved = 0;
    bool operator==(const RgbQuad& o) const
    {
        return blue == o.blue && green == o.green && red == o.red && reserved == o.reserved;
    }
};

using ColourTable = std::array<RgbQuad, 256>;

// The 40-byte information header of a bitmap description.
struct BitmapInfoHeader {
    quint32 biSize = 40;
    qint32 biWidth = 0;
    qint32 biHeight = 0; // positive: rows stored bottom-up
    quint16 biPlanes = 1;
    quint16 biBitCount = 0;
    quint32 biCompression = 0;
    quint32 biSizeImage = 0;
    qint32 biXPelsPerMeter = 0;
    qint32 biYPelsPerMeter = 0;
    quint32 biClrUsed = 0;
    quint32 biClrImportant = 0;
};

struct BitmapInfo {
    BitmapInfoHeader bmiHeader;
    ColourTable bmiColors{};
};

// Bytes of one stored row: the row's length raised to the next multiple of four.
// 64-bit, so that no width can overflow it.
qint64 BytesPerRow(qint64 width, int bitCount);

class DibSection final {
public:
    // Null when the description is not an uncompressed bottom-up bitmap of 1, 4,
    // 8 or 24 bits with a positive size, or when its bits cannot be allocated.
    // The bits start zeroed; indexed sections take 2^bits colours from the table.
    static std::unique_ptr<DibSection> create(const BitmapInfo& info);
    // The bitmap of a picture: 1 and 8 bits per pixel keep their indices and
    // colour table (a grey picture gets a grey ramp), deeper pictures become 24 bits.
    static std::unique_ptr<DibSection> fromPicture(const QImage& picture);

    DibSection(const DibSection&) = delete;
    DibSection& operator=(const DibSection&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    int bitCount() const { return m_bitCount; }
    int stride() const { return m_stride; }
    uchar* bits() { return m_bits.get(); }
    const uchar* bits() const { return m_bits.get(); }

    // Row y counted from the top of the picture.
    uchar* row(int y) { return m_bits.get() + qint64(m_height - 1 - y) * m_stride; }
    const uchar* row(int y) const { return m_bits.get() + qint64(m_height - 1 - y) * m_stride; }

    // Entries of the colour table in use: 2^bits for indexed sections, 0 for 24 bits.
    int colourCount() const { return m_colourCount; }
    const ColourTable& colours() const { return m_colours; }
    // Sets entries from start on, as far as the table reaches; returns how many were set.
    int setColours(int start, int count, const RgbQuad* entries);

private:
    struct FreeBits {
        void operator()(uchar* p) const { std::free(p); }
    };
    DibSection() = default;

    int m_width = 0;
    int m_height = 0;
    int m_bitCount = 0;
    int m_stride = 0;
    int m_colourCount = 0;
    ColourTable m_colours{};
    std::unique_ptr<uchar, FreeBits> m_bits;
};

} // namespace qirjpeg
