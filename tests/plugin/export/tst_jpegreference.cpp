// The writer's files against libjpeg-turbo's tools: jpegtran must reproduce a
// one-scan file byte for byte when it rebuilds its optimal tables (the same
// Annex K procedure), and djpeg must decode every file cleanly to a picture as
// close to the original as cjpeg's own file of the same tables and sampling.

#include "plugin/export/cImage.h"
#include "plugin/export/cJpeg.h"
#include "plugin/export/jpegtables.h"
#include "tests/plugin/export/jpegtesttools.h"
#include "tests/support/photopicture.h"
#include "tests/support/testmain.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

using jpegtest::Sampling;

namespace {

QImage greyOf(const QImage& picture)
{
    QImage grey = picture;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            const int v = qGray(grey.pixel(x, y));
            grey.setPixel(x, y, qRgb(v, v, v));
        }
    return grey;
}

QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, qRgb(int(state >> 24), int(state >> 16) & 0xFF, int(state >> 8) & 0xFF));
        }
    return image;
}



// Each kind of sampling: none, halved and quartered either way or both, thirds.
const QList<Sampling> kEdgeSamplings = {{2, 2}, {2, 1}, {1, 2}, {1, 1}, {4, 1}, {1, 4},
                                        {4, 2}, {3, 3}, {3, 1}, {4, 4}, {1, 1, true}};

QString samplingName(Sampling s)
{
    return s.grey ? QStringLiteral("grey") : QStringLiteral("%1:%2").arg(s.h).arg(s.v);
}

const QList<std::pair<int, int>> kOneScanSamplings = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {1, 3}, {3, 1},
                                                      {2, 3}, {3, 2}, {1, 4}, {4, 1}, {2, 4}, {4, 2}};

} // namespace

class JpegReferenceTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_cjpeg, m_djpeg, m_jpegtran;

    QString file(const QString& name) const { return m_dir.filePath(name); }

    // cjpeg's options for our file's tables, sampling and scans.
    QStringList referenceOptions(const QByteArray& ours, int quality, Sampling sampling)
    {
        qirjpeg::cJpeg jpeg(QStringLiteral("Orvo"));
        jpeg.setQuality(quality);
        QByteArray tables;
        for (int slot = 0; slot < (sampling.grey ? 1 : 2); ++slot)
            for (int pos = 0; pos < 64; ++pos)
                tables += QByteArray::number(jpeg.quantTable(slot)[size_t(qirjpeg::kZigZag[size_t(pos)])])
                    + (pos % 8 == 7 ? "\n" : " ");
        jpegtest::WriteFile(file("tables.txt"), tables);
        QByteArray scans;
        for (const jpegtest::Segment& s : jpegtest::SegmentsWith(jpegtest::Segments(ours), 0xDA)) {
            for (int i = 0; i < s.payload.at(0); ++i) scans += QByteArray::number(s.payload.at(1 + 2 * i) - 1) + ' ';
            scans += ";\n";
        }
        jpegtest::WriteFile(file("scans.txt"), scans);
        QStringList options = {"-dct", "float", "-optimize", "-qtables", file("tables.txt"), "-scans", file("scans.txt")};
        if (sampling.grey)
            options << "-qslots" << "0" << "-sample" << "1x1";
        else
            options << "-qslots" << "0,1,1" << "-sample" << QStringLiteral("%1x%2,1x1,1x1").arg(sampling.h).arg(sampling.v);
        return options;
    }

    // PSNR of a decoded file, or a negative value with the reason in *why.
    double decodedPsnr(const QString& jpeg, const QImage& original, bool grey, QString* why)
    {
        const QString pnm = jpeg + ".pnm";
        if (!jpegtest::Run(m_djpeg, {"-outfile", pnm, jpeg}, why)) return -1;
        const QImage decoded(pnm);
        if (decoded.size() != original.size()) {
            *why = QStringLiteral("decoded size %1×%2").arg(decoded.width()).arg(decoded.height());
            return -1;
        }
        return jpegtest::Psnr(original, decoded, grey);
    }

    // Encodes each picture, and has cjpeg encode it with our tables, sampling
    // and scans; djpeg decodes both. The errors of each side are summed over
    // the pictures.
    bool compareWithCjpeg(const QList<QImage>& pictures, int quality, Sampling sampling, jpegtest::Errors& ours,
                          jpegtest::Errors& theirs, QString* why)
    {
        QList<QStringList> encode, decode;
        QStringList options;
        for (int i = 0; i < pictures.size(); ++i) {
            const QByteArray stream = jpegtest::Encode(pictures[i], quality, sampling, {}, why);
            if (stream.isEmpty()) return false;
            if (i == 0) options = referenceOptions(stream, quality, sampling); // the same for every size
            const QString n = QString::number(i);
            if (!jpegtest::WriteFile(file("ours" + n + ".jpg"), stream)
                || !jpegtest::WritePnm(pictures[i], sampling.grey, file("input" + n + ".pnm"))) {
                *why = QStringLiteral("cannot write into %1").arg(m_dir.path());
                return false;
            }
            encode << QStringList{m_cjpeg} + options + QStringList{"-outfile", file("theirs" + n + ".jpg"), file("input" + n + ".pnm")};
            for (const char* side : {"ours", "theirs"})
                decode << QStringList{m_djpeg, "-outfile", file(side + n + ".pnm"), file(side + n + ".jpg")};
        }
        if (!jpegtest::RunAll(encode, why) || !jpegtest::RunAll(decode, why)) return false;
        for (int i = 0; i < pictures.size(); ++i) {
            for (auto [side, errors] : {std::pair{"ours", &ours}, {"theirs", &theirs}}) {
                const QImage decoded(file(side + QString::number(i) + ".pnm"));
                if (decoded.size() != pictures[i].size()) {
                    *why = QStringLiteral("%1 decoded as %2×%3").arg(side).arg(decoded.width()).arg(decoded.height());
                    return false;
                }
                *errors += jpegtest::DecodingErrors(pictures[i], decoded, sampling.grey);
            }
        }
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString why;
        for (auto [tool, name] : {std::pair{&m_cjpeg, "cjpeg"}, {&m_djpeg, "djpeg"}, {&m_jpegtran, "jpegtran"}}) {
            *tool = jpegtest::Tool(QString::fromLatin1(name), &why);
            if (tool->isEmpty()) QFAIL(qPrintable(why));
        }
    }

    void jpegtranShouldReproduceOneScanFiles_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<int>("quality");
        QTest::addColumn<Sampling>("sampling");
        QTest::addColumn<QString>("comment");
        for (const QSize size : {QSize(1, 1), QSize(7, 9), QSize(20, 20), QSize(303, 80)}) {
            const QImage picture = qirtest::PhotoPicture(size.width(), size.height());
            const QString name = QStringLiteral("%1x%2 ").arg(size.width()).arg(size.height());
            for (const auto& [h, v] : kOneScanSamplings)
                QTest::newRow(qPrintable(name + QStringLiteral("%1:%2").arg(h).arg(v)))
                    << picture << 75 << Sampling{h, v} << QString();
            QTest::newRow(qPrintable(name + "grey")) << picture << 75 << Sampling{1, 1, true} << QString();
        }
        const QImage large = qirtest::PhotoPicture(640, 480);
        QTest::newRow("640x480 2:2 q100") << large << 100 << Sampling{2, 2} << QString();
        QTest::newRow("640x480 2:2 q10") << large << 10 << Sampling{2, 2} << QString();
        QTest::newRow("640x480 grey q100") << large << 100 << Sampling{1, 1, true} << QString();
        QTest::newRow("comment") << qirtest::PhotoPicture(303, 80) << 100 << Sampling{2, 2} << QStringLiteral("abc");
        // Well past the 750,000 bytes a fixed buffer once allowed.
        QTest::newRow("noise 1000x800 q100 1:1") << noise(1000, 800) << 100 << Sampling{1, 1} << QString();
    }
    void jpegtranShouldReproduceOneScanFiles()
    {
        QFETCH(QImage, picture);
        QFETCH(int, quality);
        QFETCH(Sampling, sampling);
        QFETCH(QString, comment);
        QString why;
        const QByteArray ours = jpegtest::Encode(picture, quality, sampling, comment, &why);
        QVERIFY2(!ours.isEmpty(), qPrintable(why));
        QVERIFY(jpegtest::WriteFile(file("ours.jpg"), ours));
        QVERIFY2(jpegtest::Run(m_jpegtran, {"-copy", "all", "-optimize", "-outfile", file("again.jpg"), file("ours.jpg")},
                               &why),
                 qPrintable(why));
        const QByteArray again = jpegtest::ReadFile(file("again.jpg"));
        qsizetype at = 0;
        while (at < ours.size() && at < again.size() && ours[at] == again[at]) ++at;
        QVERIFY2(ours == again, qPrintable(QStringLiteral("%1 bytes against jpegtran's %2, first difference at %3")
                                               .arg(ours.size())
                                               .arg(again.size())
                                               .arg(at)));
    }

    void shouldDecodeCloseToCjpeg_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<int>("quality");
        QTest::addColumn<Sampling>("sampling");
        const auto addRows = [](const QSize size, const QList<Sampling>& samplings) {
            const QImage colour = qirtest::PhotoPicture(size.width(), size.height());
            const QImage grey = greyOf(colour);
            for (const Sampling s : samplings)
                for (const int quality : {100, 75, 10})
                    QTest::newRow(qPrintable(QStringLiteral("%1x%2 %3 q%4")
                                                 .arg(size.width())
                                                 .arg(size.height())
                                                 .arg(s.grey ? QStringLiteral("grey") : QStringLiteral("%1:%2").arg(s.h).arg(s.v))
                                                 .arg(quality)))
                        << (s.grey ? grey : colour) << quality << s;
        };
        for (const QSize size : {QSize(1, 1), QSize(7, 9), QSize(8, 8), QSize(9, 9), QSize(640, 480)})
            addRows(size, {Sampling{2, 2}, Sampling{1, 1}, Sampling{1, 1, true}});
        // Every sampling where the image has more than one MCU or a partial one.
        QList<Sampling> all;
        for (int h = 1; h <= 4; ++h)
            for (int v = 1; v <= 4; ++v) all.append(Sampling{h, v});
        all.append(Sampling{1, 1, true});
        for (const QSize size : {QSize(15, 17), QSize(20, 20), QSize(303, 80)}) addRows(size, all);
    }
    void shouldDecodeCloseToCjpeg()
    {
        QFETCH(QImage, picture);
        QFETCH(int, quality);
        QFETCH(Sampling, sampling);
        QString why;
        const QByteArray ours = jpegtest::Encode(picture, quality, sampling, {}, &why);
        QVERIFY2(!ours.isEmpty(), qPrintable(why));
        QVERIFY(jpegtest::WriteFile(file("ours.jpg"), ours));
        const double ourPsnr = decodedPsnr(file("ours.jpg"), picture, sampling.grey, &why);
        QVERIFY2(ourPsnr >= 0, qPrintable(why));

        QVERIFY(jpegtest::WritePnm(picture, sampling.grey, file("input.pnm")));
        QStringList options = referenceOptions(ours, quality, sampling);
        options << "-outfile" << file("reference.jpg") << file("input.pnm");
        QVERIFY2(jpegtest::Run(m_cjpeg, options, &why), qPrintable(why));
        const double referencePsnr = decodedPsnr(file("reference.jpg"), picture, sampling.grey, &why);
        QVERIFY2(referencePsnr >= 0, qPrintable(why));
        QVERIFY2(ourPsnr >= referencePsnr - 1.0,
                 qPrintable(QStringLiteral("PSNR %1 dB against cjpeg's %2 dB").arg(ourPsnr).arg(referencePsnr)));
    }

    // Pictures whose right and bottom edges cut through blocks and MCUs (the
    // export's strip is 303 wide), tall and flat ones where the edge is much
    // of the picture, and sharp flat-coloured screens: each decodes as close
    // to the original as cjpeg's file.
    void shouldDecodeAsCloseAsCjpegAtTheEdges_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<int>("quality");
        QTest::addColumn<Sampling>("sampling");
        const QList<std::pair<QString, QImage>> pictures = {
            {QStringLiteral("photo 303x80"), qirtest::PhotoPicture(303, 80)},
            {QStringLiteral("photo 8x1000"), qirtest::PhotoPicture(8, 1000)},
            {QStringLiteral("photo 1000x8"), qirtest::PhotoPicture(1000, 8)},
            {QStringLiteral("screens 303x80"), jpegtest::ScreenPicture(303, 80)},
        };
        for (const auto& [name, picture] : pictures)
            for (const Sampling s : kEdgeSamplings)
                for (const int quality : {100, 75, 10})
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 q%3").arg(name, samplingName(s)).arg(quality)))
                        << (s.grey ? greyOf(picture) : picture) << quality << s;
    }
    void shouldDecodeAsCloseAsCjpegAtTheEdges()
    {
        QFETCH(QImage, picture);
        QFETCH(int, quality);
        QFETCH(Sampling, sampling);
        jpegtest::Errors ours, theirs;
        QString why;
        QVERIFY2(compareWithCjpeg({picture}, quality, sampling, ours, theirs, &why), qPrintable(why));
        QVERIFY2(ours.psnr() >= theirs.psnr() - 0.3,
                 qPrintable(QStringLiteral("PSNR %1 dB against cjpeg's %2 dB").arg(ours.psnr()).arg(theirs.psnr())));
    }

    // Every width from 1 to 17 pixels with every height from 17 to 1, so that
    // each way a picture ends anywhere in a block, an MCU and a sample box. A picture of a few
    // pixels has a PSNR that turns on the rounding of a handful of samples:
    // with equally good encoders it lies up to a dB either side of cjpeg's.
    // So the pictures of one sampling and quality count together, where a
    // fault at the edges (most of each picture) still shows.
    void shouldDecodeSmallPicturesAsCloseAsCjpeg_data()
    {
        QTest::addColumn<int>("quality");
        QTest::addColumn<Sampling>("sampling");
        // The samplings with boxes of every width and height (the rest meet
        // the edges in the larger pictures above).
        for (const Sampling s : {Sampling{2, 2}, Sampling{2, 1}, Sampling{1, 2}, Sampling{1, 1}, Sampling{3, 3},
                                 Sampling{4, 4}, Sampling{1, 1, true}})
            for (const int quality : {100, 75})
                QTest::newRow(qPrintable(QStringLiteral("%1 q%2").arg(samplingName(s)).arg(quality))) << quality << s;
    }
    void shouldDecodeSmallPicturesAsCloseAsCjpeg()
    {
        QFETCH(int, quality);
        QFETCH(Sampling, sampling);
        QList<QImage> pictures;
        for (int n = 1; n <= 17; ++n) {
            const QImage picture = qirtest::PhotoPicture(n, 18 - n, quint32(n));
            pictures << (sampling.grey ? greyOf(picture) : picture);
        }
        jpegtest::Errors ours, theirs;
        QString why;
        QVERIFY2(compareWithCjpeg(pictures, quality, sampling, ours, theirs, &why), qPrintable(why));
        QVERIFY2(ours.psnr() >= theirs.psnr() - 0.3,
                 qPrintable(QStringLiteral("PSNR %1 dB against cjpeg's %2 dB").arg(ours.psnr()).arg(theirs.psnr())));
    }

    // Every combination of factors 1 to 4 is either refused where it is set,
    // keeping the earlier factors so that nothing can be written with it, or
    // gives a file that djpeg decodes without a warning.
    void shouldRefuseOrDecodeEverySamplingCombination()
    {
        const QImage picture = qirtest::PhotoPicture(13, 11);
        qirjpeg::cImage image;
        qint16 bits = 0;
        QVERIFY(image.CopyStdPicture(picture, bits));
        QList<QStringList> decode;
        int refused = 0;
        for (int code = 0; code < 4096; ++code) {
            int f[6];
            for (int k = 0; k < 6; ++k) f[k] = 1 + ((code >> (2 * k)) & 3);
            const QString name = QStringLiteral("%1,%2 %3,%4 %5,%6").arg(f[0]).arg(f[1]).arg(f[2]).arg(f[3]).arg(f[4]).arg(f[5]);
            const int hmax = std::max({f[0], f[2], f[4]}), vmax = std::max({f[1], f[3], f[5]});
            const bool whole = hmax % f[0] == 0 && hmax % f[2] == 0 && hmax % f[4] == 0 && vmax % f[1] == 0
                && vmax % f[3] == 0 && vmax % f[5] == 0;

            qirjpeg::cJpeg jpeg(QStringLiteral("Orvo"));
            const qirjpeg::JpegError e = jpeg.SetSamplingFrequencies(f[0], f[1], f[2], f[3], f[4], f[5]);
            if (e.failed()) {
                ++refused;
                QVERIFY2(!whole, qPrintable(name + ": refused: " + e.description));
                QVERIFY2(e.description.startsWith(QLatin1String("Unsupported Sampling Combination")), qPrintable(e.description));
                QCOMPARE(jpeg.component(0).H, 2); // the factors of a new encoder, 2:2
                QCOMPARE(jpeg.component(1).H, 1);
                continue;
            }
            QVERIFY2(whole, qPrintable(name + ": accepted"));
            QCOMPARE(jpeg.SampleHDC(image.hDC(), image.Width(), image.Height(), 0, 0), 0);
            QByteArray stream;
            const qirjpeg::JpegError built = jpeg.BuildStream(stream);
            QVERIFY2(!built.failed(), qPrintable(name + ": " + built.description));
            const QString base = file(QStringLiteral("sweep%1").arg(code));
            QVERIFY(jpegtest::WriteFile(base + ".jpg", stream));
            decode << QStringList{m_djpeg, "-outfile", base + ".ppm", base + ".jpg"};
        }
        QCOMPARE(refused, 2940); // 4096 less 34 × 34 whole combinations
        QString why;
        QVERIFY2(jpegtest::RunAll(decode, &why), qPrintable(why));
        for (const QStringList& command : decode)
            QCOMPARE(QImage(command[2]).size(), picture.size());
    }
};

QIR_TEST_MAIN(JpegReferenceTest)
#include "tst_jpegreference.moc"
