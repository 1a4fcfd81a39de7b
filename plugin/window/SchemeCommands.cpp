#include "plugin/window/SchemeCommands.h"

#include "platform/filenames.h"
#include "platform/localtext.h"
#include "platform/schemefile.h"
#include "platform/uiservices.h"
#include "plugin/window/frmMain.h"
#include "plugin/EditorGlobals.h"
#include "plugin/window/RecentLists.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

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
    ErrorTitle,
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
    {"Chyba", "Error", "Fehler"},
    {"Otevřít", "Open", "Öffnen"},
    {"Uložit jako...", "Save As...", "Speichern als..."},
    {"Soubory barevného schéma (*.col)", "Files colour Scheme (*.col)", "Datei farbig Schema (*.col)"},
    {"Soubory barevného schéma (*.col)", "Colour scheme Files (*.col)", "Datei farbig schema (*.col)"},
};
static_assert(std::size(kTexts) == static_cast<size_t>(Text::Count), "one row for each text");

// Nothing for a language the editor has no texts for.
std::optional<QString> text(Text id)
{
    return qir::Localised(kTexts[static_cast<int>(id)], Globals().CurrentLanguage);
}

QString errorTitle()
{
    return text(Text::ErrorTitle).value_or(QString());
}

// Nothing when the question has no text in the language in force.
std::optional<qir::MsgResult> askYesNoCancel(QWidget* owner, Text question, Text title)
{
    const std::optional<QString> q = text(question);
    if (!q) return std::nullopt;
    return qir::services().messageBox(owner, *q, text(title).value_or(QString()), qir::MsgButtons::YesNoCancel,
                                      qir::MsgIcon::Exclamation);
}

void showError(QWidget* owner, const QString& message)
{
    if (message.isEmpty()) return;
    qir::services().messageBox(owner, message, errorTitle(), qir::MsgButtons::Ok, qir::MsgIcon::Critical);
}

void showError(QWidget* owner, Text message)
{
    showError(owner, text(message).value_or(QString()));
}

// Without texts the dialog keeps its neutral look: no title, every file.
qir::FileDialogOptions dialogOptions(Text title, Text filter)
{
    qir::FileDialogOptions options;
    options.title = text(title).value_or(QString());
    options.filter = text(filter).value_or(QString());
    return options;
}

// The overwrite question guards every file already there, hidden ones too, so
// no file is replaced unasked.
bool targetTaken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

} // namespace

bool SchemeCommands::TestMakeProject()
{
    SchemeDocument& doc = m_window.document();
    if (!doc.SchemeModified) return true;
    const std::optional<qir::MsgResult> answer = askYesNoCancel(&m_window, Text::SaveQuestion, Text::SaveQuestionTitle);
    if (!answer) return false;
    switch (*answer) {
    case qir::MsgResult::Yes:
        Save();
        return !doc.SchemeModified;
    case qir::MsgResult::No:
        doc.SchemeModified = false;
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
        showError(&m_window, qir::SchemeReadFailureText(read.status, Globals().CurrentLanguage));
        return false;
    }
    QImage picture;
    const QString picturePath = qir::FindBackgroundPicture(file);
    if (!picturePath.isEmpty() && !picture.load(picturePath)) {
        showError(&m_window, qir::SchemeReadFailureText(qir::SchemeReadStatus::ReadError, Globals().CurrentLanguage));
        return false;
    }

    SchemeDocument& doc = m_window.document();
    const qir::SchemeContent& scheme = read.scheme;
    m_window.lstItem->setEnabled(false);
    doc.EditorReady = false;
    bool allShown = true;
    for (int n = 1; n <= qir::kSchemeElements; ++n) {
        doc.ElementColors[n] = scheme.colours[n - 1];
        doc.ElementOpacity[n] = scheme.flags[n - 1];
        allShown = allShown && scheme.flags[n - 1] != 0;
    }
    m_window.ShowFlagsInList();
    if (allShown) m_window.chkSecure->setChecked(true);
    m_window.lstItem->setEnabled(true);
    doc.EditorReady = true;

    m_window.picBkgrImage = picture.isNull() ? m_window.picOrig : picture;
    m_window.DrawPreviews(PreviewsToDraw::All());
    PushEditorRecentFile(file);
    doc.SchemeName = scheme.name;
    m_window.txtName->setText(scheme.name);
    doc.SchemeAuthor = scheme.author;
    m_window.ClearUndoHistory();
    doc.SchemeModified = false;
    return true;
}

int SchemeCommands::SaveScheme(const QString& path)
{
    if (!path.isEmpty() && targetTaken(path)) {
        if (const auto answer = askYesNoCancel(&m_window, Text::OverwriteQuestion, Text::OverwriteTitle)) {
            if (*answer == qir::MsgResult::No) return SaveAnsweredNo;
            if (*answer != qir::MsgResult::Yes) return SaveCancelled;
        }
    }
    SchemeDocument& doc = m_window.document();
    const QString target = path.isEmpty() ? doc.CurrentFile : path;
    if (!qir::WriteSchemeFile(target, BuildSchemeText())) {
        showError(&m_window, Text::SaveError);
        return SaveDone;
    }
    doc.SchemeModified = false;
    m_window.ClearUndoHistory();
    if (!path.isEmpty()) doc.CurrentFile = path;
    m_window.lblFile->setText(qir::GetFileName(doc.CurrentFile));
    return SaveDone;
}

void SchemeCommands::Open()
{
    if (!TestMakeProject()) return;
    const QString path = qir::services().openFileName(&m_window, dialogOptions(Text::OpenTitle, Text::OpenFilter));
    if (path.isEmpty()) return;
    if (!LoadScheme(path)) return;
    m_window.RefreshEditorRecentMenu();
    m_window.ResetUndoMenu();
    m_window.document().CurrentFile = path;
    m_window.lblFile->setText(qir::GetFileName(path));
}

void SchemeCommands::Save()
{
    const SchemeDocument& doc = m_window.document();
    if (doc.SchemeName.isEmpty()) {
        showError(&m_window, Text::NameMissing);
        return;
    }
    if (doc.CurrentFile.isEmpty()) {
        SaveAs();
        return;
    }
    SaveScheme(QString());
}

void SchemeCommands::SaveAs()
{
    for (;;) {
        if (m_window.document().SchemeName.isEmpty()) {
            showError(&m_window, Text::NameMissing);
            return;
        }
        // No default suffix: the file gets exactly the name the user typed.
        const QString path =
            qir::services().saveFileName(&m_window, dialogOptions(Text::SaveAsTitle, Text::SaveAsFilter));
        if (path.isEmpty()) return;
        if (SaveScheme(path) != SaveAnsweredNo) return;
    }
}

QString SchemeCommands::BuildSchemeText()
{
    SchemeDocument& doc = m_window.document();
    qir::SchemeContent scheme;
    scheme.name = doc.SchemeName;
    scheme.version = m_window.hostWindow().tag();
    scheme.phoneType = doc.PhoneType;
    scheme.author = doc.SchemeAuthor;
    for (int p = 0; p < qir::kSchemeElements; ++p) {
        const QListWidgetItem* item = m_window.lstItem->item(p);
        const int flag = item && item->checkState() == Qt::Checked ? 100 : 0;
        doc.ElementOpacity[p + 1] = flag;
        scheme.colours[p] = doc.ElementColors[p + 1] & 0xFFFFFFu;
        scheme.flags[p] = static_cast<qint16>(flag);
    }
    return qir::SchemeText(scheme);
}

} // namespace QIR_MODEL_NS
