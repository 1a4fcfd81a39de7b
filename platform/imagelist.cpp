/*
 * Keeps pictures in the order they were added, each under a key, addressed by 1-based position.
 * indexOf returns 0 for a missing key, which add also uses to refuse a duplicate. Lookup scans the
 * list, so each add takes time in proportion to count.
 */
#include "platform/imagelist.h"

namespace qir {

bool ImageList::add(const QString& key, const QImage& picture)
{
    if (key.isEmpty() || indexOf(key) != 0) return false;
    m_entries.append({key, picture});
    return true;
}

void ImageList::clear()
{
    m_entries.clear();
}

int ImageList::indexOf(const QString& key) const
{
    for (int i = 0; i < count(); ++i)
        if (m_entries.at(i).key == key) return i + 1;
    return 0;
}

QImage ImageList::image(int index) const
{
    if (index < 1 || index > count()) return {};
    return m_entries.at(index - 1).picture;
}

QString ImageList::key(int index) const
{
    if (index < 1 || index > count()) return {};
    return m_entries.at(index - 1).key;
}

} // namespace qir
