/*
 * Gives the JPEG writer's tests their shared tools. Encode runs a picture through cImage and cJpeg
 * into a byte stream, and Segments splits such a stream into its marker segments for inspection.
 * Tool, Run and RunAll find command-line programs on PATH and run them, RunAll several at a time.
 * Flat and ScreenPicture make test pictures, and WritePnm and the file helpers put pictures and
 * streams on disk for those programs. DecodingErrors and Psnr measure how far a decoded picture is
 * from its original. The functions share no changing state and depend only on their arguments.
 */
#include "tests/plugin/export/jpegtesttools.h"

#include "plugin/export/cImage.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace jpegtest {

QByteArray Encode(const QImage& picture, int quality, Sampling sampling, const QString& comment, QString* why)
{
    // The steps stop at the first failure. reason stays empty only when all of them pass, and that
    // alone decides between the stream and an empty array.
    QString reason;
    QByteArray stream;
    qirjpeg::cImage image;
    qint16 bits = 0;
    qirjpeg::cJpeg jpeg(QStringLiteral("Orvo"));
    jpeg.setQuality(quality);
    // Grey passes 1, 1 for the first pair of factors and 0 for the other four. Colour passes the
    // chosen h and v first and 1 for the rest.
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
    // A stream must open with FF D8. Fewer than four bytes cannot hold SOI and anything after it.
    if (s.size() < 4 || at(0) != 0xFF || at(1) != 0xD8) return {};
    out.push_back({0xD8, {}, {}});
    qsizetype i = 2;
    // Each pass expects a marker, FF and a code byte, at position i.
    while (i + 1 < s.size()) {
        if (at(i) != 0xFF) return {};
        const int marker = at(i + 1);
        if (marker == 0xD9) {
            out.push_back({0xD9, {}, {}});
            // EOI must be the last two bytes. Any bytes after it make the whole stream count as
            // malformed.
            return i + 2 == s.size() ? out : QVector<Segment>();
        }
        if (i + 3 >= s.size()) return {};
        // The big-endian length counts its own two bytes, so the payload is length − 2 bytes from
        // i + 4. For example, FF DB 00 43 gives length 67, a 65-byte payload, and the next marker
        // at i + 69.
        const int length = at(i + 2) * 256 + at(i + 3);
        // A length under 2, or one that reaches past the end, makes the stream malformed.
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
    // Running out of bytes without meeting EOI counts as malformed.
    return {};
}

QVector<Segment> SegmentsWith(const QVector<Segment>& all, int marker)
{
    QVector<Segment> out;
    // The matching segments keep their order in the stream.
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
    // Waits up to 120 s. A timeout, a crash or a non-zero exit code all fail, with the error
    // output in *why.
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

namespace {

QString shellQuoted(const QString& word)
{
    // The word is wrapped in single quotes for sh, and each ' inside becomes '\'', which closes,
    // escapes and reopens the quote. For example, it's becomes 'it'\''s'.
    return QLatin1Char('\'') + QString(word).replace(QLatin1String("'"), QLatin1String("'\\''")) + QLatin1Char('\'');
}

} // namespace

bool RunAll(const QList<QStringList>& commands, QString* why)
{
    // With more commands than lanes, one shell per lane runs its share in
    // turn: starting a small shell costs far less than starting each tool
    // from this (large) test process.
    const int lanes = std::max(2, QThread::idealThreadCount());
    QList<QStringList> started;
    // With no more commands than lanes, each command runs as its own process.
    if (commands.size() <= lanes) {
        started = commands;
    } else {
        std::vector<QString> scripts(static_cast<size_t>(lanes));
        for (qsizetype i = 0; i < commands.size(); ++i) {
            QStringList words;
            for (const QString& w : commands[i]) words << shellQuoted(w);
            // Command i goes to lane i % lanes; with 10 commands and 4 lanes, lane 0 runs 0, 4 and
            // 8. Each line ends in || { echo …; exit 1; }, so a failing command stops its lane and
            // names itself on stderr.
            scripts[size_t(i % lanes)] += words.join(' ') + QStringLiteral(" || { echo ")
                + shellQuoted(QStringLiteral("failed: ") + commands[i].join(' ')) + QStringLiteral(" >&2; exit 1; }\n");
        }
        for (const QString& script : scripts) started << QStringList{QStringLiteral("/bin/sh"), QStringLiteral("-c"), script};
    }
    std::vector<std::unique_ptr<QProcess>> running;
    // Every process is started before any is waited for, so they run side by side.
    for (const QStringList& command : started) {
        running.push_back(std::make_unique<QProcess>());
        running.back()->start(command.first(), command.mid(1));
    }
    for (size_t i = 0; i < running.size(); ++i) {
        QProcess& p = *running[i];
        // Processes are waited for in start order, up to 300 s each. The first failure in that
        // order is the one reported.
        if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            if (why)
                *why = QStringLiteral("%1 exited %2: %3")
                           .arg(started[qsizetype(i)].first())
                           .arg(p.exitCode())
                           .arg(QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
            // On failure every process is killed and waited for, so none is left running once
            // false is returned.
            for (const std::unique_ptr<QProcess>& other : running) {
                other->kill();
                other->waitForFinished();
            }
            return false;
        }
    }
    return true;
}

QImage Flat(int width, int height, QRgb colour)
{
    // RGB32 lets pixel() give back exactly the colour that was filled.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QImage ScreenPicture(int width, int height, quint32 seed)
{
    // Band colour and text colour, as on a phone's title bar, body and soft keys.
    static const QRgb kBands[][2] = {{qRgb(0, 40, 160), qRgb(255, 255, 255)},
                                     {qRgb(255, 255, 255), qRgb(0, 0, 0)},
                                     {qRgb(255, 150, 0), qRgb(0, 40, 160)},
                                     {qRgb(210, 225, 255), qRgb(200, 0, 0)},
                                     {qRgb(0, 0, 0), qRgb(0, 255, 0)}};
    QImage image(width, height, QImage::Format_RGB32);
    // The seed is spread by a multiplication, then each next() takes one linear congruential step.
    // It returns the top 24 bits of the 32-bit state.
    quint32 state = seed * 2654435761u + 7;
    const auto next = [&state]() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    constexpr int kBand = 11; // a line of 7-pixel glyphs with its spacing
    for (int y = 0; y < height; ++y) {
        // Bands are 11 rows tall and cycle through the five colour pairs. The seed shifts which
        // band comes first.
        const int band = (y / kBand + int(seed)) % 5;
        for (int x = 0; x < width; ++x) image.setPixel(x, y, kBands[band][0]);
    }
    for (int top = 0; top < height; top += kBand) {
        const QRgb ink = kBands[(top / kBand + int(seed)) % 5][1];
        // Glyphs are 5 wide and step by 6, which leaves a one-pixel gap. The first starts at
        // column 1 to 3, and a glyph is drawn only if it fits within width.
        for (int left = 1 + int(next() % 3); left + 5 <= width; left += 6) {
            const quint32 glyph = next(); // 5 × 7 pixels, a few of them dropped
            for (int gy = 0; gy < 7 && top + 2 + gy < height; ++gy)
                for (int gx = 0; gx < 5; ++gx)
                    if ((glyph >> ((gy * 5 + gx) % 24)) & 1) image.setPixel(left + gx, top + 2 + gy, ink);
        }
    }
    // A one-pixel frame round the picture, as round a screen's windows.
    for (int x = 0; x < width; ++x) {
        // The frame is drawn after the glyphs, so it covers any glyph pixel on the edges.
        image.setPixel(x, 0, qRgb(0, 0, 0));
        image.setPixel(x, height - 1, qRgb(0, 0, 0));
    }
    for (int y = 0; y < height; ++y) {
        image.setPixel(0, y, qRgb(0, 0, 0));
        image.setPixel(width - 1, y, qRgb(0, 0, 0));
    }
    return image;
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    // An unreadable file gives an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A short write counts as failure.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool WritePnm(const QImage& picture, bool grey, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // The header is a binary PNM: P5 for grey or P6 for colour, then width, height and a maximum
    // value of 255. Grey output takes each pixel's red as its level.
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

double Errors::psnr() const
{
    // 10·log10(255²·samples/squares). A mean squared error of 1 gives about 48.1 dB. With no
    // difference at all, 99 stands in for an infinite ratio.
    return squares == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 * double(samples) / squares);
}

Errors DecodingErrors(const QImage& original, const QImage& decoded, bool grey)
{
    Errors e;
    for (int y = 0; y < original.height(); ++y) {
        for (int x = 0; x < original.width(); ++x) {
            // decoded is read at every position of original, so it must be at least as large.
            const QRgb a = original.pixel(x, y), b = decoded.pixel(x, y);
            const int d[3] = {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)};
            // Grey compares only the red channel and counts one sample per pixel; colour counts
            // three.
            for (int k = 0; k < (grey ? 1 : 3); ++k) e.squares += d[k] * d[k];
            e.samples += grey ? 1 : 3;
        }
    }
    return e;
}

double Psnr(const QImage& original, const QImage& decoded, bool grey)
{
    return DecodingErrors(original, decoded, grey).psnr();
}

} // namespace jpegtest
