#include "plugin/modeldata/ModelAssets.h"

namespace qir {

const QStringList& MenuIconKeys()
{
    static const QStringList keys = {
        QStringLiteral("mnuNovyIco"),      QStringLiteral("mnuOtevritIco"),  QStringLiteral("mnuOtevritPosledniIco"),
        QStringLiteral("mnuMobilExplorerIco"), QStringLiteral("mnuUlozitIco"), QStringLiteral("mnuSaveAsIco"),
        QStringLiteral("mnuKonecIco"),     QStringLiteral("mnuSecureIco"),   QStringLiteral("mnuFlashIco"),
        QStringLiteral("mnuLinksIco"),     QStringLiteral("mnuAboutIco"),    QStringLiteral("mnuCzechIco"),
        QStringLiteral("mnuEnglishIco"),   QStringLiteral("mnuDeutschIco"),  QStringLiteral("mnuLanguageIco"),
        QStringLiteral("mnuAsoIco"),       QStringLiteral("mnuCreateScreenIco"), QStringLiteral("mnuBlueIco"),
        QStringLiteral("mnuRedIco"),       QStringLiteral("mnuGreenIco"),    QStringLiteral("mnuRecent1Ico"),
        QStringLiteral("mnuRecent2Ico"),   QStringLiteral("mnuRecent3Ico"),  QStringLiteral("mnuRecent4Ico"),
        QStringLiteral("mnuRecent5Ico"),   QStringLiteral("mnuUndoIco"),     QStringLiteral("mnuRedoIco"),
        QStringLiteral("mnuNapovedaIco"),
    };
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
QString ClickOffsetAsset(int piece) { return QStringLiteral("click/%1").arg(101 + piece); }
QString ClickLengthAsset() { return QStringLiteral("click/105"); }
QString ClickTagAsset() { return QStringLiteral("click/201"); }

} // namespace qir
