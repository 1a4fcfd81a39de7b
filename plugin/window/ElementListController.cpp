#include "plugin/window/ElementListController.h"

#include "plugin/document/SafeScheme.h"
#include "plugin/document/SchemeDocument.h"
#include "plugin/preview/PictureBox.h"
#include "plugin/window/FillGuard.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

namespace QIR_MODEL_NS {
namespace {

// List positions of the operator name's inner and outer text (elements 23, 24).
constexpr int kOperatorInner = 22;
constexpr int kOperatorOuter = 23;

QColor fromSchemeColour(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace

ElementListController::ElementListController(const Controls& controls, SchemeDocument& document, FillGuard& guard,
                                             QObject* parent)
    : QObject(parent)
    , m_controls(controls)
    , m_document(document)
    , m_guard(guard)
{
    Q_ASSERT(m_controls.list && m_controls.list->count() == qir::kSchemeElements);
    for (int p = 0; p < qir::kSchemeElements; ++p) m_knownTicks[p] = ticked(p);
    connectControls();
}

int ElementListController::selectedPosition() const
{
    return m_controls.list->currentRow();
}

void ElementListController::select(int position)
{
    if (m_controls.list->currentRow() == position)
        selectionChanged();
    else
        m_controls.list->setCurrentRow(position);
}

bool ElementListController::shown(int element) const
{
    return element >= 1 && element <= qir::kSchemeElements && ticked(element - 1);
}

void ElementListController::setShown(int element, bool shown)
{
    Q_ASSERT(element >= 1 && element <= qir::kSchemeElements);
    m_controls.list->item(element - 1)->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
}

bool ElementListController::ticked(int position) const
{
    return m_controls.list->item(position)->checkState() == Qt::Checked;
}

void ElementListController::showFlags()
{
    QListWidget* list = m_controls.list;
    bool allShown = true;
    for (int p = 0; p < qir::kSchemeElements; ++p) {
        const bool show = m_document.ElementOpacity[p + 1] != 0;
        list->item(p)->setCheckState(show ? Qt::Checked : Qt::Unchecked);
        allShown = allShown && show;
    }
    list->setEnabled(true);
    list->update();
    select(1);
    select(0);
    if (allShown) m_controls.safeScheme->setChecked(true);
}

void ElementListController::setNames(const QStringList& names)
{
    const FillGuard::Fill fill = m_guard.open();
    QListWidget* list = m_controls.list;
    const int selected = list->currentRow();
    for (int p = 0; p < list->count() && p < names.size(); ++p) {
        list->item(p)->setText(names[p]);
        // The list is narrower than most names.
        list->item(p)->setToolTip(names[p]);
    }
    // While the window loads nothing is selected yet; there is no element to
    // show again, and position -1 would read element 0.
    if (selected >= 0) select(selected);
}

void ElementListController::showSelectedColour(const QColor& colour)
{
    m_controls.selectedSwatch->setBackgroundColour(colour);
    // The numbers beside the swatch belong to it: left as they were, they
    // named the colour the element had before.
    m_controls.red->setText(QString::number(colour.red()));
    m_controls.green->setText(QString::number(colour.green()));
    m_controls.blue->setText(QString::number(colour.blue()));
}

void ElementListController::connectControls()
{
    QListWidget* list = m_controls.list;
    connect(list, &QListWidget::currentRowChanged, this, [this](int) { selectionChanged(); });
    // The list also reports text changes as item changes; only a changed tick
    // is a tick change.
    connect(list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int p = m_controls.list->row(item);
        if (p < 0 || p >= qir::kSchemeElements) return;
        const bool now = item->checkState() == Qt::Checked;
        if (now == m_knownTicks[p]) return;
        m_knownTicks[p] = now;
        tickChanged(p);
    });
    connect(m_controls.operatorName, &QCheckBox::toggled, this, &ElementListController::operatorNameToggled);
    connect(m_controls.safeScheme, &QCheckBox::toggled, this, &ElementListController::safeSchemeToggled);
}

void ElementListController::selectionChanged()
{
    const int p = m_controls.list->currentRow();
    // During a load nothing may be selected; there is no element 0 to show.
    if (p < 0 || p >= qir::kSchemeElements) return;
    const quint32 c = m_document.ElementColors[p + 1];
    m_controls.selectedName->setText(m_controls.list->item(p)->text());
    m_controls.selectedSwatch->setBackgroundColour(fromSchemeColour(c));
    m_controls.red->setText(QString::number(c & 0xFF));
    m_controls.green->setText(QString::number((c >> 8) & 0xFF));
    m_controls.blue->setText(QString::number((c >> 16) & 0xFF));
    {
        // Following the ticks is no request to hide or show the names.
        const QSignalBlocker quiet(m_controls.operatorName);
        m_controls.operatorName->setChecked(!ticked(kOperatorInner) && !ticked(kOperatorOuter));
    }
    if (m_controls.safeScheme->isChecked() && !SafeTransparentPosition(p) && !ticked(p))
        m_controls.list->item(p)->setCheckState(Qt::Checked);
}

void ElementListController::tickChanged(int position)
{
    if (!m_guard.EditorReady()) return;
    QListWidgetItem* item = m_controls.list->item(position);
    // A safe scheme keeps every element outside the allowed twenty shown. The
    // changed row decides: testing the selected one instead let code changes
    // to other rows go unmarked and then be lost at Exit.
    if (m_controls.safeScheme->isChecked() && !SafeTransparentPosition(position) && !ticked(position)) {
        const QSignalBlocker quiet(m_controls.list);
        item->setCheckState(Qt::Checked);
        m_knownTicks[position] = true;
        return;
    }
    Q_EMIT elementRedrawNeeded(position + 1);
    m_document.SchemeModified = true;
}

void ElementListController::operatorNameToggled()
{
    const bool hide = m_controls.operatorName->isChecked();
    const Qt::CheckState state = hide ? Qt::Unchecked : Qt::Checked;
    // Both names lie on screen 0 only: the second change alone redraws it
    // and marks the scheme.
    {
        const FillGuard::Fill fill = m_guard.open();
        m_controls.list->item(kOperatorInner)->setCheckState(state);
    }
    m_controls.list->item(kOperatorOuter)->setCheckState(state);
    if (hide) m_controls.list->setCurrentRow(kOperatorOuter);
    selectionChanged();
    m_controls.list->update();
}

void ElementListController::safeSchemeToggled()
{
    if (!m_controls.safeScheme->isChecked()) return;
    const int selected = m_controls.list->currentRow();
    for (int p = 0; p < qir::kSchemeElements; ++p)
        if (!SafeTransparentPosition(p)) m_controls.list->item(p)->setCheckState(Qt::Checked);
    if (selected >= 0) select(selected);
    m_controls.list->update();
    Q_EMIT allRedrawNeeded();
}

} // namespace QIR_MODEL_NS
