#pragma once

#include "platform/imagelist.h"
#include "platform/popmenu.h"
#include "plugin/EditorNamespace.h"

#include <QImage>
#include <QStringList>

#include <vector>

class QMainWindow;
class QMenuBar;

namespace QIR_MODEL_NS {

// The editor's menu tree: every item in order with its key,
// level, kind and shortcut.
const std::vector<qir::MenuItemDef>& EditorMenuTree();

// The key of recent item 1 to 5: "mnuRecent1Ico" ...
QString RecentItemKey(int slot);

// Builds the window's menu bar with its first (Czech) captions.
void BuildEditorMenuBar(QMenuBar& bar);

// The icon list from the model's pictures, one per key of qir::MenuIconKeys()
// in its order (two of them, links and association, belong to the host's menu
// only); a picture the model lacks is a null image.
qir::ImageList EditorMenuIcons();

// The plug-in's help file: "help/<model>.chm" in the folder that holds the
// plug-in library itself (not the host's folder); empty when the library's
// own file cannot be found.
QString EditorHelpPath();

} // namespace QIR_MODEL_NS
