/*
 * Hosts a folder tree and an item list in one framed widget and shows at most one of them: style 0
 * shows the tree, style 1 shows the list, and any other style shows neither. Events from both
 * views' relays and from the tree and list objects are re-emitted as the control's own signals.
 * Properties are read from and written to a PropertyBag with matching fallbacks. Each setter
 * pushes the value into the views and reports the property name through notify. The public indexes
 * are 1-based and are turned into the 0-based rows and nodes of the models.
 */
#include "host/explorer/ctlExplorer.h"

#include "platform/filenames.h"
#include "host/explorer/ExplorerDelegate.h"
#include "host/explorer/ItemList.h"
#include "host/explorer/ItemListModel.h"
#include "host/explorer/ItemListView.h"
#include "host/explorer/PropertyBag.h"
#include "host/explorer/SystemShell.h"
#include "host/explorer/shellhelpers.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>

namespace host {

// This constructor creates its own SystemShell and keeps it in m_ownShell. The other constructor
// uses the shell the caller passes in.
ctlExplorer::ctlExplorer(QWidget* parent) : QFrame(parent), m_ownShell(std::make_unique<SystemShell>()), m_shell(*m_ownShell)
{
    create();
}

ctlExplorer::ctlExplorer(const ExplorerShell& shell, QWidget* parent) : QFrame(parent), m_shell(shell)
{
    create();
}

// Both view pointers are taken from m_tree and m_list, so the tree's view is fetched before
// anything is deleted; m_tree->view() cannot be reached once m_tree is gone.
ctlExplorer::~ctlExplorer()
{
    // The views go before the models and icon caches they show.
    QWidget* treeView = &m_tree->view();
    delete m_listView;
    delete treeView;
    delete m_list;
    delete m_tree;
}

void ctlExplorer::create()
{
    setObjectName(QStringLiteral("ctlExplorer"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // The shell library path is read once and handed to both the tree and the list.
    m_shellLibraryPath = m_shell.shellLibrary();
    m_tree = new FolderTree(m_shell, m_shellLibraryPath, this);
    m_list = new ItemList(m_shell, m_shellLibraryPath, this);
    m_listView = &m_list->view();
    // Both views start hidden; only layOut shows one, according to m_style.
    m_tree->view().hide();
    m_listView->hide();

    connect(m_tree, &FolderTree::Change, this, &ctlExplorer::Change);
    connect(m_tree, &FolderTree::DriveNotReady, this, &ctlExplorer::DriveNotReady);
    connect(m_tree, &FolderTree::FolderCheck, this, &ctlExplorer::FolderCheck);
    connect(m_tree, &FolderTree::FolderClick, this, &ctlExplorer::FolderClick);
    connect(m_tree, &FolderTree::FolderExpand, this, &ctlExplorer::FolderExpand);
    connect(m_tree, &FolderTree::FolderCollapse, this, &ctlExplorer::FolderCollapse);
    connect(m_tree, &FolderTree::Progress, this, &ctlExplorer::Progress);
    connect(m_tree, &FolderTree::RootClick, this, &ctlExplorer::RootClick);
    connect(m_tree, &FolderTree::RootCheck, this, &ctlExplorer::RootCheck);
    connect(m_tree, &FolderTree::RootExpand, this, &ctlExplorer::RootExpand);
    connect(m_tree, &FolderTree::RootCollapse, this, &ctlExplorer::RootCollapse);
    connect(m_tree, &FolderTree::AfterRename, this, &ctlExplorer::AfterRename);
    // Keeps m_path on the folder the tree reports as chosen, without a notify or Change, so Path
    // and RefreshView follow the tree.
    connect(m_tree, &FolderTree::folderChosen, this, [this](const QString& key) { m_path = key; });
    relayFrom(m_tree->view().relay());
    // relayFrom does not connect DblClick. The tree's double click comes from its relay here, and
    // the list's comes from ItemList below.
    connect(&m_tree->view().relay(), &ViewRelay::DblClick, this, &ctlExplorer::DblClick);
    // The list view can hold several relays, and each one gets the same connections.
    m_listView->forEachRelay([this](ViewRelay& relay) { relayFrom(relay); });
    connect(m_listView, &ItemListView::columnClicked, this, &ctlExplorer::ColumnClick);
    connect(m_list, &ItemList::Progress, this, &ctlExplorer::Progress);
    connect(m_list, &ItemList::DblClick, this, &ctlExplorer::DblClick);
    connect(m_list, &ItemList::FolderClick, this, &ctlExplorer::FolderClick);
    connect(m_list, &ItemList::FileClick, this, &ctlExplorer::FileClick);
    connect(m_list, &ItemList::FileCheck, this, &ctlExplorer::FileCheck);
    connect(m_list, &ItemList::FolderDblClick, this, &ctlExplorer::FolderDblClick);
    connect(m_list, &ItemList::FileDblClick, this, &ctlExplorer::FileDblClick);
    connect(m_list, &ItemList::RootDblClick, this, &ctlExplorer::RootDblClick);
    connect(m_list, &ItemList::AfterRename, this, &ctlExplorer::AfterRename);

    // Runs after every connection is made, so any signal emitted by the first load already reaches
    // the control's signals.
    RefreshView();
}

template <class Value>
void ctlExplorer::toViews(void (ViewRelay::*set)(Value), Value value, bool tree)
{
    // Applies the setter to every relay of the list view, and to the tree's relay only when `tree`
    // is true. The HideSelection, HotTracking and HoverSelection setters pass false, so the tree
    // keeps its own value for those.
    m_listView->forEachRelay([&](ViewRelay& relay) { (relay.*set)(value); });
    if (tree) (m_tree->view().relay().*set)(value);
}

void ctlExplorer::relayFrom(ViewRelay& relay)
{
    // These are the events common to every view. The widgets share one thread, so the connections
    // are direct and a handler that changes a by-reference argument, such as Cancel or KeyCode,
    // changes it for the relay too.
    connect(&relay, &ViewRelay::BeforeRename, this, &ctlExplorer::BeforeRename);
    connect(&relay, &ViewRelay::Click, this, &ctlExplorer::Click);
    connect(&relay, &ViewRelay::KeyDown, this, &ctlExplorer::KeyDown);
    connect(&relay, &ViewRelay::KeyPress, this, &ctlExplorer::KeyPress);
    connect(&relay, &ViewRelay::KeyUp, this, &ctlExplorer::KeyUp);
    connect(&relay, &ViewRelay::MouseDown, this, &ctlExplorer::MouseDown);
    connect(&relay, &ViewRelay::MouseMove, this, &ctlExplorer::MouseMove);
    connect(&relay, &ViewRelay::MouseUp, this, &ctlExplorer::MouseUp);
    connect(&relay, &ViewRelay::OLECompleteDrag, this, &ctlExplorer::OLECompleteDrag);
    connect(&relay, &ViewRelay::OLEDragDrop, this, &ctlExplorer::OLEDragDrop);
    connect(&relay, &ViewRelay::OLEDragOver, this, &ctlExplorer::OLEDragOver);
    connect(&relay, &ViewRelay::OLEGiveFeedback, this, &ctlExplorer::OLEGiveFeedback);
    connect(&relay, &ViewRelay::OLESetData, this, &ctlExplorer::OLESetData);
    connect(&relay, &ViewRelay::OLEStartDrag, this, &ctlExplorer::OLEStartDrag);
}

QTreeView& ctlExplorer::TreeView1()
{
    return m_tree->view();
}

IconCache& ctlExplorer::imgFolder()
{
    // imgFolder is the tree's icon cache; ImgFiles32 and ImgFiles16 are the list's large and small
    // caches.
    return m_tree->images();
}

IconCache& ctlExplorer::ImgFiles32()
{
    return m_list->largeIcons();
}

IconCache& ctlExplorer::ImgFiles16()
{
    return m_list->smallIcons();
}

// ---------------------------------------------------------------------------
// Initialisation and stored values

void ctlExplorer::InitProperties()
{
    // Defaults for a new control. setPath and setFilter each refresh the shown view, while
    // m_showFolders is set without notify or a refresh.
    setPath(qir::WorkingFolder());
    setFilter(QStringLiteral("*.*"));
    m_showFolders = true;
}

void ctlExplorer::ReadProperties(const PropertyBag& bag)
{
    // Returns the stored value of the named property, or `fallback` when the bag has none.
    const auto read = [&bag](const char* name, const QVariant& fallback) {
        return bag.ReadProperty(QLatin1String(name), fallback);
    };
    auto& tree = m_tree->view();
    QFrame::setEnabled(read("Enabled", true).toBool());
    // Only a value whose low 16 bits are 0 gives no frame; for example, 65536 truncates to 0 and
    // so gives NoFrame, while 2 gives the sunken panel.
    setFrameStyle(qint16(read("BorderStyle", 1).toInt()) == 0 ? QFrame::NoFrame : QFrame::StyledPanel | QFrame::Sunken);
    m_listView->setArrange(read("Arrange", 0).toInt());
    const bool checkBoxes = read("CheckBoxes", false).toBool();
    m_list->model().setCheckBoxes(checkBoxes);
    m_tree->model().setCheckBoxes(checkBoxes);
    // The parent's font, or the application font when there is no parent, is also the fallback
    // WriteProperties uses for Font.
    const QFont font = read("Font", parentWidget() ? parentWidget()->font() : QApplication::font()).value<QFont>();
    m_listView->setViewFont(font);
    tree.setFont(font);
    const bool fullRow = read("FullRowSelect", false).toBool();
    m_listView->setFullRowSelect(fullRow);
    // The tree has no full-row setting of its own, so it stretches its last header section
    // instead.
    tree.header()->setStretchLastSection(fullRow);
    m_listView->setGridLines(read("GridLines", false).toBool());
    m_listView->setHideColumnHeaders(read("HideColumnHeaders", false).toBool());
    // These settings reach the tree's relay as well as the list's, unlike the HideSelection and
    // HotTracking property setters.
    toViews(&ViewRelay::setHideSelection, read("HideSelection", true).toBool(), true);
    toViews(&ViewRelay::setHotTracking, read("HotTracking", false).toBool(), true);
    toViews(&ViewRelay::setLabelEdit, read("LabelEdit", 0).toInt(), true);
    m_listView->setLabelWrap(read("LabelWrap", false).toBool());
    m_listView->setMultiSelect(read("MultiSelect", false).toBool());
    // The template argument is given explicitly because Value would otherwise be deduced as const
    // QPixmap& from the member pointer and as QPixmap from the argument.
    toViews<const QPixmap&>(&ViewRelay::setMouseIcon, read("MouseIcon", QPixmap()).value<QPixmap>(), true);
    toViews(&ViewRelay::setMousePointer, read("MousePointer", 0).toInt(), true);
    toViews(&ViewRelay::setOleDragMode, read("OleDragMode", 0).toInt(), true);
    toViews(&ViewRelay::setOleDropMode, read("OleDropMode", 0).toInt(), true);
    m_tree->setSingleSel(read("SingleSel", false).toBool());
    m_listView->setSorted(read("Sorted", false).toBool());
    // The stored SortKey is the list view's raw 0-based key, as WriteProperties saves it, not the
    // 1-based value SortKey() returns.
    m_listView->setSortKey(read("SortKey", 0).toInt());
    m_listView->setSortOrder(read("SortOrder", 0).toInt());
    // Each of the four builds the tree again; the folders it looks into do
    // not change between them.
    m_tree->setProbeMemory(true);
    setHideControlPanel(read("HideControlPanel", false).toBool());
    setHideFavorites(read("HideFavorites", false).toBool());
    setHideMyDocuments(read("HideMyDocuments", false).toBool());
    setHideNetwork(read("HideNetwork", false).toBool());
    m_tree->setProbeMemory(false);
    // Filter, Path, Style and ShowFolders each refresh through RefreshView. Filter comes first so
    // every later listing uses the stored filter. Path emits Change and FolderClick or FileClick
    // under the style in force before Style is read.
    setFilter(read("Filter", QStringLiteral("*.*")).toString());
    setPath(read("Path", qir::WorkingFolder()).toString());
    setStyle(read("Style", 0).toInt());
    setShowFolders(read("ShowFolders", true).toBool());
    // View is applied last, after the list has been filled.
    m_listView->setView(read("View", 0).toInt());
}

void ctlExplorer::WriteProperties(PropertyBag& bag) const
{
    // Stores a property with the fallback passed here, which matches the fallback ReadProperties
    // uses for the same name.
    const auto write = [&bag](const char* name, const QVariant& value, const QVariant& fallback) {
        bag.WriteProperty(QLatin1String(name), value, fallback);
    };
    write("Style", m_style, 0);
    write("BorderStyle", BorderStyle(), 1);
    write("Path", m_path, qir::WorkingFolder());
    write("View", View(), 0);
    write("Font", Font(), parentWidget() ? parentWidget()->font() : QApplication::font());
    write("FullRowSelect", FullRowSelect(), false);
    write("Arrange", Arrange(), 0);
    write("CheckBoxes", CheckBoxes(), false);
    write("Enabled", Enabled(), true);
    write("GridLines", GridLines(), false);
    write("HideColumnHeaders", HideColumnHeaders(), false);
    write("HideSelection", HideSelection(), true);
    write("HotTracking", HotTracking(), false);
    write("LabelWrap", LabelWrap(), false);
    write("LabelEdit", LabelEdit(), 0);
    write("MultiSelect", MultiSelect(), false);
    write("ShowFolders", m_showFolders, true);
    write("Filter", m_filter, QStringLiteral("*.*"));
    write("MousePointer", MousePointer(), 0);
    write("MouseIcon", MouseIcon(), QPixmap());
    write("OleDragMode", OleDragMode(), 0);
    write("OleDropMode", OleDropMode(), 0);
    write("SingleSel", SingleSel(), false);
    write("SortOrder", SortOrder(), 0);
    write("Sorted", Sorted(), false);
    // The raw 0-based key is written, to match what ReadProperties passes back to setSortKey.
    write("SortKey", m_listView->sortKey(), 0);
    write("HideFavorites", m_hidden.favorites, false);
    write("HideMyDocuments", m_hidden.myDocuments, false);
    write("HideNetwork", m_hidden.network, false);
    write("HideControlPanel", m_hidden.controlPanel, false);
}

// ---------------------------------------------------------------------------
// Layout and refresh

void ctlExplorer::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Gives the shown view the new contents rectangle.
    layOut();
}

void ctlExplorer::layOut()
{
    QWidget& tree = m_tree->view();
    tree.hide();
    m_listView->hide();
    // With style 2, for example, `shown` is null and both views stay hidden.
    QWidget* shown = m_style == 0 ? &tree : m_style == 1 ? static_cast<QWidget*>(m_listView) : nullptr;
    if (!shown) return;
    shown->setGeometry(contentsRect());
    shown->show();
}

void ctlExplorer::RefreshView()
{
    // Only the widget of the current style is loaded, each with the path passed through
    // AddBackslash; a style other than 0 or 1 loads nothing.
    if (m_style == 0) m_tree->LoadTreeView(AddBackslash(m_path), m_hidden);
    if (m_style == 1) m_list->ListFolder(AddBackslash(m_path), m_showFolders, m_filter);
}

// ---------------------------------------------------------------------------
// Properties

void ctlExplorer::setStyle(qint32 NewValue)
{
    m_style = NewValue;
    notify("Style");
    // Layout runs before the reload, so the view being filled is already the one shown.
    layOut();
    RefreshView();
}

qint32 ctlExplorer::BorderStyle() const
{
    // Any frame shape other than NoFrame counts as 1.
    return frameShape() == QFrame::NoFrame ? 0 : 1;
}

void ctlExplorer::setBorderStyle(qint32 NewValue)
{
    setFrameStyle(qint16(NewValue) == 0 ? QFrame::NoFrame : QFrame::StyledPanel | QFrame::Sunken);
    notify("BorderStyle");
}

QString ctlExplorer::Path() const
{
    const TreeNode* selected = m_tree->selectedNode();
    // The tree's selected node wins over m_path, whatever the style.
    return selected ? selected->key : m_path;
}

void ctlExplorer::setPath(const QString& NewValue)
{
    // The local copy keeps the value intact through RefreshView and the emitted signals, even if
    // NewValue refers to data those steps replace.
    const QString value = NewValue;
    m_path = value;
    RefreshView();
    // Selection follows the refresh, so the tree already holds the nodes loaded for the path.
    m_tree->SelectTreePath(value);
    notify("Path");
    emit Change();
    // Style 0 reports the path as FolderClick; every other style reports it as FileClick.
    if (m_style == 0)
        emit FolderClick(value);
    else
        emit FileClick(value);
}

qint32 ctlExplorer::View() const
{
    return m_listView->view();
}

void ctlExplorer::setView(qint32 NewValue)
{
    m_listView->setView(NewValue);
    notify("View");
}

QFont ctlExplorer::Font() const
{
    // Reads the font of whichever list view is current; the tree is given the same font by
    // setFont.
    return m_listView->currentView()->font();
}

void ctlExplorer::setFont(const QFont& NewValue)
{
    m_listView->setViewFont(NewValue);
    m_tree->view().setFont(NewValue);
    notify("Font");
}

bool ctlExplorer::FullRowSelect() const
{
    return m_listView->fullRowSelect();
}

void ctlExplorer::setFullRowSelect(bool NewValue)
{
    m_listView->setFullRowSelect(NewValue);
    m_tree->view().header()->setStretchLastSection(NewValue);
    notify("FullRowSelect");
}

qint32 ctlExplorer::Arrange() const
{
    return m_listView->arrange();
}

void ctlExplorer::setArrange(qint32 NewValue)
{
    m_listView->setArrange(NewValue);
    notify("Arrange");
    // Repaints the current list view so the new arrangement shows at once.
    m_listView->currentView()->viewport()->update();
}

bool ctlExplorer::CheckBoxes() const
{
    return m_list->model().checkBoxes();
}

void ctlExplorer::setCheckBoxes(bool NewValue)
{
    m_list->model().setCheckBoxes(NewValue);
    m_tree->model().setCheckBoxes(NewValue);
    notify("CheckBoxes");
    (m_style == 1 ? m_listView->currentView() : static_cast<QAbstractItemView*>(&m_tree->view()))->viewport()->update();
}

bool ctlExplorer::Enabled() const
{
    return isEnabled();
}

void ctlExplorer::setEnabled(bool NewValue)
{
    // The frame and both views are set explicitly; Enabled reads the frame alone.
    QFrame::setEnabled(NewValue);
    m_tree->view().setEnabled(NewValue);
    m_listView->setEnabled(NewValue);
    notify("Enabled");
}

bool ctlExplorer::GridLines() const
{
    return m_listView->gridLines();
}

void ctlExplorer::setGridLines(bool NewValue)
{
    m_listView->setGridLines(NewValue);
    notify("GridLines");
}

bool ctlExplorer::HideColumnHeaders() const
{
    return m_listView->hideColumnHeaders();
}

void ctlExplorer::setHideColumnHeaders(bool NewValue)
{
    m_listView->setHideColumnHeaders(NewValue);
    notify("HideColumnHeaders");
}

bool ctlExplorer::HideSelection() const
{
    // Read from the list's report relay alone; the tree's relay can differ, because the setter
    // leaves the tree out.
    return m_listView->reportRelay().hideSelection();
}

void ctlExplorer::setHideSelection(bool NewValue)
{
    toViews(&ViewRelay::setHideSelection, NewValue, false);
    notify("HideSelection");
}

bool ctlExplorer::HotTracking() const
{
    return m_listView->reportRelay().hotTracking();
}

void ctlExplorer::setHotTracking(bool NewValue)
{
    toViews(&ViewRelay::setHotTracking, NewValue, false);
    notify("HotTracking");
}

bool ctlExplorer::HoverSelection() const
{
    return m_listView->reportRelay().hoverSelection();
}

void ctlExplorer::setHoverSelection(bool NewValue)
{
    toViews(&ViewRelay::setHoverSelection, NewValue, false);
    notify("HoverSelection");
}

bool ctlExplorer::LabelWrap() const
{
    return m_listView->labelWrap();
}

void ctlExplorer::setLabelWrap(bool NewValue)
{
    m_listView->setLabelWrap(NewValue);
    notify("LabelWrap");
}

qint32 ctlExplorer::LabelEdit() const
{
    return m_listView->reportRelay().labelEdit();
}

void ctlExplorer::setLabelEdit(qint32 NewValue)
{
    // LabelEdit reaches the tree too, so renames are allowed or refused in both views.
    toViews(&ViewRelay::setLabelEdit, NewValue, true);
    notify("LabelEdit");
}

bool ctlExplorer::MultiSelect() const
{
    return m_listView->multiSelect();
}

void ctlExplorer::setMultiSelect(bool NewValue)
{
    m_listView->setMultiSelect(NewValue);
    notify("MultiSelect");
}

void ctlExplorer::setShowFolders(bool NewValue)
{
    m_showFolders = NewValue;
    notify("ShowFolders");
    // Only the list style reloads, since the tree's load does not take ShowFolders.
    if (m_style == 1) RefreshView();
}

void ctlExplorer::setFilter(const QString& NewValue)
{
    m_filter = NewValue;
    notify("Filter");
    // Refreshes in both styles, although only the list listing takes the filter.
    RefreshView();
}

qint32 ctlExplorer::MousePointer() const
{
    return m_listView->reportRelay().mousePointer();
}

void ctlExplorer::setMousePointer(qint32 NewValue)
{
    toViews(&ViewRelay::setMousePointer, NewValue, true);
    notify("MousePointer");
}

QPixmap ctlExplorer::MouseIcon() const
{
    return m_listView->reportRelay().mouseIcon();
}

void ctlExplorer::setMouseIcon(const QPixmap& NewValue)
{
    toViews<const QPixmap&>(&ViewRelay::setMouseIcon, NewValue, true);
    notify("MouseIcon");
}

qint32 ctlExplorer::OleDragMode() const
{
    return m_listView->reportRelay().oleDragMode();
}

void ctlExplorer::setOleDragMode(qint32 NewValue)
{
    toViews(&ViewRelay::setOleDragMode, NewValue, true);
    notify("OleDragMode");
}

qint32 ctlExplorer::OleDropMode() const
{
    return m_listView->reportRelay().oleDropMode();
}

void ctlExplorer::setOleDropMode(qint32 NewValue)
{
    toViews(&ViewRelay::setOleDropMode, NewValue, true);
    notify("OleDropMode");
}

bool ctlExplorer::SingleSel() const
{
    return m_tree->singleSel();
}

void ctlExplorer::setSingleSel(bool NewValue)
{
    m_tree->setSingleSel(NewValue);
    notify("SingleSel");
}

qint32 ctlExplorer::SortOrder() const
{
    return m_listView->sortOrder();
}

void ctlExplorer::setSortOrder(qint32 NewValue)
{
    m_listView->setSortOrder(NewValue);
    notify("SortOrder");
}

bool ctlExplorer::Sorted() const
{
    return m_listView->sorted();
}

void ctlExplorer::setSorted(bool NewValue)
{
    m_listView->setSorted(NewValue);
    notify("Sorted");
}

qint32 ctlExplorer::SortKey() const
{
    // The public key is 1-based: a list view key of 0 reads as SortKey 1.
    return m_listView->sortKey() + 1;
}

void ctlExplorer::setSortKey(qint32 NewValue)
{
    // SortKey 1 becomes key 0; the value is truncated to 16 bits.
    m_listView->setSortKey(qint16(NewValue - 1));
    notify("SortKey");
}

void ctlExplorer::setHidden(bool HiddenNodes::*flag, bool value, const char* name)
{
    // The flag is chosen by member pointer. The tree is cleared in every style so the next tree
    // load rebuilds it with the new hidden nodes, but RefreshView reloads it only in style 0.
    m_hidden.*flag = value;
    notify(name);
    m_tree->Clear();
    RefreshView();
}

void ctlExplorer::setHideFavorites(bool NewValue)
{
    setHidden(&HiddenNodes::favorites, NewValue, "HideFavorites");
}

void ctlExplorer::setHideMyDocuments(bool NewValue)
{
    setHidden(&HiddenNodes::myDocuments, NewValue, "HideMyDocuments");
}

void ctlExplorer::setHideNetwork(bool NewValue)
{
    setHidden(&HiddenNodes::network, NewValue, "HideNetwork");
}

void ctlExplorer::setHideControlPanel(bool NewValue)
{
    setHidden(&HiddenNodes::controlPanel, NewValue, "HideControlPanel");
}

// ---------------------------------------------------------------------------
// Queries and methods

qint32 ctlExplorer::ColumnWidth(qint32 Column) const
{
    // Columns are 1-based and widths are in twips, 15 a pixel. A 100-pixel first column gives
    // ColumnWidth(1) = 1500, and Column 0 or above ColumnCount gives 0.
    return Column >= 1 && Column <= ItemListModel::ColumnCount ? m_listView->columnWidth(Column - 1) * 15 : 0;
}

void ctlExplorer::setColumnWidth(qint32 Column, qint32 NewValue)
{
    // Twips are turned back into pixels with rounding: 1000 twips gives 66.67, which becomes 67
    // pixels.
    m_listView->setColumnWidth(Column - 1, qRound(NewValue / 15.0));
}

qint32 ctlExplorer::ColumnCount() const
{
    return ItemListModel::ColumnCount;
}

void ctlExplorer::ColumnsAutoSize(qint32 Column)
{
    // Only view 3 auto-sizes columns; the call does nothing in other views.
    if (m_listView->view() == 3) m_listView->autoSizeColumn(Column - 1);
}

void ctlExplorer::ListRootFolder(qint32 RootType)
{
    // The hidden-node settings are passed on, so the root listing leaves out the same nodes as the
    // tree.
    m_list->ListRootFolder(RootType, m_hidden);
}

QString ctlExplorer::SelectedFile() const
{
    // Only the list style has a selected file. A row with tag 0 is a folder, as SelectedFolder
    // shows, so only rows with a nonzero tag count as files.
    const int row = m_style == 1 ? m_list->selectedRow() : -1;
    return row >= 0 && m_list->model().row(row).tag != 0 ? m_list->model().row(row).key : QString();
}

QString ctlExplorer::SelectedFolder() const
{
    if (m_style == 1) {
        const int row = m_list->selectedRow();
        return row >= 0 && m_list->model().row(row).tag == 0 ? m_list->model().row(row).key : QString();
    }
    // Any style other than 0 and 1 has no selected folder.
    if (m_style != 0) return {};
    const TreeNode* selected = m_tree->selectedNode();
    return selected ? selected->key : QString();
}

qint32 ctlExplorer::FileCount() const
{
    return m_list->count();
}

bool ctlExplorer::FileChecked(qint32 Index) const
{
    // Index is 1-based, so Index 1 reads row 0; an out-of-range index reads as false.
    return Index >= 1 && Index <= m_list->count() && m_list->model().row(Index - 1).checked;
}

void ctlExplorer::setFileChecked(qint32 Index, bool Value)
{
    // The check change goes through updateRow instead of being made on the row directly.
    if (Index >= 1 && Index <= m_list->count())
        m_list->model().updateRow(Index - 1, [Value](ListRow& row) { row.checked = Value; });
}

bool ctlExplorer::FileSelected(qint32 Index) const
{
    // The empty parent means top-level rows; Index 1 tests row 0.
    return Index >= 1 && Index <= m_list->count() && m_listView->selectionModel()->isRowSelected(Index - 1, {});
}

void ctlExplorer::setFileSelected(qint32 Index, bool Value)
{
    if (Index < 1 || Index > m_list->count()) return;
    const QModelIndex row = m_list->model().index(Index - 1, 0);
    // Rows makes the call select or deselect the whole row, not just column 0.
    m_listView->selectionModel()->select(row, (Value ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                                   QItemSelectionModel::Rows);
}

bool ctlExplorer::FolderChecked(qint32 Index) const
{
    const auto nodes = m_tree->nodes();
    // Index 1 is the first entry of nodes(); an out-of-range index reads as false.
    return Index >= 1 && Index <= qint32(nodes.size()) && nodes[Index - 1]->checked;
}

void ctlExplorer::setFolderChecked(qint32 Index, bool Value)
{
    const auto nodes = m_tree->nodes();
    // The check is set through the tree's model, and an out-of-range index is ignored.
    if (Index >= 1 && Index <= qint32(nodes.size())) m_tree->model().setChecked(nodes[Index - 1], Value);
}

qint32 ctlExplorer::FileIndex(const QString& FileName) const
{
    // The 0-based result of find is shifted to the public 1-based index.
    return m_list->model().find(FileName) + 1;
}

qint32 ctlExplorer::SelectedCount() const
{
    // The list counts its selected rows; the tree has at most one selected node, so it gives 0 or
    // 1.
    if (m_style == 1) return qint32(m_listView->selectionModel()->selectedRows().size());
    if (m_style == 0) return m_tree->selectedNode() ? 1 : 0;
    return 0;
}

qint32 ctlExplorer::CheckedCount() const
{
    if (m_style == 1) {
        qint32 checked = 0;
        // Counts rows whose checked flag is set, across the whole list.
        for (int row = 0; row < m_list->count(); ++row) checked += m_list->model().row(row).checked ? 1 : 0;
        return checked;
    }
    if (m_style == 0) {
        const auto nodes = m_tree->nodes();
        // Counts checked nodes across every node the tree holds, not just the children of the
        // selection.
        return qint32(std::count_if(nodes.cbegin(), nodes.cend(), [](const TreeNode* node) { return node->checked; }));
    }
    return 0;
}

qint32 ctlExplorer::FolderCount() const
{
    // The list style counts the file and applet rows, not the folder rows,
    // as the control always has: containers rely on the count as it is.
    if (m_style == 1) {
        qint32 files = 0;
        // Only rows with tag 1 are counted; folder rows (tag 0) and any other tag are left out.
        for (int row = 0; row < m_list->count(); ++row) files += m_list->model().row(row).tag == 1 ? 1 : 0;
        return files;
    }
    // In the tree style the count is every node in the tree, and only when a node is selected;
    // with no selection it is 0.
    if (m_style == 0) return m_tree->selectedNode() ? qint32(m_tree->nodes().size()) : 0;
    return 0;
}

qint32 ctlExplorer::SubFolderCount() const
{
    if (m_style != 0) return 0;
    const TreeNode* selected = m_tree->selectedNode();
    // Counts the selected node's direct children only, and works only in the tree style.
    return selected ? qint32(selected->children.size()) : 0;
}

void ctlExplorer::Clear()
{
    // Clears only the widget of the current style; the other one keeps its contents.
    if (m_style == 1) m_list->Clear();
    if (m_style == 0) m_tree->Clear();
}

} // namespace host
