#pragma once

#include "host/FileList.h"
#include "host/SchemeInfo.h"

#include <QByteArrayList>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qir {
class CoolList;
}

namespace host {

// How one scheme file is listed: the row's text and the type it opens under.
struct SchemeRow {
    QString text;
    QString type; // the phone type, "None" or "Undefined" (SchemeItemType)
};

// The row of a file as the Existing and Recent lists show it (name is the
// file's name, shown as qir::ShownName shows it; info its identification,
// language the host's language):
//   all three tags:  file (name) /author/ CR LF Siemens <type> CR LF QIR v<version>
//   an error text:   file CR LF <error text>
//   otherwise:       file (short name) CR LF <unidentified type> CR LF <other editor>
// The short name is cut to 25 characters and "..." from 26 characters on. The
// two lines of an unidentified file are Czech for a language other than the
// three.
SchemeRow MakeSchemeRow(const QString& name, const SchemeInfo& info, const QString& language);

// One file to list: its name and the path it is identified and opened by.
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
// only fills and clear change either.
class SchemeList final : public QObject {
    Q_OBJECT
public:
    // The list is not owned; every row shows the picture at icon (a position
    // in the list's image list) as its icon and its selected icon.
    SchemeList(qir::CoolList& list, int icon);
    // Stops a fill that is still running and waits for its thread.
    ~SchemeList() override;

    // Empties the list, then identifies each file afresh, in order, adds its
    // row and selects row 0; all before it returns.
    void fill(const QList<ListedFile>& files, const QString& language);
    // Empties the list, then lists the folder with a copy of files (its
    // pattern and letter case) and identifies each file afresh away from this
    // thread. The rows join in the list's order, a batch at a time, as they
    // are ready, and row 0 is selected when the first come; filled() once the
    // last row is in. Every fill and clear ends the one before, whose rows no
    // longer come.
    void fillFolder(const FileList& files, const QString& folder, const QString& language);
    // Empties the list and ends a fill that is running.
    void clear();
    // Whether a fillFolder is still adding rows.
    bool isFilling() const { return m_job != nullptr; }

    // The selected row's file; nothing when no row is selected.
    std::optional<ListedScheme> selected() const;
    QStringList paths() const;
    const QStringList& types() const { return m_types; }

Q_SIGNALS:
    // A fillFolder has added its last row.
    void filled();

private:
    struct Job;
    struct Batch;
    void append(const Batch& batch);
    void take(const std::shared_ptr<Batch>& batch, const Job* job);
    // A fill's work, on its own thread: hands each batch but the last, which
    // it returns.
    static std::shared_ptr<Batch> scan(FileList lister, const QString& folder, const QString& language,
                                       const std::atomic<bool>& cancelled,
                                       const std::function<void(std::shared_ptr<Batch>)>& hand);

    qir::CoolList& m_list;
    int m_icon;
    // As their bytes, which take half the room of the text.
    QByteArrayList m_paths;
    QStringList m_types;
    // The fill that may still add rows; none when the list is complete.
    std::shared_ptr<Job> m_job;
    // Every fill whose thread has not been joined yet, the running one too.
    std::vector<std::shared_ptr<Job>> m_threads;
};

} // namespace host
