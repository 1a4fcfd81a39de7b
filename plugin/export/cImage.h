#pragma once

// One picture as a bitmap section selected into a memory device context of its
// own, so it can be drawn into, read and handed to the JPEG encoder as a device
// context. The export fills one with CopyStdPicture and passes hDC, Width and
// Height to cJpeg::SampleHDC.

#include "plugin/export/blit.h"

#include <memory>

class QImage;

namespace qirjpeg {

class cImage final {
public:
    cImage() = default;
    ~cImage();
    cImage(const cImage&) = delete;
    cImage& operator=(const cImage&) = delete;

    // The last description that Create filled; kept after a release or a
    // creation that failed before filling it.
    int Width() const { return m_tBI.bmiHeader.biWidth; }
    int Height() const { return m_tBI.bmiHeader.biHeight; }
    qint16 BitCount() const { return qint16(m_tBI.bmiHeader.biBitCount); }
    // Null when there is no image.
    MemoryDC* hDC() const { return m_hDC.get(); }
    uchar* DIBitsPtr() const { return m_lPtr; }
    int BytesPerScanLine() const;

    // A zeroed picture of 1, 4, 8 (grey colour table) or 24 bits; false (and no
    // image) for any other bit count or when the section cannot be made.
    bool Create(int lWidth, int lHeight, qint16 iBitCount);
    // Takes the picture's size. A bit count of 0 takes the picture's depth
    // (deeper than 8 becomes 24) together with its colour table, and is
    // replaced by the count chosen.
    bool CopyStdPicture(const QImage& TheStdPicture, qint16& iBitCount);
    // Copies an area of lHDC. A bit count of 0 follows the colour table of the
    // section in lHDC: 2 entries give 1 bit, up to 16 give 4, up to 256 give 8,
    // none give 24.
    bool CopyHDC(const MemoryDC* lHDC, int lWidth, int lHeight, qint16 iBitCount, int lSrcLeft, int lSrcTop);
    // Takes up to 2^BitCount colours of lHDC's section; false when it has none
    // or not all of them could be set.
    bool CopyPalletHDC(const MemoryDC* lHDC);
    void PaintHDC(MemoryDC* lHDC, int lDestLeft, int lDestTop, RasterOp eRop) const;

    // New images; a failed creation gives an image without pixels.
    std::unique_ptr<cImage> Greyscale() const;
    std::unique_ptr<cImage> Resample(int lWidth, int lHeight) const;
    std::unique_ptr<cImage> Mirror(bool Vertical) const;
    // Turns by 90 (anticlockwise), 180 or 270 degrees, taken modulo 360 so
    // that -90 is 270; null for any other angle.
    std::unique_ptr<cImage> Rotate(int Degrees) const;

private:
    void ReleaseImage();
    std::unique_ptr<cImage> transformed(int width, int height, const QPoint points[3]) const;

    std::unique_ptr<DibSection> m_hDib;
    DibSection* m_hBmpOld = nullptr;
    std::unique_ptr<MemoryDC> m_hDC;
    uchar* m_lPtr = nullptr;
    BitmapInfo m_tBI;
    ColourTable m_tRGBTransfer{};
};

} // namespace qirjpeg
