#pragma once

#include "plugin/EditorNamespace.h"

#include <QString>

namespace QIR_MODEL_NS {

class SchemeView;
struct SchemeDocument;

// What SaveScheme did.
enum class SaveResult {
    Done,       // written, or the write failed and the save error was shown
    AnsweredNo, // No to the overwrite question: Save As asks for another name
    Cancelled,  // Cancel to the overwrite question
};

// The scheme document's files: loading, saving, the save-changes question and
// the File commands (Open = Otevřít, Save = Uložit, Save As). Every question
// and message goes through qir::services() in the view's language; each one
// guards a file, so for a language without texts it is shown in English. The
// file dialogs start in the folder of the scheme's file (Save As proposing
// its name). Paths keep the bytes of names that are not UTF-8 (see
// platform/filenames.h); the file label shows them marked.
class SchemeCommands final {
public:
    SchemeCommands(SchemeDocument& document, SchemeView& view);
    SchemeCommands(const SchemeCommands&) = delete;
    SchemeCommands& operator=(const SchemeCommands&) = delete;

    // Offers to save unsaved changes. true: the document may be replaced or
    // closed (nothing was modified, No, or Yes and the save went through).
    // false: Cancel, or Yes but the scheme is still unsaved (Save As cancelled,
    // the write failed), so the caller stops and the changes stay.
    bool TestMakeProject();
    // Reads a scheme file into the document, with the picture beside it, and
    // moves it to the top of the plug-in's recent list (in memory). On false
    // the message was shown and nothing of the document, the view or the
    // recent lists changed. Leaves CurrentFile and the file label to the caller.
    bool LoadScheme(const QString& path);
    // Writes the document to path (asking before overwriting), or to
    // CurrentFile without a question when path is empty.
    SaveResult SaveScheme(const QString& path);
    // The one way a file becomes the open scheme, for every route (Open, a
    // recent item, the path handed to Run), after the route's TestMakeProject:
    // LoadScheme, both recent lists stored in one write, the file current.
    bool OpenScheme(const QString& path);

    void Open();
    // Save and Save As refuse a missing name, and a name or author that the
    // file would not read back as written, before any question or write.
    void Save();
    void SaveAs();

    // The file's text from the document; the view's ticks become the stored
    // visibility flags.
    QString BuildSchemeText();

private:
    void clearUndoHistory();
    // The name and the author read back as written; otherwise the refusal is
    // shown and nothing may be written.
    bool textsReadBack();

    SchemeDocument& m_document;
    SchemeView& m_view;
};

} // namespace QIR_MODEL_NS
