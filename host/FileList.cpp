#include "host/FileList.h"

#include <QDir>

namespace host {

void FileList::setPath(const QString& folder)
{
    m_path = folder;
    m_files.clear();
    if (folder.isEmpty()) return;
    // Plain files only: no folders, and no pipes or devices, which a reader
    // of the list could block on.
    QDir dir(folder, m_pattern, QDir::Name | QDir::IgnoreCase, QDir::Files | QDir::Readable | QDir::CaseSensitive);
    m_files = dir.entryList();
}

} // namespace host
