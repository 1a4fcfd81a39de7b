#pragma once

#include "host/SchemeInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qir {
class CoolList;
}

namespace host {

// How one scheme file is listed: the row's text and the type it opens under.
struct SchemeRow {
    QString text;
    QString type; // the phone type, "None" or "Undefined" (SchemeItemType)
};

// The row of a file as the Existing and Recent lists show it (fileName is the
// name shown, info its identification, language the host's language):
//   all three tags:  file (name) /author/ CR LF Siemens <type> CR LF QIR v<version>
//   an error text:   file CR LF <error text>
//   otherwise:       file (short name) CR LF <unidentified type> CR LF <other editor>
// The short name is cut to 25 characters and "..." from 26 characters on. The
// two lines of an unidentified file are Czech for a language other than the
// three.
SchemeRow MakeSchemeRow(const QString& fileName, const SchemeInfo& info, const QString& language);

// One file to list: the name a row shows and the path it is identified and
// opened by.
struct ListedFile {
    QString name;
    QString path;
};

// What the selected row of a scheme list opens.
struct ListedScheme {
    QString path;
    QString type;
};

// A scheme list of the main window (Existing, Recent): one row of a CoolList
// per file, and beside each row the file's path and type. Row i is entry i;
// only fill and clear change either.
class SchemeList final {
public:
    // The list is not owned; every row shows the picture at icon (a position
    // in the list's image list) as its icon and its selected icon.
    SchemeList(qir::CoolList& list, int icon);

    // Empties the list, then identifies each file afresh, in order, adds its
    // row and selects row 0.
    void fill(const QList<ListedFile>& files, const QString& language);
    void clear();

    // The selected row's file; nothing when no row is selected.
    std::optional<ListedScheme> selected() const;
    const QStringList& paths() const { return m_paths; }
    const QStringList& types() const { return m_types; }

private:
    qir::CoolList& m_list;
    int m_icon;
    QStringList m_paths;
    QStringList m_types;
};

} // namespace host
