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

#include <QFileInfo>
#include <QImage>

#include <iterator>
#include <optional>

namespace QIR_MODEL_NS {
namespace {

enum class Text {
    SaveQuestion,
    SaveQuestionTitle,
    OverwriteQuestion,
    OverwriteTitle,
    SaveError,
    NameMissing,
    OpenTitle,
    SaveAsTitle,
    OpenFilter,
    SaveAsFilter,
    Count
};

// In the order of Text. The filters are in Qt's syntax: the pattern in
// brackets after the description.
const qir::LocalText kTexts[] = {
    {"Uložit změny v aktuálním schéma?", "Save changes in actual scheme?", "Speichern änderung in aktuell schema?"},
    {"Aktuální schéma", "Actual scheme", "Actual schema"},
    {"Přepsat existující soubor?", "Rewrite existing file?", "Überschreiben existent Datei?"},
    {"Uložit jako...", "Save as...", "Speichern als..."},
    {"Soubor nemohl být uložen!", "File cannot be saved!", "Datei kann nicht speichern!"},
    {"Vložte název schéma!", "Enter name scheme!", "Sie geben Schema Name ein!"},
    {"Otevřít", "Open", "Öffnen"},
    {"Uložit jako...", "Save As...", "Speichern als..."},
    {"Soubory barevného schéma (*.col)", "Files colour Scheme (*.col)", "Datei farbig Schema (*.col)"},
    {"Soubory barevného schéma (*.col)", "Colour scheme Files (*.col)", "Datei farbig schema (*.col)"},
};
static_assert(std::size(kTexts) == static_cast<size_t>(Text::Count), "one row for each text");

// Nothing for a language the editor has no texts for.
std::optional<QString> text(Text id, const QString& language)
{
    return qir::Localised(kTexts[static_cast<int>(id)], language);
}

// The view's questions, messages and dialogs in its language.
class Dialogs final {
public:
    explicit Dialogs(SchemeView& view) : m_view(view), m_language(view.language()) {}
    // In the view's language, or in `fallback` when the editor has no texts for it.
    Dialogs(SchemeView& view, const QString& fallback)
        : Dialogs(view)
    {
        if (qir::LanguageColumn(m_language) < 0) m_language = fallback;
    }

    // Nothing when the question has no text in the language in force.
    std::optional<qir::MsgResult> askYesNoCancel(Text question, Text title) const
    {
        const std::optional<QString> q = text(question, m_language);
        if (!q) return std::nullopt;
        return qir::services().messageBox(m_view.dialogOwner(), *q, text(title, m_language).value_or(QString()),
                                          qir::MsgButtons::YesNoCancel, qir::MsgIcon::Exclamation);
    }

    void showError(const QString& message) const
    {
        if (message.isEmpty()) return;
        qir::services().messageBox(m_view.dialogOwner(), message, qir::Localised(qir::kErrorTitle, m_language).value_or(QString()),
                                   qir::MsgButtons::Ok, qir::MsgIcon::Critical);
    }
    void showError(Text message) const { showError(text(message, m_language).value_or(QString())); }
    void showReadFailure(qir::SchemeReadStatus status) const
    {
        showError(qir::SchemeReadFailureText(status, m_language));
    }

    // Without texts the dialog keeps its neutral look: no title, every file.
    QString openFileName() const
    {
        return qir::services().openFileName(m_view.dialogOwner(), options(Text::OpenTitle, Text::OpenFilter));
    }
    QString saveFileName() const
    {
        return qir::services().saveFileName(m_view.dialogOwner(), options(Text::SaveAsTitle, Text::SaveAsFilter));
    }

private:
    qir::FileDialogOptions options(Text title, Text filter) const
    {
        qir::FileDialogOptions o;
        o.title = text(title, m_language).value_or(QString());
        o.filter = text(filter, m_language).value_or(QString());
        return o;
    }

    SchemeView& m_view;
    QString m_language;
};

// The overwrite question guards every file already there, hidden ones too, so
// no file is replaced unasked.
bool targetTaken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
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
    // Never suppressed: unasked, it would count as Cancel and keep a modified
    // scheme from ever being closed or replaced.
    const std::optional<qir::MsgResult> answer =
        Dialogs(m_view, QStringLiteral("English")).askYesNoCancel(Text::SaveQuestion, Text::SaveQuestionTitle);
    if (!answer) return false;
    switch (*answer) {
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
        Dialogs(m_view).showReadFailure(read.status);
        return false;
    }
    QImage picture;
    const QString picturePath = qir::FindBackgroundPicture(file);
    if (!picturePath.isEmpty() && (picture = ReadBackgroundPicture(picturePath)).isNull()) {
        Dialogs(m_view).showReadFailure(qir::SchemeReadStatus::ReadError);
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
        if (const auto answer = Dialogs(m_view).askYesNoCancel(Text::OverwriteQuestion, Text::OverwriteTitle)) {
            if (*answer == qir::MsgResult::No) return SaveResult::AnsweredNo;
            if (*answer != qir::MsgResult::Yes) return SaveResult::Cancelled;
        }
    }
    const QString target = path.isEmpty() ? m_document.CurrentFile : path;
    if (!qir::WriteSchemeFile(target, BuildSchemeText())) {
        Dialogs(m_view).showError(Text::SaveError);
        return SaveResult::Done;
    }
    m_document.SchemeModified = false;
    clearUndoHistory();
    if (!path.isEmpty()) m_document.CurrentFile = path;
    m_view.showFileName(qir::GetFileName(m_document.CurrentFile));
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
    m_view.showFileName(qir::GetFileName(path));
    return true;
}

void SchemeCommands::Open()
{
    if (!TestMakeProject()) return;
    const QString path = Dialogs(m_view).openFileName();
    if (path.isEmpty()) return;
    OpenScheme(path);
}

void SchemeCommands::Save()
{
    if (m_document.SchemeName.isEmpty()) {
        Dialogs(m_view).showError(Text::NameMissing);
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
            Dialogs(m_view).showError(Text::NameMissing);
            return;
        }
        if (!textsReadBack()) return;
        // No default suffix: the file gets exactly the name the user typed.
        const QString path = Dialogs(m_view).saveFileName();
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
    const QString language = m_view.language();
    return AcceptSchemeText(m_view.dialogOwner(), qir::SchemeTextField::Name, m_document.SchemeName, language)
           && AcceptSchemeText(m_view.dialogOwner(), qir::SchemeTextField::Author, m_document.SchemeAuthor, language);
}

void SchemeCommands::clearUndoHistory()
{
    m_document.History.Clear();
    m_view.undoHistoryChanged();
}

} // namespace QIR_MODEL_NS
