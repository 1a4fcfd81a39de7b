#pragma once

#include "host/explorer/FolderTree.h"

#include <QFrame>
#include <QMimeData>

#include <memory>

namespace host {

class ExplorerShell;
class IconCache;
class ItemList;
class ItemListView;
class PropertyBag;

// The explorer control: a folder tree (Style 0) or an item list (Style 1) over
// the drives and folders of the machine and the shell's roots (desktop,
// computer, network places, control panel). A container sets and reads its
// properties, keeps its design-time values (ReadProperties, WriteProperties)
// and handles its events.
//
// Events are raised synchronously inside the call or user action that causes
// them, in the order each operation states; handlers may call back into the
// control. Arguments that a handler may change (Cancel, KeyCode, KeyAscii,
// Effect ...) are references that flow back to the view that raised the
// event; the others are copies. Keys: a folder's key is its full path; the
// roots are "Root_WorkSpace" (root type 0), "Root_MyComputer" (1) and
// "Root_ControlPanel" (2). Choosing a node with the keyboard raises the same
// events as a click on it.
class ctlExplorer final : public QFrame {
    Q_OBJECT
public:
    // Uses the system's shell.
    explicit ctlExplorer(QWidget* parent = nullptr);
    // Uses the given shell, which must outlive the control.
    explicit ctlExplorer(const ExplorerShell& shell, QWidget* parent = nullptr);
    ~ctlExplorer() override;

    // --- Initialisation (one of the two, once, right after creation) ---
    // A new instance: Path the current folder, Filter "*.*", ShowFolders on.
    void InitProperties();
    // The stored values, in their fixed order; missing ones take their defaults.
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    // --- Properties ---
    qint32 Style() const { return m_style; }
    // 0 tree, 1 list, any other value shows neither.
    void setStyle(qint32 NewValue);
    qint32 BorderStyle() const;
    void setBorderStyle(qint32 NewValue);
    // The key of the tree's selected node, even in the list style; else the
    // last value set (or the last folder clicked).
    QString Path() const;
    void setPath(const QString& NewValue);
    qint32 View() const;
    void setView(qint32 NewValue);
    QFont Font() const;
    void setFont(const QFont& NewValue);
    bool FullRowSelect() const;
    void setFullRowSelect(bool NewValue);
    qint32 Arrange() const;
    void setArrange(qint32 NewValue);
    bool CheckBoxes() const;
    void setCheckBoxes(bool NewValue);
    bool Enabled() const;
    void setEnabled(bool NewValue);
    bool GridLines() const;
    void setGridLines(bool NewValue);
    bool HideColumnHeaders() const;
    void setHideColumnHeaders(bool NewValue);
    bool HideSelection() const;
    void setHideSelection(bool NewValue);
    bool HotTracking() const;
    void setHotTracking(bool NewValue);
    bool HoverSelection() const;
    void setHoverSelection(bool NewValue);
    bool LabelWrap() const;
    void setLabelWrap(bool NewValue);
    // 0 the user may rename items, 1 not.
    qint32 LabelEdit() const;
    void setLabelEdit(qint32 NewValue);
    bool MultiSelect() const;
    void setMultiSelect(bool NewValue);
    bool ShowFolders() const { return m_showFolders; }
    void setShowFolders(bool NewValue);
    QString Filter() const { return m_filter; }
    void setFilter(const QString& NewValue);
    qint32 MousePointer() const;
    void setMousePointer(qint32 NewValue);
    QPixmap MouseIcon() const;
    void setMouseIcon(const QPixmap& NewValue);
    qint32 OleDragMode() const;
    void setOleDragMode(qint32 NewValue);
    qint32 OleDropMode() const;
    void setOleDropMode(qint32 NewValue);
    bool SingleSel() const;
    void setSingleSel(bool NewValue);
    qint32 SortOrder() const;
    void setSortOrder(qint32 NewValue);
    bool Sorted() const;
    void setSorted(bool NewValue);
    // Counted from 1.
    qint32 SortKey() const;
    void setSortKey(qint32 NewValue);
    bool HideFavorites() const { return m_hidden.favorites; }
    void setHideFavorites(bool NewValue);
    bool HideMyDocuments() const { return m_hidden.myDocuments; }
    void setHideMyDocuments(bool NewValue);
    bool HideNetwork() const { return m_hidden.network; }
    void setHideNetwork(bool NewValue);
    bool HideControlPanel() const { return m_hidden.controlPanel; }
    void setHideControlPanel(bool NewValue);

