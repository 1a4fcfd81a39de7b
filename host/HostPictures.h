#pragma once

#include "platform/imagelist.h"

#include <QImage>

namespace host {

// The main window's menu icons (ilsIcons): one per key of HostIconKeys, in
// that order, transparent where the drawing left its key colour.
qir::ImageList HostMenuIcons();

// The strip behind the menu items (picBackground); its first run of one colour
// is the icon gutter.
QImage HostMenuStrip();

// The picture beside the lists, drawn on the window's own colour.
QImage HostBackgroundPicture();

// The icon of the scheme rows of the Existing and Recent lists (ImageList2's
// "col") and the refresh button's picture; transparent where the drawing left
// its key colour.
QImage SchemeRowIcon();
QImage HostRefreshPicture();
// The program's icon, 48 x 48 with transparent pixels around the drawing.
QImage ProgramIcon();
// A scheme file's icon, 16 x 16, transparent around the page.
QImage SchemeFileIcon();
// The About box's background and its picture.
QImage AboutBackground();
QImage AboutPicture();

} // namespace host
