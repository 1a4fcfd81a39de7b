#pragma once

#include <QString>
#include <QStringList>

namespace host {

// A hidden file list: the names of the plain files of one folder (links to
// them included) that match a pattern (letter case counts unless told
// otherwise), in name order (letter case ignored, then counted), hidden files
// left out. Names that are not UTF-8 are listed as qir::NameFromNative holds
// them. A missing or unreadable folder lists nothing. No widget: a copy may
// list on any thread.
class FileList final {
public:
    explicit FileList(const QString& pattern, Qt::CaseSensitivity patternCase = Qt::CaseSensitive)
        : m_pattern(pattern)
        , m_patternCase(patternCase)
    {
    }

    // Lists the folder at once.
    void setPath(const QString& folder);
    QString path() const { return m_path; }
    QString pattern() const { return m_pattern; }

    const QStringList& files() const { return m_files; }
    int count() const { return int(m_files.size()); }

private:
    QString m_pattern;
    Qt::CaseSensitivity m_patternCase;
    QString m_path;
    QStringList m_files;
};

} // namespace host
