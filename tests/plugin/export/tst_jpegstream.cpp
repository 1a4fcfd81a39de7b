/*
 * Checks the encoder's JPEG byte stream one segment at a time: the marker order, the header
 * payloads, the comment segments, how components are grouped into scans, the entropy-coded bits
 * and the Huffman tables. It also checks how SaveFile treats existing paths and failures. Most
 * tests encode through jpegtest::Encode, or through a Sampled encoder followed by BuildStream.
 * They then split the result with Segments and pick markers out with SegmentsWith (0xDA for scans,
 * 0xC4 for Huffman tables, 0xDB for quantisation tables, 0xC0 for the frame).
 */
#include "plugin/export/cImage.h"
#include "plugin/export/cJpeg.h"
#include "plugin/export/huffman.h"
#include "tests/plugin/export/jpegtesttools.h"
#include "tests/support/photopicture.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using jpegtest::Sampling;
using jpegtest::Segment;
using jpegtest::Segments;
using jpegtest::SegmentsWith;
using qirjpeg::cJpeg;

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}


// An encoder holding a sampled picture.
struct Sampled {
    // Quality is set before SampleHDC because sampling fixes the quantisation tables (see
    // shouldKeepTheTablesTheImageWasQuantisedWith). The && skips sampling when the copy fails. So
    // ok is true only if both steps succeed, with SampleHDC returning 0.
    explicit Sampled(const QImage& picture, const QString& model = QStringLiteral("Orvo"), int quality = 75)
        : jpeg(model)
    {
        jpeg.setQuality(quality);
        qint16 bits = 0;
        ok = image.CopyStdPicture(picture, bits) && jpeg.SampleHDC(image.hDC(), image.Width(), image.Height(), 0, 0) == 0;
    }
    qirjpeg::cImage image;
    cJpeg jpeg;
    bool ok = false;
};


// Keeps the segments' order, so a comparison of the result checks both which markers appear and
// their sequence.
QList<int> markersOf(const QVector<Segment>& segments)
{
    QList<int> out;
    for (const Segment& s : segments) out.append(s.marker);
    return out;
}

// 62 bytes of text, so its comment segment's length field is 0x0040: 62 plus the field's own 2
// bytes.
const QByteArray kFixedOrvo = "QIR - Editor barevneho schema / Screenshot Schema Siemens Orvo";

} // namespace

class JpegStreamTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;

