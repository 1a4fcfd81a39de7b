/*
 * Tests the layout generator and the click-map data it writes. Layout texts are split into tokens
 * and drawn on a magenta ground, and their faults are reported as "t:line" because each text is
 * read under the name "t". CheckPictures compares the drawn pictures with the layer and icon
 * tables. Both models' real layout files must pass, and generating twice must give identical
 * files. Click runs are encoded, decoded and refused when damaged, and the click tag table is
 * checked.
 */
#include "plugin/modeldata/ClickTable.h"
#include "plugin/modeldata/ModelAssets.h"
#include "tests/support/testmain.h"
#include "tools/checks.h"
#include "tools/generator.h"
#include "tools/Layout.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>

using qirgen::Layout;
using qirgen::PictureRole;

namespace {

// The fourteen shared layout files of the source tree, followed by the model's own iconmenu and
// pictures files. ReadAndCheck and Generate both take this list.
QStringList modelLayouts(const QString& model)
{
    const QString shared = QStringLiteral(QIR_SOURCE_DIR "/plugin/models/shared/");
    QStringList files;
    for (const char* name : {"common", "menu", "iconmenu-parts", "screen0", "screen1", "screen2", "screen3",
                             "screen4", "screen5", "screen6", "screen7", "screen8", "screen9", "dialogs"})
        files << shared + QLatin1String(name) + QLatin1String(".txt");
    const QString own = QStringLiteral(QIR_SOURCE_DIR "/plugin/models/") + model + QLatin1Char('/');
    files << own + QLatin1String("iconmenu.txt") << own + QLatin1String("pictures.txt");
    return files;
}

// Returns the image of the last picture the text produced. Layers and icons land in pictures()
// too, so a test may hand over one layer or one icon instead of a picture.
QImage drawn(const QString& text)
{
    Layout layout;
    layout.readText(text, QStringLiteral("t"));
    return layout.pictures().constLast().image;
}

// Faults are matched as substrings, so a test can pin the stable middle of a message and ignore
// the file and line that lead it.
bool containsFault(const QStringList& faults, const QString& part)
{
    for (const QString& f : faults)
        if (f.contains(part)) return true;
    return false;
}

// Counts only bytes equal to 1, which is how a decoded click map marks a point.
int ones(const QByteArray& map)
{
    return int(std::count(map.cbegin(), map.cend(), char(1)));
}

} // namespace

class GeneratorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // In this text the quoted part stays one token, '#' and spaces included, and "#FF0000" is kept
    // as a colour. The "# note" after it is dropped. A line that is only a comment gives no
    // tokens, and an escaped quote inside quotes comes back as a plain quote.
    void shouldSplitQuotedTextsAndDropComments()
    {
        QCOMPARE(qirgen::Tokenize(QStringLiteral("text 1 2 large \"A b # c\" #FF0000 # note"), QStringLiteral("t")),
                 QStringList({"text", "1", "2", "large", "A b # c", "#FF0000"}));
        QCOMPARE(qirgen::Tokenize(QStringLiteral("  # only a comment"), QStringLiteral("t")), QStringList());
        QCOMPARE(qirgen::Tokenize(QStringLiteral("text 0 0 small \"say \\\"hi\\\"\""), QStringLiteral("t")).last(),
                 QStringLiteral("say \"hi\""));
    }

    // Pixels left untouched stay magenta. "rect 1 1 3 2" fills x 1 to 3 and y 1 to 2, so (3,2) is
    // coloured and (4,2) is not. The frame at x 5, width 5, outlines x 5 to 9, so (5,3) lies on
    // its left edge and (7,3) inside it stays magenta. The dot at 20,20 lies outside the 10 x 6
    // image.
    void shouldDrawPrimitivesOnMagenta()
    {
        const QImage img = drawn(QStringLiteral("picture p 10 6\n"
                                                "  rect 1 1 3 2 #102030\n"
                                                "  frame 5 0 5 6 #FFFFFF\n"
                                                "  dot 20 20 #FFFFFF\n" // clipped, no fault
                                                "end\n"));
        QCOMPARE(img.size(), QSize(10, 6));
        QCOMPARE(img.pixel(0, 0), qRgb(255, 0, 255));
        QCOMPARE(img.pixel(1, 1), qRgb(0x10, 0x20, 0x30));
        QCOMPARE(img.pixel(3, 2), qRgb(0x10, 0x20, 0x30));
        QCOMPARE(img.pixel(4, 2), qRgb(255, 0, 255));
        QCOMPARE(img.pixel(5, 3), qRgb(255, 255, 255));
        QCOMPARE(img.pixel(7, 3), qRgb(255, 0, 255));
    }

    // The two art rows put 'a' at (0,0) and (1,1) of the part. "use blob 2 3" therefore sets (2,3)
    // and (3,4), while (3,3) stays magenta. A colour after "use" draws the whole part in that
    // colour instead of its legend colours.
    void shouldPlacePixelArtAndPartsWithTheirLegend()
    {
        const QImage img = drawn(QStringLiteral("legend a #00FF00\n"
                                                "part blob\n"
                                                "  pixels 0 0\n"
                                                "    a.\n"
                                                "    .a\n"
                                                "  end\n"
                                                "end\n"
                                                "picture p 8 8\n"
                                                "  use blob 2 3\n"
                                                "  use blob 5 5 #0000FF\n"
                                                "end\n"));
        QCOMPARE(img.pixel(2, 3), qRgb(0, 255, 0));
        QCOMPARE(img.pixel(3, 4), qRgb(0, 255, 0));
        QCOMPARE(img.pixel(3, 3), qRgb(255, 0, 255)); // '.' leaves the pixel alone
        QCOMPARE(img.pixel(5, 5), qRgb(0, 0, 255));   // the part in another colour
    }

    // Row 0 must have all three columns 17 to 19 set, while row 3 has only the middle column 18.
    // This checks the letter's shape, not only its box. Ink is black because the layer is a mask.
    void shouldDrawTextInThePixelFont()
    {
        // "I" of the large font is three pixels wide; rtext ends at x.
        const QImage img = drawn(QStringLiteral("layer 0 6 mask 1\n  rtext 20 0 large \"I\"\nend\n"));
        QCOMPARE(img.pixel(17, 0), qRgb(0, 0, 0));
        QCOMPARE(img.pixel(19, 0), qRgb(0, 0, 0));
        QCOMPARE(img.pixel(20, 0), qRgb(255, 0, 255));
        QCOMPARE(img.pixel(18, 3), qRgb(0, 0, 0));
        QCOMPARE(img.pixel(17, 3), qRgb(255, 0, 255));
    }

    // Each row holds the text and the start of the message. The number after "t:" is the 1-based
    // line where the fault lies, and a block that is never closed is reported at its opening line.
    // The "missing letter" row uses a letter outside the small font.
    void shouldNameFileAndLineOfALayoutFault_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown command") << "picture p 4 4\n  blur 1\nend\n" << "t:2: \"blur\" is not a drawing command";
        QTest::newRow("no end") << "picture p 4 4\n  fill #000000\n" << "t:1: \"picture p 4 4\" has no end";
        QTest::newRow("unknown colour") << "picture p 4 4\n  fill teal\nend\n" << "t:2: no colour is named \"teal\"";
        QTest::newRow("colour needed") << "picture p 4 4\n  rect 0 0 1 1\nend\n" << "t:2: a colour is needed here";
        QTest::newRow("missing letter") << "layer 0 6 mask 1\n  text 0 0 small \"\xc3\xa9\"\nend\n"
                                        << "t:2: the small font has no letter";
        QTest::newRow("not a number") << "picture p x 4\nend\n" << "t:1: \"x\" is not a whole number";
        QTest::newRow("drawn twice") << "icon mnuUndoIco\nend\nicon mnuUndoIco\nend\n" << "t:3: \"mnuUndoIco\" is drawn twice";
        QTest::newRow("art outside legend") << "picture p 4 4\n  pixels 0 0\n    z\n  end\nend\n"
                                            << "t:3: 'z' is not in the legend";
    }
    // readText has to throw LayoutError, and QFAIL is reached only when it returns normally.
    // startsWith leaves the text after the expected start free.
    void shouldNameFileAndLineOfALayoutFault()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        Layout layout;
        try {
            layout.readText(text, QStringLiteral("t"));
            QFAIL("no fault reported");
        } catch (const qirgen::LayoutError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(message), e.what());
        }
    }

    // readText accepts each of these texts, and CheckPictures must then name the broken rule. In
    // "layer S L", S is the screen and L its layer, so "layer 0 4 mask 24" draws screen 0's layer
    // 4, which the layer table gives as mask 23. "layer 8 4" names a screen beyond the table.
    void shouldFindBrokenInvariants_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fault");
        QTest::newRow("colour in a mask") << "layer 0 4 mask 23\n  dot 1 1 #FF0000\nend\n"
                                          << "masks are black and magenta only";
        QTest::newRow("layer 1 not full") << "layer 3 1 mask 21\n  rect 0 0 100 80\nend\n"
                                          << "layer 1 of screen 3 (t:1) must be black all over";
        QTest::newRow("wrong element") << "layer 0 4 mask 24\n  dot 1 1\nend\n"
                                       << "is drawn as \"mask 24\" but the layer table has \"mask 23\"";
        QTest::newRow("wrong kind") << "layer 5 12 mask 2\n  dot 1 1\nend\n"
                                    << "but the layer table has \"neg 2\"";
        QTest::newRow("beyond the table") << "layer 8 4 plain\n  dot 1 1 #FFFFFF\nend\n" << "is not in the layer table";
        QTest::newRow("empty layer") << "layer 0 7 mask 7\nend\n" << "layer 0-7 (t:1) is empty";
        QTest::newRow("off the grid") << "picture pal2 160 160\n  grid 256\n  fill #808080\nend\n"
                                      << "is not on the 256-colour grid";
        QTest::newRow("uneven cells") << "picture pal3 160 160\n  cells 2\n  fill #000000\n  dot 1 1 #FFFFFF\nend\n"
                                      << "the 2 x 2 cell at 0,0 is not of one colour";
        QTest::newRow("wrong size") << "picture logo 70 59\n  fill #000000\nend\n" << "\"logo\" (t:1) is 70 x 59 pixels";
        QTest::newRow("no such icon") << "icon mnuFooIco\nend\n" << "icon \"mnuFooIco\" (t:1) is no menu icon";
    }
    // The text must read without an exception. Only the check afterwards may find fault with it.
    void shouldFindBrokenInvariants()
    {
        QFETCH(QString, text);
        QFETCH(QString, fault);
        Layout layout;
        layout.readText(text, QStringLiteral("t"));
        const QStringList faults = qirgen::CheckPictures(layout);
        QVERIFY2(containsFault(faults, fault), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // An empty Layout draws nothing, so the check must name what is missing. These samples cover a
    // screen layer, a menu icon, a palette and a named picture.
    void shouldReportWhatIsNotDrawn()
    {
        Layout layout;
        const QStringList faults = qirgen::CheckPictures(layout);
        QVERIFY(containsFault(faults, QStringLiteral("layer 12 of screen 5 (neg 2) is not drawn")));
        QVERIFY(containsFault(faults, QStringLiteral("\"mnuRecent5Ico\" is not drawn")));
        QVERIFY(containsFault(faults, QStringLiteral("\"pal3\" is not drawn")));
        QVERIFY(containsFault(faults, QStringLiteral("\"display\" is not drawn")));
    }

    void shouldAcceptBothModelsLayouts_data()
    {
        QTest::addColumn<QString>("model");
        QTest::newRow("Orvo") << "Orvo";
        QTest::newRow("Pelk") << "Pelk";
    }
    // The model's real layout files must read and check with no fault at all. ReadAndCheck fills
    // the layout and returns every fault it met in one list.
    void shouldAcceptBothModelsLayouts()
    {
        QFETCH(QString, model);
        Layout layout;
        const QStringList faults = qirgen::ReadAndCheck(modelLayouts(model), layout);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The files of the first run are matched with the same relative paths in the second, and a
    // file missing from the second run makes its open fail. The expected total is 44. The resource
    // list must use the model name as its prefix and list paths relative to the output folder.
    void shouldWriteTheSameBytesEveryTime()
    {
        QTemporaryDir first, second;
        QVERIFY(qirgen::Generate({QStringLiteral("Orvo"), first.path(), modelLayouts(QStringLiteral("Orvo"))}).isEmpty());
        QVERIFY(qirgen::Generate({QStringLiteral("Orvo"), second.path(), modelLayouts(QStringLiteral("Orvo"))}).isEmpty());
        int files = 0;
        for (QDirIterator it(first.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString path = it.next();
            QFile a(path), b(second.filePath(QDir(first.path()).relativeFilePath(path)));
            QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
            QVERIFY2(a.readAll() == b.readAll(), qPrintable(path));
            ++files;
        }
        // 28 icons, strip, the layers together, 3 palettes, logo, display, 2 dialog pictures, 6 tables, the
        // resource list
        QCOMPARE(files, 28 + 1 + 1 + 3 + 2 + 2 + 6 + 1);
        QFile qrc(first.filePath(QStringLiteral("Orvo.qrc")));
        QVERIFY(qrc.open(QIODevice::ReadOnly));
        const QByteArray list = qrc.readAll();
        QVERIFY(list.contains("<qresource prefix=\"/Orvo\">"));
        QVERIFY(list.contains("<file>layers/shapes</file>"));
        QVERIFY(list.contains("<file>click/201</file>"));
    }

    void shouldFailTheBuildOnABrokenLayout()
    {
        QTemporaryDir out;
        QProcess generator;
        generator.start(QStringLiteral(QIR_GENERATOR),
                        {QStringLiteral("--model"), QStringLiteral("Orvo"), QStringLiteral("--out"), out.path(),
                         QStringLiteral(QIR_TEST_DATA_DIR "/broken-mask.txt")});
        QVERIFY(generator.waitForFinished(60000));
        QCOMPARE(generator.exitCode(), 1);
        const QString err = QString::fromUtf8(generator.readAllStandardError());
        QVERIFY2(err.contains(QStringLiteral("broken-mask.txt:6")) && err.contains(QStringLiteral("masks are black and magenta only")),
                 qPrintable(err));
        QVERIFY(QDir(out.path()).isEmpty()); // nothing written
    }

    // Seven runs of 21 ones each are set, and the last one ends exactly at the end of the map. The
    // bound on start + k keeps every write inside the map. After encoding there must be one length
    // per run and four offset pieces of 7 bytes each. Decoding must give back the very same map,
    // with 7 x 21 = 147 ones.
    void shouldRoundTripRunsAcrossThePieceCuts()
    {
        QByteArray map(qir::kClickMapSize, '\0');
        // 7 runs: 28 offset bytes cut into pieces of 7, so offsets 1, 3 and 5 straddle the cuts.
        const int starts[] = {0, 100, 2000, 30000, 400000, 4000000, qir::kClickMapSize - 21};
        for (int start : starts)
            for (int k = 0; k < 21 && start + k < qir::kClickMapSize; ++k) map[start + k] = 1;
        const qir::StoredRuns runs = qir::EncodeClickRuns(map);
        QCOMPARE(runs.lengths.size(), 7);
        for (const QByteArray& piece : runs.offsetPieces) QCOMPARE(piece.size(), 7);
        QVERIFY(qirgen::CheckClickRuns(runs, map).isEmpty());
        QCOMPARE(qir::DecodeClickRuns(runs), map);
        QCOMPARE(ones(qir::DecodeClickRuns(runs)), 7 * 21);
    }

    // Twenty-two ones in a row are one run longer than 21, so encoding throws. Clearing byte 1010
    // leaves runs 1000 to 1009 and 1011 to 1021, of 10 and 11 bytes, so encoding gives two
    // lengths.
    void shouldRefuseRunsTooLongToStore()
    {
        QByteArray map(qir::kClickMapSize, '\0');
        for (int k = 0; k < 22; ++k) map[1000 + k] = 1;
        QVERIFY_THROWS_EXCEPTION(qir::ClickDataError, qir::EncodeClickRuns(map));
        map[1010] = 0;
        QCOMPARE(qir::EncodeClickRuns(map).lengths.size(), 2);
    }

    // Run numbers in the messages count from 0. "past the end" starts run 3 at kClickMapSize - 2
    // with length 3, so it ends at kClickMapSize + 1. In "overlap", run 0 covers 10 to 12, so an
    // offset of 12 is not after it. Length 0x16 is 22, one over the limit.
    void shouldRejectDamagedRuns_data()
    {
        QTest::addColumn<QList<quint32>>("offsets");
        QTest::addColumn<QByteArray>("lengths");
        QTest::addColumn<int>("cutPiece"); // a piece shortened by one byte, or -1
        QTest::addColumn<QString>("message");
        const quint32 last = qir::kClickMapSize;
        QTest::newRow("zero length") << QList<quint32>{10, 40, 90, 200} << QByteArray("\x03\x00\x03\x03", 4) << -1
                                     << "run 1 of the click map is damaged: length 0";
        QTest::newRow("too long") << QList<quint32>{10, 40, 90, 200} << QByteArray("\x03\x16\x03\x03", 4) << -1
                                  << "run 1 of the click map is damaged: length 22";
        QTest::newRow("past the end") << QList<quint32>{10, 40, 90, last - 2} << QByteArray("\x03\x03\x03\x03", 4) << -1
                                      << "run 3 of the click map is damaged: it ends at 4120801";
        QTest::newRow("huge offset") << QList<quint32>{10, 40, 90, 0xFFFFFFF0u} << QByteArray("\x03\x03\x03\x03", 4) << -1
                                     << "past the end of the map";
        QTest::newRow("overlap") << QList<quint32>{10, 12, 90, 200} << QByteArray("\x03\x03\x03\x03", 4) << -1
                                 << "run 1 of the click map is damaged: offset 12 is not after the previous run";
        QTest::newRow("backwards") << QList<quint32>{10, 40, 30, 200} << QByteArray("\x03\x03\x03\x03", 4) << -1
                                   << "offset 30 is not after the previous run";
        QTest::newRow("few lengths") << QList<quint32>{10, 40, 90, 200} << QByteArray("\x03\x03\x03", 3) << -1
                                     << "the run lengths are damaged: 3 lengths for 4 runs";
        QTest::newRow("unequal pieces") << QList<quint32>{10, 40, 90, 200} << QByteArray("\x03\x03\x03\x03", 4) << 2
                                        << "the run offsets are damaged: piece 3 has 3 bytes";
    }
    // Lays the runs out by hand: each offset as 4 little-endian bytes, the stream dealt evenly
    // into kOffsetPieceCount pieces, and one length byte per run. Sixteen bytes give pieces of 4.
    // Chopping piece index 2 leaves it 3 bytes, and the message calls it piece 3. Decoding has to
    // throw ClickDataError.
    void shouldRejectDamagedRuns()
    {
        QFETCH(QList<quint32>, offsets);
        QFETCH(QByteArray, lengths);
        QFETCH(int, cutPiece);
        QFETCH(QString, message);
        QByteArray stream;
        for (quint32 v : offsets)
            for (int b = 0; b < 4; ++b) stream.append(char((v >> (8 * b)) & 0xFF));
        qir::StoredRuns runs;
        const int piece = int(stream.size()) / qir::kOffsetPieceCount;
        for (int k = 0; k < qir::kOffsetPieceCount; ++k) runs.offsetPieces[k] = stream.mid(k * piece, piece);
        if (cutPiece >= 0) runs.offsetPieces[cutPiece].chop(1);
        runs.lengths = lengths;
        try {
            qir::DecodeClickRuns(runs);
            QFAIL("damaged runs were accepted");
        } catch (const qir::ClickDataError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(message), e.what());
        }
    }

    // The four little-endian offsets are 10, 40, 90 and 200, each with length 2, so the map gets 8
    // ones. The two length bytes past the fourth run, 0 and 0xFF, would each fail as a run's
    // length. Decoding must ignore them instead of throwing.
    void shouldReadExtraLengthBytesAsUnused()
    {
        qir::StoredRuns runs;
        const QByteArray stream("\x0A\x00\x00\x00\x28\x00\x00\x00\x5A\x00\x00\x00\xC8\x00\x00\x00", 16);
        for (int k = 0; k < 4; ++k) runs.offsetPieces[k] = stream.mid(4 * k, 4);
        runs.lengths = QByteArray("\x02\x02\x02\x02\x00\xFF", 6);
        QCOMPARE(ones(qir::DecodeClickRuns(runs)), 8);
    }

    // The table built from the layer table must pass. The two edits, a tag on screen 2's layer 30
    // and element 27 on screen 1's layer 3, must each be named. DecodeClickTags has to throw on a
    // table cut to 509 bytes and on a first byte of 61.
    void shouldCheckTheTagTable()
    {
        const QByteArray tags = qir::ClickTagsFromLayerTable();
        QVERIFY(qirgen::CheckClickTags(tags).isEmpty());
        QByteArray wrong = tags;
        wrong[qir::TagIndex(2, 30)] = 5; // above screen 2's 18 layers
        wrong[qir::TagIndex(1, 3)] = 27; // an element that no screen shows
        const QStringList faults = qirgen::CheckClickTags(wrong);
        QVERIFY(containsFault(faults, QStringLiteral("unused layer 30 of screen 2")));
        QVERIFY(containsFault(faults, QStringLiteral("element 27 must have no layer")));
        QVERIFY_THROWS_EXCEPTION(qir::ClickDataError, qir::DecodeClickTags(tags.left(509)));
        QByteArray high = tags;
        high[0] = char(61);
        QVERIFY_THROWS_EXCEPTION(qir::ClickDataError, qir::DecodeClickTags(high));
    }
};

// The .moc include is needed because the Q_OBJECT class is declared in this source file, not in a
// header.
QIR_TEST_MAIN(GeneratorTest)
#include "tst_generator.moc"
