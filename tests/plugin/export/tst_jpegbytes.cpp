// The writer's output, byte for byte: every stream of a set of pictures,
// sampling factors and qualities hashed and compared with the hashes of
// earlier builds. Files written once should come out the same from every
// later build, so changes that only make the writer faster must leave these
// hashes alone.

#include "plugin/export/cImage.h"
#include "plugin/export/cJpeg.h"
#include "tests/plugin/export/jpegtesttools.h"
#include "tests/support/photopicture.h"
#include "tests/support/testmain.h"

#include <QCryptographicHash>
#include <QHash>

#include <array>

using qirjpeg::cJpeg;

using Factors = std::array<int, 6>; // H1, V1, H2, V2, H3, V3
// Registers the six-int array with Qt's meta-type system so that QTest::addColumn<Factors> and
// QFETCH can carry a whole set of sampling factors as one data column.
Q_DECLARE_METATYPE(Factors)

namespace {

// Full-range noise: large coefficients with long value bits and long codes.
QImage noisePicture(int width, int height)
{
    // Uses a fixed pseudo-random sequence rather than real randomness. The recorded hashes hold
    // only if every build and run produce the same pixels, so the state starts from the same seed
    // on each call and two calls with equal sizes give equal pictures.
    QImage image(width, height, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Advances a 32-bit linear congruential generator by one step per pixel; the
            // arithmetic is on quint32, so overflow wraps modulo 2^32 as the language defines for
            // unsigned types.
            state = state * 1664525u + 1013904223u;
            // Red takes bits 24 to 31, which need no mask because the shift leaves at most 255;
            // green and blue take bits 16 to 23 and 8 to 15, and the low byte is never used.
            image.setPixel(x, y, qRgb(int(state >> 24), int(state >> 16) & 0xFF, int(state >> 8) & 0xFF));
        }
    }
    return image;
}

// One source picture for the byte test; its name becomes the first half of each data tag, so it
// must match the keys of kRecorded word for word.
struct Picture {
    const char* name;
    QImage image;
    QRect area; // of the picture; may reach beyond it
};

// Builds the eleven pictures anew on each call. Their order only sets the order of the rows, since
// each row finds its hash by tag rather than by position.
QList<Picture> pictures()
{
    // One photo is shared by two entries, so the row whose area reaches beyond the photo starts
    // from exactly the pixels of the plain 7x9 row.
    const QImage photo79 = qirtest::PhotoPicture(7, 9);
    // The palette copy of the 17x33 screen has the same recorded hash as the screen itself for
    // every sampling, so reading through a copy must not change a single byte.
    return {
        {"photo 1x1", qirtest::PhotoPicture(1, 1), QRect(0, 0, 1, 1)},
        {"photo 7x9", photo79, QRect(0, 0, 7, 9)},
        {"screen 17x33", jpegtest::ScreenPicture(17, 33), QRect(0, 0, 17, 33)},
        {"noise 33x17", noisePicture(33, 17), QRect(0, 0, 33, 17)},
        {"screen 303x80", jpegtest::ScreenPicture(303, 80), QRect(0, 0, 303, 80)},
        {"photo 640x480", qirtest::PhotoPicture(640, 480), QRect(0, 0, 640, 480)},
        // Tall: the encoder works on them in stripes of MCU rows side by side.
        {"photo 41x1700", qirtest::PhotoPicture(41, 1700), QRect(0, 0, 41, 1700)},
        {"noise 37x1300", noisePicture(37, 1300), QRect(0, 0, 37, 1300)},
        // In eight stripes, one of them begins its bits in a byte that the
        // one before began and that comes out FF.
        {"noise 41x1300", noisePicture(41, 1300), QRect(0, 0, 41, 1300)},
        // Read through a copy: a palette picture, and an area partly outside.
        {"indexed screen 17x33", jpegtest::ScreenPicture(17, 33).convertToFormat(QImage::Format_Indexed8),
         QRect(0, 0, 17, 33)},
        {"photo 7x9 from (-3, -2)", photo79, QRect(-3, -2, 12, 13)},
    };
}

