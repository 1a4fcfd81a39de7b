/*
 * Carries out bitmap transfers between sections selected into memory contexts. Each entry point
 * clips the target area with clipRun. It then either copies palette indices directly, when
 * sameIndexing holds, or reads rows as blue, green, red bytes through readRow and readSpan,
 * combines or resamples them, and writes them back through writeRow. For indexed targets, writeRow
 * maps each colour to the nearest table entry through a NearestColour made for that call. Source
 * positions are summed in qint64 and row numbers clamped to -1..height before they become int, so
 * reads off the source give black. StretchBlt chooses nearest-pixel or area-average sampling by
 * the target's stretch mode; PlgBlt inverts an affine map per target pixel.
 */
#include "plugin/export/blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

namespace qirjpeg {

namespace {

// An 8-bit pixel is a whole byte; at 4 bits an even x is the high nibble; any other depth is read
// as 1 bit, with the leftmost pixel in the byte's top bit. Example: x = 3 at 4 bits is the low
// nibble of byte 1.
inline int indexAt(const uchar* row, int x, int bits)
{
    switch (bits) {
    case 8:
        return row[x];
    case 4:
        return (row[x >> 1] >> ((~x & 1) * 4)) & 0x0F;
    default:
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
    }
}

// Counterpart of indexAt: clears only this pixel's bits and stores the low bits of index that fit,
// so neighbours sharing the byte keep their values.
inline void setIndexAt(uchar* row, int x, int bits, int index)
{
    switch (bits) {
    case 8:
        row[x] = uchar(index);
        break;
    case 4: {
        const int shift = (~x & 1) * 4;
        row[x >> 1] = uchar((row[x >> 1] & ~(0x0F << shift)) | ((index & 0x0F) << shift));
        break;
    }
    default: {
        const int bit = 7 - (x & 7);
        row[x >> 3] = uchar((row[x >> 3] & ~(1 << bit)) | ((index & 1) << bit));
        break;
    }
    }
}

// The nearest entry of a colour table, by squared distance; the first of equals.
class NearestColour {
public:
    // Holds a reference to the target's table, so it must not outlive that section, and its cache
    // assumes the table does not change while it is in use.
    explicit NearestColour(const DibSection& target)
        : m_table(target.colours())
        , m_count(target.colourCount())
    {
        // Every slot starts with a key that no 24-bit colour can produce, so the first lookup of
        // each colour misses.
        m_cache.fill(Slot{});
    }

