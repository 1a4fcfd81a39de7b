#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace qir {

// A list of pictures, each under a unique key, addressed by its 1-based
// position as lists and menus address their icons; position 0 means "no
// picture".
class ImageList final {
public:
    // Appends the picture under the key. False, and nothing added, when the
    // key is empty or already taken.
    bool add(const QString& key, const QImage& picture);
    void clear();

    int count() const { return int(m_entries.size()); }
    // The position of the key's picture, or 0 when no picture has that key.
    int indexOf(const QString& key) const;
    // A null image for a position outside 1..count.
    QImage image(int index) const;
    QString key(int index) const;

private:
    struct Entry {
        QString key;
        QImage picture;
    };
    QList<Entry> m_entries;
};

} // namespace qir
