#pragma once

// Names of the host's pictures. The build draws them from the layout files
// (the editor's shared menu pictures and host/pictures/host.txt) under these
// names, and the host reads them back under ":/host/".

#include <QSize>
#include <QString>
#include <QStringList>

namespace host {

constexpr QSize kHostIconSize(16, 16);
constexpr QSize kHostMenuStripSize(500, 1);

// The keys of the main window's menu icons, in the order of its icon list.
const QStringList& HostIconKeys();

QString HostIconAsset(const QString& key);
// The strip behind the menu items.
QString HostMenuStripAsset();
// The picture beside the lists, under the links.
QString HostBackgroundAsset();

} // namespace host
