/*
 * cImage owns a DibSection selected into its own MemoryDC. Create builds that pair and
 * ReleaseImage takes it apart, so the other methods work through m_hDC with the transfers of blit.
 * The copy methods fill this image from a QImage or another context, choosing a bit count and
 * table when given 0. Greyscale, Resample, Mirror and Rotate each return a new cImage drawn from
 * this one; Resample, Mirror and Rotate copy an indexed table first, so matching indices can be
 * copied.
 */
#include "plugin/export/cImage.h"

#include <QImage>

namespace qirjpeg {

cImage::~cImage()
{
    ReleaseImage();
}

int cImage::BytesPerScanLine() const
{
    return int(BytesPerRow(m_tBI.bmiHeader.biWidth, m_tBI.bmiHeader.biBitCount));
}

void cImage::ReleaseImage()
{
    // The section that was selected before is put back before the section is freed, so the context
    // never holds a freed section. Clearing everything lets Create run again.
    if (m_hDC) {
        if (m_hDib) {
            m_hDC->SelectObject(m_hBmpOld);
            m_hDib.reset();
        }
        m_hDC.reset();
    }
    m_hDib.reset();
    m_hBmpOld = nullptr;
    m_lPtr = nullptr;
}

bool cImage::Create(int lWidth, int lHeight, qint16 iBitCount)
{
    ReleaseImage();
    // Any other depth fails and leaves the image empty.
    if (iBitCount != 1 && iBitCount != 4 && iBitCount != 8 && iBitCount != 24) return false;
    auto dc = std::make_unique<MemoryDC>();

    BitmapInfoHeader& h = m_tBI.bmiHeader;
    h = BitmapInfoHeader{};
    h.biWidth = lWidth;
    h.biHeight = lHeight;
    h.biBitCount = quint16(iBitCount);
    h.biSizeImage = quint32(BytesPerRow(lWidth, iBitCount) * lHeight);
    // Indexed images start with a grey ramp from black to white; for example, at 4 bits entry i is
    // i × 17.
    if (iBitCount != 24) {
        const int n = 1 << iBitCount;
        for (int i = 0; i < n; ++i) {
            const uchar v = uchar(i * 255 / (n - 1));
            m_tBI.bmiColors[i] = {v, v, v, 0};
        }
    }

    m_hDib = DibSection::create(m_tBI);
    // On failure the new context is dropped with dc and the image stays empty.
    if (!m_hDib) return false;
    m_hDC = std::move(dc);
    m_lPtr = m_hDib->bits();
    m_hBmpOld = m_hDC->SelectObject(m_hDib.get());
    return true;
}

bool cImage::CopyStdPicture(const QImage& TheStdPicture, qint16& iBitCount)
{
    const bool ownTable = iBitCount == 0;
    // A count of 0 is chosen from the picture's depth (anything over 8 becomes 24) and written
    // back through the reference.
    if (ownTable) iBitCount = qint16(TheStdPicture.depth() > 8 ? 24 : TheStdPicture.depth());
    if (!Create(TheStdPicture.width(), TheStdPicture.height(), iBitCount)) return false;

    std::unique_ptr<DibSection> bitmap = DibSection::fromPicture(TheStdPicture);
    if (!bitmap) return false;
    MemoryDC dc;
    DibSection* old = dc.SelectObject(bitmap.get());
    // Only a chosen count takes the picture's own table (at most 2^bits entries); a given count
    // keeps the grey ramp, and the BitBlt maps colours to it.
    if (iBitCount != 24 && ownTable) {
        const QVector<QRgb> table = TheStdPicture.colorTable();
        const int n = std::min<int>(int(table.size()), 1 << iBitCount);
        for (int i = 0; i < n; ++i)
            m_tRGBTransfer[i] = {uchar(qBlue(table[i])), uchar(qGreen(table[i])), uchar(qRed(table[i])), 0};
        if (n > 0) SetDIBColorTable(m_hDC.get(), 0, n, m_tRGBTransfer.data());
    }
    BitBlt(m_hDC.get(), 0, 0, Width(), Height(), &dc, 0, 0);
    dc.SelectObject(old);
    return true;
}

bool cImage::CopyHDC(const MemoryDC* lHDC, int lWidth, int lHeight, qint16 iBitCount, int lSrcLeft, int lSrcTop)
{
    int entries = 0;
    if (iBitCount == 0) {
        entries = GetDIBColorTable(lHDC, 0, 256, m_tRGBTransfer.data());
        // No table gives 24 bits; otherwise the smallest depth that holds the entries, e.g. 16
        // entries gives 4 bits.
        iBitCount = entries == 0 ? 24 : entries <= 2 ? 1 : entries <= 16 ? 4 : 8;
    }
    if (!Create(lWidth, lHeight, iBitCount)) return false;
    // The table is set before the BitBlt, so a matching source can have its indices copied.
    if (entries > 0) SetDIBColorTable(m_hDC.get(), 0, entries, m_tRGBTransfer.data());
    BitBlt(m_hDC.get(), 0, 0, lWidth, lHeight, lHDC, lSrcLeft, lSrcTop);
    return true;
}

bool cImage::CopyPalletHDC(const MemoryDC* lHDC)
{
    // Reads as many entries as this depth holds, or 256 for 24 bits. It fails when the source has
    // none or fewer entries are set than were read.
    const int wanted = BitCount() >= 1 && BitCount() <= 8 ? 1 << BitCount() : 256;
    const int n = GetDIBColorTable(lHDC, 0, wanted, m_tRGBTransfer.data());
    if (n == 0) return false;
    return SetDIBColorTable(m_hDC.get(), 0, n, m_tRGBTransfer.data()) == n;
}

void cImage::PaintHDC(MemoryDC* lHDC, int lDestLeft, int lDestTop, RasterOp eRop) const
{
    BitBlt(lHDC, lDestLeft, lDestTop, Width(), Height(), m_hDC.get(), 0, 0, eRop);
}

std::unique_ptr<cImage> cImage::Greyscale() const
{
    auto grey = std::make_unique<cImage>();
    // An 8-bit grey ramp; BitBlt maps every colour to the nearest grey entry by squared distance.
    grey->Create(Width(), Height(), 8);
    BitBlt(grey->hDC(), 0, 0, Width(), Height(), m_hDC.get(), 0, 0);
    return grey;
}

std::unique_ptr<cImage> cImage::Resample(int lWidth, int lHeight) const
{
    auto image = std::make_unique<cImage>();
    image->Create(lWidth, lHeight, BitCount());
    if (BitCount() != 24) image->CopyPalletHDC(m_hDC.get());
    if (lWidth == Width() && lHeight == Height()) {
        BitBlt(image->hDC(), 0, 0, lWidth, lHeight, m_hDC.get(), 0, 0);
    } else {
        // Halftone is not ColourOnColour, so StretchBlt area-averages.
        if (image->hDC()) image->hDC()->SetStretchBltMode(StretchMode::Halftone);
        StretchBlt(image->hDC(), 0, 0, lWidth, lHeight, m_hDC.get(), 0, 0, Width(), Height());
    }
    return image;
}

std::unique_ptr<cImage> cImage::transformed(int width, int height, const QPoint points[3]) const
{
    auto image = std::make_unique<cImage>();
    image->Create(width, height, BitCount());
    if (BitCount() != 24) image->CopyPalletHDC(m_hDC.get());
    PlgBlt(image->hDC(), points, m_hDC.get(), 0, 0, Width(), Height());
    return image;
}

std::unique_ptr<cImage> cImage::Mirror(bool Vertical) const
{
    const int w = Width(), h = Height();
    // Example for upsideDown: A = (1, 0) and B = (0, −1), so target pixel (x, y) reads source row
    // h − 1 − y. leftToRight reads column w − 1 − x instead.
    const QPoint upsideDown[3] = {{0, h}, {w, h}, {0, 0}};
    const QPoint leftToRight[3] = {{w, 0}, {0, 0}, {w, h}};
    return transformed(w, h, Vertical ? upsideDown : leftToRight);
}

std::unique_ptr<cImage> cImage::Rotate(int Degrees) const
{
    // Normalises to 0..359, e.g. −90 becomes 270. Anything but 90, 180 or 270, including 0, yields
    // null.
    int r = Degrees % 360;
    if (r < 0) r += 360;
    const int w = Width(), h = Height();
    switch (r) {
    case 90: {
        // Width and height swap: the source's top edge becomes the target's left edge, running
        // upwards.
        const QPoint p[3] = {{0, w}, {0, 0}, {h, w}};
        return transformed(h, w, p);
    }
    case 180: {
        const QPoint p[3] = {{w, h}, {0, h}, {w, 0}};
        return transformed(w, h, p);
    }
    case 270: {
        const QPoint p[3] = {{h, 0}, {h, w}, {0, 0}};
        return transformed(h, w, p);
    }
    default:
        return nullptr;
    }
}

} // namespace qirjpeg
