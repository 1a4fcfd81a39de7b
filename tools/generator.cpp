/*
 * Turns layout files into a model's resource files. Generate reads and checks the layouts with
 * ReadAndCheck, derives the click map, stored runs and layer shapes from the layer pictures, and
 * checks the tags and runs; any fault at any of these stages returns before a file is written.
 * Each picture with an asset name, the shapes and the click tables are then written through
 * QSaveFile, and a .qrc listing every written asset under the model's prefix is written last.
 */
#include "tools/generator.h"

#include "plugin/modeldata/ClickTable.h"
#include "plugin/modeldata/LayerShapes.h"
#include "plugin/modeldata/LayerTable.h"
#include "plugin/modeldata/ModelAssets.h"
#include "tools/checks.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace qirgen {
namespace {

// Gives the resource name of a picture. An empty name means the picture is not written.
QString assetOf(const Picture& p)
{
    switch (p.role) {
    case PictureRole::Icon: return qir::MenuIconAsset(p.name);
    case PictureRole::Layer: return {}; // stored together, in the renderer's form
    case PictureRole::Free:
        if (p.name == QLatin1String("menu-background")) return qir::MenuBackgroundAsset();
        if (p.name == QLatin1String("logo")) return qir::LogoAsset();
        if (p.name == QLatin1String("display")) return qir::DisplayPictureAsset();
        if (p.name == QLatin1String("safe-scheme")) return qir::SafeSchemePictureAsset();
        if (p.name == QLatin1String("speed-scale")) return qir::SpeedScaleAsset();
        for (int n = 1; n <= qir::kPaletteCount; ++n)
            if (p.name == QStringLiteral("pal%1").arg(n)) return qir::PaletteAsset(n);
        break;
    }
    return {}; // drawn only as a step towards another picture
}

// Creates the parent folder first. QSaveFile writes to a temporary file that commit puts in place,
// so a failed or short write leaves any existing file untouched. The fault line carries the file's
// error text.
bool writeFile(const QString& path, const QByteArray& bytes, QStringList& faults)
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
    faults << QStringLiteral("%1 cannot be written (%2)").arg(path, file.errorString());
    return false;
}

// Encodes the image as BMP into memory; the result of save is not checked.
QByteArray bmpBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace

// Files are read in order into the same layout. The first one that cannot be read ends reading,
// and its message is the only fault; pictures from earlier files remain in the layout.
QStringList ReadAndCheck(const QStringList& layoutFiles, Layout& layout)
{
    try {
        for (const QString& file : layoutFiles) layout.readFile(file);
    } catch (const LayoutError& e) {
        return {QString::fromUtf8(e.what())};
    }
    return CheckPictures(layout);
}

QStringList Generate(const GeneratorOptions& options)
{
    Layout layout;
    QStringList faults = ReadAndCheck(options.layoutFiles, layout);
    if (!faults.isEmpty()) return faults;

    QByteArray map;
    qir::StoredRuns runs;
    QByteArray shapes;
    try {
        // This step needs CheckPictures to have passed, which guarantees that every table layer
        // exists. findLayer's result is dereferenced here without a null test.
        map = qir::ClickMapFromPictures([&layout](int s, int l) { return layout.findLayer(s, l)->image; });
        runs = qir::EncodeClickRuns(map);
        // The layer pictures go in the renderer's form, in layer-table order.
        QVector<qir::LayerShape> layers;
        const auto& table = qir::LayerTable();
        for (int s = 0; s < qir::kScreenCount; ++s)
            for (int l = 1; l <= table[s].count; ++l) layers.append(qir::ShapeOfPicture(layout.findLayer(s, l)->image));
        shapes = qir::EncodeLayerShapes(layers);
    } catch (const std::runtime_error& e) {
        return {QString::fromUtf8(e.what())};
    }
    const QByteArray tags = qir::ClickTagsFromLayerTable();
    faults << CheckClickTags(tags) << CheckClickRuns(runs, map);
    if (!faults.isEmpty()) return faults;

    const QDir out(options.outputFolder);
    QStringList assets;
    // Only assets that were actually written are listed in the .qrc.
    auto store = [&](const QString& asset, const QByteArray& bytes) {
        if (writeFile(out.filePath(asset), bytes, faults)) assets << asset;
    };
    for (const Picture& p : layout.pictures()) {
        const QString asset = assetOf(p);
        if (!asset.isEmpty()) store(asset, bmpBytes(p.image));
    }
    store(qir::LayerShapesAsset(), shapes);
    for (int k = 0; k < qir::kOffsetPieceCount; ++k) store(qir::ClickOffsetAsset(k), runs.offsetPieces[k]);
    store(qir::ClickLengthAsset(), runs.lengths);
    store(qir::ClickTagAsset(), tags);

    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/" + options.model.toUtf8() + "\">\n";
    // Assets are sorted so the listing does not depend on the order of the pictures. With model M,
    // the prefix is "/M" and the file is M.qrc.
    assets.sort();
    for (const QString& asset : assets) qrc += "  <file>" + asset.toUtf8() + "</file>\n";
    qrc += "</qresource>\n</RCC>\n";
    // The .qrc is written only when every asset above was written. Earlier files may still exist
    // when one write failed.
    if (faults.isEmpty()) writeFile(out.filePath(options.model + QLatin1String(".qrc")), qrc, faults);
    return faults;
}

} // namespace qirgen
