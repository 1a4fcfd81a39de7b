#pragma once

// A memory device context: it holds one bitmap section at a time, into which
// transfers draw and from which they read, and the stretch mode that decides
// how a stretch fills its target.

#include "plugin/export/DibSection.h"

namespace qirjpeg {

enum class StretchMode {
    ColourOnColour = 3, // nearest source pixel
    Halftone = 4        // average over the covered source area
};

class MemoryDC final {
public:
    MemoryDC() = default;
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;

    // Selects a section (not owned) and returns the one it replaces; a
    // fresh context holds none.
    DibSection* SelectObject(DibSection* section);
    DibSection* selected() const { return m_section; }

    // Returns the previous mode.
    StretchMode SetStretchBltMode(StretchMode mode);
    StretchMode stretchMode() const { return m_stretchMode; }

private:
    DibSection* m_section = nullptr;
    StretchMode m_stretchMode = StretchMode::ColourOnColour;
};

// Colour table of the section selected into dc: count entries from start on.
// Both return how many entries were read or set (0 for a context without an
// indexed section).
int GetDIBColorTable(const MemoryDC* dc, int start, int count, RgbQuad* out);
int SetDIBColorTable(MemoryDC* dc, int start, int count, const RgbQuad* in);

} // namespace qirjpeg
