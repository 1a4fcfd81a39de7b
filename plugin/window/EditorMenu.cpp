/*
 * Describes the editor's menu as a flat table of items with nesting level, kind and shortcut, and
 * turns it into a menu bar through qir::BuildMenuBar. Each item is captioned with its Czech text
 * from the caption table in EditorTexts, or, for the three language items, with a fixed native
 * name. It also assembles the menu icon list from the model's pictures. It finds the help file
 * next to the plug-in library by asking the dynamic loader which file holds this code.
 */
#include "plugin/window/EditorMenu.h"

#include "platform/filenames.h"
#include "plugin/window/EditorTexts.h"
#include "plugin/ModelData.h"
#include "plugin/modeldata/ModelAssets.h"
#include "plugin/Model.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>

#include <dlfcn.h>

namespace QIR_MODEL_NS {
namespace {

// The menu keys are the items' fixed names, most of them Czech; a comment
// gives the English of those.
const std::vector<qir::MenuItemDef> kMenuTree = {
    {"mnuSouborTOP", 1, qir::MenuItemKind::Menu, ""}, // File
    {"mnuNovyIco", 2, qir::MenuItemKind::Submenu, ""}, // New
    {"mnuBlueIco", 3, qir::MenuItemKind::Command, "Ctrl+N"},
    {"mnuRedIco", 3, qir::MenuItemKind::Command, ""},
    {"mnuGreenIco", 3, qir::MenuItemKind::Command, ""},
    {"mnuOtevritIco", 2, qir::MenuItemKind::Command, "Ctrl+O"}, // Open
    {"mnuOtevritPosledniIco", 2, qir::MenuItemKind::Submenu, ""}, // Open recent
    {"mnuRecent1Ico", 3, qir::MenuItemKind::Command, ""},
    {"mnuRecent2Ico", 3, qir::MenuItemKind::Command, ""},
    {"mnuRecent3Ico", 3, qir::MenuItemKind::Command, ""},
    {"mnuRecent4Ico", 3, qir::MenuItemKind::Command, ""},
    {"mnuRecent5Ico", 3, qir::MenuItemKind::Command, ""},
    {"mnuSep3", 2, qir::MenuItemKind::Separator, ""},
    {"mnuMobilExplorerIco", 2, qir::MenuItemKind::Command, "Ctrl+E"}, // phone explorer
    {"mnuSep2", 2, qir::MenuItemKind::Separator, ""},
    {"mnuUlozitIco", 2, qir::MenuItemKind::Command, "Ctrl+S"}, // Save
    {"mnuSaveAsIco", 2, qir::MenuItemKind::Command, ""},
    {"mnuSep", 2, qir::MenuItemKind::Separator, ""},
    {"mnuKonecIco", 2, qir::MenuItemKind::Command, "Ctrl+Q"}, // Exit
    {"mnuEditTOP", 1, qir::MenuItemKind::Menu, ""},
    {"mnuUndoIco", 2, qir::MenuItemKind::Command, "Ctrl+Z"},
    {"mnuRedoIco", 2, qir::MenuItemKind::Command, "Ctrl+R"},
    {"mnuToolsTOP", 1, qir::MenuItemKind::Menu, ""},
    {"mnuLanguageIco", 2, qir::MenuItemKind::Submenu, ""},
    {"mnuCzechIco", 3, qir::MenuItemKind::Command, ""},
    {"mnuEnglishIco", 3, qir::MenuItemKind::Command, ""},
    {"mnuDeutschIco", 3, qir::MenuItemKind::Command, ""},
    {"mnuCreateScreenIco", 2, qir::MenuItemKind::Command, ""},
    {"mnuNapovedaTOP", 1, qir::MenuItemKind::Menu, ""}, // Help
    {"mnuNapovedaIco", 2, qir::MenuItemKind::Command, "F1"}, // Help
    {"mnuSep7", 2, qir::MenuItemKind::Separator, ""},
    {"mnuSecureIco", 2, qir::MenuItemKind::Command, ""},
    {"mnuFlashIco", 2, qir::MenuItemKind::Command, ""},
    {"mnuSep4", 2, qir::MenuItemKind::Separator, ""},
    {"mnuAboutIco", 2, qir::MenuItemKind::Command, ""},
};

// The language items read the same in every language.
QString fixedCaption(const QString& key)
{
    // These three keys have no row in the caption table. Any other key gives an empty string,
    // which tells the caption callback to look the key up there.
    if (key == QLatin1String("mnuCzechIco")) return QStringLiteral("Čeština");
    if (key == QLatin1String("mnuEnglishIco")) return QStringLiteral("English");
    if (key == QLatin1String("mnuDeutschIco")) return QStringLiteral("Deutsch");
    return {};
}

} // namespace

const std::vector<qir::MenuItemDef>& EditorMenuTree()
{
    return kMenuTree;
}

QString RecentItemKey(int slot)
{
    // Slot 3 gives "mnuRecent3Ico", matching a recent row of the menu table; slots outside 1 to 5
    // name no item.
    return QStringLiteral("mnuRecent%1Ico").arg(slot);
}

void BuildEditorMenuBar(QMenuBar& bar)
{
    qir::BuildMenuBar(bar, kMenuTree, [](const QString& key) {
        const QString fixed = fixedCaption(key);
        // Keys with no Czech caption, such as the separators, get an empty string through
        // value_or.
        return fixed.isEmpty() ? MenuCaption(key, QStringLiteral("Czech")).value_or(QString()) : fixed;
    });
}

qir::ImageList EditorMenuIcons()
{
    qir::ImageList icons;
    // A key gets an entry even when the model lacks its picture, so positions in the list follow
    // the order of MenuIconKeys.
    for (const QString& key : qir::MenuIconKeys()) icons.add(key, ModelData::MenuIcon(key));
    return icons;
}

QString EditorHelpPath()
{
    // The address of a function of this library names the file it was loaded
    // from: the plug-in, wherever the host found it.
    Dl_info info{};
    // dladdr returns 0 when the address lies in no loaded object; a null or empty file name is
    // treated the same, and both give an empty path.
    if (dladdr(reinterpret_cast<void*>(&EditorHelpPath), &info) == 0 || !info.dli_fname || !*info.dli_fname)
        return {};
    const QString folder = qir::GetFolder(qir::NameFromNative(QByteArrayView(info.dli_fname)));
    // The file is named after Model::typeKey(), not after the model word used in captions and
    // settings keys.
    return folder + QLatin1String("/help/") + Model::typeKey() + QLatin1String(".chm");
}

} // namespace QIR_MODEL_NS
