#pragma once

// What the screenshot window needs of the editor that opens it: the editor
// window, or a test's stand-in.

#include <QIcon>
#include <QImage>
#include <QString>

class QDialog;
class QWidget;

namespace qirexport {

enum class ScreenshotIcon {
    Window, // the window's own icon: that of the command that opens it
    Save    // the picture of the save button
};

class ScreenshotSource {
public:
    virtual ~ScreenshotSource() = default;

    // Owner of the window and of its questions and file dialog; may be null.
    virtual QWidget* dialogOwner() = 0;
    // Preview screen 0 to 9 as the editor shows it (its persistent image).
    virtual const QImage& previewImage(int screen) const = 0;
    // The text of the scheme-name box.
    virtual QString schemeNameText() const = 0;
    // Sets the document's scheme name without marking the scheme modified.
    virtual void setSchemeName(const QString& name) = 0;
    // The scheme file's full path; empty for a scheme that has no file yet.
    virtual QString currentFile() const = 0;
    // "Czech", "English", "Deutsch", or any other text, which leaves the
    // window in Czech.
    virtual QString language() const = 0;
    // The phone model named in the fixed comment of every written file ("Orvo").
    virtual QString modelWord() const = 0;
    // Null when the editor has none.
    virtual QIcon icon(ScreenshotIcon which) const = 0;
    // Shows the window modally as one of the editor's own windows: the
    // editor marks that one of them was shown first and counts the return
    // as an activation. The dialog's result.
    virtual int runOwnModal(QDialog& dialog) = 0;

protected:
    ScreenshotSource() = default;
    ScreenshotSource(const ScreenshotSource&) = default;
    ScreenshotSource& operator=(const ScreenshotSource&) = default;
};

} // namespace qirexport
