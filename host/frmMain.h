#pragma once

#include "host/FileList.h"
#include "host/SchemeList.h"
#include "host/hostversion.h"
#include "platform/imagelist.h"

#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QPair>

#include <functional>
#include <memory>

class QDialog;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace qir {
class CoolList;
class LinkLabel;
class PopMenu;
} // namespace qir

namespace host {

class ExplorerShell;
class ctlExplorer;
struct DiscoveredPlugin;

// The host's main window: the three scheme lists on the tab control SSTab1,
// the links to the maker, and the owner-drawn menu bar with the Plug-in
// submenu. Plug-ins reach it only by name: they write "Visible", read "Tag"
// and the caption of the child label "lblSpeed".
class frmMain final : public QMainWindow {
    Q_OBJECT
    Q_PROPERTY(bool Visible READ isVisible WRITE setVisible)
    Q_PROPERTY(QString Tag READ tag WRITE setTag)
public:
    // The Existing tab's explorer uses the system's shell.
    explicit frmMain(QWidget* parent = nullptr);
    // The Existing tab's explorer uses the given shell, which must outlive
    // the window.
    explicit frmMain(const ExplorerShell& shell, QWidget* parent = nullptr);
    ~frmMain() override;

    QString tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }

    // The window's load steps (selection mode, speed label, texts). The
    // start-up runs them once, before the window is first shown; later calls
    // do nothing. The Existing tab's part (the explorer's folder, the rows'
    // icon) runs when that tab is made.
    void Load();
    bool isLoaded() const { return m_loaded; }
    // Makes the Existing tab: the explorer with its stored values and the
    // folder's scheme list; after the load, the explorer goes to its start
    // folder, which fills the list. The window does it just after its first
    // showing, before its first activation, or earlier when something reaches
    // into the tab (the calls below that name the Existing list, the explorer
    // or their places, or the tab being shown); once.
    void LoadExistingTab();

    // The accepted plug-ins, in their order: a row each in the New list, with
    // its logo filed under its type (a second logo under a type already filed
    // cannot join, and its row shows the first one's), row 0 selected.
    // Nothing for none.
    void ShowPlugins(const QList<DiscoveredPlugin>& plugins);
    // Libraries passed over because an earlier start crashed in them, for the
    // first activation to tell the user of.
    void setCrashedLibraries(const QStringList& libraries) { m_crashedLibraries = libraries; }

    // Starts a new scheme in the plug-in of the selected New-list row; nothing
    // without a selected row.
    void StartNewProject();

    // The Existing list's folder (the hidden directory list Dir1). A folder
    // other than the one shown fills the list with its schemes; a path that is
    // no folder that can be listed empties the list and forgets the folder.
    // The label above the list shows the folder.
    void SetExistingFolder(const QString& folder);
    QString existingFolder()
    {
        LoadExistingTab();
        return m_dir1Path;
    }
    // Lists the folder's "*.col" files (any letter case) with their header
    // facts, each file read afresh; row 0 selected. The rows come in batches
    // from another thread, under a busy pointer, and open as soon as they
    // show; existingListFilled() once the last is in. A newer folder, the
    // loss of the folder or a language switch ends a fill that is running.
    void FillExistingList();
    // The host's recent schemes, File1 first, up to the first empty entry;
    // each file read afresh; row 0 selected.
    void LoadHostRecentList();
    const SchemeList& existingSchemes()
    {
        LoadExistingTab();
        return *m_existing;
    }
    const SchemeList& recentSchemes() const { return *m_recent; }

    // The open routes: the selected Existing or Recent row, or the command
    // line's scheme. A damaged file is refused with a message; a plug-in
    // picked in the Plug-in menu (pickedProgId) serves this one open; an
    // untagged file asks in the Open-with dialog; otherwise the file's phone
    // type must name an accepted plug-in exactly, or a message says none is
    // installed. pickedProgId is empty afterwards, however the open ended.
    void OpenExistingScheme();
    void OpenRecentScheme();
    void OpenCommandLineScheme();

