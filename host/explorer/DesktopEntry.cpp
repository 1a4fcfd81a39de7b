#include "host/explorer/DesktopEntry.h"

#include "platform/filenames.h"

#include <QFile>
#include <QSet>

#include <sys/stat.h>

namespace host {

namespace {

// The desktop files below top, as paths relative to it; sub-folders are
// walked without following links, and names that are not UTF-8 are kept.
void CollectDesktopFiles(const QString& top, const QString& relative, QStringList& files)
{
    const auto entries = qir::ListFolder(relative.isEmpty() ? top : top + QLatin1Char('/') + relative);
    if (!entries) return;
    for (const qir::FolderEntry& entry : *entries) {
        if (entry.name.startsWith(QLatin1Char('.'))) continue;
        const QString name = relative.isEmpty() ? entry.name : relative + QLatin1Char('/') + entry.name;
        const QString path = top + QLatin1Char('/') + name;
        const auto facts = qir::StatPath(path, false);
        if (facts && S_ISDIR(facts->st_mode))
            CollectDesktopFiles(top, name, files);
        else if (entry.name.endsWith(QLatin1String(".desktop")) && qir::IsRegularFile(path))
            files.append(name);
    }
}

// A value with its escapes undone in one pass, so that "\\s" stays a
// backslash and an s; an escape the rules do not know stays as it is (a list's
// "\;" is the list's own).
QString unescapedValue(const QString& value)
{
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            text += c;
            continue;
        }
        switch (value.at(i + 1).unicode()) {
        case 's': text += QLatin1Char(' '); break;
        case 'n': text += QLatin1Char('\n'); break;
        case 't': text += QLatin1Char('\t'); break;
        case 'r': text += QLatin1Char('\r'); break;
        case '\\': text += QLatin1Char('\\'); break;
        default: text += value.mid(i, 2);
        }
        ++i;
    }
    return text;
}

} // namespace

QList<DesktopEntryFile> DesktopEntryFiles(const QStringList& folders)
{
    QList<DesktopEntryFile> entries;
    QSet<QString> seen;
    for (const QString& folder : folders) {
        QStringList relative;
        CollectDesktopFiles(folder, QString(), relative);
        relative.sort();
        for (const QString& name : std::as_const(relative)) {
            const QString id = QString(name).replace(QLatin1Char('/'), QLatin1Char('-'));
            if (seen.contains(id)) continue;
            seen.insert(id);
            entries.append({id, folder + QLatin1Char('/') + name});
        }
    }
    return entries;
}

std::optional<QHash<QString, QString>> ReadDesktopEntry(const QString& path)
{
    // Only regular files: a pipe would block the reader.
    QFile file;
    if (!qir::OpenRegularFileForReading(file, path)) return std::nullopt;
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
        keys.insert(line.left(equals).trimmed(), unescapedValue(line.mid(equals + 1).trimmed()));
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
