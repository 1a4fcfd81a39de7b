/*
 * Keeps the history as a vector and a cursor: entries below the position can be undone, those from
 * it on redone.
 */
#include "plugin/document/UndoHistory.h"

namespace QIR_MODEL_NS {

void UndoHistory::Push(const UndoEntry& entry)
{
    m_entries.resize(static_cast<std::size_t>(m_position));
    m_entries.push_back(entry);
    m_position = Count();
}

std::optional<UndoEntry> UndoHistory::Undo()
{
    if (!CanUndo()) return std::nullopt;
    // The position is decremented first: from 3, entry index 2 is returned and 2 is kept, so Redo
    // then gives the same entry.
    return m_entries[static_cast<std::size_t>(--m_position)];
}

std::optional<UndoEntry> UndoHistory::Redo()
{
    if (!CanRedo()) return std::nullopt;
    return m_entries[static_cast<std::size_t>(m_position++)];
}

void UndoHistory::Clear()
{
    m_entries.clear();
    m_position = 0;
}

} // namespace QIR_MODEL_NS
