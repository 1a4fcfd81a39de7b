/*
 * Maps each stored model asset to its relative name, built from fixed folder prefixes and numbers.
 * The icon key list is taken once from the editor's icon list.
 */
#include "plugin/modeldata/ModelAssets.h"

#include "platform/menuicons.h"

namespace qir {

const QStringList& MenuIconKeys()
{
    static const QStringList keys = MenuIconKeysOf(MenuIconList::Editor);
    return keys;
}

QString MenuIconAsset(const QString& key) { return QStringLiteral("icons/%1.bmp").arg(key); }
QString MenuBackgroundAsset() { return QStringLiteral("menu-background.bmp"); }
QString LayerShapesAsset() { return QStringLiteral("layers/shapes"); }
QString PaletteAsset(int number) { return QStringLiteral("palettes/pal%1.bmp").arg(number); }
QString LogoAsset() { return QStringLiteral("logo.bmp"); }
QString DisplayPictureAsset() { return QStringLiteral("display.bmp"); }
QString SafeSchemePictureAsset() { return QStringLiteral("dialogs/safe-scheme.bmp"); }
QString SpeedScaleAsset() { return QStringLiteral("dialogs/speed-scale.bmp"); }
// Pieces 0 to 3 give click/101 to click/104, next to the run lengths at 105 and the tags at 201.
QString ClickOffsetAsset(int piece) { return QStringLiteral("click/%1").arg(101 + piece); }
QString ClickLengthAsset() { return QStringLiteral("click/105"); }
QString ClickTagAsset() { return QStringLiteral("click/201"); }

} // namespace qir
