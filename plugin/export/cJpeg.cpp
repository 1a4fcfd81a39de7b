#include "plugin/export/cJpeg.h"

#include "plugin/export/GridSampler.h"
#include "plugin/export/ScanCoder.h"
#include "plugin/export/SideBySide.h"
#include "plugin/export/StripTransform.h"
#include "plugin/export/blit.h"
#include "plugin/export/jpegtables.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <thread>

#include <sched.h>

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

const char* const kInvalidSampling = "Invalid Sampling Value";
const char* const kUnreadableSampling =
    "Unsupported Sampling Combination: each factor must divide the largest of its direction";
const char* const kIllegalCommentLength = "Illegal Comment Length";
constexpr int kMaxCommentLength = 65533;

qint64 roundUp8(qint64 v)
{
    return (v + 7) & ~qint64(7);
}

// The room a block row of c has in its component's values: the most its
// blocks can have, and what the packing overwrites past them.
size_t rowRoom(const cJpeg::Component& c)
{
    return size_t(c.blocksWide) * 63 + 8;
}

// The components of one grid (those that share their factors): its
// sampler, a strip of 8 sample rows per component, and their transforms.
// Full strips are transformed and quantised, the blocks' AC symbols counted
// and their values packed into the components' arrays, from block row
// firstRow on: each component's values of a block row begin where the room
// of the block rows before it ends at the latest.
class GroupSampler final {
public:
    GroupSampler(std::vector<cJpeg::Component>& components, size_t first, size_t end, const SplitRows& rows,
                 int hmax, int vmax, const std::array<const std::array<float, 64>*, 3>& multipliers,
                 AcTally* tallies, int firstRow)
        : m_components(components)
        , m_first(first)
        , m_count(end - first)
        , m_paddedWidth(size_t(components[first].blocksWide) * 8)
        , m_rowsPerGroup(components[first].V)
        , m_sampler(rows, hmax / components[first].H, vmax / components[first].V, int(m_paddedWidth))
        , m_strips(new (std::nothrow) float[m_count * 8 * m_paddedWidth])
        , m_blocks(new (std::nothrow) qint16[m_paddedWidth * 8])
        , m_tallies(tallies)
        , m_blockRow(firstRow)
    {
        for (size_t i = 0; i < m_count; ++i) {
            const cJpeg::Component& c = components[first + i];
            m_transforms.emplace_back(*multipliers[i]);
            m_values[i] = c.values + size_t(firstRow) * rowRoom(c);
        }
    }

    bool ok() const { return m_sampler.ok() && m_strips && m_blocks; }

    // The grid rows of the row group loaded (V of them).
    void addRows()
    {
        const cJpeg::Component& grid = m_components[m_first];
        for (int j = 0; j < m_rowsPerGroup && m_blockRow < grid.blocksHigh; ++j) {
            m_sampler.sumRow(j);
            float* out[3];
            for (size_t i = 0; i < m_count; ++i) out[i] = row(i, m_row);
            m_sampler.convert(ColourComponent(m_first), int(m_count), out);
            if (++m_row == 8) transformStrips();
        }
    }

    // The rows below the last row group of the image repeat its last sample
    // row.
    void finish()
    {
        const cJpeg::Component& grid = m_components[m_first];
        while (m_blockRow < grid.blocksHigh) {
            const int last = m_row == 0 ? 7 : m_row - 1;
            for (; m_row < 8; ++m_row)
                for (size_t i = 0; i < m_count; ++i)
                    if (m_row != last) std::copy(row(i, last), row(i, last) + m_paddedWidth, row(i, m_row));
            transformStrips();
        }
    }

private:
    float* row(size_t component, int r) const
    {
        return m_strips.get() + (component * 8 + size_t(r)) * m_paddedWidth;
    }

    void transformStrips()
    {
        for (size_t i = 0; i < m_count; ++i) {
            cJpeg::Component& c = m_components[m_first + i];
            const size_t block = size_t(m_blockRow) * size_t(c.blocksWide);
            m_transforms[i].run(row(i, 0), m_paddedWidth, c.blocksWide, m_blocks.get(), c.nonZero + block,
                                c.dc + block);
            // While the strip's blocks are at hand.
            CountAcSymbols(m_tallies[TableSet(int(m_first + i))], m_blocks.get(), c.nonZero + block,
                           size_t(c.blocksWide));
            c.rowStart[m_blockRow] = size_t(m_values[i] - c.values);
            m_values[i] = PackValues(m_blocks.get(), c.nonZero + block, size_t(c.blocksWide), m_values[i]);
        }
        m_row = 0;
        ++m_blockRow;
    }

