#include "platform/imagelist.h"

namespace qir {

void ImageList::Add(const QString& key, const QImage& image)
{
    const int existing = IndexOf(key);
    if (existing >= 0)
        m_entries[existing].image = image;
    else
        m_entries.append({key, image});
}

int ImageList::IndexOf(const QString& key) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].key == key) return i;
    return -1;
}

QImage ImageList::Image(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries[index].image : QImage();
}

QString ImageList::Key(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries[index].key : QString();
}

} // namespace qir
