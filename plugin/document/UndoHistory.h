#pragma once

#include "plugin/EditorNamespace.h"

#include <QtGlobal>

#include <optional>
#include <vector>

namespace QIR_MODEL_NS {

// One palette pick: the element's list position and its colours (0x00BBGGRR)
// before and after.
struct UndoEntry {
    int ListPosition = 0;
    quint32 ColourBefore = 0;
    quint32 ColourAfter = 0;
};

// The colour history of the open scheme: entries 1 to Count, oldest first,
// and the position of the last one in effect. It has no length limit, so the
// position is a full int.
class UndoHistory final {
public:
    // Records a pick after the position; the entries that could be redone are
    // dropped.
    void Push(const UndoEntry& entry);
    // The entry to take back, moving the position down; nothing when there is
    // none.
    std::optional<UndoEntry> Undo();
    // The entry to put back, moving the position up; nothing when there is
    // none.
    std::optional<UndoEntry> Redo();
    void Clear();

    bool CanUndo() const { return m_position > 0; }
    bool CanRedo() const { return m_position < Count(); }
    int Count() const { return static_cast<int>(m_entries.size()); }
    int Position() const { return m_position; }

private:
    std::vector<UndoEntry> m_entries;
    int m_position = 0;
};

} // namespace QIR_MODEL_NS