    int index(uchar b, uchar g, uchar r)
    {
        // The colour packs into 24 bits. The hashed cache is direct-mapped, so two colours on one
        // slot evict each other and only cost a fresh search.
        const quint32 key = quint32(b) | (quint32(g) << 8) | (quint32(r) << 16);
        Slot& slot = m_cache[(key ^ (key >> 11) ^ (key >> 19)) & (kCacheSize - 1)];
        if (slot.key == key) return slot.index;
        int best = 0;
        int bestDistance = 0x7FFFFFFF;
        // The search stops early on an exact match. The strict < keeps the first of equal
        // distances, and a table with no entries yields index 0.
        for (int i = 0; i < m_count && bestDistance != 0; ++i) {
            const int db = m_table[i].blue - b, dg = m_table[i].green - g, dr = m_table[i].red - r;
            const int d = db * db + dg * dg + dr * dr;
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        slot = {key, best};
        return best;
    }

private:
    static constexpr int kCacheSize = 4096;
    struct Slot {
        quint32 key = 0xFFFFFFFFu; // no colour has this key
        int index = 0;
    };
    const ColourTable& m_table;
    int m_count;
    std::array<Slot, kCacheSize> m_cache;
};

// Reads n pixels (all inside the section) of row y from x0 on as blue, green,
// red; 24-bit rows are read in place, others are expanded into tmp.
const uchar* readRow(const DibSection& s, int y, int x0, int n, uchar* tmp)
{
    const uchar* row = s.row(y);
    // A 24-bit row is returned in place rather than copied, so callers must only read through the
    // pointer.
    if (s.bitCount() == 24) return row + qint64(x0) * 3;
    const ColourTable& table = s.colours();
    const int bits = s.bitCount();
    for (int i = 0; i < n; ++i) {
        const RgbQuad& c = table[indexAt(row, x0 + i, bits)];
        tmp[3 * i] = c.blue;
        tmp[3 * i + 1] = c.green;
        tmp[3 * i + 2] = c.red;
    }
    return tmp;
}

// Like readRow, for any span: what lies outside the section is black.
const uchar* readSpan(const DibSection& s, int y, qint64 x0, int n, uchar* tmp)
{
    // A span wholly inside the section needs no black padding.
    if (y >= 0 && y < s.height() && x0 >= 0 && x0 + n <= s.width()) return readRow(s, y, int(x0), n, tmp);
    std::memset(tmp, 0, size_t(n) * 3);
    // Callers clamp rows outside the section to -1 or height, and those rows read wholly black.
    if (y < 0 || y >= s.height()) return tmp;
    const qint64 lo = std::max<qint64>(x0, 0), hi = std::min<qint64>(x0 + n, s.width());
    if (lo >= hi) return tmp;
    // The inside part is read straight into its place in tmp. For indexed sections readRow has
    // already written there, so the memmove moves nothing; for 24-bit ones it copies from the row.
    // Example: x0 = -2, n = 5 and width 10 give lo = 0, hi = 3, filling tmp pixels 2 to 4.
    const uchar* in = readRow(s, y, int(lo), int(hi - lo), tmp + (lo - x0) * 3);
    std::memmove(tmp + (lo - x0) * 3, in, size_t(hi - lo) * 3);
    return tmp;
}

void writeRow(DibSection& d, int y, int x0, int n, const uchar* bgr, NearestColour& nearest)
{
    uchar* row = d.row(y);
    // A 24-bit target takes the colours as they are; indexed targets go through the nearest-entry
    // search per pixel.
    if (d.bitCount() == 24) {
        std::memcpy(row + qint64(x0) * 3, bgr, size_t(n) * 3);
        return;
    }
    const int bits = d.bitCount();
    for (int i = 0; i < n; ++i)
        setIndexAt(row, x0 + i, bits, nearest.index(bgr[3 * i], bgr[3 * i + 1], bgr[3 * i + 2]));
}

// Whether the source's indices name the same colours in the target.
bool sameIndexing(const DibSection& source, const DibSection& target)
{
    // Indices may be copied only when both sides are indexed at the same depth and the source's
    // used entries are an exact prefix of the target's table.
    return source.bitCount() <= 8 && source.bitCount() == target.bitCount()
        && source.colourCount() <= target.colourCount()
        && std::equal(source.colours().begin(), source.colours().begin() + source.colourCount(),
                      target.colours().begin());
}

// These operations ignore D, so BitBlt skips reading the target row for them.
bool usesTarget(RasterOp op)
{
    switch (op) {
    case RasterOp::SrcCopy:
    case RasterOp::NotSrcCopy:
    case RasterOp::Blackness:
    case RasterOp::Whiteness:
        return false;
    default:
        return true;
    }
}

// Works on colour bytes. For an indexed target the result is a colour that writeRow then maps to
// the nearest entry, so, for example, SrcInvert of two table colours may land on a third entry.
void combine(RasterOp op, const uchar* s, const uchar* d, uchar* out, int bytes)
{
    switch (op) {
    case RasterOp::SrcCopy:
        std::memcpy(out, s, size_t(bytes));
        break;
    case RasterOp::SrcPaint:
        for (int i = 0; i < bytes; ++i) out[i] = s[i] | d[i];
        break;
    case RasterOp::SrcAnd:
        for (int i = 0; i < bytes; ++i) out[i] = s[i] & d[i];
        break;
    case RasterOp::SrcInvert:
        for (int i = 0; i < bytes; ++i) out[i] = s[i] ^ d[i];
        break;
    case RasterOp::SrcErase:
        for (int i = 0; i < bytes; ++i) out[i] = s[i] & uchar(~d[i]);
        break;
    case RasterOp::NotSrcCopy:
        for (int i = 0; i < bytes; ++i) out[i] = uchar(~s[i]);
        break;
    case RasterOp::NotSrcErase:
        for (int i = 0; i < bytes; ++i) out[i] = uchar(~(s[i] | d[i]));
        break;
    case RasterOp::MergePaint:
        for (int i = 0; i < bytes; ++i) out[i] = uchar(~s[i]) | d[i];
        break;
    case RasterOp::DstInvert:
        for (int i = 0; i < bytes; ++i) out[i] = uchar(~d[i]);
        break;
    case RasterOp::Blackness:
        std::memset(out, 0, size_t(bytes));
        break;
    case RasterOp::Whiteness:
        std::memset(out, 0xFF, size_t(bytes));
        break;
    }
}

// The target pixels [lo, hi) of a run that starts at d and has n pixels.
void clipRun(qint64 d, qint64 n, qint64 limit, qint64& lo, qint64& hi)
{
    // Offsets are relative to the run's start. Example: d = -3, n = 10, limit 5 gives lo = 3, hi =
    // 8, so target pixels 0 to 4; lo >= hi means nothing is left.
    lo = std::max<qint64>(0, -d);
    hi = std::min<qint64>(n, limit - d);
}

// Area-average weights of one axis. Target pixel j covers [j × cover, (j + 1)
// × cover) in units of which each source pixel spans `unit`; sources past
// `limit` repeat the last one. Counted in units of gcd(cover, unit), so the
// weights stay whole numbers.
struct AreaWeights {
    // Entries offset[j] to offset[j + 1] − 1 of source and weight belong to target pixel j.
    std::vector<int> offset; // per target pixel: start of its entries; one more at the end
    std::vector<int> source;
    std::vector<double> weight;
    double total = 0;