private Q_SLOTS:
    // At quality 100 every quantisation value is 1. That is why each DQT payload is its
    // destination byte (0, then 1) followed by 64 ones.
    void shouldWriteTheExportStripSegmentBySegment()
    {
        QString why;
        const QByteArray stream = jpegtest::Encode(qirtest::PhotoPicture(303, 80), 100, Sampling{2, 2}, {}, &why);
        QVERIFY2(!stream.isEmpty(), qPrintable(why));
        const QVector<Segment> s = Segments(stream);
        QCOMPARE(markersOf(s), (QList<int>{0xD8, 0xE0, 0xFE, 0xDB, 0xDB, 0xC0, 0xC4, 0xC4, 0xC4, 0xC4, 0xDA, 0xD9}));
        QVERIFY(stream.startsWith(hex("FFD8FFE000104A46494600010100000100010000FFFE")));
        QCOMPARE(s[2].payload, kFixedOrvo);
        QCOMPARE(s[3].payload, QByteArray(1, 0) + QByteArray(64, 1));
        QCOMPARE(s[4].payload, QByteArray(1, 1) + QByteArray(64, 1));
        // Precision 8, height 80, width 303, components (1, 2×2, table 0), (2, 1×1, 1), (3, 1×1, 1).
        QCOMPARE(s[5].payload, hex("08" "0050" "012F" "03" "012200" "021101" "031101"));
        // In JPEG the first byte of each DHT payload holds the table class in its high nibble and
        // the destination in its low nibble. So the expected order is DC 0, AC 0, DC 1, AC 1.
        QCOMPARE(QByteArray() + s[6].payload[0] + s[7].payload[0] + s[8].payload[0] + s[9].payload[0],
                 hex("00100111"));
        // One interleaved scan of all three components, followed by the baseline spectral bytes 0,
        // 63 and 0.
        QCOMPARE(s[10].payload, hex("03" "0100" "0211" "0311" "003F00"));
        QVERIFY(stream.endsWith(hex("FFD9")));
    }

    // A user comment gets its own segment in front of the fixed one, and its length field counts
    // the text plus 2. Both text rows below have one byte per character: "abc" gives 0005, and the
    // six characters of the Windows-1250 row give 0008. A character outside the code page still
    // becomes a single byte, giving 0004.
    void shouldWriteCommentsBeforeTheFixedOne_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QByteArray>("segments"); // every comment segment, in order
        QTest::newRow("none") << "Orvo" << "" << hex("FFFE0040") + kFixedOrvo;
        QTest::newRow("abc") << "Orvo" << "abc" << hex("FFFE0005616263FFFE0040") + kFixedOrvo;
        QTest::newRow("Czech letters in Windows-1250")
            << "Orvo" << QStringLiteral("Žluť €") << hex("FFFE00088E6C759D2080FFFE0040") + kFixedOrvo;
        QTest::newRow("outside the code page") << "Orvo" << QStringLiteral("a\u4E2D") << hex("FFFE0004613FFFFE0040") + kFixedOrvo;
        QTest::newRow("Pelk") << "Pelk" << ""
                              << hex("FFFE0040") + "QIR - Editor barevneho schema / Screenshot Schema Siemens Pelk";
    }
    void shouldWriteCommentsBeforeTheFixedOne()
    {
        QFETCH(QString, model);
        QFETCH(QString, comment);
        QFETCH(QByteArray, segments);
        Sampled s(qirtest::PhotoPicture(16, 16), model);
        QVERIFY(s.ok);
        QVERIFY(!s.jpeg.setComment(comment).failed());
        QByteArray stream;
        QVERIFY(!s.jpeg.BuildStream(stream).failed());
        // Straight after APP0, before the first DQT.
        QCOMPARE(stream.mid(20, segments.size() + 2), segments + hex("FFDB"));
    }

    void shouldKeepCommentsWithinOneSegment()
    {
        Sampled s(jpegtest::Flat(8, 8, qRgb(1, 2, 3)));
        QVERIFY(s.ok);
        // The length field is 16 bits and includes itself, so 65535 − 2 = 65533 bytes is the
        // longest comment. The refused 65534-character comment must leave the earlier one in
        // place.
        QVERIFY(!s.jpeg.setComment(QString(65533, 'x')).failed());
        const qirjpeg::JpegError tooLong = s.jpeg.setComment(QString(65534, 'y'));
        QCOMPARE(tooLong.description, QStringLiteral("Illegal Comment Length"));
        QCOMPARE(s.jpeg.Comment(), QString(65533, 'x'));
        QByteArray stream;
        QVERIFY(!s.jpeg.BuildStream(stream).failed());
        // A length field of FFFF is the 65533 bytes plus 2.
        QCOMPARE(stream.mid(20, 4), hex("FFFEFFFF"));
        // Two COM segments: the user's and the fixed one.
        QCOMPARE(SegmentsWith(Segments(stream), 0xFE).size(), 2);
    }

    void shouldWriteGreyImagesWithOneComponent()
    {
        QString why;
        const QByteArray stream = jpegtest::Encode(qirtest::PhotoPicture(24, 16), 75, Sampling{1, 1, true}, {}, &why);
        QVERIFY2(!stream.isEmpty(), qPrintable(why));
        const QVector<Segment> s = Segments(stream);
        // Only one quantisation table and one DC/AC table pair are written, where colour needs two
        // of each.
        QCOMPARE(markersOf(s), (QList<int>{0xD8, 0xE0, 0xFE, 0xDB, 0xC0, 0xC4, 0xC4, 0xDA, 0xD9}));
        QCOMPARE(s[3].payload.at(0), char(0));
        QCOMPARE(s[4].payload, hex("08" "0010" "0018" "01" "011100"));
        QCOMPARE(s[5].payload.at(0), char(0x00));
        QCOMPARE(s[6].payload.at(0), char(0x10));
        QCOMPARE(s[7].payload, hex("01" "0100" "003F00"));
    }

    void shouldGroupComponentsIntoScans_data()
    {
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("v");
        QTest::addColumn<QList<QByteArray>>("scans"); // SOS payloads
        // Three components share one scan while an MCU holds at most the ten blocks JPEG allows.
        // For example, 2:4 gives 8 + 1 + 1 = 10 blocks.
        const QByteArray all = hex("03010002110311003F00");
        QTest::newRow("2:2") << 2 << 2 << QList<QByteArray>{all};
        QTest::newRow("2:4: ten blocks") << 2 << 4 << QList<QByteArray>{all};
        QTest::newRow("4:2: ten blocks") << 4 << 2 << QList<QByteArray>{all};
        // At 3:3, Y's 9 blocks plus Cb's and Cr's make 11, so Y and Cb (10 blocks) form one scan
        // and Cr follows alone.
        QTest::newRow("3:3: Y and Cb, then Cr")
            << 3 << 3 << QList<QByteArray>{hex("0201000211003F00"), hex("010311003F00")};
        // Here Y alone has 12 or 16 blocks, so each goes in its own scan.
        for (const auto& [h, v] : {std::pair{4, 3}, std::pair{3, 4}, std::pair{4, 4}}) {
            QTest::newRow(qPrintable(QStringLiteral("%1:%2: Y, then Cb and Cr").arg(h).arg(v)))
                << h << v << QList<QByteArray>{hex("010100003F00"), hex("0202110311003F00")};
        }
    }
    void shouldGroupComponentsIntoScans()
    {
        QFETCH(int, h);
        QFETCH(int, v);
        QFETCH(QList<QByteArray>, scans);
        const QByteArray stream = jpegtest::Encode(qirtest::PhotoPicture(40, 40), 75, Sampling{h, v});
        QList<QByteArray> actual;
        for (const Segment& s : SegmentsWith(Segments(stream), 0xDA)) actual.append(s.payload);
        QCOMPARE(actual, scans);
    }

    // Mid-grey 128 becomes zero after the level shift, leaving every coefficient zero. The last
    // byte is padded with one bits: the grey block is 2 zero bits plus six ones, giving 0x3F. The
    // 2:2 MCU's 4 Y + Cb + Cr = 6 blocks make 12 zero bits plus four ones, giving 0x000F.
    void shouldEndEveryScanOnOneBits_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("grey");
        QTest::addColumn<QByteArray>("data");
        // Every block codes as a one-bit DC size 0 and a one-bit end of block.
        QTest::newRow("grey block: 2 bits") << QSize(8, 8) << true << hex("3F");
        QTest::newRow("2:2 MCU: 6 blocks, 12 bits") << QSize(16, 16) << false << hex("000F");
    }
    void shouldEndEveryScanOnOneBits()
    {
        QFETCH(QSize, size);
        QFETCH(bool, grey);
        QFETCH(QByteArray, data);
        const QByteArray stream =
            jpegtest::Encode(jpegtest::Flat(size.width(), size.height(), qRgb(128, 128, 128)), 75, Sampling{2, 2, grey});
        const QVector<Segment> s = Segments(stream);
        const QVector<Segment> scans = SegmentsWith(s, 0xDA);
        QCOMPARE(scans.size(), 1);
        QCOMPARE(scans[0].entropy, data);
        // Skipping the class byte, every table has one 1-bit code for symbol 0. This serves both
        // the DC size 0 and the AC end of block. The single code is 0, which leaves the all-ones
        // code unused.
        for (const Segment& t : SegmentsWith(s, 0xC4)) QCOMPARE(t.payload.mid(1), hex("01") + QByteArray(15, 0) + hex("00"));
    }

    void shouldFollowEveryCodedFfByteWithZero()
    {
        const QByteArray stream = jpegtest::Encode(qirtest::PhotoPicture(640, 480), 100, Sampling{2, 2});
        const QVector<Segment> scans = SegmentsWith(Segments(stream), 0xDA);
        QCOMPARE(scans.size(), 1);
        const QByteArray& data = scans[0].entropy;
        int stuffed = 0;
        // Each 0xFF must be followed by a stuffed zero byte, which the extra ++i steps over.
        // stuffed > 0 makes sure that a quality-100 photo actually produced some 0xFF bytes to
        // check.
        for (qsizetype i = 0; i < data.size(); ++i) {
            if (uchar(data[i]) != 0xFF) continue;
            QVERIFY2(i + 1 < data.size() && data[i + 1] == 0, qPrintable(QStringLiteral("FF at %1").arg(i)));
            ++stuffed;
            ++i;
        }
        QVERIFY(stuffed > 0);
    }

    void shouldCodeARepeatedDcWithTwoSymbols()
    {
        Sampled s(jpegtest::Flat(16, 8, qRgb(200, 200, 200)));
        // Factors are changed after the constructor's sampling, so the picture is sampled again at
        // 1:1 before it is read.
        QVERIFY(!s.jpeg.SetSamplingFrequencies(1, 1, 0, 0, 0, 0).failed());
        QCOMPARE(s.jpeg.SampleHDC(s.image.hDC(), 16, 8, 0, 0), 0);
        // Both 8×8 blocks of the flat picture have the same DC. The first block codes its full
        // value and the second codes a difference of 0, so the DC table has exactly two symbols.
        const int dc = s.jpeg.component(0).dc[0];
        QCOMPARE(int(s.jpeg.component(0).dc[1]), dc);
        // __builtin_clz has no defined result for 0, so dc must be nonzero before its bit size is
        // taken. For example, dc = −40 gives |40| = 101000, clz 26, size 6.
        QVERIFY(dc != 0);
        const int size = 32 - __builtin_clz(unsigned(std::abs(dc)));
        QByteArray stream;
        QVERIFY(!s.jpeg.BuildStream(stream).failed());
        const Segment dcTable = SegmentsWith(Segments(stream), 0xC4)[0];
        // Size 0 (the second block) gets 1 bit, the first block's size 2 bits.
        QCOMPARE(dcTable.payload, hex("000101") + QByteArray(14, 0) + QByteArray(1, 0) + QByteArray(1, char(size)));
    }

    void shouldWriteIdenticalFilesForOneImage()
    {
        Sampled s(qirtest::PhotoPicture(50, 30));
        QVERIFY(s.ok);
        const QString a = m_dir.filePath("first.jpg"), b = m_dir.filePath("second.jpg");
        // Saving twice must give the same bytes as an in-memory BuildStream, so building a stream
        // leaves the encoder's state unchanged.
        QCOMPARE(s.jpeg.SaveFile(a), int(cJpeg::kSaved));
        QCOMPARE(s.jpeg.SaveFile(b), int(cJpeg::kSaved));
        QByteArray stream;
        QVERIFY(!s.jpeg.BuildStream(stream).failed());
        QCOMPARE(jpegtest::ReadFile(a), stream);
        QCOMPARE(jpegtest::ReadFile(b), stream);
        QCOMPARE(s.jpeg.SaveFile(QString()), int(cJpeg::kNoName));
    }

    void shouldNeverReplaceAnExistingEntry_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("file") << "file";
        QTest::newRow("hidden file") << "hidden";
        QTest::newRow("read-only file") << "read-only";
        QTest::newRow("folder") << "folder";
        QTest::newRow("dangling link") << "link";
    }
    void shouldNeverReplaceAnExistingEntry()
    {
        QFETCH(QString, kind);
        // A name starting with a dot gives the hidden case.
        const QString path = m_dir.filePath(kind == "hidden" ? ".hidden.jpg" : kind + ".jpg");
        if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == "link") {
            // The target "nowhere" is never created, so the link points at nothing, yet SaveFile
            // must still treat the path as taken.
            QVERIFY(QFile::link(m_dir.filePath("nowhere"), path));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("keep");
            f.close();
            if (kind == "read-only") QVERIFY(f.setPermissions(QFile::ReadOwner));
        }
        Sampled s(qirtest::PhotoPicture(16, 16));
        QCOMPARE(s.jpeg.SaveFile(path), int(cJpeg::kExists));
        // A folder or a link has no "keep" contents to compare.
        if (kind != "folder" && kind != "link") QCOMPARE(jpegtest::ReadFile(path), QByteArray("keep"));
    }

    void shouldCreateNoFileOnFailure_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("error"); // empty: any text
        QTest::newRow("never sampled") << "unsampled" << "No sampled image to write";
        QTest::newRow("sampling failed") << "failed" << "No sampled image to write";
        QTest::newRow("wider than a frame holds") << "wide" << "Image too large for a JPEG frame";
        QTest::newRow("no such folder") << "nofolder" << "";
    }
    void shouldCreateNoFileOnFailure()
    {
        QFETCH(QString, situation);
        QFETCH(QString, error);
        // 65536 is one past the widest frame the 16-bit width field can hold (see
        // shouldWriteTheWidestFrame).
        const int width = situation == "wide" ? 65536 : 16;
        Sampled s(jpegtest::Flat(width, 8, qRgb(9, 9, 9)));
        // Setting the factors after the constructor has sampled is expected to leave nothing to
        // write.
        if (situation == "unsampled") QVERIFY(!s.jpeg.SetSamplingFrequencies(2, 2, 1, 1, 1, 1).failed());
        // SampleHDC reports failure with 1 when given a zero width.
        if (situation == "failed") QCOMPARE(s.jpeg.SampleHDC(s.image.hDC(), 0, 8, 0, 0), 1);
        const QString path =
            situation == "nofolder" ? m_dir.filePath("nofolder/out.jpg") : m_dir.filePath(situation + ".jpg");
        qirjpeg::JpegError why;
        QCOMPARE(s.jpeg.SaveFile(path, &why), int(cJpeg::kFailed));
        QVERIFY(why.failed());
        if (!error.isEmpty()) QCOMPARE(why.description, error);
        QVERIFY(!QFileInfo::exists(path));
        // The pattern also catches hidden entries and any other name starting with the situation,
        // so a failed save leaves behind no partial or side file, nor the missing folder.
        QVERIFY(QDir(m_dir.path()).entryList({situation + "*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
    }

    void shouldWriteTheWidestFrame()
    {
        Sampled s(jpegtest::Flat(65535, 8, qRgb(30, 60, 90)));
        QVERIFY(s.ok);
        QByteArray stream;
        QVERIFY(!s.jpeg.BuildStream(stream).failed());
        // The frame payload begins with precision 8, height 0008 and width FFFF, the largest
        // 16-bit value.
        QCOMPARE(SegmentsWith(Segments(stream), 0xC0)[0].payload.mid(0, 5), hex("080008FFFF"));
    }

    void shouldKeepTheTablesTheImageWasQuantisedWith()
    {
        Sampled changed(qirtest::PhotoPicture(40, 24), QStringLiteral("Orvo"), 50);
        Sampled kept(qirtest::PhotoPicture(40, 24), QStringLiteral("Orvo"), 50);
        // Raising the quality after sampling must not change the output, because the coefficients
        // were already quantised with the quality-50 tables, which stay in the DQT.
        changed.jpeg.setQuality(100);
        QByteArray a, b;
        QVERIFY(!changed.jpeg.BuildStream(a).failed());
        QVERIFY(!kept.jpeg.BuildStream(b).failed());
        QCOMPARE(a, b);
        QCOMPARE(SegmentsWith(Segments(a), 0xDB)[0].payload.mid(1, 3), hex("100C0C"));
    }

    void shouldLimitCodeLengthsTo16Bits()
    {
        // Fibonacci counts make an unlimited Huffman code 30 bits deep.
        qirjpeg::SymbolCounts counts{};
        quint64 a = 1, b = 1;
        // counts[s] runs 1, 1, 2, 3, 5 and so on. Symbols 0 and 1 tie, which is why the ordering
        // check below only compares strictly rising counts.
        for (int s = 0; s < 30; ++s) {
            counts[size_t(s)] = a;
            const quint64 next = a + b;
            a = b;
            b = next;
        }
        qirjpeg::HuffmanTable t = qirjpeg::OptimalTable(counts);
        // 255 is the largest symbol value accepted, as for AC tables; the DC rows below use 11.
        QVERIFY(qirjpeg::DeriveCodes(t, 255));
        QCOMPARE(t.symbolCount, 30);
        double kraft = 0;
        for (int s = 0; s < 30; ++s) {
            QVERIFY(t.length[size_t(s)] >= 1 && t.length[size_t(s)] <= 16);
            if (s > 0 && counts[size_t(s)] > counts[size_t(s - 1)])
                QVERIFY(t.length[size_t(s)] <= t.length[size_t(s - 1)]); // more frequent, not longer
            kraft += std::ldexp(1.0, -t.length[size_t(s)]);
        }
        // A sum below 1 means some code of the deepest length is left unused, which keeps the
        // all-ones code free.
        QVERIFY(kraft < 1.0); // the all-ones code stays free
        for (int s = 30; s < 256; ++s) QCOMPARE(int(t.length[size_t(s)]), 0);
    }

    void shouldRejectBadHuffmanTables_data()
    {
        QTest::addColumn<QByteArray>("bits");    // counts of lengths 1 to 16
        QTest::addColumn<QByteArray>("symbols");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("valid");
        const QByteArray none(16, 0);
        QTest::newRow("one code") << hex("01") + QByteArray(15, 0) << hex("05") << 11 << true;
        QTest::newRow("empty") << none << QByteArray() << 11 << false;
        QTest::newRow("symbol above the DC limit") << hex("0101") + QByteArray(14, 0) << hex("000C") << 11 << false;
        QTest::newRow("symbol twice") << hex("0101") + QByteArray(14, 0) << hex("0404") << 255 << false;
        QTest::newRow("three codes of 1 bit") << hex("03") + QByteArray(15, 0) << hex("010203") << 255 << false;
        QTest::newRow("codes of 1 and 2 bits") << hex("0101") + QByteArray(14, 0) << hex("0102") << 255 << true;
        QTest::newRow("two codes of 1 bit: one all ones") << hex("02") + QByteArray(15, 0) << hex("0102") << 255 << false;
    }
    void shouldRejectBadHuffmanTables()
    {
        QFETCH(QByteArray, bits);
        QFETCH(QByteArray, symbols);
        QFETCH(int, limit);
        QFETCH(bool, valid);
        qirjpeg::HuffmanTable t;
        // bits is indexed by code length from 1 to 16, so index 0 stays unused.
        for (int n = 1; n <= 16; ++n) t.bits[size_t(n)] = quint8(bits[n - 1]);
        for (qsizetype i = 0; i < symbols.size(); ++i) t.huffval[size_t(i)] = quint8(symbols[i]);
        t.symbolCount = int(symbols.size());
        // Each row must come out as its valid flag says. One code of 1 bit passes, since the
        // single code is 0. A table with no symbols fails, as do a symbol above the limit and a
        // repeated symbol. Three 1-bit codes are more than a 1-bit length can hold, and two 1-bit
        // codes would use the all-ones code 1. Codes 0 and 10 pass because 11 stays free.
        QCOMPARE(qirjpeg::DeriveCodes(t, limit), valid);
    }
};

QIR_TEST_MAIN(JpegStreamTest)
#include "tst_jpegstream.moc"