// Holds twelve sets of H and V for Y, Cb and Cr in that order, each name also the second half of a
// data tag. The grey sets leave every chroma factor 0, which the encoder takes as one grey
// component whose luminance factors it ignores; that is why each grey and grey 3:1 pair in
// kRecorded shares a hash.
const QList<QPair<const char*, Factors>> kSamplings = {
    {"grey", {1, 1, 0, 0, 0, 0}},
    {"grey 3:1", {3, 1, 0, 0, 0, 0}},
    {"1:1", {1, 1, 1, 1, 1, 1}},
    {"2:2", {2, 2, 1, 1, 1, 1}},
    {"2:1", {2, 1, 1, 1, 1, 1}},
    {"1:2", {1, 2, 1, 1, 1, 1}},
    {"3:3", {3, 3, 1, 1, 1, 1}},
    {"4:4", {4, 4, 1, 1, 1, 1}},
    {"4:2 2:1", {4, 2, 2, 1, 1, 1}},
    {"2:2 2:1 1:2", {2, 2, 2, 1, 1, 2}},
    {"1:1 2:2 1:1", {1, 1, 2, 2, 1, 1}},
    {"3:2 1:1 3:2", {3, 2, 1, 1, 3, 2}},
};

// Each row builds one stream per entry and hashes them in this order, so reordering, adding or
// removing a quality changes every recorded hash. 100 and 1 are the ends where the tables are all
// 1 or all clamped to 255.
const int kQualities[] = {100, 99, 75, 50, 33, 1};

