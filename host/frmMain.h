#pragma once

#include "host/hostversion.h"
#include "platform/imagelist.h"

#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QPair>

#include <functional>

class QDialog;
class QLabel;
class QPushButton;
class QTabWidget;

namespace qir {
class CoolList;
class LinkLabel;
class PopMenu;
} // namespace qir

namespace host {

class ctlExplorer;

// The host's main window: the three scheme lists on the tab control SSTab1,
// the links to the maker, and the owner-drawn menu bar with the Plug-in
// submenu. Plug-ins reach it only by name: they write "Visible", read "Tag"
// and the caption of the child label "lblSpeed".
class frmMain final : public QMainWindow {
    Q_OBJECT
    Q_PROPERTY(bool Visible READ isVisible WRITE setVisible)
    Q_PROPERTY(QString Tag READ tag WRITE setTag)
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    QString tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }

    // The window's load steps (selection mode, speed label, texts). The
    // start-up runs them once, before the window is first shown; later calls
    // do nothing.
    void Load();
    bool isLoaded() const { return m_loaded; }

    // Starts a new scheme in the plug-in of the selected New-list row; nothing
    // without a selected row.
    void StartNewProject();

    // The window's activation: posted after its first showing, and run again
    // when one of its own dialogs closes. Until such a dialog has been shown it
    // styles the menu, fills the Plug-in submenu and tells the user of plug-in
    // libraries passed over because the last start died in them.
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
    // text of the window and the menu in it.
    void SwitchLanguage(const QString& language);

    // Puts the host's hover values (HoverNewProject, HoverExisting,
    // HoverRecent) into the HoverSelection of the three lists.
    void ApplyHoverSelection();

    // Runs one of the window's own dialogs modally, with ModalShown set first,
    // and activates the window again once it has closed. Returns its result.
    int ShowModalDialog(QDialog& dialog);
    // How dialogs are run modally; QDialog::exec unless a test set another.
    void setModalRunner(std::function<int(QDialog&)> runner) { m_runModal = std::move(runner); }

    // The Existing tab's places: the explorer control goes into the first
    // (left), the folder's scheme list with its path and button into the
    // second. Each has an empty layout to add to.
    QWidget* explorerPlace() const { return m_explorerPlace; }
    QWidget* existingListPlace() const { return m_existingListPlace; }
    // The Recent tab's place for its list and buttons; the window texts give
    // the tooltip of a child button named "cmdRefresh".
    QWidget* recentListPlace() const { return m_recentListPlace; }

    QLabel* lblSpeed = nullptr;
    qir::CoolList* lstNewProject = nullptr;
    // The folder tree of the Existing tab; the window's load points it at the program's folder.
    ctlExplorer* ctlExplorer1 = nullptr;
    // The plug-ins' logos, keyed by their GetType.
    qir::ImageList ImageList1;
    // "New", "Edit", "EditRecent" or empty: the way the last open started.
    QString OpenMode;
    // The plug-in picked for the one open that a Plug-in menu pick starts.
    QString PopupProgID;

    // Centres the window on the screen at its first showing, and activates it
    // once the showing is done.
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenuBar();
    void buildTabs(QWidget* client);
    void buildLinkPanel(QWidget* client);
    void OnMenuClick(int itemNumber);
    void SSTab1_Click(int tab);
    void OpenExistingScheme();
    void OpenRecentScheme();
    void ShowDialog(const QString& key);
    void mnuNapovedaIco_Click();
    void ReportCrashedPlugins();

    QString m_tag = HostVersion();
    QTabWidget* SSTab1 = nullptr;
    QPushButton* cmdNew = nullptr;
    QWidget* m_explorerPlace = nullptr;
    QWidget* m_existingListPlace = nullptr;
    QWidget* m_recentListPlace = nullptr;
    qir::LinkLabel* lblWeb = nullptr;
    qir::LinkLabel* lblMail = nullptr;
    qir::LinkLabel* Label3 = nullptr;
    QLabel* lblPlug = nullptr;
    QLabel* picMain = nullptr;
    // The menu kit, the strip behind its items and its icons.
    qir::PopMenu* ctlMenu = nullptr;
    QImage picBackground;
    qir::ImageList ilsIcons;
    std::function<int(QDialog&)> m_runModal;
    bool m_loaded = false;
    bool m_shownOnce = false;
};

// The captions of the main window's ten translated menu items as item name and
// caption, in the order they are set; empty for a language other than the three.
QList<QPair<QString, QString>> HostMenuCaptions(const QString& language);

} // namespace host
