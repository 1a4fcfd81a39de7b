/*
 * Selecting a section and setting the mode each swap in the new value and return the old one; the
 * colour-table calls act on whichever section is selected.
 */
#include "plugin/export/MemoryDC.h"

#include <algorithm>

namespace qirjpeg {

DibSection* MemoryDC::SelectObject(DibSection* section)
{
    DibSection* old = m_section;
    m_section = section;
    return old;
}

StretchMode MemoryDC::SetStretchBltMode(StretchMode mode)
{
    const StretchMode old = m_stretchMode;
    m_stretchMode = mode;
    return old;
}

int GetDIBColorTable(const MemoryDC* dc, int start, int count, RgbQuad* out)
{
    const DibSection* s = dc ? dc->selected() : nullptr;
    if (!s || start < 0 || count <= 0 || start >= s->colourCount()) return 0;
    // Clips the count to the entries that exist. With 256 colours, start 250 and count 16, six
    // entries are copied.
    const int n = std::min(count, s->colourCount() - start);
    std::copy_n(s->colours().begin() + start, n, out);
    return n;
}

int SetDIBColorTable(MemoryDC* dc, int start, int count, const RgbQuad* in)
{
    DibSection* s = dc ? dc->selected() : nullptr;
    // The count comes from the section's setColours; with no context or no section selected, the
    // result is 0.
    return s ? s->setColours(start, count, in) : 0;
}

} // namespace qirjpeg
