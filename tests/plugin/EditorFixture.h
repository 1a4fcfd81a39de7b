/*
 * Every helper works on editor::frmMain. loadEditor deletes any current instance before it loads a
 * new one, so a test never meets a window left by the test before it. Controls looks up every
 * named child as it is built and ends the run when one is missing, and pick changes a colour the
 * way a palette does, pushing the old colour as an undo entry.
 */
#pragma once

// Shared steps of the editor tests: a loaded editor window of its own for
// each test, its controls by their object names, and palette picks as the
// palettes record them.

#include "platform/popmenu.h"
#include "plugin/EditorGlobals.h"
#include "plugin/preview/PictureBox.h"
#include "plugin/window/frmMain.h"
#include "tests/support/testmain.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

#include <array>

namespace editortest {

// The editor window's controls, found by their object names.
struct Controls {
    // Members are initialised in declaration order, so window must stay declared above every
    // member that calls find; this body then fills picPrev0 to picPrev9.
    explicit Controls(const QObject& w)
        : window(w)
    {
        for (int s = 0; s < 10; ++s) picPrev[s] = find<editor::PictureBox>(QStringLiteral("picPrev%1").arg(s));
    }

    template <typename T>
    T* find(const QString& name) const
    {
        T* control = window.findChild<T*>(name);
        // qFatal ends the process, so a renamed control stops the whole run and not just one test.
        if (!control) qFatal("the editor window has no %s", qPrintable(name));
        return control;
    }

    // A reference, so a Controls must not outlive the window it searches.
    const QObject& window;
    QListWidget* lstItem = find<QListWidget>(QStringLiteral("lstItem"));
    QLabel* lblSelItem = find<QLabel>(QStringLiteral("lblSelItem"));
    editor::PictureBox* Picture6 = find<editor::PictureBox>(QStringLiteral("Picture6"));
    QLabel* lblRS = find<QLabel>(QStringLiteral("lblRS"));
    QLabel* lblGS = find<QLabel>(QStringLiteral("lblGS"));
    QLabel* lblBS = find<QLabel>(QStringLiteral("lblBS"));
    QGroupBox* frmItems = find<QGroupBox>(QStringLiteral("frmItems"));
    QGroupBox* frmSafety = find<QGroupBox>(QStringLiteral("frmSafety"));
    QCheckBox* chkSecure = find<QCheckBox>(QStringLiteral("chkSecure"));
    QPlainTextEdit* txtInfo = find<QPlainTextEdit>(QStringLiteral("txtInfo"));
    QLabel* lblFile = find<QLabel>(QStringLiteral("lblFile"));
    QLabel* lblSchema = find<QLabel>(QStringLiteral("lblSchema"));
    QLineEdit* txtName = find<QLineEdit>(QStringLiteral("txtName"));
    QToolButton* cmdAutor = find<QToolButton>(QStringLiteral("cmdAutor"));
    QToolButton* cmdBackPicture = find<QToolButton>(QStringLiteral("cmdBackPicture"));
    // Zeroed here, and filled only in the constructor's body, after all the other members.
    std::array<editor::PictureBox*, 10> picPrev{};
    editor::PictureBox* imgMap = find<editor::PictureBox>(QStringLiteral("imgMap"));
    QCheckBox* chkOP = find<QCheckBox>(QStringLiteral("chkOP"));
    QCheckBox* chkBlink = find<QCheckBox>(QStringLiteral("chkBlink"));
    QCheckBox* chkAuto = find<QCheckBox>(QStringLiteral("chkAuto"));
    QCheckBox* chkLCD = find<QCheckBox>(QStringLiteral("chkLCD"));
    QToolButton* cmdRefresh = find<QToolButton>(QStringLiteral("cmdRefresh"));
    QToolButton* cmdFlash = find<QToolButton>(QStringLiteral("cmdFlash"));
    QTabWidget* SSTab1 = find<QTabWidget>(QStringLiteral("SSTab1"));
    editor::PictureBox* Picture1 = find<editor::PictureBox>(QStringLiteral("Picture1"));
    editor::PictureBox* Picture2 = find<editor::PictureBox>(QStringLiteral("Picture2"));
    editor::PictureBox* Picture3 = find<editor::PictureBox>(QStringLiteral("Picture3"));
    editor::PictureBox* Picture7 = find<editor::PictureBox>(QStringLiteral("Picture7"));
    QToolButton* cmdColorMixed = find<QToolButton>(QStringLiteral("cmdColorMixed"));
    editor::PictureBox* picOver = find<editor::PictureBox>(QStringLiteral("picOver"));
    QLabel* lblR = find<QLabel>(QStringLiteral("lblR"));
    QLabel* lblG = find<QLabel>(QStringLiteral("lblG"));
    QLabel* lblB = find<QLabel>(QStringLiteral("lblB"));
    qir::PopMenu* ctlMenu = find<qir::PopMenu>(QStringLiteral("ctlMenu"));
};

// Builds a new Controls on each call, so every lookup runs again; the pointer must not be null.
inline Controls ui(const QObject* w)
{
    return Controls(*w);
}

// Loads a fresh editor window (not shown) with the store's language.
inline editor::frmMain* loadEditor()
{
    // The old window goes first, so each call gives a window that carries no state from an earlier
    // test.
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
    // The recent files and the modal flag live in editor::Globals, apart from any window, so they
    // are cleared along with the store.
    editor::Globals().RecentFiles.clear();
    editor::Globals().ModalShown = false;
}

inline QAction* menuAction(editor::frmMain& w, const char* key)
{
    return ui(&w).ctlMenu->action(QLatin1String(key));
}

inline void choose(editor::frmMain& w, const char* key)
{
    // When the menu has no such action, QVERIFY2 fails the test, names the key, and returns from
    // this helper only.
    QAction* a = menuAction(w, key);
    QVERIFY2(a, key);
    a->trigger();
}

// A palette pick: the element's new colour, the history entry, the menu.
inline void pick(editor::frmMain& w, int element, quint32 colour)
{
    // The element's number goes to PushUndoEntry one lower; for example, element 3 is pushed as 2.
    const quint32 before = w.document().ElementColors[element];
    w.document().ElementColors[element] = colour;
    w.PushUndoEntry(element - 1, before, colour);
    // The undo menu is refreshed after the push, so it includes the new entry.
    w.UpdateUndoMenu();
}

} // namespace editortest
