// The writer's files against libjpeg-turbo's tools: jpegtran must reproduce a
// one-scan file byte for byte when it rebuilds its optimal tables (the same
// Annex K procedure), and djpeg must decode every file cleanly to a picture as
// close to the original as cjpeg's own file of the same tables and sampling.

#include "plugin/export/cJpeg.h"
#include "plugin/export/jpegtables.h"
#include "tests/plugin/export/jpegtesttools.h"
#include "tests/support/photopicture.h"
#include "tests/support/testmain.h"

#include <QFile>
#include <QTemporaryDir>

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
};

QIR_TEST_MAIN(JpegReferenceTest)
#include "tst_jpegreference.moc"
