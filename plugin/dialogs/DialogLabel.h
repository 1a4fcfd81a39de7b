#pragma once

#include "plugin/EditorNamespace.h"

#include <QString>
#include <Qt>

class QLabel;
class QRect;
class QWidget;

namespace QIR_MODEL_NS {

// A label of an editor dialog at a fixed place: aligned to its top (and to
// the given side), its text wrapped within its width when wrap is set. name
// may be null for a label nothing refers to.
QLabel* DialogLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                    bool wrap = true, Qt::Alignment alignment = Qt::AlignLeft);

} // namespace QIR_MODEL_NS
