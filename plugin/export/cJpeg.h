#pragma once

// The baseline JPEG writer of the preview export (T.81 sequential DCT, Huffman
// coding, 8-bit samples, JFIF 1.01). SampleHDC converts, sub-samples,
// transforms and quantises an area of a device context into coefficient arrays
// held by the object, and counts the AC symbols they will need; BuildStream
// and SaveFile turn them into a file with Huffman tables optimised for that
// image. A large picture is sampled, and (in one scan) coded, in stripes on
// threads side by side (MaxThreads); the bytes are those of one thread.
//
// Calling order: settings in any order, then SampleHDC, then BuildStream or
// SaveFile (as often as wanted). SetSamplingFrequencies discards the sampled
// image, so sampling must follow it. The coefficients keep the quantisation
// tables they were made with: a quality set after sampling counts from the
// next sampling on.

#include "plugin/export/GridSampler.h"
#include "plugin/export/LargeBuffer.h"
#include "plugin/export/MemoryDC.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace qirjpeg {

struct AcTally;

// What a failed call reports: its English description; none when it succeeded.
struct [[nodiscard]] JpegError {
    QString description;
    bool failed() const { return !description.isEmpty(); }
};

using QuantTable = std::array<quint16, 64>; // zig-zag order

class cJpeg final {
public:
    enum SaveStatus {
        kSaved = 0,    // the file was written
        kNoName = 1,   // empty file name; nothing done
        kExists = 2,   // an entry of that name exists; it is left untouched
        kFailed = 3    // nothing written; the error says why
    };

    struct Component {
        int id = 0;      // 1, 2, 3
        int H = 1;       // sampling factors, 1 to 4
        int V = 1;
        int Tq = 0;      // quantisation slot: 0 luminance, 1 chrominance
        int width = 0;   // sample grid, before padding to whole blocks
        int height = 0;
        int blocksWide = 0;
        int blocksHigh = 0;
        // The coefficients, blocks in raster order, in three arrays: only the
        // AC values that are not 0 are kept, so a picture of smooth areas
        // takes a fraction of 64 per block, written and read once. All lie
        // in the encoder's store; null until sampled.
        //
        // Per block: bit z set when zig-zag coefficient z is not 0, so the
        // coder can skip zero runs without reading them.
        quint64* nonZero = nullptr;
        // Per block its DC coefficient (its first).
        qint16* dc = nullptr;
        // Per block its AC coefficients that are not 0, in zig-zag order,
        // block after block along a block row; between the rows there may be
        // a gap of undefined values.
        qint16* values = nullptr;
        // Per block row, where in values its first block's values begin.
        size_t* rowStart = nullptr;

        // The 64 coefficients of block b in zig-zag order, for inspection.
        std::array<qint16, 64> block(size_t b) const;
    };

    // The model word names the phone model in the fixed comment of every file.
    explicit cJpeg(const QString& modelWord);
    ~cJpeg();
    cJpeg(const cJpeg&) = delete;
    cJpeg& operator=(const cJpeg&) = delete;

    int Quality() const { return m_quality; }
    // 1 to 100; any other value is ignored.
    void setQuality(int quality);

    // Luminance factors H1, V1 and chroma factors, each 1 to 4; chroma factors
    // all 0 give a grey image (H1 and V1 are then only checked). Each factor
    // must divide the largest of its direction: decoders refuse any other
    // combination ("fractional sampling"). An invalid value or combination
    // keeps the earlier factors.
    JpegError SetSamplingFrequencies(int H1, int V1, int H2, int V2, int H3, int V3);

    // The area of lWidth × lHeight pixels at (lSrcLeft, lSrcTop) of lHDC becomes
    // the image; what lies outside lHDC's bitmap reads as black. 0: done; 1:
    // failed (no context or bitmap, an empty area, or no memory), and no
    // image is held.
    int SampleHDC(const MemoryDC* lHDC, int lWidth, int lHeight, int lSrcLeft, int lSrcTop);

    QString Comment() const { return m_comment; }
    // At most 65533 characters, what one comment segment holds.
    JpegError setComment(const QString& comment);

    // The whole file in memory, built from the sampled image.
    JpegError BuildStream(QByteArray& stream) const;
    // Builds the stream and only then creates the file, atomically, so a
    // failure leaves no file behind. Never replaces an existing entry.
    int SaveFile(const QString& FileName, JpegError* error = nullptr) const;

    // The most threads a large picture is sampled and coded on.
    static int MaxThreads();

    // The sampled state, for the writer and for inspection.
    int precision() const { return m_precision; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int componentCount() const { return int(m_components.size()); }
    const Component& component(int index) const { return m_components[size_t(index)]; }
    bool hasImage() const;
    // The table of slot 0 or 1 in force now.
    const QuantTable& quantTable(int slot) const { return m_quant[size_t(slot)].entries; }

private:
    struct QuantSlot {
        QuantTable entries{};
        std::array<float, 64> multipliers{}; // zig-zag order
    };

    void makeComponents(int H1, int V1, int H2, int V2, int H3, int V3);
    void discardImage();
    // Grids and places in the store of the components' arrays, each with
    // room for the most values its blocks can have; false when the store
    // cannot be had.
    bool layOutComponents();
    // Samples, transforms and quantises the components and counts their AC
    // symbols, in stripes side by side; false when out of memory.
    bool sampleComponents(PixelRows rows);

    QString m_modelWord;
    int m_quality = 0;
    std::array<QuantSlot, 2> m_quant{};
    std::array<QuantTable, 2> m_sampledQuant{}; // the tables the coefficients were made with
    int m_precision = 0;
    int m_width = 0;
    int m_height = 0;
    int m_hmax = 1;
    int m_vmax = 1;
    std::vector<Component> m_components;
    LargeBuffer m_store; // the components' coefficient arrays
    // Per stripe of the sampling and table set (stripe × 2 + set), the AC
    // symbols of the stripe's blocks.
    std::unique_ptr<AcTally[]> m_acTallies;
    int m_stripes = 0;
    QString m_comment;
};

} // namespace qirjpeg
