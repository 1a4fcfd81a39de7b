/*
 * Maps cache keys to numbered pictures that are drawn on first use. IconCache keeps two hashes,
 * one from key to position and one from shell icon id to position, so keys with the same icon id
 * share a position. IconPictures holds the entries and draws each through the shell the first time
 * its image or drawn icon is needed. The icons handed out wrap a PendingIconEngine holding a weak
 * pointer back to the pictures, so size queries never draw, and painting after the cache is gone
 * yields an empty icon.
 */
#include "host/explorer/IconCache.h"

#include "host/explorer/ExplorerShell.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <vector>

namespace host {

// The cache's pictures by position, each drawn from its shell icon id at its
// first use.
class IconPictures final {
public:
    IconPictures(const ExplorerShell& shell, int size) : m_shell(shell), m_size(size) {}

    int count() const { return int(m_entries.size()); }
    // Adds a picture not yet drawn; returns its position.
    int add(const QString& iconId, const std::weak_ptr<IconPictures>& self);
    // Positions count from 1, hence the entry at index - 1; IconCache checks the range before
    // calling.
    const QIcon& pending(int index) const { return m_entries[size_t(index - 1)].pending; }
    const QImage& image(int index) { return drawn(index).image; }
    const QIcon& icon(int index) { return drawn(index).icon; }

private:
    struct Entry {
        QString iconId;
        // Stands in for the picture until it is drawn.
        QIcon pending;
        bool drawn = false;
        QImage image;
        QIcon icon;
    };
    Entry& drawn(int index);

    const ExplorerShell& m_shell;
    int m_size;
    std::vector<Entry> m_entries;
};

namespace {

// An icon of the cache that knows its size without its picture: laying rows
// out asks for sizes only, and the picture is drawn when something paints.
class PendingIconEngine final : public QIconEngine {
public:
    PendingIconEngine(std::weak_ptr<IconPictures> pictures, int index, int size)
        : m_pictures(std::move(pictures)), m_index(index), m_size(size)
    {
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // As a picture of that size would answer: never larger than asked.
        const QSize own(m_size, m_size);
        // With an own size of 32, a request for 16x16 gives 16x16 and a request for 48x48 gives
        // 32x32: a fixed picture shrinks but never grows.
        return own.width() > size.width() || own.height() > size.height() ? own.scaled(size, Qt::KeepAspectRatio)
                                                                           : own;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {QSize(m_size, m_size)}; }
    bool isNull() override { return false; }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawn().pixmap(size, 1.0, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    // Clones keep the same weak link and position, so copies of the QIcon also draw from the
    // cache.
    QIconEngine* clone() const override { return new PendingIconEngine(m_pictures, m_index, m_size); }
    QString key() const override { return QStringLiteral("qir-pending-icon"); }

private:
    QIcon drawn() const
    {
        // Locking fails once the IconCache and its shared pictures are destroyed; the null QIcon
        // then paints nothing.
        const std::shared_ptr<IconPictures> pictures = m_pictures.lock();
        return pictures ? pictures->icon(m_index) : QIcon();
    }

    std::weak_ptr<IconPictures> m_pictures;
    int m_index;
    int m_size;
};

} // namespace

int IconPictures::add(const QString& iconId, const std::weak_ptr<IconPictures>& self)
{
    // The first entry gets position 1, which keeps 0 free to mean no icon.
    const int index = count() + 1;
    // The pending icon is what IconCache::icon hands out; its engine points back at this same
    // position.
    m_entries.push_back({iconId, QIcon(new PendingIconEngine(self, index, m_size)), false, {}, {}});
    return index;
}

IconPictures::Entry& IconPictures::drawn(int index)
{
    Entry& entry = m_entries[size_t(index - 1)];
    if (entry.drawn) return entry;
    // Marked before drawing, so a picture the shell cannot draw is not asked for again.
    entry.drawn = true;
    entry.image = m_shell.drawIcon(entry.iconId, m_size);
    // When the shell gives no picture, a transparent square of the cache's size is used, so the
    // position still paints, as nothing, at the right size.
    if (entry.image.isNull()) {
        entry.image = QImage(m_size, m_size, QImage::Format_ARGB32_Premultiplied);
        entry.image.fill(Qt::transparent);
    }
    entry.icon = QIcon(QPixmap::fromImage(entry.image));
    return entry;
}

IconCache::IconCache(const ExplorerShell& shell, int size)
    : m_shell(shell), m_size(size), m_pictures(std::make_shared<IconPictures>(shell, size))
{
}

IconCache::~IconCache() = default;

int IconCache::count() const
{
    return m_pictures->count();
}

QIcon IconCache::icon(int index) const
{
    return index >= 1 && index <= count() ? m_pictures->pending(index) : QIcon();
}

QImage IconCache::image(int index) const
{
    return index >= 1 && index <= count() ? m_pictures->image(index) : QImage();
}

int IconCache::GetIconIndex(const QString& key, PathKind kind)
{
    // indexOf gives 0 for an unknown key, so a known key returns without asking the shell.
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
    // The key still names the cache slot when the shell library is used; keys that lead to the
    // same icon id share one picture through remember.
    return remember(key, m_shell.numberedIconId(useShellLibrary ? m_shell.shellLibrary() : key, number));
}

int IconCache::remember(const QString& key, const QString& iconId)
{
    // An empty id records nothing, so the same key is looked up in the shell again next time.
    if (iconId.isEmpty()) return 0;
    // QHash::value gives 0 for a missing id, which serves as the not-yet-added marker because
    // positions start at 1.
    int index = m_byIconId.value(iconId);
    if (index == 0) {
        // m_pictures converts to the weak pointer that the new icon's engine keeps.
        index = m_pictures->add(iconId, m_pictures);
        m_byIconId.insert(iconId, index);
    }
    // The key is recorded even when the picture already existed: keys a and b with one icon id
    // both map to that position.
    m_byKey.insert(key, index);
    return index;
}

} // namespace host