    std::vector<cJpeg::Component>& m_components;
    size_t m_first;
    size_t m_count;
    size_t m_paddedWidth;
    int m_rowsPerGroup;
    GridSampler m_sampler;
    std::unique_ptr<float[]> m_strips;
    // One strip's blocks, 64 coefficients each, for counting and packing.
    std::unique_ptr<qint16[]> m_blocks;
    std::vector<StripTransform> m_transforms;
    qint16* m_values[3] = {}; // per component, where its next values go
    AcTally* m_tallies;
    int m_row = 0;      // of the strips, filled next
    int m_blockRow = 0; // of the grid, made next
};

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
    if (!grey) {
        // A decoder upsamples each component by a whole number, Hmax / H and
        // Vmax / V.
        const int hmax = std::max({H1, H2, H3}), vmax = std::max({V1, V2, V3});
        for (const int h : {H1, H2, H3})
            if (hmax % h != 0) return {QString::fromLatin1(kUnreadableSampling)};
        for (const int v : {V1, V2, V3})
            if (vmax % v != 0) return {QString::fromLatin1(kUnreadableSampling)};
    }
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

int cJpeg::MaxThreads()
{
    // The processors this process may run on (taskset, a container's cpuset),
    // not all the machine has: more threads than those only take turns.
    unsigned available = std::thread::hardware_concurrency();
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) available = unsigned(CPU_COUNT(&allowed));
    return int(std::clamp(available, 1u, 8u));
}

bool cJpeg::hasImage() const
{
    return !m_components.empty() && m_components[0].values != nullptr;
}

void cJpeg::discardImage()
{
    for (Component& c : m_components) {
        c.nonZero = nullptr;
        c.dc = nullptr;
        c.values = nullptr;
        c.rowStart = nullptr;
        c.width = c.height = c.blocksWide = c.blocksHigh = 0;
    }
}

bool cJpeg::layOutComponents()
{
    size_t blocks = 0, rows = 0;
    for (Component& c : m_components) {
        Q_ASSERT(m_hmax % c.H == 0 && m_vmax % c.V == 0);
        c.width = int((qint64(c.H) * m_width + m_hmax - 1) / m_hmax);
        c.height = int((qint64(c.V) * m_height + m_vmax - 1) / m_vmax);
        c.blocksWide = int(roundUp8(c.width) / 8);
        c.blocksHigh = int(roundUp8(c.height) / 8);
        blocks += size_t(c.blocksWide) * size_t(c.blocksHigh);
        rows += size_t(c.blocksHigh);
    }
    // The masks of all components, their row starts, their DC values, then
    // per component the room of its block rows and what a vector reads past
    // the last: one store, kept for the next picture. What the values do not
    // take is never touched, so it costs no memory.
    constexpr size_t kPerBlock = sizeof(quint64) + sizeof(qint16) + 63 * sizeof(qint16);
    constexpr size_t kPerRow = sizeof(size_t) + 8 * sizeof(qint16);
    constexpr size_t kSlack = 64 * sizeof(qint16) + 64; // with the alignment of each component's values
    if (blocks > std::numeric_limits<size_t>::max() / 4 / kPerBlock) return false;
    if (!m_store.reserve(blocks * kPerBlock + rows * kPerRow + m_components.size() * kSlack)) return false;
    quint64* masks = static_cast<quint64*>(m_store.data());
    size_t* rowStarts = reinterpret_cast<size_t*>(masks + blocks);
    qint16* dc = reinterpret_cast<qint16*>(rowStarts + rows);
    qint16* values = dc + blocks;
    for (Component& c : m_components) {
        const size_t n = size_t(c.blocksWide) * size_t(c.blocksHigh);
        values = reinterpret_cast<qint16*>((reinterpret_cast<quintptr>(values) + 63) & ~quintptr(63));
        c.nonZero = masks;
        c.rowStart = rowStarts;
        c.dc = dc;
        c.values = values;
        masks += n;
        rowStarts += c.blocksHigh;
        dc += n;
        values += size_t(c.blocksHigh) * rowRoom(c) + 64;
    }
    return true;
}

