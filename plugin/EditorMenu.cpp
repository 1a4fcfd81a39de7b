/*
 * Describes the editor window's menu bar as a flat list, builds it, and gathers the menu icons and
 * the help file's path. Each MenuItemDef carries a key, a depth (1 for the top menus, 3 under a
 * submenu), a kind and a shortcut text. qir::BuildMenuBar turns the list into menus and asks the
 * caption lambda for each key. The icon key list feeds EditorMenuIcons, which loads each picture
 * through ModelData.
 */
#include "plugin/EditorMenu.h"

#include "plugin/EditorTexts.h"
#include "plugin/ModelData.h"
#include "plugin/model.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>

#include <dlfcn.h>

namespace QIR_MODEL_NS {
namespace {

// Entries stand in the menus' display order, and the depth column nests them: the three colour
// commands at depth 3 follow the Submenu mnuNovyIco at depth 2. Separators carry keys of their own
// but no shortcut.
const std::vector<qir::MenuItemDef> kMenuTree = {
    {"mnuSouborTOP", 1, qir::MenuItemKind::Menu, ""},
    {"mnuNovyIco", 2, qir::MenuItemKind::Submenu, ""},
    {"mnuBlueIco", 3, qir::MenuItemKind::Command, "Ctrl+N"},
    {"mnuRedIco", 3, qir::MenuItemKind::Command, ""},
    {"mnuGreenIco", 3, qir::MenuItemKind::Command, ""},
    {"mnuOtevritIco", 2, qir::MenuItemKind::Command, "Ctrl+O"},
    {"mnuOtevritPosledniIco", 2, qir::MenuItemKind::Submenu, ""},
    {"mnuRecent1Ico", 3, qir::MenuItemKind::Command, ""},
    {"mnuRecent2Ico", 3, qir::MenuItemKind::Command, ""},
    {"mnuRecent3Ico", 3, qir::MenuItemKind::Command, ""},
    {"mnuRecent4Ico", 3, qir::MenuItemKind::Command, ""},
    {"mnuRecent5Ico", 3, qir::MenuItemKind::Command, ""},
    {"mnuSep3", 2, qir::MenuItemKind::Separator, ""},
    {"mnuMobilExplorerIco", 2, qir::MenuItemKind::Command, "Ctrl+E"},
    {"mnuSep2", 2, qir::MenuItemKind::Separator, ""},
    {"mnuUlozitIco", 2, qir::MenuItemKind::Command, "Ctrl+S"},
    {"mnuSaveAsIco", 2, qir::MenuItemKind::Command, ""},
    {"mnuSep", 2, qir::MenuItemKind::Separator, ""},
    {"mnuKonecIco", 2, qir::MenuItemKind::Command, "Ctrl+Q"},
    {"mnuEditTOP", 1, qir::MenuItemKind::Menu, ""},
    {"mnuUndoIco", 2, qir::MenuItemKind::Command, "Ctrl+Z"},
    {"mnuRedoIco", 2, qir::MenuItemKind::Command, "Ctrl+R"},
    {"mnuToolsTOP", 1, qir::MenuItemKind::Menu, ""},
    {"mnuLanguageIco", 2, qir::MenuItemKind::Submenu, ""},
    {"mnuCzechIco", 3, qir::MenuItemKind::Command, ""},
    {"mnuEnglishIco", 3, qir::MenuItemKind::Command, ""},
    {"mnuDeutschIco", 3, qir::MenuItemKind::Command, ""},
    {"mnuCreateScreenIco", 2, qir::MenuItemKind::Command, ""},
    {"mnuNapovedaTOP", 1, qir::MenuItemKind::Menu, ""},
    {"mnuNapovedaIco", 2, qir::MenuItemKind::Command, "F1"},
    {"mnuSep7", 2, qir::MenuItemKind::Separator, ""},
    {"mnuSecureIco", 2, qir::MenuItemKind::Command, ""},
    {"mnuFlashIco", 2, qir::MenuItemKind::Command, ""},
    {"mnuSep4", 2, qir::MenuItemKind::Separator, ""},
    {"mnuAboutIco", 2, qir::MenuItemKind::Command, ""},
};

// Keys for which EditorMenuIcons fetches a picture, in the order they enter the image list.
const char* const kIconKeys[] = {
    "mnuNovyIco",
    "mnuOtevritIco",
    "mnuOtevritPosledniIco",
    "mnuMobilExplorerIco",
    "mnuUlozitIco",
    "mnuSaveAsIco",
    "mnuKonecIco",
    "mnuSecureIco",
    "mnuFlashIco",
    "mnuLinksIco",
    "mnuAboutIco",
    "mnuCzechIco",
    "mnuEnglishIco",
    "mnuDeutschIco",
    "mnuLanguageIco",
    "mnuAsoIco",
    "mnuCreateScreenIco",
    "mnuBlueIco",
    "mnuRedIco",
    "mnuGreenIco",
    "mnuRecent1Ico",
    "mnuRecent2Ico",
    "mnuRecent3Ico",
    "mnuRecent4Ico",
    "mnuRecent5Ico",
    "mnuUndoIco",
    "mnuRedoIco",
    "mnuNapovedaIco",
};

// The language items read the same in every language.
QString fixedCaption(const QString& key)
{
    if (key == QLatin1String("mnuCzechIco")) return QStringLiteral("Čeština");
    if (key == QLatin1String("mnuEnglishIco")) return QStringLiteral("English");
    if (key == QLatin1String("mnuDeutschIco")) return QStringLiteral("Deutsch");
    // Empty for every other key, which tells the caller to look the caption up instead.
    return {};
}

} // namespace

// The same static list on every call, so the reference stays valid while the library is loaded.
const std::vector<qir::MenuItemDef>& EditorMenuTree()
{
    return kMenuTree;
}

const QStringList& EditorIconKeys()
{
    // Converted once at the first call; later calls return that same list.
    static const QStringList keys = [] {
        QStringList list;
        for (const char* key : kIconKeys) list.append(QString::fromLatin1(key));
        return list;
    }();
    return keys;
}

void BuildEditorMenuBar(QMenuBar& bar)
{
    qir::BuildMenuBar(bar, kMenuTree, [](const QString& key) {
        const QString fixed = fixedCaption(key);
        // Captions start in Czech, and a key without a Czech caption gets an empty one.
        return fixed.isEmpty() ? MenuCaption(key, QStringLiteral("Czech")).value_or(QString()) : fixed;
    });
}

qir::ImageList EditorMenuIcons()
{
    qir::ImageList icons;
    // Every key is added, even when MenuIcon gives a null image for it.
    for (const QString& key : EditorIconKeys()) icons.add(key, ModelData::MenuIcon(key));
    return icons;
}

QString EditorHelpPath()
{
    // The address of a function of this library names the file it was loaded
    // from: the plug-in, wherever the host found it.
    Dl_info info{};
    // dladdr answers 0 when the address lies in no loaded object; a missing or empty file name
    // also gives the empty result.
    if (dladdr(reinterpret_cast<void*>(&EditorHelpPath), &info) == 0 || !info.dli_fname || !*info.dli_fname)
        return {};
    const QString folder = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    // For the type key "orvo" this gives <plug-in folder>/help/orvo.chm.
    return folder + QLatin1String("/help/") + Model::typeKey() + QLatin1String(".chm");
}

} // namespace QIR_MODEL_NS
