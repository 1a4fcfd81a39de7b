#pragma once

#include "plugin/EditorNamespace.h"
#include "platform/schemefile.h"

#include <QObject>
#include <QStringList>

#include <array>

class QCheckBox;
class QColor;
class QLabel;
class QListWidget;

namespace QIR_MODEL_NS {

class FillGuard;
class PictureBox;
struct SchemeDocument;

// The element list lstItem with its two check boxes and the read-out of the
// selected element, and the rules that tie them together:
// - Selecting an element (by the user or by code) shows its name, swatch and
//   colour values, ticks chkOP exactly when both operator names (elements 23
//   and 24) are hidden, and in a safe scheme ticks the selected element again
//   when it may not be transparent.
// - A tick change redraws the screens of its element and marks the scheme
//   modified, unless a fill is open; in a safe scheme an element outside the
//   twenty that may be transparent (SafeScheme.h) keeps its tick.
// - chkOP hides or shows both operator names with one redraw; ticking
//   chkSecure ticks every element a safe scheme keeps shown.
// The ticks are the editor's live visibility state; ElementOpacity follows
// them only when the scheme is written.
class ElementListController final : public QObject {
    Q_OBJECT
public:
    struct Controls {
        QListWidget* list = nullptr;          // lstItem: one checkable row per element
        QCheckBox* operatorName = nullptr;    // chkOP
        QCheckBox* safeScheme = nullptr;      // chkSecure
        QLabel* selectedName = nullptr;       // lblSelItem
        PictureBox* selectedSwatch = nullptr; // Picture6
        QLabel* red = nullptr;                // lblRS
        QLabel* green = nullptr;              // lblGS
        QLabel* blue = nullptr;               // lblBS
    };

    // The list must hold one row per element. The controller reads the colours
    // of the document and marks it modified; it never changes anything else.
    ElementListController(const Controls& controls, SchemeDocument& document, FillGuard& guard,
                          QObject* parent = nullptr);

    // Selected list position (element - 1), or -1.
    int selectedPosition() const;
    // Selects a list position and always runs the selection rules, also when
    // the position was selected already.
    void select(int position);
    // Element n is shown (its row ticked).
    bool shown(int element) const;
    // Ticks or unticks element n's row; the tick rules above apply.
    void setShown(int element, bool shown);

    // Ticks the rows from ElementOpacity and, when no element is transparent,
    // the safe scheme; then selects element 2 and element 1, so the read-out
    // shows element 1. Call inside a fill.
    void showFlags();
    // Puts new texts on the rows (element 1 first), keeping every tick and
    // the selection, whose read-out then shows the new name.
    void setNames(const QStringList& names);
    // The selected element's swatch and its red, green and blue, for a colour
    // given while it is selected.
    void showSelectedColour(const QColor& colour);

Q_SIGNALS:
    // The screens of the element need drawing again.
    void elementRedrawNeeded(int element);
    // Every screen needs drawing again.
    void allRedrawNeeded();

private:
    void connectControls();
    void selectionChanged();
    void tickChanged(int position);
    void operatorNameToggled();
    void safeSchemeToggled();
    bool ticked(int position) const;

    Controls m_controls;
    SchemeDocument& m_document;
    FillGuard& m_guard;
    // The tick of every row as last seen, so that text changes of a row are
    // not taken for tick changes.
    std::array<bool, qir::kSchemeElements> m_knownTicks{};
};

} // namespace QIR_MODEL_NS