std::array<qint16, 64> cJpeg::Component::block(size_t b) const
{
    std::array<qint16, 64> out{};
    const size_t row = b / size_t(blocksWide);
    const qint16* v = values + rowStart[row];
    for (size_t i = row * size_t(blocksWide); i < b; ++i) v += __builtin_popcountll(nonZero[i] & ~quint64(1));
    out[0] = dc[b];
    for (size_t z = 1; z < 64; ++z)
        if ((nonZero[b] >> z) & 1) out[z] = *v++;
    return out;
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

    // The area is read where it lies when that is a 24-bit section holding all
    // of it; anything else is first copied into a 24-bit work bitmap.
    const DibSection& source = *lHDC->selected();
    const bool readInPlace = source.bitCount() == 24 && lSrcLeft >= 0 && lSrcTop >= 0
        && qint64(lSrcLeft) + lWidth <= source.width() && qint64(lSrcTop) + lHeight <= source.height();
    PixelRows rows;
    std::unique_ptr<DibSection> copy;
    if (readInPlace) {
        rows = {source.row(lSrcTop) + qint64(lSrcLeft) * 3, -qint64(source.stride())};
    } else {
        BitmapInfo info;
        info.bmiHeader.biWidth = lWidth;
        info.bmiHeader.biHeight = lHeight;
        info.bmiHeader.biBitCount = 24;
        copy = DibSection::create(info);
        if (!copy) return 1;
        MemoryDC work;
        work.SelectObject(copy.get());
        BitBlt(&work, 0, 0, lWidth, lHeight, lHDC, lSrcLeft, lSrcTop);
        work.SelectObject(nullptr);
        rows = {copy->row(0), -qint64(copy->stride())};
    }

    if (!layOutComponents() || !sampleComponents(rows)) {
        discardImage();
        return 1;
    }
    m_sampledQuant = {m_quant[0].entries, m_quant[1].entries};
    return 0;
}

bool cJpeg::sampleComponents(PixelRows rows)
{
    // Components with the same factors share one grid, and the pixel rows are
    // split once for all grids.
    std::vector<std::pair<size_t, size_t>> ranges;
    int columns = 0;
    for (size_t first = 0; first < m_components.size();) {
        size_t end = first + 1;
        while (end < m_components.size() && m_components[end].H == m_components[first].H
               && m_components[end].V == m_components[first].V)
            ++end;
        const Component& grid = m_components[first];
        columns = std::max(columns, grid.blocksWide * 8 * (m_hmax / grid.H));
        ranges.emplace_back(first, end);
        first = end;
    }

    // Stripes of whole MCU rows (8 row groups, V block rows of each grid) are
    // sampled side by side: each has its own rows, samplers and counts, and
    // its blocks' values go to their own places, so the result does not
    // depend on how the work is shared.
    const int groups = (m_height + m_vmax - 1) / m_vmax;
    const int mcuRows = (groups + 7) / 8;
    constexpr int kMcuRowsPerStripe = 24; // fewer are not worth a thread
    const int stripes = std::clamp(mcuRows / kMcuRowsPerStripe, 1, MaxThreads());
    m_stripes = stripes;
    m_acTallies.reset(new (std::nothrow) AcTally[size_t(2 * stripes)]);
    if (!m_acTallies) return false;

    const auto sampleStripe = [&](int stripe) {
        const int firstMcuRow = StripeStart(mcuRows, stripe, stripes);
        const int endMcuRow = StripeStart(mcuRows, stripe + 1, stripes);
        SplitRows split(rows, m_width, m_height, m_vmax, columns);
        if (!split.ok()) return false;
        std::vector<std::unique_ptr<GroupSampler>> samplers;
        for (const auto& [first, end] : ranges) {
            std::array<const std::array<float, 64>*, 3> multipliers{};
            for (size_t i = first; i < end; ++i)
                multipliers[i - first] = &m_quant[size_t(m_components[i].Tq)].multipliers;
            samplers.push_back(std::make_unique<GroupSampler>(m_components, first, end, split, m_hmax, m_vmax,
                                                              multipliers, m_acTallies.get() + 2 * stripe,
                                                              firstMcuRow * m_components[first].V));
            if (!samplers.back()->ok()) return false;
        }
        for (int g = firstMcuRow * 8; g < std::min(endMcuRow * 8, groups); ++g) {
            split.load(g);
            for (const auto& sampler : samplers) sampler->addRows();
        }
        if (stripe == stripes - 1)
            for (const auto& sampler : samplers) sampler->finish();
        return true;
    };

    std::vector<char> done(size_t(stripes), 0);
    RunSideBySide(stripes, [&](int stripe) {
        // Out of memory fails the sampling, also on a thread of its own.
        try {
            done[size_t(stripe)] = sampleStripe(stripe);
        } catch (const std::bad_alloc&) {
            done[size_t(stripe)] = 0;
        }
    });
    return std::all_of(done.begin(), done.end(), [](char d) { return d != 0; });
}

} // namespace qirjpeg
