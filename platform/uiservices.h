#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <memory>

class QMessageBox;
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

// Shell open with the default verb; failures are only reported by the result.
bool OpenDocument(const QString& pathOrUrl);

} // namespace qir
