#include "platform/uiservices.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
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
        QFileDialog dialog(owner, o.title, o.directory, o.filter);
        // Qt's own dialog speaks the program's language; the desktop's would
        // speak the desktop's.
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (!o.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(o.defaultSuffix);
        if (o.hideFilterPatterns) dialog.setOption(QFileDialog::HideNameFilterDetails, true);
        if (!o.fileName.isEmpty()) dialog.selectFile(o.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return dialog.selectedFiles().constFirst();
    }

    QString saveFileName(QWidget* owner, const FileDialogOptions& o) override
    {
        QFileDialog dialog(owner, o.title, o.directory, o.filter);
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        if (!o.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(o.defaultSuffix);
        if (o.hideFilterPatterns) dialog.setOption(QFileDialog::HideNameFilterDetails, true);
        if (!o.fileName.isEmpty()) dialog.selectFile(o.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return dialog.selectedFiles().constFirst();
    }

    QColor pickColor(QWidget* owner, const QColor& initial) override
    {
        return QColorDialog::getColor(initial, owner, QString(), QColorDialog::DontUseNativeDialog);
    }

    bool openDocument(const QString& pathOrUrl) override
    {
        const QUrl url = QFileInfo(pathOrUrl).isAbsolute() ? QUrl::fromLocalFile(pathOrUrl)
                                                          : QUrl::fromUserInput(pathOrUrl);
        return QDesktopServices::openUrl(url);
    }

    bool startProcess(const QString& program, const QStringList& arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }

    bool runProcess(const QString& program, const QStringList& arguments) override
    {
        return RunProcessAndWait(program, arguments);
    }
};

QtServices& realServices()
{
    static QtServices real;
    return real;
}

UiServices* g_replacement = nullptr;

} // namespace

bool RunProcessAndWait(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted(kProcessWaitMs)) return false;
    if (!process.waitForFinished(kProcessWaitMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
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