    // What the program was started with (CommandLineText) and the folder it
    // was started in; the first activation opens the scheme it names.
    void setCommandLine(const QString& commandLine, const QString& workingFolder);

    // The window's activation: posted after its first showing, and run again
    // when one of its own dialogs closes and when an editor gives the window
    // back. Every activation reloads the Recent list. The first one also gives
    // the explorer the focus, styles the menu, fills the Plug-in submenu,
    // names in one message the plug-in libraries passed over because an
    // earlier start crashed in them, warns when no plug-in was accepted and
    // otherwise opens the command line's scheme; none of that runs again.
    void Activate();

    // The menu kit takes over the menu bar: the strip, the icons, the highlight.
    void StyleHostMenu();
    // One item per accepted plug-in under the Plug-in submenu, "mnuPlug" + its
    // index in PluginProgIDs; once, however often it is called.
    void BuildPluginMenu();

    // Language texts; any language other than "Czech", "English" and
    // "Deutsch" changes nothing. The menu captions go through the menu kit once
    // it has taken over the bar, onto the menu items themselves before.
    void SetHostMenuTexts(const QString& language);
    void SetHostWindowTexts(const QString& language);
    // The Language submenu's command: the language in force, stored, and every
    // text of the window, the menu and the Existing and Recent rows in it.
    void SwitchLanguage(const QString& language);

    // Puts the host's Hover value into the HoverSelection of the three lists.
    void ApplyHoverSelection();

    // Runs one of the window's own dialogs modally, with modalShown set first,
    // and activates the window again once it has closed. Returns its result.
    int ShowModalDialog(QDialog& dialog);
    // How dialogs are run modally; QDialog::exec unless a test set another.
    void setModalRunner(std::function<int(QDialog&)> runner) { m_runModal = std::move(runner); }
    // How the lists' right-click Plug-in menu is run at a screen point;
    // QMenu::exec unless a test set another. A pick is handled before it returns.
    void setPopupRunner(std::function<void(QMenu&, const QPoint&)> runner) { m_runPopup = std::move(runner); }

    // The Existing tab's places: the explorer control in the first (left),
    // the folder's scheme list with its path and button in the second.
    QWidget* explorerPlace()
    {
        LoadExistingTab();
        return m_explorerPlace;
    }
    QWidget* existingListPlace()
    {
        LoadExistingTab();
        return m_existingListPlace;
    }
    // The Recent tab's place for its list and buttons.
    QWidget* recentListPlace() const { return m_recentListPlace; }

    // The New, Existing and Recent lists and the Existing tab's explorer, for
    // tests and benchmarks to read and act on.
    qir::CoolList& newProjectList() { return *m_newProjectList; }
    qir::CoolList& existingList()
    {
        LoadExistingTab();
        return *m_existingList;
    }
    qir::CoolList& recentList() { return *m_recentList; }
    ctlExplorer& explorer()
    {
        LoadExistingTab();
        return *m_explorer;
    }
    // The plug-ins' logos as the New list shows them.
    const qir::ImageList& pluginLogos() const { return m_pluginLogos; }
    // The command line's scheme and its type, as the first activation found them.
    QString commandLinePath() const { return m_commandLinePath; }
    QString commandLineType() const { return m_commandLineType; }
    // "New", "Edit", "EditRecent" or empty: the way the last open started.
    QString openMode() const { return m_openMode; }
    // The plug-in picked in the Plug-in menu for the one open it starts.
    QString pickedProgId() const { return m_pickedProgId; }
    // Whether one of the window's own dialogs has been shown.
    bool modalShown() const { return m_modalShown; }

