// The stream writer of cJpeg: Huffman tables optimised for the sampled image,
// then the whole baseline JFIF stream in one buffer, then (for SaveFile) the file.

#include "platform/cp1250.h"
#include "platform/wholefile.h"
#include "plugin/export/cJpeg.h"
#include "plugin/export/huffman.h"
#include "plugin/export/mCommon.h"

#include <QLoggingCategory>

#include <cstring>
#include <new>

namespace qirjpeg {

namespace {

Q_LOGGING_CATEGORY(lcJpeg, "qir.jpeg")

const char* const kBadHuffmanTable = "Bad Huffman Table";
const char* const kIllegalPrecision = "Illegal precission in Quantization Table";
const char* const kNoImage = "No sampled image to write";
const char* const kTooLarge = "Image too large for a JPEG frame";
const char* const kOutOfMemory = "Out of memory for the JPEG stream";
const char* const kNotWritten = "The file could not be written";
const char* const kFixedComment = "QIR - Editor barevneho schema / Screenshot Schema Siemens ";

constexpr int kMaxFrameSide = 65535; // the frame header's 16-bit fields
constexpr int kMaxBlocksInMcu = 10;  // T.81 B.2.3
constexpr int kMaxScanComponents = 4;

// Component 0 codes with table set 0; the chroma components share set 1.
inline int tableSet(int component)
{
    return component == 0 ? 0 : 1;
}

// The components of one scan, in scan order.
struct Scan {
    int count = 0;
    int components[kMaxScanComponents] = {};
};

// Components are taken in order while a scan has room for them; a single
// component always forms a scan of its own.
std::vector<Scan> groupScans(const std::vector<cJpeg::Component>& components)
{
    std::vector<Scan> scans;
    Scan current;
    int blocks = 0;
    for (int i = 0; i < int(components.size()); ++i) {
        const int n = components[size_t(i)].H * components[size_t(i)].V;
        if (current.count > 0 && (current.count == kMaxScanComponents || blocks + n > kMaxBlocksInMcu)) {
            scans.push_back(current);
            current = Scan{};
            blocks = 0;
        }
        current.components[current.count++] = i;
        blocks += n;
    }
    if (current.count > 0) scans.push_back(current);
    return scans;
}

// The sizes of a value (T.81 F.1.2.1): its number of magnitude bits, and the
// bits written for it (the value itself, or value − 1 when negative).
inline int magnitudeBits(int v)
{
    const unsigned a = unsigned(v < 0 ? -v : v);
    return a == 0 ? 0 : 32 - __builtin_clz(a);
}
inline unsigned valueBits(int v, int size)
{
    return unsigned(v < 0 ? v - 1 : v) & ((1u << size) - 1u);
}

// Counts symbols for the tables. Both passes walk the scans through the same
// code below, so the tables hold exactly the symbols the writer will need.
struct SymbolCounter {
    std::array<SymbolCounts, 2> dc{};
    std::array<SymbolCounts, 2> ac{};
    void dcSymbol(int set, int size, unsigned) { ++dc[size_t(set)][size_t(size)]; }
    void acSymbol(int set, int symbol, unsigned, int) { ++ac[size_t(set)][size_t(symbol)]; }
};

// Entropy-coded bits, most significant first, with a 00 after every FF byte.
// The buffer is sized beforehand, so the writer never checks for room.
class BitWriter {
public:
    explicit BitWriter(uchar* out)
        : m_out(out)
    {
    }
    uchar* position() const { return m_out; }

    // At most 27 bits at a time: a 16-bit code and 11 value bits.
    inline void put(quint32 bits, int count)
    {
        m_acc = (m_acc << count) | bits;
        m_count += count;
        if (m_count >= 32) {
            m_count -= 32;
            writeWord(quint32(m_acc >> m_count));
        }
    }

