#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <memory>

class QMessageBox;
class QUrl;
class QWidget;

namespace qir {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgResult { Ok, Cancel, Yes, No };

struct FileDialogOptions {
    QString title;
    QString filter;        // Qt filter syntax, e.g. "Colour scheme (*.col)"
    QString defaultSuffix; // without the dot
    QString directory;
    QString fileName;      // proposed name
    // Shows each filter by its description alone, for descriptions that
    // name their patterns themselves.
    bool hideFilterPatterns = false;
};

// Qt's file dialog neither lists nor enters a name whose bytes are not UTF-8.
// So it starts in the nearest folder above options.directory that it can
// show, with the rest of the way and the proposed name in its name box as a
// person reads them (each kept byte a replacement mark).
struct FileDialogStart {
    QString directory;
    QString fileName;
};
FileDialogStart ShowableStart(const FileDialogOptions& options);
// The dialog's answer in the program's text: a path through the proposed
// folder, and the proposed name itself, go back to their own bytes; any
// other answer stays as the dialog gave it.
QString AnsweredPath(const FileDialogOptions& options, const QString& answer);

// Every modal question, file or colour dialog, shell open and process start of
// the program goes through this seam, so tests can script the answers and no
// test ever waits on a real modal window.
class UiServices {
public:
    virtual ~UiServices() = default;

    virtual MsgResult messageBox(QWidget* owner, const QString& text, const QString& title,
                                 MsgButtons buttons, MsgIcon icon) = 0;
    // Empty result: the user cancelled. The save dialog never asks about
    // overwriting; callers that care ask themselves.
    virtual QString openFileName(QWidget* owner, const FileDialogOptions& options) = 0;
    virtual QString saveFileName(QWidget* owner, const FileDialogOptions& options) = 0;
    // Invalid result: the user cancelled.
    virtual QColor pickColor(QWidget* owner, const QColor& initial) = 0;
    // Opens a file or address with the desktop's default handler.
    virtual bool openDocument(const QString& pathOrUrl) = 0;
    // Starts a program detached; false when it could not be started.
    virtual bool startProcess(const QString& program, const QStringList& arguments) = 0;
    // Runs a program and waits for its end (at most kProcessWaitMs); true when
    // it ran and exited with 0. Services that do not script it run nothing and
    // answer false.
    virtual bool runProcess(const QString& program, const QStringList& arguments)
    {
        Q_UNUSED(program);
        Q_UNUSED(arguments);
        return false;
    }
};

constexpr int kProcessWaitMs = 30000;

// What the real services' runProcess does, for services that run some
// programs for real.
bool RunProcessAndWait(const QString& program, const QStringList& arguments);

// The services in force: the real Qt ones unless a test installed others.
UiServices& services();
// Installs other services (not owned); nullptr goes back to the real ones.
void setServices(UiServices* replacement);
// The services installed in place of the real ones, or null.
UiServices* servicesReplacement();

// The message box that the real services show, built but not shown, so a test
// can look at what the user would see (its buttons speak Qt's language in force).
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* owner, const QString& text, const QString& title,
                                            MsgButtons buttons, MsgIcon icon);

// What openDocument hands the desktop: an absolute path as a file address of
// its own bytes, anything else as an address.
QUrl DocumentUrl(const QString& pathOrUrl);

// Shell open with the default verb; failures are only reported by the result.
bool OpenDocument(const QString& pathOrUrl);

} // namespace qir
