#pragma once

#include "plugin/EditorNamespace.h"

namespace QIR_MODEL_NS {

// Tells the editor's change handlers whether a change comes from the user or
// from code that fills the controls (a template, a load, the element names).
// While a fill is open the editor is not ready (EditorReady() is false): a
// tick change neither redraws nor marks the scheme modified, and a change of
// the name box does not mark it. Fills nest; the editor is ready again when
// the last one closes.
class FillGuard final {
public:
    class [[nodiscard]] Fill final {
    public:
        explicit Fill(FillGuard& guard) : m_guard(guard) { ++m_guard.m_open; }
        ~Fill() { --m_guard.m_open; }
        Fill(const Fill&) = delete;
        Fill& operator=(const Fill&) = delete;

    private:
        FillGuard& m_guard;
    };

    Fill open() { return Fill(*this); }
    bool EditorReady() const { return m_open == 0; }

private:
    int m_open = 0;
};

} // namespace QIR_MODEL_NS
