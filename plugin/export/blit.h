#pragma once

// Transfers between the sections selected into memory device contexts. Areas
// are clipped to both sections; source pixels outside the source section read
// as black. Pixels travel as colours: an indexed target takes the nearest
// entry of its own colour table, except where source and target share bit
// count and table, when the indices are copied as they are.

#include "plugin/export/MemoryDC.h"

#include <QPoint>

namespace qirjpeg {

// How a transfer combines the source colour S with the target's D, per colour
// byte (the target's colour, for indexed targets).
enum class RasterOp {
    SrcCopy,     // S
    SrcPaint,    // S | D
    SrcAnd,      // S & D
    SrcInvert,   // S ^ D
    SrcErase,    // S & ~D
    NotSrcCopy,  // ~S
    NotSrcErase, // ~(S | D)
    MergePaint,  // ~S | D
    DstInvert,   // ~D
    Blackness,   // 0
    Whiteness    // all ones
};

// False when either context holds no section or a size is not positive.
bool BitBlt(MemoryDC* dst, int dx, int dy, int w, int h, const MemoryDC* src, int sx, int sy,
            RasterOp op = RasterOp::SrcCopy);

// Scales the source area onto the target area by the target's stretch mode.
bool StretchBlt(MemoryDC* dst, int dx, int dy, int dw, int dh, const MemoryDC* src, int sx, int sy, int sw,
                int sh);

// Maps the source area onto the parallelogram whose corners take the source's
// upper-left, upper-right and lower-left corners; each target pixel takes the
// source pixel under its centre.
bool PlgBlt(MemoryDC* dst, const QPoint points[3], const MemoryDC* src, int sx, int sy, int w, int h);

} // namespace qirjpeg
