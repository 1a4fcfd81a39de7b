#pragma once

#include <QImage>
#include <QString>
#include <QVector>

namespace qir {

// A keyed list of small pictures (menu icons, list icons), counted from 0 in
// the order they were added. A key names at most one picture; adding a key
// again replaces its picture in place.
class ImageList final {
public:
    void Add(const QString& key, const QImage& image);
    int Count() const { return static_cast<int>(m_entries.size()); }
    // -1 when no picture carries the key.
    int IndexOf(const QString& key) const;
    // A null image when the index is out of range.
    QImage Image(int index) const;
    QString Key(int index) const;

private:
    struct Entry {
        QString key;
        QImage image;
    };
    QVector<Entry> m_entries;
};

} // namespace qir