// First 16 hex digits of SHA-256 over the streams of kQualities, in order.
const QHash<QString, QByteArray> kRecorded = {
    {"photo 1x1, grey", "e78ac31310a21f7e"},
    {"photo 1x1, grey 3:1", "e78ac31310a21f7e"},
    {"photo 1x1, 1:1", "a7b20be2d61e8a3e"},
    {"photo 1x1, 2:2", "da40266596dd2e29"},
    {"photo 1x1, 2:1", "e13b8f0c06faf623"},
    {"photo 1x1, 1:2", "d7313eab94eeefb3"},
    {"photo 1x1, 3:3", "058dd7daf56a996d"},
    {"photo 1x1, 4:4", "2ea0a6885c48429d"},
    {"photo 1x1, 4:2 2:1", "6cdc8ad7ba5fafde"},
    {"photo 1x1, 2:2 2:1 1:2", "c7ab67a8a914b3cb"},
    {"photo 1x1, 1:1 2:2 1:1", "7eb716f8828e615c"},
    {"photo 1x1, 3:2 1:1 3:2", "8890427bdefe5476"},
    {"photo 7x9, grey", "12d84776dd9cf9d5"},
    {"photo 7x9, grey 3:1", "12d84776dd9cf9d5"},
    {"photo 7x9, 1:1", "6d6c648c17b9476f"},
    {"photo 7x9, 2:2", "b14b1af33f98c141"},
    {"photo 7x9, 2:1", "cabae124be614a64"},
    {"photo 7x9, 1:2", "40e066156a07749a"},
    {"photo 7x9, 3:3", "d1ca57abafb49f10"},
    {"photo 7x9, 4:4", "b15bb04e218be033"},
    {"photo 7x9, 4:2 2:1", "8f924db4f2dbe47c"},
    {"photo 7x9, 2:2 2:1 1:2", "4d818b99f690c2ca"},
    {"photo 7x9, 1:1 2:2 1:1", "a0510e13e00c1cf3"},
    {"photo 7x9, 3:2 1:1 3:2", "254e305ca4c21cd7"},
    {"screen 17x33, grey", "6ec9dd064b0edb78"},
    {"screen 17x33, grey 3:1", "6ec9dd064b0edb78"},
    {"screen 17x33, 1:1", "c6d26aa593fba020"},
    {"screen 17x33, 2:2", "a8030a0c83a635ee"},
    {"screen 17x33, 2:1", "3aeafaf63031f7ea"},
    {"screen 17x33, 1:2", "9de2c86dadf394d0"},
    {"screen 17x33, 3:3", "a98c909dc9e9e682"},
    {"screen 17x33, 4:4", "d018c61f0e9444e4"},
    {"screen 17x33, 4:2 2:1", "178254b0dbcd6d4d"},
    {"screen 17x33, 2:2 2:1 1:2", "786be0985f887b5a"},
    {"screen 17x33, 1:1 2:2 1:1", "fbaa86b369a53fa3"},
    {"screen 17x33, 3:2 1:1 3:2", "3241df4d67999c4d"},
    {"noise 33x17, grey", "b00c65f759a77d0b"},
    {"noise 33x17, grey 3:1", "b00c65f759a77d0b"},
    {"noise 33x17, 1:1", "1e521a39302b022b"},
    {"noise 33x17, 2:2", "8dbc4ed2d9cde5ea"},
    {"noise 33x17, 2:1", "8a9f6ff12ad07a3e"},
    {"noise 33x17, 1:2", "5eade73af2f22b63"},
    {"noise 33x17, 3:3", "15a8c3c2e64ce4a4"},
    {"noise 33x17, 4:4", "90c89b0d9c919035"},
    {"noise 33x17, 4:2 2:1", "715ed637dd4f51ab"},
    {"noise 33x17, 2:2 2:1 1:2", "89a23c551c749ce6"},
    {"noise 33x17, 1:1 2:2 1:1", "0b8eb3eef30d1d3c"},
    {"noise 33x17, 3:2 1:1 3:2", "5f5b0a49eaff4510"},
    {"screen 303x80, grey", "5914293eb55e3bfb"},
    {"screen 303x80, grey 3:1", "5914293eb55e3bfb"},
    {"screen 303x80, 1:1", "98de714edd6afccb"},
    {"screen 303x80, 2:2", "e1135f97f1d7ff1e"},
    {"screen 303x80, 2:1", "04158030f563c41f"},
    {"screen 303x80, 1:2", "8fb2846239eeefc7"},
    {"screen 303x80, 3:3", "72a7a15fc9fe9186"},
    {"screen 303x80, 4:4", "e1b386579ec81d63"},
    {"screen 303x80, 4:2 2:1", "4b2af9eb597bd7da"},
    {"screen 303x80, 2:2 2:1 1:2", "01593b74cbd27b69"},
    {"screen 303x80, 1:1 2:2 1:1", "b9b9f65f99a59799"},
    {"screen 303x80, 3:2 1:1 3:2", "1f88655a6421a88c"},
    {"photo 640x480, grey", "1699fca0d6572cf9"},
    {"photo 640x480, grey 3:1", "1699fca0d6572cf9"},
    {"photo 640x480, 1:1", "dff37c0ddd2512c3"},
    {"photo 640x480, 2:2", "9acb29b0f997ce1b"},
    {"photo 640x480, 2:1", "858d9915fa98c70d"},
    {"photo 640x480, 1:2", "5bed041eec01a948"},
    {"photo 640x480, 3:3", "60da49ff9411577a"},
    {"photo 640x480, 4:4", "9846e9785729bfe6"},
    {"photo 640x480, 4:2 2:1", "cd3472b88ab7886b"},
    {"photo 640x480, 2:2 2:1 1:2", "1a1ba61e6fdfa968"},
    {"photo 640x480, 1:1 2:2 1:1", "e2b6e6c75aeb3a0f"},
    {"photo 640x480, 3:2 1:1 3:2", "08e5a49d9e352542"},
    {"photo 41x1700, grey", "3f5c4d31f5d88e23"},
    {"photo 41x1700, grey 3:1", "3f5c4d31f5d88e23"},
    {"photo 41x1700, 1:1", "2e08bc4f8617e336"},
    {"photo 41x1700, 2:2", "cf535f1e8dd78d95"},
    {"photo 41x1700, 2:1", "b3b5450af0bd8b2c"},
    {"photo 41x1700, 1:2", "c4c89c004bc13164"},
    {"photo 41x1700, 3:3", "440643a9e1afae28"},
    {"photo 41x1700, 4:4", "2ab152fbdc509b49"},
    {"photo 41x1700, 4:2 2:1", "b6519d21106b15a7"},
    {"photo 41x1700, 2:2 2:1 1:2", "f574f89ac06112ca"},
    {"photo 41x1700, 1:1 2:2 1:1", "c95ded7023aded7b"},
    {"photo 41x1700, 3:2 1:1 3:2", "b3ad6f0fe25c1c05"},
    {"noise 37x1300, grey", "ee4aeff4a0ad7a4b"},
    {"noise 37x1300, grey 3:1", "ee4aeff4a0ad7a4b"},
    {"noise 37x1300, 1:1", "10c813459cb12bb8"},
    {"noise 37x1300, 2:2", "289a367eaab20544"},
    {"noise 37x1300, 2:1", "df5f779096d96b8f"},
    {"noise 37x1300, 1:2", "2a7533e82fe699d0"},
    {"noise 37x1300, 3:3", "9efb411168ddf415"},
    {"noise 37x1300, 4:4", "87f691ba0c5bc6b5"},
    {"noise 37x1300, 4:2 2:1", "15ee2bbdd5e4e608"},
    {"noise 37x1300, 2:2 2:1 1:2", "2ac980b0ef9049d9"},
    {"noise 37x1300, 1:1 2:2 1:1", "c2df26a5fe62a5f0"},
    {"noise 37x1300, 3:2 1:1 3:2", "7e6fc077a373ff16"},
    {"noise 41x1300, grey", "9d5cf87063d1c402"},
    {"noise 41x1300, grey 3:1", "9d5cf87063d1c402"},
    {"noise 41x1300, 1:1", "189763be9709298b"},
    {"noise 41x1300, 2:2", "dbc8331f0adf3907"},
    {"noise 41x1300, 2:1", "a801f4fdd6721d6e"},
    {"noise 41x1300, 1:2", "3a65941e51abba7a"},
    {"noise 41x1300, 3:3", "73dcebd504915088"},
    {"noise 41x1300, 4:4", "339fd3434cd90281"},
    {"noise 41x1300, 4:2 2:1", "0f2df612c6409450"},
    {"noise 41x1300, 2:2 2:1 1:2", "f1339ead0a4aa577"},
    {"noise 41x1300, 1:1 2:2 1:1", "1ebcee2560533767"},
    {"noise 41x1300, 3:2 1:1 3:2", "03f86a9a886c4d2a"},
    {"indexed screen 17x33, grey", "6ec9dd064b0edb78"},
    {"indexed screen 17x33, grey 3:1", "6ec9dd064b0edb78"},
    {"indexed screen 17x33, 1:1", "c6d26aa593fba020"},
    {"indexed screen 17x33, 2:2", "a8030a0c83a635ee"},
    {"indexed screen 17x33, 2:1", "3aeafaf63031f7ea"},
    {"indexed screen 17x33, 1:2", "9de2c86dadf394d0"},
    {"indexed screen 17x33, 3:3", "a98c909dc9e9e682"},
    {"indexed screen 17x33, 4:4", "d018c61f0e9444e4"},
    {"indexed screen 17x33, 4:2 2:1", "178254b0dbcd6d4d"},
    {"indexed screen 17x33, 2:2 2:1 1:2", "786be0985f887b5a"},
    {"indexed screen 17x33, 1:1 2:2 1:1", "fbaa86b369a53fa3"},
    {"indexed screen 17x33, 3:2 1:1 3:2", "3241df4d67999c4d"},
    {"photo 7x9 from (-3, -2), grey", "61e500423f6e17ea"},
    {"photo 7x9 from (-3, -2), grey 3:1", "61e500423f6e17ea"},
    {"photo 7x9 from (-3, -2), 1:1", "4cbf4e3fee8ec2c3"},
    {"photo 7x9 from (-3, -2), 2:2", "67f396faa8e15546"},
    {"photo 7x9 from (-3, -2), 2:1", "a3e97952b49fd6fa"},
    {"photo 7x9 from (-3, -2), 1:2", "0fc99ca1c5320fbd"},
    {"photo 7x9 from (-3, -2), 3:3", "e747d5311ded6025"},
    {"photo 7x9 from (-3, -2), 4:4", "693abf749c28d923"},
    {"photo 7x9 from (-3, -2), 4:2 2:1", "81bfd67224de348a"},
    {"photo 7x9 from (-3, -2), 2:2 2:1 1:2", "2075839f1c7e1195"},
    {"photo 7x9 from (-3, -2), 1:1 2:2 1:1", "e8cf9b79042426bf"},
    {"photo 7x9 from (-3, -2), 3:2 1:1 3:2", "8956ec734b58f9e2"},
};

} // namespace

