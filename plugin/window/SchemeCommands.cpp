#include "plugin/window/SchemeCommands.h"

#include "platform/commontexts.h"
#include "platform/filenames.h"
#include "platform/localtext.h"
#include "platform/schemefile.h"
#include "platform/uiservices.h"
#include "plugin/dialogs/SchemeTextRefusal.h"
#include "plugin/document/BackgroundPicture.h"
#include "plugin/document/SchemeDocument.h"
#include "plugin/window/RecentLists.h"
#include "plugin/window/SchemeView.h"

#include <QImage>

#include <optional>

namespace QIR_MODEL_NS {
namespace {

const qir::LocalText kSaveQuestion{"Uložit změny v aktuálním schéma?", "Save changes in actual scheme?",
                                   "Speichern änderung in aktuell schema?"};
const qir::LocalText kSaveQuestionTitle{"Aktuální schéma", "Actual scheme", "Actual schema"};
const qir::LocalText kOverwriteQuestion{"Přepsat existující soubor?", "Rewrite existing file?",
                                        "Überschreiben existent Datei?"};
const qir::LocalText kOverwriteTitle{"Uložit jako...", "Save as...", "Speichern als..."};
const qir::LocalText kSaveError{"Soubor nemohl být uložen!", "File cannot be saved!", "Datei kann nicht speichern!"};
const qir::LocalText kNameMissing{"Vložte název schéma!", "Enter name scheme!", "Sie geben Schema Name ein!"};

// The file dialogs. The filters are in Qt's syntax: the pattern in brackets
// after the description.
const qir::LocalText kOpenTitle{"Otevřít", "Open", "Öffnen"};
const qir::LocalText kSaveAsTitle{"Uložit jako...", "Save As...", "Speichern als..."};
const qir::LocalText kOpenFilter{"Soubory barevného schéma (*.col)", "Files colour Scheme (*.col)",
                                 "Datei farbig Schema (*.col)"};
const qir::LocalText kSaveAsFilter{"Soubory barevného schéma (*.col)", "Colour scheme Files (*.col)",
                                   "Datei farbig schema (*.col)"};

// The questions and messages of the file commands, in the view's language.
// Each of them guards a file: the changes about to be lost, a file about to
// be replaced, a save or a read that failed, a save refused before it began.
// Unasked, a question would replace a file or keep a modified scheme from
// ever closing; unsaid, a refusal looks as if nothing happened. So none is
// left out: for a language without texts they speak English.
class Messages final {
public:
    explicit Messages(SchemeView& view)
        : m_view(view)
        , m_text(view.language(), qir::StandIn::English)
    {
    }

    const QString& language() const { return m_text.language(); }

    qir::MsgResult askYesNoCancel(const qir::LocalText& question, const qir::LocalText& title) const
    {
        return qir::services().messageBox(m_view.dialogOwner(), m_text(question), m_text(title),
                                          qir::MsgButtons::YesNoCancel, qir::MsgIcon::Exclamation);
    }

    void showError(const QString& message) const
    {
        qir::services().messageBox(m_view.dialogOwner(), message, m_text(qir::kErrorTitle), qir::MsgButtons::Ok,
                                   qir::MsgIcon::Critical);
    }
    void showError(const qir::LocalText& message) const { showError(m_text(message)); }
    void showReadFailure(qir::SchemeReadStatus status) const
    {
        showError(qir::SchemeReadFailureText(status, language()));
    }

private:
    SchemeView& m_view;
    qir::LanguageTexts m_text;
};

// The file dialogs in the view's language; without texts they keep their
// neutral look: no title, every file. They start in the folder of the
// scheme's file, the save dialog with that file's name.
class FileDialogs final {
public:
    FileDialogs(SchemeView& view, const QString& currentFile) : m_view(view), m_currentFile(currentFile) {}

    QString openFileName() const
    {
        return qir::services().openFileName(m_view.dialogOwner(), options(kOpenTitle, kOpenFilter));
    }
    QString saveFileName() const
    {
        qir::FileDialogOptions o = options(kSaveAsTitle, kSaveAsFilter);
        o.fileName = qir::GetFileName(m_currentFile);
        return qir::services().saveFileName(m_view.dialogOwner(), o);
    }

private:
    qir::FileDialogOptions options(const qir::LocalText& title, const qir::LocalText& filter) const
    {
        const qir::LanguageTexts text(m_view.language());
        qir::FileDialogOptions o;
        if (text) {
            o.title = text(title);
            o.filter = text(filter);
        }
        o.directory = qir::GetFolder(m_currentFile);
        return o;
    }

