#include "host/hostassets.h"

namespace host {

const QStringList& HostIconKeys()
{
    static const QStringList keys = {
        QStringLiteral("mnuNovyIco"),      QStringLiteral("mnuOtevritIco"),   QStringLiteral("mnuOtevritPosledniIco"),
        QStringLiteral("mnuMobilExplorerIco"), QStringLiteral("mnuUlozitIco"), QStringLiteral("mnuSaveAsIco"),
        QStringLiteral("mnuKonecIco"),     QStringLiteral("mnuSecureIco"),    QStringLiteral("mnuFlashIco"),
        QStringLiteral("mnuLinksIco"),     QStringLiteral("mnuAboutIco"),     QStringLiteral("mnuCzechIco"),
        QStringLiteral("mnuEnglishIco"),   QStringLiteral("mnuDeutschIco"),   QStringLiteral("mnuLanguageIco"),
        QStringLiteral("mnuAsoIco"),       QStringLiteral("mnuBlueIco"),      QStringLiteral("mnuRedIco"),
        QStringLiteral("mnuGreenIco"),     QStringLiteral("mnuRecent1Ico"),   QStringLiteral("mnuRecent2Ico"),
        QStringLiteral("mnuRecent3Ico"),   QStringLiteral("mnuRecent4Ico"),   QStringLiteral("mnuRecent5Ico"),
        QStringLiteral("mnuUndoIco"),      QStringLiteral("mnuRedoIco"),      QStringLiteral("mnuOpenWithIco"),
        QStringLiteral("mnuNapovedaIco"),  QStringLiteral("mnuNastaveniIco"),
    };
    return keys;
}

QString HostIconAsset(const QString& key) { return QStringLiteral("icons/%1.bmp").arg(key); }
QString HostMenuStripAsset() { return QStringLiteral("menu-background.bmp"); }
QString HostBackgroundAsset() { return QStringLiteral("main-background.bmp"); }

} // namespace host