// Checks the whole path from a QImage through cImage and cJpeg to finished streams, keeping only a
// short hash per row, so a failure names the picture and sampling but not the differing byte.
class JpegBytesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Makes one row per picture and sampling pair, 11 × 12 = 132 rows, and kRecorded holds exactly
    // one key per row.
    void shouldWriteTheSameBytesAsEarlierBuilds_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<Factors>("factors");
        for (const Picture& p : pictures())
            for (const auto& [name, factors] : kSamplings)
                QTest::addRow("%s, %s", p.name, name) << p.image << p.area << factors;
    }
    void shouldWriteTheSameBytesAsEarlierBuilds()
    {
        QFETCH(QImage, picture);
        QFETCH(QRect, area);
        QFETCH(Factors, factors);
        // The picture is copied once per row and sampled again for each quality from the same
        // cImage.
        qirjpeg::cImage image;
        qint16 bits = 0;
        QVERIFY(image.CopyStdPicture(picture, bits));
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const int quality : kQualities) {
            // Creates a new encoder for every quality, so no state left from the previous stream
            // reaches the next. The factors are set before sampling because setting them
            // afterwards discards the sampled image.
            cJpeg jpeg(QStringLiteral("Orvo"));
            jpeg.setQuality(quality);
            // Unpacks the array in the order H1, V1, H2, V2, H3, V3, the order
            // SetSamplingFrequencies takes.
            const auto [h1, v1, h2, v2, h3, v3] = factors;
            QVERIFY(!jpeg.SetSamplingFrequencies(h1, v1, h2, v2, h3, v3).failed());
            // SampleHDC takes the size first and then the left and top of the area, and returns 0
            // on success. For the last picture the area (-3, -2, 12, 13) covers the 7x9 photo with
            // three columns to its left, two to its right, two rows above and two below.
            QCOMPARE(jpeg.SampleHDC(image.hDC(), area.width(), area.height(), area.left(), area.top()), 0);
            QByteArray stream;
            const qirjpeg::JpegError built = jpeg.BuildStream(stream);
            QVERIFY2(!built.failed(), qPrintable(built.description));
            // Every stream feeds one running SHA-256, so the final hash covers all six streams end
            // to end and a single changed byte in any of them fails the row.
            hash.addData(stream);
        }
        const QString row = QString::fromLatin1(QTest::currentDataTag());
        // A new picture or sampling fails here, with the row named in the message, until its hash
        // is recorded.
        QVERIFY2(kRecorded.contains(row), qPrintable(row + " has no recorded hash"));
        // The hex form of a SHA-256 result has 64 digits; only the first 16, standing for 8 bytes,
        // are kept and compared.
        QCOMPARE(hash.result().toHex().left(16), kRecorded.value(row));
    }
};

QIR_TEST_MAIN(JpegBytesTest)
#include "tst_jpegbytes.moc"
