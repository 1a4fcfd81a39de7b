/*
 * Converts pictures between QImage and the program's raw byte form, turns magenta pixels
 * transparent, and names the picture assets. PictureBytes writes an 8-byte width and height
 * header, then the rows as little-endian words. PictureOver checks that header against the size,
 * then either wraps the bytes in place or copies them.
 */
#include "host/hostassets.h"

#include "platform/menuicons.h"

#include <QtEndian>

#include <cstring>

namespace host {

QImage ClearedPicture(const QImage& picture)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] | 0xFF000000) == 0xFFFF00FF) row[x] = 0;
    }
    return image;
}

const QStringList& HostIconKeys()
{
    // Built once, on the first call.
    static const QStringList keys = qir::MenuIconKeysOf(qir::MenuIconList::Host);
    return keys;
}

QString HostIconAsset(const QString& key) { return QStringLiteral("icons/%1.argb").arg(key); }
QString HostMenuStripAsset() { return QStringLiteral("menu-background.argb"); }
QString HostBackgroundAsset() { return QStringLiteral("main-background.argb"); }
QString SchemeRowIconAsset() { return QStringLiteral("scheme-row.argb"); }
QString HostRefreshAsset() { return QStringLiteral("refresh.argb"); }
QString ProgramIconAsset() { return QStringLiteral("QIR.argb"); }
QString ProgramIconFile() { return QStringLiteral("QIR.png"); }
QString SchemeFileIconAsset() { return QStringLiteral("scheme-file.argb"); }
QString AboutBackgroundAsset() { return QStringLiteral("about-background.argb"); }
QString AboutPictureAsset() { return QStringLiteral("about-picture.argb"); }

namespace {

constexpr qsizetype kPictureHeader = 8;

} // namespace

QByteArray PictureBytes(const QImage& picture)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    // A 16 x 16 picture needs 8 + 16 * 16 * 4 = 1032 bytes.
    QByteArray bytes(kPictureHeader + qsizetype(pixels.width()) * pixels.height() * 4, Qt::Uninitialized);
    auto* out = reinterpret_cast<uchar*>(bytes.data());
    qToLittleEndian<quint32>(quint32(pixels.width()), out);
    qToLittleEndian<quint32>(quint32(pixels.height()), out + 4);
    out += kPictureHeader;
    // ARGB32 rows have 4 bytes a pixel and no padding, so each row is written as width words.
    for (int y = 0; y < pixels.height(); ++y, out += pixels.width() * 4)
        qToLittleEndian<quint32>(pixels.constScanLine(y), pixels.width(), out);
    return bytes;
}

QImage PictureOver(const uchar* data, qsizetype size, QImage::Format format)
{
    // Anything other than RGB32 or ARGB32 is refused, since only those match the stored words.
    if (!data || size < kPictureHeader || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32)) return {};
    const quint32 width = qFromLittleEndian<quint32>(data);
    const quint32 height = qFromLittleEndian<quint32>(data + 4);
    // The size must match exactly: 2 x 3 needs 8 + 24 = 32 bytes, and trailing or missing bytes
    // give a null picture.
    if (width == 0 || height == 0 || width > 0x7FFF || height > 0x7FFF
        || size != kPictureHeader + qsizetype(width) * height * 4)
        return {};
    const uchar* pixels = data + kPictureHeader;
    if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN && quintptr(pixels) % alignof(quint32) == 0)
        return QImage(pixels, int(width), int(height), int(width) * 4, format);
    QImage copy(int(width), int(height), format);
    for (int y = 0; y < copy.height(); ++y)
        qFromLittleEndian<quint32>(pixels + qsizetype(y) * width * 4, width, copy.scanLine(y));
    return copy;
}

} // namespace host