    // Ends a scan on a byte boundary, the spare bits set to 1.
    void flush()
    {
        const int pad = (8 - m_count % 8) % 8;
        m_acc = (m_acc << pad) | ((1u << pad) - 1u);
        m_count += pad;
        while (m_count > 0) {
            m_count -= 8;
            writeByte(uchar(m_acc >> m_count));
        }
        m_acc = 0;
    }

private:
    inline void writeByte(uchar b)
    {
        *m_out++ = b;
        if (b == 0xFF) *m_out++ = 0;
    }
    inline void writeWord(quint32 w)
    {
        // A byte of w is FF exactly when the same byte of ~w is zero.
        const quint32 n = ~w;
        if (((n - 0x01010101u) & ~n & 0x80808080u) == 0) {
            m_out[0] = uchar(w >> 24);
            m_out[1] = uchar(w >> 16);
            m_out[2] = uchar(w >> 8);
            m_out[3] = uchar(w);
            m_out += 4;
        } else {
            writeByte(uchar(w >> 24));
            writeByte(uchar(w >> 16));
            writeByte(uchar(w >> 8));
            writeByte(uchar(w));
        }
    }

    uchar* m_out;
    quint64 m_acc = 0;
    int m_count = 0;
};

struct SymbolWriter {
    BitWriter& out;
    const HuffmanTable* dc[2];
    const HuffmanTable* ac[2];
    inline void dcSymbol(int set, int size, unsigned bits)
    {
        const HuffmanTable& t = *dc[set];
        Q_ASSERT(t.length[size_t(size)] != 0);
        out.put((quint32(t.code[size_t(size)]) << size) | bits, t.length[size_t(size)] + size);
    }
    inline void acSymbol(int set, int symbol, unsigned bits, int size)
    {
        const HuffmanTable& t = *ac[set];
        Q_ASSERT(t.length[size_t(symbol)] != 0);
        out.put((quint32(t.code[size_t(symbol)]) << size) | bits, t.length[size_t(symbol)] + size);
    }
};

// T.81 F.1.2: one block against its component's DC predictor.
template <class Sink>
inline void codeBlock(Sink& sink, int set, const qint16* c, quint64 nonZero, int& predictor)
{
    const int diff = c[0] - predictor;
    predictor = c[0];
    const int dcSize = magnitudeBits(diff);
    sink.dcSymbol(set, dcSize, valueBits(diff, dcSize));

    int last = 0;
    for (quint64 m = nonZero & ~quint64(1); m != 0; m &= m - 1) {
        const int k = __builtin_ctzll(m);
        int run = k - last - 1;
        while (run > 15) {
            sink.acSymbol(set, 0xF0, 0, 0);
            run -= 16;
        }
        const int v = c[k];
        const int size = magnitudeBits(v);
        sink.acSymbol(set, (run << 4) | size, valueBits(v, size), size);
        last = k;
    }
    if (last < 63) sink.acSymbol(set, 0x00, 0, 0);
}

// A block outside the component's grid in an interleaved scan: a DC
// difference of 0 and no AC coefficients.
template <class Sink>
inline void codeDummyBlock(Sink& sink, int set)
{
    sink.dcSymbol(set, 0, 0);
    sink.acSymbol(set, 0x00, 0, 0);
}

template <class Sink>
void codeScan(Sink& sink, const std::vector<cJpeg::Component>& components, const Scan& scan, int width,
              int height, int hmax, int vmax)
{
    if (scan.count == 1) {
        // Non-interleaved: the component's own blocks in raster order.
        const int ci = scan.components[0];
        const cJpeg::Component& c = components[size_t(ci)];
        const size_t blocks = size_t(c.blocksWide) * size_t(c.blocksHigh);
        const int set = tableSet(ci);
        int predictor = 0;
        for (size_t b = 0; b < blocks; ++b) codeBlock(sink, set, c.coefficients + b * 64, c.nonZero[b], predictor);
        return;
    }

    // T.81 A.2.3: MCU by MCU, each component's H × V blocks in turn.
    const int mcuColumns = (width + 8 * hmax - 1) / (8 * hmax);
    const int mcuRows = (height + 8 * vmax - 1) / (8 * vmax);
    int predictor[kMaxScanComponents] = {};
    for (int my = 0; my < mcuRows; ++my) {
        for (int mx = 0; mx < mcuColumns; ++mx) {
            for (int s = 0; s < scan.count; ++s) {
                const int ci = scan.components[s];
                const cJpeg::Component& c = components[size_t(ci)];
                const int set = tableSet(ci);
                for (int v = 0; v < c.V; ++v) {
                    const int row = my * c.V + v;
                    for (int h = 0; h < c.H; ++h) {
                        const int col = mx * c.H + h;
                        if (col < c.blocksWide && row < c.blocksHigh) {
                            const size_t b = size_t(row) * size_t(c.blocksWide) + size_t(col);
                            codeBlock(sink, set, c.coefficients + b * 64, c.nonZero[b], predictor[s]);
                        } else {
                            codeDummyBlock(sink, set);
                        }
                    }
                }
            }
        }
    }
}

// Bits the coded symbols take with the table, value bits included.
quint64 codedBits(const SymbolCounts& counts, const HuffmanTable& table, bool ac)
{
    quint64 bits = 0;
    for (int s = 0; s < 256; ++s)
        if (counts[size_t(s)]) bits += counts[size_t(s)] * quint64(table.length[size_t(s)] + (ac ? (s & 0x0F) : s));
    return bits;
}

// Appends marker segments; the buffer is sized beforehand.
class SegmentWriter {
public:
    explicit SegmentWriter(uchar* out)
        : m_out(out)
    {
    }
    uchar* position() const { return m_out; }
    void setPosition(uchar* p) { m_out = p; }
    void byte(int b) { *m_out++ = uchar(b); }
    void word(int w)
    {
        byte(w >> 8);
        byte(w & 0xFF);
    }
    void marker(int code) { word(0xFF00 | code); }
    void bytes(const QByteArray& b)
    {
        std::memcpy(m_out, b.constData(), size_t(b.size()));
        m_out += b.size();
    }

private:
    uchar* m_out;
};

void writeComment(SegmentWriter& w, const QByteArray& text)
{
    w.marker(0xFE);
    w.word(int(text.size()) + 2);
    w.bytes(text);
}

void writeHuffmanTable(SegmentWriter& w, int tableClass, int slot, const HuffmanTable& t)
{
    w.marker(0xC4);
    w.word(19 + t.symbolCount);
    w.byte(tableClass * 16 + slot);
    for (int n = 1; n <= 16; ++n) w.byte(t.bits[size_t(n)]);
    for (int i = 0; i < t.symbolCount; ++i) w.byte(t.huffval[size_t(i)]);
}

} // namespace

JpegError cJpeg::BuildStream(QByteArray& stream) const
{
    if (!hasImage()) return {QString::fromLatin1(kNoImage)};
    if (m_width > kMaxFrameSide || m_height > kMaxFrameSide) return {QString::fromLatin1(kTooLarge)};
    for (const QuantTable& q : m_sampledQuant)
        for (quint16 e : q)
            if (e > 255) return {QString::fromLatin1(kIllegalPrecision)}; // 16-bit entries need 12-bit samples

    const QByteArray comment = qir::ToCp1250(m_comment);
    const QByteArray fixedComment = qir::ToCp1250(QString::fromLatin1(kFixedComment) + m_modelWord);
    const int sets = componentCount() == 1 ? 1 : 2;
    const std::vector<Scan> scans = groupScans(m_components);

    SymbolCounter counter;
    for (const Scan& scan : scans) codeScan(counter, m_components, scan, m_width, m_height, m_hmax, m_vmax);
    HuffmanTable dc[2], ac[2];
    quint64 entropyBits = 0;
    for (int s = 0; s < sets; ++s) {
        dc[s] = OptimalTable(counter.dc[size_t(s)]);
        ac[s] = OptimalTable(counter.ac[size_t(s)]);
        if (!DeriveCodes(dc[s], m_precision == 12 ? 15 : 11) || !DeriveCodes(ac[s], 255))
            return {QString::fromLatin1(kBadHuffmanTable)};
        entropyBits += codedBits(counter.dc[size_t(s)], dc[s], false) + codedBits(counter.ac[size_t(s)], ac[s], true);
    }

    // Segments, then the coded data: each scan's bytes plus its last partial
    // byte, doubled for the worst case of byte stuffing.
    const qint64 headers = 2 + 18 + (comment.isEmpty() ? 0 : 4 + comment.size()) + 4 + fixedComment.size()
        + 69 * sets + 10 + 3 * componentCount() + sets * 2 * (21 + 256)
        + qint64(scans.size()) * (8 + 2 * kMaxScanComponents) + 2;
    const qint64 bound = headers + 2 * (qint64(entropyBits / 8) + 1 + qint64(scans.size()));
    QByteArray buffer;
    try {
        buffer.resize(bound);
    } catch (const std::bad_alloc&) {
        return {QString::fromLatin1(kOutOfMemory)};
    }

    uchar* const begin = reinterpret_cast<uchar*>(buffer.data());
    SegmentWriter w(begin);
    w.marker(0xD8);
    // APP0: "JFIF", version 1.01, no units, density 1 × 1, no thumbnail.
    w.marker(0xE0);
    w.word(16);
    w.bytes(QByteArray("JFIF", 5));
    w.byte(1);
    w.byte(1);
    w.byte(0);
    w.word(1);
    w.word(1);
    w.byte(0);
    w.byte(0);
    if (!comment.isEmpty()) writeComment(w, comment);
    writeComment(w, fixedComment);

    for (int s = 0; s < sets; ++s) {
        w.marker(0xDB);
        w.word(67);
        w.byte(s);
        for (quint16 e : m_sampledQuant[size_t(s)]) w.byte(e);
    }

    w.marker(0xC0);
    w.word(8 + 3 * componentCount());
    w.byte(m_precision);
    w.word(m_height);
    w.word(m_width);
    w.byte(componentCount());
    for (const Component& c : m_components) {
        w.byte(c.id);
        w.byte(c.H * 16 + c.V);
        w.byte(c.Tq);
    }

    for (int s = 0; s < sets; ++s) {
        writeHuffmanTable(w, 0, s, dc[s]);
        writeHuffmanTable(w, 1, s, ac[s]);
    }

    for (const Scan& scan : scans) {
        w.marker(0xDA);
        w.word(6 + 2 * scan.count);
        w.byte(scan.count);
        for (int i = 0; i < scan.count; ++i) {
            const int ci = scan.components[i];
            w.byte(m_components[size_t(ci)].id);
            w.byte(tableSet(ci) * 16 + tableSet(ci));
        }
        w.byte(0);
        w.byte(63);
        w.byte(0);

        BitWriter bits(w.position());
        SymbolWriter writer{bits, {&dc[0], &dc[sets - 1]}, {&ac[0], &ac[sets - 1]}};
        codeScan(writer, m_components, scan, m_width, m_height, m_hmax, m_vmax);
        bits.flush();
        w.setPosition(bits.position());
    }
    w.marker(0xD9);

    const qint64 length = w.position() - begin;
    Q_ASSERT(length <= bound);
    buffer.truncate(length);
    stream = std::move(buffer);
    return {};
}

int cJpeg::SaveFile(const QString& FileName, JpegError* error) const
{
    const auto fail = [&](const QString& why) {
        qCWarning(lcJpeg) << "JPEG not written:" << FileName << why;
        if (error) *error = {why};
        return int(kFailed);
    };
    if (FileName.isEmpty()) return kNoName;
    if (FileExistsAnyAttr(FileName)) return kExists;

    QByteArray stream;
    const JpegError built = BuildStream(stream);
    if (built.failed()) return fail(built.description);

    if (!qir::SaveWholeFile(FileName, stream)) return fail(QString::fromLatin1(kNotWritten));
    return kSaved;
}

} // namespace qirjpeg
