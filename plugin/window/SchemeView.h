#pragma once

#include "plugin/EditorNamespace.h"

#include <QString>

class QImage;
class QWidget;

namespace QIR_MODEL_NS {

// What the scheme's file commands need of the window that shows the scheme:
// the editor window, or a test's stand-in.
class SchemeView {
public:
    virtual ~SchemeView() = default;

    // Owner of the commands' questions and file dialogs; may be null.
    virtual QWidget* dialogOwner() = 0;
    // The language the commands speak: "Czech", "English", "Deutsch" or any
    // other text, with which the file dialogs have neither title nor filter
    // and the questions and messages speak English.
    virtual QString language() const = 0;
    // The host's version text, written after "QIR." ("" without a host).
    virtual QString hostVersion() const = 0;
    // The live visibility of element n (1 to 60): its row is ticked.
    virtual bool elementShown(int element) const = 0;

    // The document was replaced: show its flags as ticks, its name and the
    // background picture (null: the stock picture), and draw every screen.
    virtual void showDocument(const QImage& background) = 0;
    // The caption of the file label lblFile: the file's name as a person
    // reads it (qir::ShownName), never a path back to the file.
    virtual void showFileName(const QString& caption) = 0;
    // The undo history changed; the Undo and Redo items follow it.
    virtual void undoHistoryChanged() = 0;
    // The plug-in's recent list changed; its menu items follow it.
    virtual void recentFilesChanged() = 0;

protected:
    SchemeView() = default;
    SchemeView(const SchemeView&) = default;
    SchemeView& operator=(const SchemeView&) = default;
};

} // namespace QIR_MODEL_NS
