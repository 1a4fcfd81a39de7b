/*
 * Carries out every modal question, file and colour dialog, desktop open and process start through
 * Qt, behind the UiServices seam that tests can replace. services() hands out the installed
 * replacement when setServices was given one, otherwise a single QtServices built on first use. A
 * file dialog starts at the place ShowableStart derives and its answer passes through
 * AnsweredPath, so folders and names with bytes the dialog cannot show are proposed in their shown
 * form and answered with their own bytes. messageBox shows the very box MakeMessageBox builds, so
 * tests inspect what users see.
 */
#include "platform/uiservices.h"

#include "platform/filenames.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

namespace qir {
namespace {

class QtServices final : public UiServices {
public:
    MsgResult messageBox(QWidget* owner, const QString& text, const QString& title,
                         MsgButtons buttons, MsgIcon icon) override
    {
        const std::unique_ptr<QMessageBox> box = MakeMessageBox(owner, text, title, buttons, icon);
        // exec answers with the standard button that was pressed; Escape and the close box give a
        // value matching none of these cases.
        switch (box->exec()) {
        case QMessageBox::Ok: return MsgResult::Ok;
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        default:
            // Esc or the close box on a box without Cancel counts as its only
            // or last answer, as a Windows message box does.
            if (buttons == MsgButtons::Ok) return MsgResult::Ok;
            if (buttons == MsgButtons::YesNo) return MsgResult::No;
            return MsgResult::Cancel;
        }
    }

    QString openFileName(QWidget* owner, const FileDialogOptions& o) override
    {
        return runFileDialog(owner, o, QFileDialog::AcceptOpen);
    }

    QString saveFileName(QWidget* owner, const FileDialogOptions& o) override
    {
        return runFileDialog(owner, o, QFileDialog::AcceptSave);
    }

    QColor pickColor(QWidget* owner, const QColor& initial) override
    {
        // getColor answers with an invalid colour when the dialog is cancelled, which is the
        // interface's sign for a cancel.
        return QColorDialog::getColor(initial, owner, QString(), QColorDialog::DontUseNativeDialog);
    }

    bool openDocument(const QString& pathOrUrl) override
    {
        return QDesktopServices::openUrl(DocumentUrl(pathOrUrl));
    }

    bool startProcess(const QString& program, const QStringList& arguments) override
    {
        // Does not wait for the program; it keeps running after this returns.
        return QProcess::startDetached(program, arguments);
    }