    // Centres the window on the screen at its first showing, and activates it
    // once the showing is done.
    void setVisible(bool visible) override;

Q_SIGNALS:
    // The Existing list holds every row of its folder.
    void existingListFilled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // shell: the explorer's, or null for the system's.
    frmMain(const ExplorerShell* shell, QWidget* parent);
    void buildMenuBar();
    void buildTabs(QWidget* client);
    // The window load's steps for the Existing tab, once both are made.
    void LoadExistingValues();
    void buildLinkPanel(QWidget* client);
    void ctlExplorer1_Change();
    void ctlExplorer1_Click();
    void buildExistingList(QWidget* place);
    void buildRecentList(QWidget* place);
    void OnMenuClick(int itemNumber);
    void SSTab1_Click(int tab);
    void OpenSelectedScheme(const SchemeList& list, const QString& mode);
    void OpenScheme(const QString& type, const QString& path, const QString& mode);
    void PopupPluginMenu(const QString& mode, const QPoint& at);
    void ForgetExistingFolder();
    void setLblpath(const QString& folder);
    void ShowDialog(const QString& key);
    void mnuNapovedaIco_Click();
    void ReportCrashedPlugins();

    QString m_tag = HostVersion();
    // lblSpeed, hidden: the processor speed, which the plug-ins read from it
    // by its object name.
    QLabel* m_speedLabel = nullptr;
    qir::CoolList* m_newProjectList = nullptr; // lstNewProject
    qir::CoolList* m_existingList = nullptr;   // lstExisting
    qir::CoolList* m_recentList = nullptr;     // lstRecent
    // The explorer's shell; null for the system's.
    const ExplorerShell* m_shell = nullptr;
    // ctlExplorer1: the folder tree of the Existing tab, whose folder the
    // Existing list shows; the window's load points it at the program's folder.
    // Null until the tab is made.
    ctlExplorer* m_explorer = nullptr;
    QWidget* m_existingPage = nullptr;
    // ImageList1: the plug-ins' logos, keyed by their GetType.
    qir::ImageList m_pluginLogos;
    // ImageList2: the icon of the Existing and Recent rows, under "col".
    qir::ImageList m_schemeIcons;
    QString m_commandLinePath; // CommandLinePath
    QString m_commandLineType; // CommandLineType
    QString m_openMode;        // OpenMode
    QString m_pickedProgId;    // PopupProgID
    // ModalShown: set before any of the window's own dialogs is shown, never
    // cleared; from then on its activation does none of its one-time work.
    bool m_modalShown = false;
    QTabWidget* SSTab1 = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdRecent = nullptr;
    QToolButton* cmdRefresh = nullptr;
    QLabel* lblpath = nullptr;
    QString m_lblpathText;
    // The hidden directory list's folder and the file list whose pattern
    // lists it.
    QString m_dir1Path;
    FileList File1{QStringLiteral("*.col"), Qt::CaseInsensitive};
    std::unique_ptr<SchemeList> m_existing;
    std::unique_ptr<SchemeList> m_recent;
    QString m_commandLine;
    QString m_workingFolder;
    QStringList m_crashedLibraries;
    QWidget* m_explorerPlace = nullptr;
    QWidget* m_existingListPlace = nullptr;
    QWidget* m_recentListPlace = nullptr;
    qir::LinkLabel* lblWeb = nullptr;
    qir::LinkLabel* lblMail = nullptr;
    qir::LinkLabel* Label3 = nullptr;
    QLabel* lblPlug = nullptr;
    QWidget* picMain = nullptr; // the picture beside the lists
    // The menu kit, the strip behind its items and its icons.
    qir::PopMenu* ctlMenu = nullptr;
    QImage picBackground;
    qir::ImageList ilsIcons;
    std::function<int(QDialog&)> m_runModal;
    std::function<void(QMenu&, const QPoint&)> m_runPopup;
    bool m_loaded = false;
    bool m_shownOnce = false;
    bool m_firstActivationDone = false;
};

// The captions of the main window's ten translated menu items as item name and
// caption, in the order they are set; empty for a language other than the three.
QList<QPair<QString, QString>> HostMenuCaptions(const QString& language);

} // namespace host
