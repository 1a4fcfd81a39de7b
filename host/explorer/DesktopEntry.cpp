#include "host/explorer/DesktopEntry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>

#include <sys/stat.h>

namespace host {

QList<DesktopEntryFile> DesktopEntryFiles(const QStringList& folders)
{
    QList<DesktopEntryFile> entries;
    QSet<QString> seen;
    for (const QString& folder : folders) {
        QStringList files;
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) files.append(it.next());
        files.sort();
        for (const QString& file : std::as_const(files)) {
            const QString id = QDir(folder).relativeFilePath(file).replace(QLatin1Char('/'), QLatin1Char('-'));
            if (seen.contains(id)) continue;
            seen.insert(id);
            entries.append({id, file});
        }
    }
    return entries;
}

std::optional<QHash<QString, QString>> ReadDesktopEntry(const QString& path)
{
    // Only regular files: a pipe would block the reader.
    struct stat facts;
    if (stat(QFile::encodeName(path).constData(), &facts) != 0 || !S_ISREG(facts.st_mode)) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    QHash<QString, QString> keys;
    bool inEntry = false, found = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            found = found || inEntry;
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        if (!inEntry || equals <= 0) continue;
        QString value = line.mid(equals + 1).trimmed();
        value.replace(QLatin1String("\\s"), QLatin1String(" "));
        keys.insert(line.left(equals).trimmed(), value);
    }
    if (!found) return std::nullopt;
    return keys;
}

QString LocalisedName(const QHash<QString, QString>& keys, const QLocale& locale)
{
    const QString full = locale.name(); // "cs_CZ"
    const QString language = full.section(QLatin1Char('_'), 0, 0);
    for (const QString& key : {QStringLiteral("Name[%1]").arg(full), QStringLiteral("Name[%1]").arg(language)})
        if (keys.contains(key)) return keys.value(key);
    return keys.value(QStringLiteral("Name"));
}

bool IsTrue(const QString& value)
{
    return value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace host
