#pragma once

// Shared steps of the editor tests: a loaded editor window of its own for
// each test, and palette picks as the palettes record them.

#include "platform/popmenu.h"
#include "plugin/window/frmMain.h"
#include "plugin/EditorGlobals.h"
#include "tests/support/testmain.h"

#include <QAction>

namespace editortest {

// Loads a fresh editor window (not shown) with the store's language.
inline editor::frmMain* loadEditor()
{
    delete editor::frmMain::instance();
    return editor::frmMain::loadInstance();
}

inline void closeEditor()
{
    delete editor::frmMain::instance();
}

// Fresh store, no recent files, no modal window shown.
inline void resetEditorState()
{
    qirtest::ClearSettings();
    editor::Globals().RecentFiles.clear();
    editor::Globals().ModalShown = false;
}

inline QAction* menuAction(editor::frmMain& w, const char* key)
{
    return w.ctlMenu->action(QLatin1String(key));
}

inline void choose(editor::frmMain& w, const char* key)
{
    QAction* a = menuAction(w, key);
    QVERIFY2(a, key);
    a->trigger();
}

// A palette pick: the element's new colour, the history entry, the menu.
inline void pick(editor::frmMain& w, int element, quint32 colour)
{
    const quint32 before = w.document().ElementColors[element];
    w.document().ElementColors[element] = colour;
    w.PushUndoEntry(element - 1, before, colour);
    w.UpdateUndoMenu();
}

} // namespace editortest
