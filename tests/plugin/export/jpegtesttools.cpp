#include "tests/plugin/export/jpegtesttools.h"

#include "plugin/export/cImage.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>

namespace jpegtest {

QByteArray Encode(const QImage& picture, int quality, Sampling sampling, const QString& comment, QString* why)
{
    QString reason;
    QByteArray stream;
    qirjpeg::cImage image;
    qint16 bits = 0;
    qirjpeg::cJpeg jpeg(QStringLiteral("Orvo"));
    jpeg.setQuality(quality);
    const qirjpeg::JpegError factors = sampling.grey ? jpeg.SetSamplingFrequencies(1, 1, 0, 0, 0, 0)
                                                     : jpeg.SetSamplingFrequencies(sampling.h, sampling.v, 1, 1, 1, 1);
    if (!image.CopyStdPicture(picture, bits))
        reason = QStringLiteral("CopyStdPicture failed");
    else if (factors.failed())
        reason = factors.description;
    else if (!comment.isEmpty() && jpeg.setComment(comment).failed())
        reason = QStringLiteral("comment refused");
    else if (jpeg.SampleHDC(image.hDC(), image.Width(), image.Height(), 0, 0) != 0)
        reason = QStringLiteral("SampleHDC failed");
    else if (const qirjpeg::JpegError e = jpeg.BuildStream(stream); e.failed())
        reason = e.description;
    if (why) *why = reason;
    return reason.isEmpty() ? stream : QByteArray();
}

QVector<Segment> Segments(const QByteArray& s)
{
    QVector<Segment> out;
    const auto at = [&](qsizetype i) { return uchar(s[i]); };
    if (s.size() < 4 || at(0) != 0xFF || at(1) != 0xD8) return {};
    out.push_back({0xD8, {}, {}});
    qsizetype i = 2;
    while (i + 1 < s.size()) {
        if (at(i) != 0xFF) return {};
        const int marker = at(i + 1);
        if (marker == 0xD9) {
            out.push_back({0xD9, {}, {}});
            return i + 2 == s.size() ? out : QVector<Segment>();
        }
        if (i + 3 >= s.size()) return {};
        const int length = at(i + 2) * 256 + at(i + 3);
        if (length < 2 || i + 2 + length > s.size()) return {};
        Segment seg{marker, s.mid(i + 4, length - 2), {}};
        i += 2 + length;
        if (marker == 0xDA) {
            const qsizetype start = i;
            while (i + 1 < s.size() && !(at(i) == 0xFF && at(i + 1) != 0x00)) ++i;
            seg.entropy = s.mid(start, i - start);
        }
        out.push_back(seg);
    }
    return {};
}

QVector<Segment> SegmentsWith(const QVector<Segment>& all, int marker)
{
    QVector<Segment> out;
    for (const Segment& s : all)
        if (s.marker == marker) out.push_back(s);
    return out;
}

QString Tool(const QString& name, QString* why)
{
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty() && why)
        *why = name + QStringLiteral(" not found on PATH: install the Debian package libjpeg-turbo-progs "
                                     "(sh scripts/deps.sh test)");
    return path;
}

bool Run(const QString& program, const QStringList& arguments, QString* why)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (why)
            *why = QStringLiteral("%1 %2 exited %3: %4")
                       .arg(program, arguments.join(' '))
                       .arg(p.exitCode())
                       .arg(QString::fromLocal8Bit(p.readAllStandardError()));
        return false;
    }
    return true;
}

QImage Flat(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool WritePnm(const QImage& picture, bool grey, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QByteArray data = QByteArray(grey ? "P5\n" : "P6\n") + QByteArray::number(picture.width()) + ' '
        + QByteArray::number(picture.height()) + "\n255\n";
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            if (grey) {
                data.append(char(qRed(c)));
            } else {
                data.append(char(qRed(c)));
                data.append(char(qGreen(c)));
                data.append(char(qBlue(c)));
            }
        }
    }
    return f.write(data) == data.size();
}

double Psnr(const QImage& original, const QImage& decoded, bool grey)
{
    double squares = 0;
    qint64 samples = 0;
    for (int y = 0; y < original.height(); ++y) {
        for (int x = 0; x < original.width(); ++x) {
            const QRgb a = original.pixel(x, y), b = decoded.pixel(x, y);
            const int d[3] = {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)};
            for (int k = 0; k < (grey ? 1 : 3); ++k) squares += d[k] * d[k];
            samples += grey ? 1 : 3;
        }
    }
    return squares == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 * double(samples) / squares);
}

} // namespace jpegtest