    bool runProcess(const QString& program, const QStringList& arguments) override
    {
        return RunProcessAndWait(program, arguments);
    }

private:
    static QString runFileDialog(QWidget* owner, const FileDialogOptions& o, QFileDialog::AcceptMode mode)
    {
        // The start may lie above options.directory when that folder holds kept bytes.
        const FileDialogStart start = ShowableStart(o);
        QFileDialog dialog(owner, o.title, start.directory, o.filter);
        // Qt's own dialog speaks the program's language; the desktop's would
        // speak the desktop's.
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setAcceptMode(mode);
        if (mode == QFileDialog::AcceptSave) {
            dialog.setFileMode(QFileDialog::AnyFile);
            // Overwrite questions are left to the callers, as the interface promises.
            dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        } else {
            dialog.setFileMode(QFileDialog::ExistingFile);
        }
        if (!o.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(o.defaultSuffix);
        if (o.hideFilterPatterns) dialog.setOption(QFileDialog::HideNameFilterDetails, true);
        if (!start.fileName.isEmpty()) dialog.selectFile(start.fileName);
        // An empty string is how every caller learns of a cancel.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return AnsweredPath(o, dialog.selectedFiles().constFirst());
    }
};

// Built on the first call and kept for the whole process.
QtServices& realServices()
{
    static QtServices real;
    return real;
}

// Not owned; null means the real services are in force.
UiServices* g_replacement = nullptr;

// True when the dialog would show the text with replacement marks.
bool HasKeptBytes(const QString& text)
{
    return ShownName(text) != text;
}

QString Joined(const QString& folder, const QString& name)
{
    // Avoids a doubled slash; Joined(x, "") yields x with exactly one trailing slash.
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

} // namespace

QUrl DocumentUrl(const QString& pathOrUrl)
{
    // A path goes by its own bytes, so a name that is not UTF-8 still reaches
    // the handler.
    if (pathOrUrl.startsWith(QLatin1Char('/')))
        return QUrl::fromEncoded("file://" + NameToNative(pathOrUrl).toPercentEncoding("/"));
    return QUrl::fromUserInput(pathOrUrl);
}

FileDialogStart ShowableStart(const FileDialogOptions& options)
{
    FileDialogStart start{options.directory, ShownName(options.fileName)};
    // A showable folder is used as it is; only the proposed name takes its shown form.
    if (!HasKeptBytes(options.directory)) return start;
    QString folder = options.directory;
    QString rest;
    // Components move from folder to rest until folder is showable: for /a/K/b, where K holds a
    // kept byte, rest grows b, then K/b, and the start is /a. Reaching the root gives "/", and a
    // relative path with no slash ends empty.
    while (HasKeptBytes(folder)) {
        const qsizetype cut = folder.lastIndexOf(QLatin1Char('/'));
        const QString step = folder.mid(cut + 1);
        rest = rest.isEmpty() ? step : step + QLatin1Char('/') + rest;
        folder = cut > 0 ? folder.left(cut) : cut == 0 ? QStringLiteral("/") : QString();
    }
    start.directory = folder;
    // The dialog opens no folder it cannot show, so the way there is typed:
    // accepting the proposal still saves beside the scheme.
    if (!options.fileName.isEmpty()) start.fileName = ShownName(Joined(rest, options.fileName));
    return start;
}

QString AnsweredPath(const FileDialogOptions& options, const QString& answer)
{
    QString path = answer;
    // Any answer under the shown form of the proposed folder gets that folder's own bytes back.
    if (!options.directory.isEmpty() && HasKeptBytes(options.directory)) {
        // The trailing slash keeps /a/b from matching an answer in /a/bc.
        const QString shownFolder = Joined(ShownName(options.directory), QString());
        if (path.startsWith(shownFolder)) path = Joined(options.directory, path.mid(shownFolder.size()));
    }
    const QString shownName = ShownName(options.fileName);
    // Only answers inside the proposed folder are mapped: the shown name, alone or with the
    // dialog's added default suffix, becomes the proposed name with its own bytes.
    if (shownName != options.fileName && GetFolder(path) == options.directory) {
        const QString name = GetFileName(path);
        const QString suffix = QLatin1Char('.') + options.defaultSuffix;
        if (name == shownName)
            path = Joined(options.directory, options.fileName);
        else if (!options.defaultSuffix.isEmpty() && name == shownName + suffix)
            path = Joined(options.directory, options.fileName + suffix);
    }
    return path;
}

bool RunProcessAndWait(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // Errors go to this program's stderr and output is thrown away, so no unread pipe can stall
    // the child while it is awaited.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    // Starting and finishing each have their own limit of kProcessWaitMs.
    if (!process.waitForStarted(kProcessWaitMs)) return false;
    if (!process.waitForFinished(kProcessWaitMs)) {
        // Killed and awaited so no running child is left behind once process goes out of scope.
        process.kill();
        process.waitForFinished();
        return false;
    }
    // A crash or any nonzero exit code counts as failure.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* owner, const QString& text, const QString& title,
                                            MsgButtons buttons, MsgIcon icon)
{
    auto box = std::make_unique<QMessageBox>(owner);
    box->setWindowTitle(title);
    box->setText(text);
    // Qt sizes the box so that the longest line ends one frame margin from
    // its right edge, where a last character such as "|" reads as part of
    // the frame. The text keeps the room of two characters from it, on one
    // line and where a long text wraps.
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        QMargins margins = label->contentsMargins();
        // With an average character width of 7 pixels, the right margin grows by 14.
        margins.setRight(margins.right() + 2 * label->fontMetrics().averageCharWidth());
        label->setContentsMargins(margins);
    }
    switch (icon) {
    case MsgIcon::None: box->setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box->setIcon(QMessageBox::Information); break;
    case MsgIcon::Exclamation: box->setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box->setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box->setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
    case MsgButtons::Ok: box->setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box->setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    return box;
}

UiServices& services()
{
    // Read at every call, so setServices takes effect from the next call onward.
    return g_replacement ? *g_replacement : realServices();
}

void setServices(UiServices* replacement)
{
    g_replacement = replacement;
}

UiServices* servicesReplacement()
{
    return g_replacement;
}

bool OpenDocument(const QString& pathOrUrl)
{
    return services().openDocument(pathOrUrl);
}

} // namespace qir
