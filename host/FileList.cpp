#include "host/FileList.h"

#include <QDir>

#include <algorithm>

namespace host {

void FileList::setPath(const QString& folder)
{
    m_path = folder;
    m_files.clear();
    if (folder.isEmpty()) return;
    // Plain files only: no folders, and no pipes or devices, which a reader
    // of the list could block on. Sorted here: QDir's own sorting looks at
    // every file again, which in a folder of thousands costs more than the
    // listing.
    QDir dir(folder, m_pattern, QDir::Unsorted,
             QDir::Files | (m_patternCase == Qt::CaseSensitive ? QDir::CaseSensitive : QDir::Filters()));
    m_files = dir.entryList();
    std::sort(m_files.begin(), m_files.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
}

} // namespace host
