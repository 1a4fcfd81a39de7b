#pragma once

#include <QLatin1String>
#include <QStringList>

// The menu icons of the host's main window and of the editors, by menu item
// key. Both icon lists keep their keys in this one order: the editor's adds
// the screenshot command's icon, the host's those of its Plug-in submenu and
// its settings. The pictures of the keys both hold are the editors' shared
// menu pictures (plugin/models/shared/menu.txt), which the host draws too.
namespace qir {

// Whose icon list holds a key.
enum class MenuIconList { Both, Editor, Host };

struct MenuIconKey {
    const char* key;
    MenuIconList list;
};

inline constexpr MenuIconKey kMenuIconKeys[] = {
    {"mnuNovyIco", MenuIconList::Both},
    {"mnuOtevritIco", MenuIconList::Both},
    {"mnuOtevritPosledniIco", MenuIconList::Both},
    {"mnuMobilExplorerIco", MenuIconList::Both},
    {"mnuUlozitIco", MenuIconList::Both},
    {"mnuSaveAsIco", MenuIconList::Both},
    {"mnuKonecIco", MenuIconList::Both},
    {"mnuSecureIco", MenuIconList::Both},
    {"mnuFlashIco", MenuIconList::Both},
    {"mnuLinksIco", MenuIconList::Both},
    {"mnuAboutIco", MenuIconList::Both},
    {"mnuCzechIco", MenuIconList::Both},
    {"mnuEnglishIco", MenuIconList::Both},
    {"mnuDeutschIco", MenuIconList::Both},
    {"mnuLanguageIco", MenuIconList::Both},
    {"mnuAsoIco", MenuIconList::Both},
    {"mnuCreateScreenIco", MenuIconList::Editor},
    {"mnuBlueIco", MenuIconList::Both},
    {"mnuRedIco", MenuIconList::Both},
    {"mnuGreenIco", MenuIconList::Both},
    {"mnuRecent1Ico", MenuIconList::Both},
    {"mnuRecent2Ico", MenuIconList::Both},
    {"mnuRecent3Ico", MenuIconList::Both},
    {"mnuRecent4Ico", MenuIconList::Both},
    {"mnuRecent5Ico", MenuIconList::Both},
    {"mnuUndoIco", MenuIconList::Both},
    {"mnuRedoIco", MenuIconList::Both},
    {"mnuOpenWithIco", MenuIconList::Host},
    {"mnuNapovedaIco", MenuIconList::Both},
    {"mnuNastaveniIco", MenuIconList::Host},
};

// The keys of one window's icon list (Editor or Host), in the list's order.
inline QStringList MenuIconKeysOf(MenuIconList window)
{
    Q_ASSERT(window != MenuIconList::Both);
    QStringList keys;
    for (const MenuIconKey& icon : kMenuIconKeys)
        if (icon.list == MenuIconList::Both || icon.list == window) keys.append(QLatin1String(icon.key));
    return keys;
}

} // namespace qir
