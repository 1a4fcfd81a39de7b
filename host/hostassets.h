#pragma once

// Names of the host's pictures. The build draws them from the layout files
// (the editor's shared menu pictures and host/pictures/host.txt) under these
// names, and the host reads them back under ":/host/".

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace host {

// The form in which the program keeps its pictures: width and height as
// 32-bit little-endian numbers, then the rows, unpadded, of ARGB32 pixels
// as 32-bit little-endian words. It is read in place, with nothing to decode
// or copy.
QByteArray PictureBytes(const QImage& picture);
// The picture in those bytes, in RGB32 (for a picture without transparency)
// or ARGB32; null for bytes of another form. Where the bytes allow (aligned
// words, a little-endian machine) the picture reads them in place, so they
// must outlive it; else it is a copy.
QImage PictureOver(const uchar* data, qsizetype size, QImage::Format format);

// A drawing with its clear pixels (magenta, whatever their alpha) made
// transparent, in ARGB32.
QImage ClearedPicture(const QImage& picture);

constexpr QSize kHostIconSize(16, 16);
constexpr QSize kHostMenuStripSize(500, 1);

// The keys of the main window's menu icons, in the order of its icon list
// (platform/menuicons.h).
const QStringList& HostIconKeys();

QString HostIconAsset(const QString& key);
// The strip behind the menu items.
QString HostMenuStripAsset();
// The picture beside the lists, under the links.
QString HostBackgroundAsset();
// The icon of a scheme file in the Existing and Recent lists, and its size.
constexpr QSize kSchemeRowIconSize(32, 32);
QString SchemeRowIconAsset();
// The picture of the Recent list's refresh button.
QString HostRefreshAsset();

constexpr QSize kProgramIconSize(48, 48);
constexpr QSize kSchemeFileIconSize(16, 16);
constexpr QSize kAboutBackgroundSize(470, 308);
// The program's icon, with its clear pixels transparent; the same picture as
// a PNG file, which the installation puts among the desktop's icons, beside
// the other pictures.
QString ProgramIconAsset();
QString ProgramIconFile();
// The icon of a scheme file, in the association list.
QString SchemeFileIconAsset();
// The About box's background and its picture.
QString AboutBackgroundAsset();
QString AboutPictureAsset();

} // namespace host
