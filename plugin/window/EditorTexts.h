#pragma once

#include "platform/popmenu.h"
#include "plugin/EditorNamespace.h"

#include <QString>
#include <QStringList>

class QWidget;

#include <optional>

namespace QIR_MODEL_NS {

// The caption of a menu item in a language; nothing for an item that no
// language re-captions or for a language other than the three.
std::optional<QString> MenuCaption(const QString& key, const QString& language);

// Captions every item of the menu in a language, in the order of the caption
// table. A recent item keeps its file name while its slot of `recentFiles`
// holds one, and re-captioning never changes whether Undo and Redo can be
// chosen. A language other than the three changes nothing.
void SetMenuTexts(qir::PopMenu& kit, const QString& language, const QStringList& recentFiles);

// Puts the window texts of a language on the editor window (caption, frames,
// labels, check boxes, tooltips, the custom-colour tab and the safety text),
// finding each control by its object name below the window. The window is
// built with the Czech texts; a language other than the three changes
// nothing. Element names are not among them.
void SetWindowTexts(QWidget& window, const QString& language);

} // namespace QIR_MODEL_NS
