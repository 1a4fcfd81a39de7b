#pragma once

// Shared helpers of the JPEG writer's tests: encoding a picture, reading the
// segments of a stream, and running the libjpeg-turbo tools that serve as
// outside references.

#include "plugin/export/cJpeg.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QMetaType>
#include <QVector>

namespace jpegtest {

struct Sampling {
    int h = 2;
    int v = 2;
    bool grey = false;
};

// Picture → cImage (CopyStdPicture, bit count 0) → SampleHDC → BuildStream.
// Empty on any failure, with the reason in *why.
QByteArray Encode(const QImage& picture, int quality, Sampling sampling, const QString& comment = {},
                  QString* why = nullptr);

struct Segment {
    int marker = 0;        // second byte of the marker
    QByteArray payload;    // after the length field
    QByteArray entropy;    // for SOS: the coded data up to the next marker, stuffing kept
};

// Every segment from SOI to EOI (SOI and EOI with empty payloads). Empty when
// the stream is malformed.
QVector<Segment> Segments(const QByteArray& stream);
QVector<Segment> SegmentsWith(const QVector<Segment>& all, int marker);

// A tool of libjpeg-turbo-progs from PATH; empty (and a failure text) when absent.
QString Tool(const QString& name, QString* why);
// Runs it; false with the exit code and error output in *why.
bool Run(const QString& program, const QStringList& arguments, QString* why);
// Runs the commands (each a program followed by its arguments) several at a
// time; false with the first failure in *why.
bool RunAll(const QList<QStringList>& commands, QString* why);

QImage Flat(int width, int height, QRgb colour);
// A picture like the export's screens: flat bands of a few saturated colours
// with lines of small pixel glyphs and one-pixel frames, all edges sharp. The
// same size and seed give the same pixels on every machine.
QImage ScreenPicture(int width, int height, quint32 seed = 1);
QByteArray ReadFile(const QString& path);
bool WriteFile(const QString& path, const QByteArray& bytes);

bool WritePnm(const QImage& picture, bool grey, const QString& path);
// The squared differences of a decoded picture and how many samples they sum.
struct Errors {
    double squares = 0;
    qint64 samples = 0;
    Errors& operator+=(const Errors& o)
    {
        squares += o.squares;
        samples += o.samples;
        return *this;
    }
    // Peak signal-to-noise ratio in dB; 99 when nothing differs.
    double psnr() const;
};
// Over all channels; grey pictures compare their grey levels.
Errors DecodingErrors(const QImage& original, const QImage& decoded, bool grey);
double Psnr(const QImage& original, const QImage& decoded, bool grey);

} // namespace jpegtest

Q_DECLARE_METATYPE(jpegtest::Sampling)
