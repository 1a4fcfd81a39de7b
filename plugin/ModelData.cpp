/*
 * Loads a phone model's embedded pictures and tables from Qt resources and turns them into the
 * images and byte tables that the editor and the host use. Every lookup goes through resourcePath,
 * which registers the compiled-in resources on first use. Pictures are converted to RGB32 and
 * mostly kept in function-local statics, while the click tables are read and decoded anew on each
 * Build call. Missing pictures give null images; missing tables throw.
 */
#include "plugin/ModelData.h"

#include "plugin/modeldata/ClickTable.h"
#include "plugin/modeldata/LayerShapes.h"
#include "plugin/modeldata/LayerTable.h"
#include "plugin/Model.h"
#include "plugin/modeldata/ModelAssets.h"

#include <QResource>
#include <QHash>
#include <QVector>

// The model's resources are compiled into the same static library as this
// file; referring to their initialiser keeps the linker from dropping them.
// Q_INIT_RESOURCE must stand outside any namespace.
#define QIR_INIT_RESOURCE(name) Q_INIT_RESOURCE(name)
// The extra macro level expands QIR_MODEL_NS to the model word before ## pastes it, so the name
// becomes qirmodel_ followed by that word rather than the literal QIR_MODEL_NS.
#define QIR_RESOURCE_NAME_(model) qirmodel_##model
#define QIR_RESOURCE_NAME(model) QIR_RESOURCE_NAME_(model)

static void qirInitModelResources()
{
    QIR_INIT_RESOURCE(QIR_RESOURCE_NAME(QIR_MODEL_NS));
}

