#pragma once

#include "plugin/EditorNamespace.h"

#include <QString>

namespace QIR_MODEL_NS {

class frmMain;

// Results of SaveScheme.
enum SaveResult : int {
    SaveDone = 0,      // written, or the write failed and the save error was shown
    SaveAnsweredNo = 1, // No to the overwrite question: Save As asks for another name
    SaveCancelled = 2, // Cancel to the overwrite question
};

// The scheme document's files: loading, saving, the save-changes question and
// the File commands of the editor window. Every question and message goes
// through qir::services() in the language in force. For a language without
// texts nothing is shown: the save-changes question counts as Cancel, the
// overwrite question as Yes.
class SchemeCommands final {
public:
    explicit SchemeCommands(frmMain& window) : m_window(window) {}
    SchemeCommands(const SchemeCommands&) = delete;
    SchemeCommands& operator=(const SchemeCommands&) = delete;

    // Offers to save unsaved changes. true: the document may be replaced or
    // closed (nothing was modified, No, or Yes and the save went through).
    // false: Cancel, or Yes but the scheme is still unsaved (Save As cancelled,
    // the write failed), so the caller stops and the changes stay.
    bool TestMakeProject();
    // Reads a scheme file into the document. On false the message was shown and
    // nothing of the document, the list, the picture or the recent lists
    // changed. Leaves CurrentFile and lblFile to the caller.
    bool LoadScheme(const QString& path);
    // Writes the document to path (asking before overwriting), or to
    // CurrentFile without a question when path is empty.
    int SaveScheme(const QString& path);

    void Open();
    void Save();
    void SaveAs();

    // The file's text from the document; the ticks of the element list become
    // the stored visibility flags.
    QString BuildSchemeText();

private:
    frmMain& m_window;
};

} // namespace QIR_MODEL_NS
