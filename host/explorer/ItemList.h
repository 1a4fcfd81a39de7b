#pragma once

#include "host/explorer/ExplorerShell.h"
#include "host/explorer/FolderTree.h"
#include "host/explorer/IconCache.h"
#include "host/explorer/ItemListModel.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace host {

class ExplorerShell;
class ItemListView;

// The explorer's item list (Style 1): a folder's sub-folders and files with
// icons, size, type and dates, or the entries of one of the shell's roots;
// the list's queries; and its events, raised synchronously while it fills
// (Progress) and as the user works in it.
//
// A folder's size is the size of everything below it, and walking that can
// take minutes (the folders of "/"): the rows are shown at once and their size
// cells filled in as walks off the user-interface thread finish. The next
// listing (or Clear) stops the walks of the one before; no event waits for
// a size.
class ItemList final : public QObject {
    Q_OBJECT
public:
    ItemList(const ExplorerShell& shell, const QString& shellLibrary, QWidget* viewParent);
    // Stops the size walks and waits for them.
    ~ItemList() override;

    ItemListView& view() { return *m_view; }
    ItemListModel& model() { return m_model; }
    IconCache& largeIcons() { return m_large; }
    IconCache& smallIcons() { return m_small; }

    // Fills the list with the folder's sub-folders (when showFolders, dot
    // folders left out), sorted by name without regard to letter case, then
    // its files that match the pattern, sorted the same way. Folder sizes
    // follow (see above); a folder whose size cannot be read all through gets
    // none.
    void ListFolder(const QString& folder, bool showFolders, const QString& filter);
    // Fills the list with the entries of root 0 (the computer, network places,
    // the control panel), 1 (the drives, favourites, documents) or 2 (the
    // control panel's entries, after which the list stays sorted by name);
    // any other root leaves it empty.
    void ListRootFolder(qint32 rootType, const HiddenNodes& hidden);

    // Removes every row.
    void Clear();

    // The selected row (the current one when it is selected), or -1.
    int selectedRow() const;
    int count() const { return m_model.count(); }
    // Whether folder sizes of the current listing are still being walked.
    bool sizesPending() const;

Q_SIGNALS:
    void Progress(qint16 Percent);
    void DblClick();
    void FolderClick(const QString& FolderName);
    void FileClick(const QString& FileName);
    void FileCheck(const QString& FileName, bool Value);
    void FolderDblClick(const QString& FolderName);
    void FileDblClick(const QString& FileName);
    void RootDblClick(qint32 RootType);
    void AfterRename(qint16& Cancel, QString& NewName);
    // The last folder size of a listing is in its cell (not an event of the control).
    void sizesShown();

private:
    struct SizeWalk;
    struct SizeResult {
        int index;                  // into the walk's folders
        std::optional<qint64> size;
    };
    // Walks the sizes of the current listing's folder rows off this thread.
    void startSizeWalk();
    // Tells the current walk to stop; its threads end on their own.
    void stopSizeWalk();
    // Runs on a walk's threads.
    void walkSizes(SizeWalk& walk);
    void applySizes(quint64 walkNumber, const std::vector<SizeResult>& results, bool finished);

    void onChosen(const QModelIndex& index);
    void onDoubleClick();
    // Adds a row for each entry, sorted by name, raising Progress as it goes;
    // `details` fills in what the kind of entry needs.
    void addEntryRows(const QString& folder, QList<FolderEntry>& entries, PathKind kind,
                      const std::function<void(ListRow&, const FolderEntry&)>& details);
    void addRootRow(const QString& key, const QString& text, int largeIcon, int smallIcon, qint16 tag,
                    const QString& size = QString());

    const ExplorerShell& m_shell;
    const QString m_shellLibrary;
    IconCache m_large;
    IconCache m_small;
    ItemListModel m_model;
    ItemListView* m_view;
    std::unique_ptr<SizeWalk> m_walk;
    std::vector<std::unique_ptr<SizeWalk>> m_stoppedWalks; // told to stop, threads perhaps still ending
    quint64 m_walkNumber = 0;
};

} // namespace host