    AreaWeights(qint64 cover, qint64 unit, qint64 count, qint64 limit)
    {
        // Example: cover 3, unit 2 (3 source pixels onto 2) gives g = 1 and total 3. Pixel 0 takes
        // source 0 with weight 2 and source 1 with weight 1; pixel 1 takes source 1 with 1 and
        // source 2 with 2. With cover 4 and unit 2, g = 2 and the weights are 1 and 1 against a
        // total of 2.
        const qint64 g = std::gcd(cover, unit);
        total = double(cover / g);
        offset.resize(size_t(count) + 1);
        for (qint64 j = 0; j < count; ++j) {
            const qint64 lo = j * cover, hi = lo + cover;
            offset[size_t(j)] = int(weight.size());
            // Visits each source pixel that overlaps [lo, hi) and weights it by the overlap
            // length. The weights of one target pixel therefore sum to total.
            for (qint64 i = lo / unit; i <= (hi - 1) / unit; ++i) {
                source.push_back(int(std::min(i, limit - 1)));
                weight.push_back(double((std::min(hi, (i + 1) * unit) - std::max(lo, i * unit)) / g));
            }
        }
        offset[size_t(count)] = int(weight.size());
    }
};

// Each target pixel of the area takes the weighted average of the source
// pixels it covers.
void areaAverage(DibSection& d, int dx, int dy, qint64 i0, qint64 i1, qint64 j0, qint64 j1, const DibSection& s,
                 int sx, int sy, int sw, const AreaWeights& across, const AreaWeights& down)
{
    // i0..i1 and j0..j1 are offsets inside the target area, the same numbering the weight tables
    // use; source indices are offsets from sx and sy.
    const int n = int(i1 - i0);
    NearestColour nearest(d);
    std::vector<uchar> span(size_t(sw) * 3), out(size_t(n) * 3);
    std::vector<double> acc(size_t(sw) * 3);
    const double total = across.total * down.total;
    for (qint64 j = j0; j < j1; ++j) {
        // The vertical pass runs first: acc gathers, per source column of the span, the weighted
        // sum of the source rows this target row covers.
        std::fill(acc.begin(), acc.end(), 0.0);
        for (int k = down.offset[size_t(j)]; k < down.offset[size_t(j) + 1]; ++k) {
            const qint64 ys = qint64(sy) + down.source[size_t(k)];
            // Rows outside the source are clamped to -1 or height and so add black.
            const uchar* in = readSpan(s, int(std::clamp<qint64>(ys, -1, s.height())), sx, sw, span.data());
            const double wv = down.weight[size_t(k)];
            for (size_t b = 0; b < acc.size(); ++b) acc[b] += wv * in[b];
        }
        for (qint64 i = i0; i < i1; ++i) {
            double sum[3] = {0, 0, 0};
            for (int k = across.offset[size_t(i)]; k < across.offset[size_t(i) + 1]; ++k) {
                const double wh = across.weight[size_t(k)];
                const double* p = &acc[size_t(across.source[size_t(k)]) * 3];
                sum[0] += wh * p[0];
                sum[1] += wh * p[1];
                sum[2] += wh * p[2];
            }
            uchar* o = &out[size_t(i - i0) * 3];
            // Divides by the product of both totals and rounds halves up; because the weights sum
            // to those totals, each result stays within 0 to 255.
            for (int c = 0; c < 3; ++c) o[c] = uchar(std::floor(sum[c] / total + 0.5));
        }
        writeRow(d, int(dy + j), int(dx + i0), n, out.data(), nearest);
    }
}

} // namespace

bool BitBlt(MemoryDC* dst, int dx, int dy, int w, int h, const MemoryDC* src, int sx, int sy, RasterOp op)
{
    DibSection* d = dst ? dst->selected() : nullptr;
    const DibSection* s = src ? src->selected() : nullptr;
    // A target area clipped away entirely still returns true.
    if (!d || !s || w <= 0 || h <= 0) return false;
    qint64 i0, i1, j0, j1;
    clipRun(dx, w, d->width(), i0, i1);
    clipRun(dy, h, d->height(), j0, j1);
    if (i0 >= i1 || j0 >= j1) return true;
    const int n = int(i1 - i0);

    NearestColour nearest(*d);
    if (op == RasterOp::SrcCopy && sameIndexing(*s, *d)) {
        const int bits = d->bitCount();
        // Computed once: source pixels outside the section take the target's entry nearest to
        // black.
        const int black = nearest.index(0, 0, 0);
        for (qint64 j = j0; j < j1; ++j) {
            // Source positions are summed in qint64 so that offsets near the int limits cannot
            // overflow.
            const qint64 ys = sy + j;
            uchar* out = d->row(int(dy + j));
            const uchar* in = (ys >= 0 && ys < s->height()) ? s->row(int(ys)) : nullptr;
            for (qint64 i = i0; i < i1; ++i) {
                const qint64 xs = sx + i;
                const int index = (in && xs >= 0 && xs < s->width()) ? indexAt(in, int(xs), bits) : black;
                setIndexAt(out, int(dx + i), bits, index);
            }
        }
        return true;
    }

    std::vector<uchar> srcTmp(size_t(n) * 3), dstTmp(size_t(n) * 3), outTmp(size_t(n) * 3);
    const bool target = usesTarget(op);
    for (qint64 j = j0; j < j1; ++j) {
        const int yd = int(dy + j);
        // The source span starts at sx + i0 so that it lines up with the clipped target run.
        const uchar* sp = readSpan(*s, int(std::clamp<qint64>(sy + j, -1, s->height())), sx + i0, n, srcTmp.data());
        // Reading a 24-bit target row in place is safe here, because combine writes into outTmp
        // before writeRow touches the row.
        const uchar* dp = target ? readRow(*d, yd, int(dx + i0), n, dstTmp.data()) : nullptr;
        combine(op, sp, dp, outTmp.data(), n * 3);
        writeRow(*d, yd, int(dx + i0), n, outTmp.data(), nearest);
    }
    return true;
}

bool StretchBlt(MemoryDC* dst, int dx, int dy, int dw, int dh, const MemoryDC* src, int sx, int sy, int sw, int sh)
{
    DibSection* d = dst ? dst->selected() : nullptr;
    const DibSection* s = src ? src->selected() : nullptr;
    if (!d || !s || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return false;
    // Equal sizes need no scaling and become a plain SrcCopy.
    if (dw == sw && dh == sh) return BitBlt(dst, dx, dy, dw, dh, src, sx, sy);
    qint64 i0, i1, j0, j1;
    clipRun(dx, dw, d->width(), i0, i1);
    clipRun(dy, dh, d->height(), j0, j1);
    if (i0 >= i1 || j0 >= j1) return true;

    // ColourOnColour takes the nearest source pixel; every other stretch mode falls to area
    // averaging below.
    if (dst->stretchMode() == StretchMode::ColourOnColour) {
        const int n = int(i1 - i0);
        NearestColour nearest(*d);
        std::vector<uchar> span(size_t(sw) * 3), out(size_t(n) * 3);
        const auto sourceRow = [&](qint64 ys) {
            return readSpan(*s, int(std::clamp<qint64>(sy + ys, -1, s->height())), sx, sw, span.data());
        };
        // The source pixel under each target pixel's centre.
        std::vector<int> column(static_cast<size_t>(n));
        // Example: sw = 3 onto dw = 2 picks columns 1·3/4 = 0 and 3·3/4 = 2. Rows use the same
        // rule with sh and dh.
        for (qint64 i = i0; i < i1; ++i) column[size_t(i - i0)] = int((2 * i + 1) * sw / (2 * qint64(dw)));
        for (qint64 j = j0; j < j1; ++j) {
            const uchar* in = sourceRow((2 * j + 1) * sh / (2 * qint64(dh)));
            for (int i = 0; i < n; ++i) std::memcpy(&out[size_t(i) * 3], in + qint64(column[size_t(i)]) * 3, 3);
            writeRow(*d, int(dy + j), int(dx + i0), n, out.data(), nearest);
        }
        return true;
    }

    // Across, each target pixel covers sw units and each source pixel spans dw, so both sides
    // count sw × dw units in all.
    areaAverage(*d, dx, dy, i0, i1, j0, j1, *s, sx, sy, sw, AreaWeights(sw, dw, dw, sw), AreaWeights(sh, dh, dh, sh));
    return true;
}

bool PlgBlt(MemoryDC* dst, const QPoint points[3], const MemoryDC* src, int sx, int sy, int w, int h)
{
    DibSection* d = dst ? dst->selected() : nullptr;
    const DibSection* s = src ? src->selected() : nullptr;
    if (!d || !s || w <= 0 || h <= 0) return false;
    // Target = P0 + u·A + v·B for the source offset (u, v) in pixels.
    const double ax = double(points[1].x() - points[0].x()) / w, ay = double(points[1].y() - points[0].y()) / w;
    const double bx = double(points[2].x() - points[0].x()) / h, by = double(points[2].y() - points[0].y()) / h;
    // A and B are the target steps per source pixel across and down; a zero determinant means a
    // flat parallelogram that cannot be inverted.
    const double det = ax * by - ay * bx;
    if (det == 0) return false;

    const int px[4] = {points[0].x(), points[1].x(), points[2].x(), points[1].x() + points[2].x() - points[0].x()};
    const int py[4] = {points[0].y(), points[1].y(), points[2].y(), points[1].y() + points[2].y() - points[0].y()};
    // The fourth corner is P1 + P2 − P0. Only the corners' bounding box, clipped to the target, is
    // visited.
    const int xlo = std::max(0, *std::min_element(px, px + 4)), xhi = std::min(d->width(), *std::max_element(px, px + 4));
    const int ylo = std::max(0, *std::min_element(py, py + 4)), yhi = std::min(d->height(), *std::max_element(py, py + 4));

    NearestColour nearest(*d);
    const bool indices = sameIndexing(*s, *d);
    uchar tmp[3];
    for (int y = ylo; y < yhi; ++y) {
        for (int x = xlo; x < xhi; ++x) {
            const double tx = x + 0.5 - points[0].x(), ty = y + 0.5 - points[0].y();
            // Solves P0 + u·A + v·B = pixel centre for (u, v) by Cramer's rule.
            const double u = (tx * by - ty * bx) / det, v = (ax * ty - ay * tx) / det;
            // The half-open test keeps centres outside the parallelogram untouched, so
            // neighbouring parallelograms do not paint a shared edge twice.
            if (u < 0 || v < 0 || u >= w || v >= h) continue;
            const qint64 xs = sx + qint64(std::floor(u)), ys = sy + qint64(std::floor(v));
            const bool inside = xs >= 0 && ys >= 0 && xs < s->width() && ys < s->height();
            if (indices && inside) {
                setIndexAt(d->row(y), x, d->bitCount(), indexAt(s->row(int(ys)), int(xs), s->bitCount()));
                continue;
            }
            // Otherwise the pixel travels as a colour: black when off the source, and matched to
            // the nearest entry for an indexed target.
            const uchar* c = readSpan(*s, int(std::clamp<qint64>(ys, -1, s->height())), xs, 1, tmp);
            writeRow(*d, y, x, 1, c, nearest);
        }
    }
    return true;
}

} // namespace qirjpeg
