#include "host/hostassets.h"

#include "platform/menuicons.h"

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
    static const QStringList keys = qir::MenuIconKeysOf(qir::MenuIconList::Host);
    return keys;
}

QString HostIconAsset(const QString& key) { return QStringLiteral("icons/%1.bmp").arg(key); }
QString HostMenuStripAsset() { return QStringLiteral("menu-background.bmp"); }
QString HostBackgroundAsset() { return QStringLiteral("main-background.bmp"); }
QString SchemeRowIconAsset() { return QStringLiteral("scheme-row.bmp"); }
QString HostRefreshAsset() { return QStringLiteral("refresh.bmp"); }
QString ProgramIconAsset() { return QStringLiteral("QIR.png"); }
QString SchemeFileIconAsset() { return QStringLiteral("scheme-file.bmp"); }
QString AboutBackgroundAsset() { return QStringLiteral("about-background.bmp"); }
QString AboutPictureAsset() { return QStringLiteral("about-picture.bmp"); }

} // namespace host
