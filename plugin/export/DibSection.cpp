/*
 * Builds and fills bottom-up bitmap sections. create checks a description, then allocates zeroed
 * bits and the colour table. fromPicture turns a QImage into a matching description, fills the
 * table and copies the pixel rows in. setColours replaces table entries afterwards. Every row copy
 * goes through row(), which maps top-down picture rows to the stored bottom-up order.
 */
#include "plugin/export/DibSection.h"

#include <QImage>

#include <algorithm>
#include <cstring>
#include <limits>

namespace qirjpeg {

qint64 BytesPerRow(qint64 width, int bitCount)
{
    switch (bitCount) {
    case 1:
        // Bytes round the width up, and the result is padded to four bytes. At 1 bit, a width of 9
        // gives (1 + 4) & ~3 = 4; at 4 bits, a width of 9 gives (4 + 4) & ~3 = 8.
        return ((width - 1) / 8 + 4) & ~qint64(3);
    case 4:
        return ((width - 1) / 2 + 4) & ~qint64(3);
    case 8:
        return (width + 3) & ~qint64(3);
    default:
        // Any other bit count is sized as 24 bits; a width of 5 gives 18 & ~3 = 16.
        return (3 * width + 3) & ~qint64(3);
    }
}

std::unique_ptr<DibSection> DibSection::create(const BitmapInfo& info)
{
    const BitmapInfoHeader& h = info.bmiHeader;
    const int bits = h.biBitCount;
    // Only the plain 40-byte header with one plane and no compression is accepted.
    if (h.biSize != 40 || h.biPlanes != 1 || h.biCompression != 0) return nullptr;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return nullptr;
    if (h.biWidth <= 0 || h.biHeight <= 0) return nullptr;
    const qint64 stride = BytesPerRow(h.biWidth, bits);
    const qint64 size = stride * h.biHeight;
    // The description's image size is a 32-bit field.
    if (stride > std::numeric_limits<int>::max() || size > std::numeric_limits<quint32>::max()) return nullptr;

    // calloc: large sections come as untouched zero pages, so a fresh work
    // bitmap costs nothing until it is drawn into.
    uchar* p = static_cast<uchar*>(std::calloc(size_t(size), 1));
    if (!p) return nullptr;
    std::unique_ptr<DibSection> s(new DibSection);
    s->m_bits.reset(p);
    s->m_width = h.biWidth;
    s->m_height = h.biHeight;
    s->m_bitCount = bits;
    s->m_stride = int(stride);
    if (bits <= 8) {
        // An indexed section takes all 2^bits table entries from the description; a 24-bit section
        // keeps a count of 0.
        s->m_colourCount = 1 << bits;
        std::copy_n(info.bmiColors.begin(), s->m_colourCount, s->m_colours.begin());
    }
    return s;
}

std::unique_ptr<DibSection> DibSection::fromPicture(const QImage& picture)
{
    if (picture.isNull()) return nullptr;
    const int w = picture.width();
    const int h = picture.height();
    BitmapInfo info;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = h;

    const QVector<QRgb> table = picture.colorTable();
    // Pictures of 1 bit become Mono sections, other indexed pictures keep their 8-bit bytes, and
    // deeper ones are converted to RGB888.
    const bool indexed = picture.depth() <= 8;
    QImage source;
    if (!indexed) {
        info.bmiHeader.biBitCount = 24;
        source = picture.convertToFormat(QImage::Format_RGB888);
    } else if (picture.depth() == 1) {
        info.bmiHeader.biBitCount = 1;
        source = picture.convertToFormat(QImage::Format_Mono);
    } else {
        info.bmiHeader.biBitCount = 8;
        source = picture;
    }
    const int bits = info.bmiHeader.biBitCount;
    std::unique_ptr<DibSection> s = create(info);
    if (!s || source.isNull()) return nullptr;

    if (indexed) {
        if (table.isEmpty()) {
            // A grey or alpha picture without a table: its bytes are grey levels.
            const int n = 1 << bits;
            for (int i = 0; i < n; ++i) {
                // The ramp spreads 0 to 255 over n levels: n = 2 gives 0 and 255, and n = 256
                // gives each index its own value.
                const uchar v = uchar(i * 255 / (n - 1));
                s->m_colours[i] = {v, v, v, 0};
            }
        } else {
            // The count shrinks to the picture's table size, so a 2-entry table in an 8-bit
            // picture leaves a count of 2.
            s->m_colourCount = std::min<int>(int(table.size()), 1 << bits);
            for (int i = 0; i < s->m_colourCount; ++i)
                s->m_colours[i] = {uchar(qBlue(table[i])), uchar(qGreen(table[i])), uchar(qRed(table[i])), 0};
        }
        const int rowBytes = int(BytesPerRow(w, bits));
        for (int y = 0; y < h; ++y)
            std::memcpy(s->row(y), source.constScanLine(y), size_t(std::min<qsizetype>(rowBytes, source.bytesPerLine())));
    } else {
        for (int y = 0; y < h; ++y) {
            const uchar* in = source.constScanLine(y);
            uchar* out = s->row(y);
            for (int x = 0; x < w; ++x) {
                // RGB888 holds red, green, blue, so the first and third bytes swap to give the
                // stored blue, green, red order.
                out[3 * x] = in[3 * x + 2];
                out[3 * x + 1] = in[3 * x + 1];
                out[3 * x + 2] = in[3 * x];
            }
        }
    }
    return s;
}

int DibSection::setColours(int start, int count, const RgbQuad* entries)
{
    if (start < 0 || count <= 0 || start >= m_colourCount) return 0;
    // The copy is clipped to the table's end: 4 entries from start 254 of a 256-entry table set
    // only 2.
    const int n = std::min(count, m_colourCount - start);
    std::copy_n(entries, n, m_colours.begin() + start);
    return n;
}

} // namespace qirjpeg
