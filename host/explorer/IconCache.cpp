#include "host/explorer/IconCache.h"

#include "host/explorer/ExplorerShell.h"

#include <QPixmap>

namespace host {

IconCache::IconCache(const ExplorerShell& shell, int size) : m_shell(shell), m_size(size) {}

QIcon IconCache::icon(int index) const
{
    return index >= 1 && index <= count() ? m_icons.at(index - 1) : QIcon();
}

QImage IconCache::image(int index) const
{
    return index >= 1 && index <= count() ? m_images.at(index - 1) : QImage();
}

int IconCache::GetIconIndex(const QString& key, PathKind kind)
{
    if (const int known = indexOf(key)) return known;
    switch (kind) {
    case PathKind::Folder: return remember(key, m_shell.folderIconId(key));
    case PathKind::File: return remember(key, m_shell.fileIconId(key));
    case PathKind::Unknown: break;
    }
    return remember(key, m_shell.pathIconId(key));
}

int IconCache::GetIconIndex(const QString& key, int number, bool useShellLibrary)
{
    if (const int known = indexOf(key)) return known;
    return remember(key, m_shell.numberedIconId(useShellLibrary ? m_shell.shellLibrary() : key, number));
}

int IconCache::remember(const QString& key, const QString& iconId)
{
    if (iconId.isEmpty()) return 0;
    int index = m_byIconId.value(iconId);
    if (index == 0) {
        QImage picture = m_shell.drawIcon(iconId, m_size);
        if (picture.isNull()) {
            picture = QImage(m_size, m_size, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::transparent);
        }
        m_images.append(picture);
        m_icons.append(QIcon(QPixmap::fromImage(picture)));
        index = count();
        m_byIconId.insert(iconId, index);
    }
    m_byKey.insert(key, index);
    return index;
}

} // namespace host
