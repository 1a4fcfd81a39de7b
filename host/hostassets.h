#pragma once

// Names of the host's pictures. The build draws them from the layout files
// (the editor's shared menu pictures and host/pictures/host.txt) under these
// names, and the host reads them back under ":/host/".

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace host {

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
// The program's icon: a PNG with its clear pixels transparent, which the
// installation also puts among the desktop's icons.
QString ProgramIconAsset();
// The icon of a scheme file, in the association list.
QString SchemeFileIconAsset();
// The About box's background and its picture.
QString AboutBackgroundAsset();
QString AboutPictureAsset();

} // namespace host
