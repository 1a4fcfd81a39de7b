// The stream writer of cJpeg: Huffman tables optimised for the sampled image,
// then the whole baseline JFIF stream in one buffer, then (for SaveFile) the file.

#include "platform/cp1250.h"
#include "platform/wholefile.h"
#include "plugin/export/LargeBuffer.h"
#include "plugin/export/ScanCoder.h"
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

    // A picture sampled in stripes with all its components in one scan is
    // written in the same stripes side by side: the symbols of each are
    // counted apart, so that with the tables its bits are known, and so
    // where it begins.
    const ScanFrame frame{m_components, m_width, m_height, m_hmax, m_vmax};
    const int mcuRows = (m_height + 8 * m_vmax - 1) / (8 * m_vmax);
    const int pieces = scans.size() == 1 ? m_stripes : 1;
    std::vector<int> rows(size_t(pieces) + 1);
    for (int p = 0; p <= pieces; ++p) rows[size_t(p)] = StripeStart(mcuRows, p, pieces);
    std::vector<SymbolTallies> pieceCounts(static_cast<size_t>(pieces));
    for (int stripe = 0; stripe < m_stripes; ++stripe) {
        SymbolTallies& to = pieceCounts[size_t(pieces > 1 ? stripe : 0)];
        for (size_t s = 0; s < size_t(sets); ++s) {
            const SymbolCounts stripeCounts = AcCounts(m_acTallies[size_t(2 * stripe) + s]);
            for (size_t k = 0; k < stripeCounts.size(); ++k) to.ac[s][k] += stripeCounts[k];
        }
    }
    if (pieces > 1) {
        for (int p = 0; p < pieces; ++p)
            CountScanDc(frame, scans[0], rows[size_t(p)], rows[size_t(p) + 1], pieceCounts[size_t(p)]);
    } else {
        for (const Scan& scan : scans) CountScanDc(frame, scan, 0, mcuRows, pieceCounts[0]);
    }
    SymbolTallies counts;
    for (const SymbolTallies& piece : pieceCounts) {
        for (size_t s = 0; s < size_t(sets); ++s) {
            for (size_t k = 0; k < 256; ++k) {
                counts.dc[s][k] += piece.dc[s][k];
                counts.ac[s][k] += piece.ac[s][k];
            }
        }
    }
    HuffmanTable dc[2], ac[2];
    for (size_t s = 0; s < size_t(sets); ++s) {
        dc[s] = OptimalTable(counts.dc[s]);
        ac[s] = OptimalTable(counts.ac[s]);
        if (!DeriveCodes(dc[s], m_precision == 12 ? 15 : 11) || !DeriveCodes(ac[s], 255))
            return {QString::fromLatin1(kBadHuffmanTable)};
    }
    std::vector<quint64> pieceBits(size_t(pieces), 0);
    quint64 entropyBits = 0;
    for (int p = 0; p < pieces; ++p) {
        const SymbolTallies& piece = pieceCounts[size_t(p)];
        for (size_t s = 0; s < size_t(sets); ++s)
            pieceBits[size_t(p)] += codedBits(piece.dc[s], dc[s], false) + codedBits(piece.ac[s], ac[s], true);
        entropyBits += pieceBits[size_t(p)];
    }

    // Segments, then the coded data: each scan's bytes plus its last partial
    // byte, doubled for the worst case of byte stuffing, and the bytes that
    // pieces written apart may take more.
    const qint64 headers = 2 + 18 + (comment.isEmpty() ? 0 : 4 + comment.size()) + 4 + fixedComment.size()
        + 69 * sets + 10 + 3 * componentCount() + sets * 2 * (21 + 256)
        + qint64(scans.size()) * (8 + 2 * kMaxScanComponents) + 2;
    const qint64 bound = headers + 2 * (qint64(entropyBits / 8) + 1 + qint64(scans.size())) + 4 * pieces;
    QByteArray buffer;
    try {
        buffer.resize(bound);
    } catch (const std::bad_alloc&) {
        return {QString::fromLatin1(kOutOfMemory)};
    }
    // Megabytes written once: in small pages their first touch would cost
    // more than the writing.
    AdviseHugePages(buffer.data(), size_t(bound));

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
            w.byte(TableSet(ci) * 16 + TableSet(ci));
        }
        w.byte(0);
        w.byte(63);
        w.byte(0);

        const ScanTables tables{{&dc[0], &dc[sets - 1]}, {&ac[0], &ac[sets - 1]}};
        w.setPosition(pieces > 1 ? WriteScan(frame, scan, tables, rows, pieceBits, w.position())
                                 : WriteScan(frame, scan, tables, {0, mcuRows}, {entropyBits}, w.position()));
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