    SchemeView& m_view;
    const QString& m_currentFile;
};

// The overwrite question guards every file already there, hidden ones too, so
// no file is replaced unasked.
bool targetTaken(const QString& path)
{
    const std::optional<struct stat> status = qir::StatPath(path);
    return status && !S_ISDIR(status->st_mode);
}

} // namespace

SchemeCommands::SchemeCommands(SchemeDocument& document, SchemeView& view)
    : m_document(document)
    , m_view(view)
{
}

bool SchemeCommands::TestMakeProject()
{
    if (!m_document.SchemeModified) return true;
    switch (Messages(m_view).askYesNoCancel(kSaveQuestion, kSaveQuestionTitle)) {
    case qir::MsgResult::Yes:
        Save();
        return !m_document.SchemeModified;
    case qir::MsgResult::No:
        m_document.SchemeModified = false;
        return true;
    default:
        return false;
    }
}

bool SchemeCommands::LoadScheme(const QString& path)
{
    // Our own copy: a path taken from a recent slot must survive the slots' move.
    const QString file = path;
    const qir::SchemeReadResult read = qir::ReadSchemeFile(file);
    if (read.status != qir::SchemeReadStatus::Ok) {
        Messages(m_view).showReadFailure(read.status);
        return false;
    }
    QImage picture;
    const QString picturePath = qir::FindBackgroundPicture(file);
    if (!picturePath.isEmpty() && (picture = ReadBackgroundPicture(picturePath)).isNull()) {
        Messages(m_view).showReadFailure(qir::SchemeReadStatus::ReadError);
        return false;
    }

    const qir::SchemeContent& scheme = read.scheme;
    for (int n = 1; n <= qir::kSchemeElements; ++n) {
        m_document.ElementColors[n] = scheme.colours[n - 1];
        m_document.ElementOpacity[n] = scheme.flags[n - 1];
    }
    m_document.SchemeName = scheme.name;
    m_document.SchemeAuthor = scheme.author;
    m_view.showDocument(picture);
    PushEditorRecentFile(file);
    clearUndoHistory();
    m_document.SchemeModified = false;
    return true;
}

SaveResult SchemeCommands::SaveScheme(const QString& path)
{
    if (!path.isEmpty() && targetTaken(path)) {
        const qir::MsgResult answer = Messages(m_view).askYesNoCancel(kOverwriteQuestion, kOverwriteTitle);
        if (answer == qir::MsgResult::No) return SaveResult::AnsweredNo;
        if (answer != qir::MsgResult::Yes) return SaveResult::Cancelled;
    }
    const QString target = path.isEmpty() ? m_document.CurrentFile : path;
    if (!qir::WriteSchemeFile(target, BuildSchemeText())) {
        Messages(m_view).showError(kSaveError);
        return SaveResult::Done;
    }
    m_document.SchemeModified = false;
    clearUndoHistory();
    if (!path.isEmpty()) m_document.CurrentFile = path;
    m_view.showFileName(qir::ShownName(qir::GetFileName(m_document.CurrentFile)));
    return SaveResult::Done;
}

bool SchemeCommands::OpenScheme(const QString& path)
{
    if (!LoadScheme(path)) return false;
    // RefreshEditorRecentMenu: the menu follows the moved slots, and both
    // lists are stored together.
    m_view.recentFilesChanged();
    PushHostRecentFile();
    m_document.CurrentFile = path;
    m_view.showFileName(qir::ShownName(qir::GetFileName(path)));
    return true;
}

void SchemeCommands::Open()
{
    if (!TestMakeProject()) return;
    const QString path = FileDialogs(m_view, m_document.CurrentFile).openFileName();
    if (path.isEmpty()) return;
    OpenScheme(path);
}

void SchemeCommands::Save()
{
    if (m_document.SchemeName.isEmpty()) {
        Messages(m_view).showError(kNameMissing);
        return;
    }
    if (!textsReadBack()) return;
    if (m_document.CurrentFile.isEmpty()) {
        SaveAs();
        return;
    }
    SaveScheme(QString());
}

void SchemeCommands::SaveAs()
{
    for (;;) {
        if (m_document.SchemeName.isEmpty()) {
            Messages(m_view).showError(kNameMissing);
            return;
        }
        if (!textsReadBack()) return;
        // No default suffix: the file gets exactly the name the user typed.
        const QString path = FileDialogs(m_view, m_document.CurrentFile).saveFileName();
        if (path.isEmpty()) return;
        if (SaveScheme(path) != SaveResult::AnsweredNo) return;
    }
}

QString SchemeCommands::BuildSchemeText()
{
    qir::SchemeContent scheme;
    scheme.name = m_document.SchemeName;
    scheme.version = m_view.hostVersion();
    scheme.phoneType = m_document.PhoneType;
    scheme.author = m_document.SchemeAuthor;
    for (int n = 1; n <= qir::kSchemeElements; ++n) {
        const int flag = m_view.elementShown(n) ? 100 : 0;
        m_document.ElementOpacity[n] = flag;
        scheme.colours[n - 1] = m_document.ElementColors[n] & 0xFFFFFFu;
        scheme.flags[n - 1] = static_cast<qint16>(flag);
    }
    return qir::SchemeText(scheme);
}

bool SchemeCommands::textsReadBack()
{
    const QString language = Messages(m_view).language();
    return AcceptSchemeText(m_view.dialogOwner(), qir::SchemeTextField::Name, m_document.SchemeName, language)
           && AcceptSchemeText(m_view.dialogOwner(), qir::SchemeTextField::Author, m_document.SchemeAuthor, language);
}

void SchemeCommands::clearUndoHistory()
{
    m_document.History.Clear();
    m_view.undoHistoryChanged();
}

} // namespace QIR_MODEL_NS