    // List columns count from 1; widths are in twips (15 a pixel).
    qint32 ColumnWidth(qint32 Column) const;
    void setColumnWidth(qint32 Column, qint32 NewValue);
    qint32 ColumnCount() const;
    // The list style: the key of the selected row when it is a file, an
    // applet or a root entry; else empty.
    QString SelectedFile() const;
    // The list style: the key of the selected row when it is a folder or a
    // drive. The tree style: the selected node's key. Else empty.
    QString SelectedFolder() const;
    // The rows of the list, whatever the style.
    qint32 FileCount() const;
    // List rows and tree nodes count from 1 (nodes in tree order); outside
    // 1..count reading gives false and setting does nothing.
    bool FileChecked(qint32 Index) const;
    void setFileChecked(qint32 Index, bool Value);
    bool FileSelected(qint32 Index) const;
    void setFileSelected(qint32 Index, bool Value);
    bool FolderChecked(qint32 Index) const;
    void setFolderChecked(qint32 Index, bool Value);
    // The position of the row with that key, counted from 1; 0 for none.
    qint32 FileIndex(const QString& FileName) const;
    // Rows (list style) or nodes (tree style) selected and checked.
    qint32 SelectedCount() const;
    qint32 CheckedCount() const;
    // The list style: the file and applet rows (Tag 1; not the folder
    // rows, whatever the name says). The tree style: every node when one is
    // selected, else 0.
    qint32 FolderCount() const;
    // The tree style: the children of the selected node; else 0.
    qint32 SubFolderCount() const;

    // --- Methods ---
    void AboutBox() {}
    // The report view only: fits a column (from 1) to its widest cell and header.
    void ColumnsAutoSize(qint32 Column);
    // Fills the list with a root's entries: 0 the desktop, 1 the computer, 2
    // the control panel; any other number empties it.
    void ListRootFolder(qint32 RootType);
    // The list style removes every row, the tree style every node.
    void Clear();

    // The inner parts, for containers that place or test them.
    QTreeView& TreeView1();
    ItemListView& ListView1() { return *m_listView; }
    ItemList& itemList() { return *m_list; }
    IconCache& imgFolder();
    IconCache& ImgFiles32();
    IconCache& ImgFiles16();

Q_SIGNALS:
    void AfterRename(qint16& Cancel, QString& NewName);
    void BeforeRename(qint16& Cancel);
    void Change();
    void Click();
    void ColumnClick(qint32 Column);
    void DblClick();
    void DriveNotReady(const QString& DriveName);
    void FolderCheck(const QString& FolderName, bool Value);
    void FolderClick(const QString& FolderName);
    void FolderDblClick(const QString& FolderName);
    void FolderExpand(const QString& FolderName);
    void FolderCollapse(const QString& FolderName);
    void FileCheck(const QString& FileName, bool Value);
    void FileClick(const QString& FileName);
    void FileDblClick(const QString& FileName);
    void KeyDown(qint16& KeyCode, qint16& Shift);
    void KeyPress(qint16& KeyAscii);
    void KeyUp(qint16& KeyCode, qint16& Shift);
    void MouseDown(qint16& Button, qint16& Shift, float& x, float& y);
    void MouseMove(qint16& Button, qint16& Shift, float& x, float& y);
    void MouseUp(qint16& Button, qint16& Shift, float& x, float& y);
    void OLECompleteDrag(qint32& Effect);
    void OLEDragDrop(QMimeData* Data, qint32& Effect, qint16& Button, qint16& Shift, float& x, float& y);
    void OLEDragOver(QMimeData* Data, qint32& Effect, qint16& Button, qint16& Shift, float& x, float& y, qint16& State);
    void OLEGiveFeedback(qint32& Effect, bool& DefaultCursors);
    void OLESetData(QMimeData* Data, qint16& DataFormat);
    void OLEStartDrag(QMimeData* Data, qint32& AllowedEffects);
    void Progress(qint16 Percent);
    void RootClick(qint32 RootType);
    void RootDblClick(qint32 RootType);
    void RootCheck(qint32 RootType, bool Value);
    void RootExpand(qint32 RootType);
    void RootCollapse(qint32 RootType);

    // The container's notice that a design-time value changed.
    void PropertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void create();
    void relayFrom(ViewRelay& relay);
    void layOut();
    void RefreshView();
    void setHidden(bool HiddenNodes::*flag, bool value, const char* name);
    // Gives a view setting to the list's views and, with `tree`, to the tree.
    template <class Value>
    void toViews(void (ViewRelay::*set)(Value), Value value, bool tree);
    void notify(const char* name) { emit PropertyChanged(QLatin1String(name)); }

    std::unique_ptr<ExplorerShell> m_ownShell;
    const ExplorerShell& m_shell;
    QString m_shellLibraryPath;
    FolderTree* m_tree = nullptr;
    ItemList* m_list = nullptr;
    ItemListView* m_listView = nullptr;

    qint32 m_style = 0;
    QString m_path;
    QString m_filter;
    bool m_showFolders = false;
    HiddenNodes m_hidden;
};

} // namespace host