namespace QIR_MODEL_NS {
namespace ModelData {
namespace {

QString resourcePath(const QString& asset)
{
    // The comma expression runs the registration once, at the first path asked for, before any
    // resource is opened.
    static const bool registered = (qirInitModelResources(), true);
    Q_UNUSED(registered);
    return Model::resourcePrefix() + QLatin1Char('/') + asset;
}

QImage loadPicture(const QString& asset)
{
    QImage image(resourcePath(asset));
    // A null image is returned as it is; anything loaded is converted so that callers can read
    // each row as 32-bit pixels.
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

// The bytes of a stored table, without a copy when the resource keeps them
// as they are. Null when there is no such resource.
QByteArray tableBytes(const QString& asset)
{
    const QResource resource(resourcePath(asset));
    if (!resource.isValid()) return {};
    // Uncompressed bytes are left in the library's resource data, so no copy is made.
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
    return resource.uncompressedData();
}

QByteArray loadTable(const QString& asset)
{
    QByteArray bytes = tableBytes(asset);
    // Only a missing resource fails here; judging the content is left to the decoders.
    if (bytes.isNull())
        throw qir::ClickDataError(QStringLiteral("The click table %1 of %2 is missing.")
                                      .arg(asset, Model::word()).toStdString());
    return bytes;
}

qir::StoredRuns loadRuns()
{
    qir::StoredRuns runs;
    // Every offset piece and the length table must load, or the first missing one throws before
    // anything is decoded.
    for (int k = 0; k < qir::kOffsetPieceCount; ++k) runs.offsetPieces[k] = loadTable(qir::ClickOffsetAsset(k));
    runs.lengths = loadTable(qir::ClickLengthAsset());
    return runs;
}

// Index of (screen, layer) among all layers, screen 0 first; -1 when there is no such layer.
int layerIndex(int screen, int layer)
{
    const auto& table = qir::LayerTable();
    // Layers count from 1 on each screen. With 5 layers on screen 0, (1, 2) gives 1 + 5 = 6.
    if (screen < 0 || screen >= qir::kScreenCount || layer < 1 || layer > table[screen].count) return -1;
    int index = layer - 1;
    for (int s = 0; s < screen; ++s) index += table[s].count;
    return index;
}

} // namespace

QImage MenuIcon(const QString& key)
{
    static QHash<QString, QImage> cache;
    const auto cached = cache.constFind(key);
    // Icons seen before, null ones included, come straight from the cache.
    if (cached != cache.constEnd()) return *cached;
    // Keys outside the model's icon list give null and are not cached.
    if (!qir::MenuIconKeys().contains(key)) return {};
    QImage icon = loadPicture(qir::MenuIconAsset(key));
    if (!icon.isNull()) {
        icon = icon.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < icon.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(icon.scanLine(y));
            // Alpha is forced to full before comparing, so every pixel of the key colour becomes
            // fully transparent (all zero).
            for (int x = 0; x < icon.width(); ++x)
                if ((row[x] | 0xFF000000) == qir::kKeyColour) row[x] = 0;
        }
    }
    // A null picture is cached as well, so a missing icon is not loaded again.
    cache.insert(key, icon);
    return icon;
}

QImage MenuBackground()
{
    static const QImage strip = loadPicture(qir::MenuBackgroundAsset());
    return strip;
}

const QVector<qir::LayerShape>& LayerShapes()
{
    // Read once: they never change while the library is loaded.
    static const QVector<qir::LayerShape> shapes = [] {
        const QByteArray stored = tableBytes(qir::LayerShapesAsset());
        if (stored.isNull())
            throw qir::LayerShapeError(QStringLiteral("The preview pictures of %1 are missing.")
                                           .arg(Model::word()).toStdString());
        return qir::DecodeLayerShapes(stored);
    }();
    return shapes;
}

QImage LayerPicture(int screen, int layer)
{
    const int index = layerIndex(screen, layer);
    // Only a valid index reaches LayerShapes, whose first call may throw.
    return index < 0 ? QImage() : qir::PictureOfShape(LayerShapes().at(index));
}

QImage Palette(int number)
{
    static const QVector<QImage> palettes = [] {
        QVector<QImage> all;
        for (int n = 1; n <= qir::kPaletteCount; ++n) all.append(loadPicture(qir::PaletteAsset(n)));
        return all;
    }();
    // Number 1 maps to index 0; anything outside 1 to kPaletteCount gives null. All palettes are
    // loaded at the first call.
    return number >= 1 && number <= qir::kPaletteCount ? palettes[number - 1] : QImage();
}

QImage Logo()
{
    static const QImage logo = loadPicture(qir::LogoAsset());
    return logo;
}

QImage DisplayPicture()
{
    static const QImage display = loadPicture(qir::DisplayPictureAsset());
    return display;
}

QImage SafeSchemePicture()
{
    static const QImage picture = loadPicture(qir::SafeSchemePictureAsset());
    return picture;
}

QImage SpeedScalePicture()
{
    static const QImage picture = loadPicture(qir::SpeedScaleAsset());
    return picture;
}

QByteArray LogoBits(int bitsPerPixel)
{
    const QImage logo = Logo();
    // A null logo or any other depth gives an empty array, never a partial one.
    if (logo.isNull() || (bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32)) return {};
    const int bytesPerPixel = bitsPerPixel / 8;
    QByteArray bits(logo.width() * logo.height() * bytesPerPixel, '\0');
    auto* out = reinterpret_cast<unsigned char*>(bits.data());
    for (int y = 0; y < logo.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(logo.constScanLine(y));
        for (int x = 0; x < logo.width(); ++x) {
            const int r = qRed(row[x]), g = qGreen(row[x]), b = qBlue(row[x]);
            if (bitsPerPixel == 16) {
                // Keeps the top 5, 6 and 5 bits: r 255, g 128, b 0 give 0xF800 | 0x0400 | 0 =
                // 0xFC00, written low byte first as 0x00, 0xFC.
                const quint16 v = quint16(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
                *out++ = v & 0xFF;
                *out++ = v >> 8;
            } else {
                *out++ = b;
                *out++ = g;
                *out++ = r;
                // The 32-bit form adds an opaque fourth byte after blue, green and red.
                if (bitsPerPixel == 32) *out++ = 0xFF;
            }
        }
    }
    return bits;
}

QByteArray BuildClickMap()
{
    // Each call reloads and decodes the runs, so every caller gets a table of its own.
    return qir::DecodeClickRuns(loadRuns());
}

qir::ClickCover BuildClickCover()
{
    return qir::DecodeClickCover(loadRuns());
}

QByteArray BuildClickTags()
{
    // The tag table is read and decoded anew on each call, and it throws like the click tables do.
    return qir::DecodeClickTags(loadTable(qir::ClickTagAsset()));
}

} // namespace ModelData
} // namespace QIR_MODEL_NS
