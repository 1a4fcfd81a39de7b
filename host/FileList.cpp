#include "host/FileList.h"

#include "platform/filenames.h"

#include <QRegularExpression>

#include <dirent.h>

#include <algorithm>
#include <cstring>

namespace host {
namespace {

// Letter case ignored, then counted. Most names are ASCII, and for two of
// them QString::compare ignoring case folds exactly A to Z onto a to z: so
// each ASCII name gets its folded bytes once, side by side in one buffer,
// and two such names compare by those bytes, which makes sorting a folder of
// thousands several times quicker.
void sortByName(QStringList& names)
{
    struct Name {
        QString text;
        qsizetype at;   // of its folded bytes in the buffer; -1 for a name that is not ASCII
        qsizetype size;
    };
    std::vector<Name> sorted;
    sorted.reserve(size_t(names.size()));
    QByteArray folded;
    for (QString& name : names) {
        const bool ascii = std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; });
        const qsizetype at = ascii ? folded.size() : -1;
        if (ascii) folded += name.toLatin1().toLower();
        sorted.push_back({std::move(name), at, ascii ? folded.size() - at : 0});
    }
    const char* bytes = folded.constData();
    std::sort(sorted.begin(), sorted.end(), [bytes](const Name& a, const Name& b) {
        int order;
        if (a.at >= 0 && b.at >= 0) {
            order = std::memcmp(bytes + a.at, bytes + b.at, size_t(qMin(a.size, b.size)));
            if (order == 0) order = a.size < b.size ? -1 : a.size > b.size ? 1 : 0;
        } else {
            order = a.text.compare(b.text, Qt::CaseInsensitive);
        }
        return order != 0 ? order < 0 : a.text < b.text;
    });
    for (qsizetype i = 0; i < names.size(); ++i) names[i] = std::move(sorted[size_t(i)].text);
}

} // namespace

void FileList::setPath(const QString& folder)
{
    m_path = folder;
    m_files.clear();
    if (folder.isEmpty()) return;
    // Listed by bytes: names that are not UTF-8 are listed too, and the
    // folder is read once, its own record telling the kind of most entries.
    const auto entries = qir::ListFolder(folder);
    if (!entries) return;
    // "*" and a plain ending, the usual pattern, is tested as that ending:
    // the same answer for a fraction of the work in a folder of thousands.
    const QStringView ending = QStringView(m_pattern).mid(1);
    const bool byEnding = m_pattern.startsWith(QLatin1Char('*'))
                          && std::none_of(ending.begin(), ending.end(), [](QChar c) {
                                 return c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('[')
                                        || c == QLatin1Char('\\');
                             });
    const QRegularExpression pattern =
        byEnding ? QRegularExpression() : QRegularExpression::fromWildcard(m_pattern, m_patternCase);
    const auto matches = [&](const QString& name) {
        return byEnding ? name.endsWith(ending, m_patternCase) : pattern.match(name).hasMatch();
    };
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    for (const qir::FolderEntry& entry : *entries) {
        if (entry.name.startsWith(QLatin1Char('.')) || !matches(entry.name)) continue;
        // Plain files only: no folders, and no pipes or devices, which a
        // reader of the list could block on. A link counts as what it names.
        const bool plain = entry.type == DT_REG
                           || ((entry.type == DT_LNK || entry.type == DT_UNKNOWN)
                               && qir::IsRegularFile(prefix + entry.name));
        if (plain) m_files.append(entry.name);
    }
    sortByName(m_files);
}

} // namespace host
