#pragma once

// Names and sizes of the pictures and tables each model carries. The
// model-data generator writes them under these names and the editor reads them
// back under its model's resource prefix (":/<Model>/" + name).

#include <QSize>
#include <QString>
#include <QStringList>

namespace qir {

constexpr QSize kMenuIconSize(16, 16);
constexpr QSize kMenuBackgroundSize(500, 1);
constexpr QSize kPaletteSize(160, 160);
constexpr QSize kLogoSize(75, 59);
constexpr QSize kDisplayPictureSize(101, 80);
constexpr QSize kSafeSchemePictureSize(64, 64);
constexpr QSize kSpeedScaleSize(396, 8);
constexpr int kPaletteCount = 3;

// The 28 menu icon keys in the order of the editor's icon list
// (platform/menuicons.h).
const QStringList& MenuIconKeys();

QString MenuIconAsset(const QString& key);
QString MenuBackgroundAsset();
// The layer pictures of every screen in the renderer's form (LayerShapes.h).
QString LayerShapesAsset();
QString PaletteAsset(int number);          // 1 to 3
QString LogoAsset();
QString DisplayPictureAsset();
// The pictures of the safe-scheme help and of the flash advice's speed scale.
QString SafeSchemePictureAsset();
QString SpeedScaleAsset();
// Stored click tables: the four offset pieces (piece 0 to 3), the run lengths
// and the tag table.
QString ClickOffsetAsset(int piece);
QString ClickLengthAsset();
QString ClickTagAsset();

} // namespace qir
