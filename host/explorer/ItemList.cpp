/*
 * Fills the explorer's item list model from a folder listing or from one of the root views, and
 * measures folder sizes in the background. A listing clears the model, adds folder rows (tag 0)
 * and then file rows (tag 1), each sorted by name, then starts a size walk. Worker threads claim
 * folder rows through a shared atomic counter and post their sizes in batches to the
 * user-interface thread, where applySizes matches them to rows by serial. A new listing or Clear
 * first stops the current walk and keeps it until its threads end. Clicks and double-clicks become
 * signals chosen by the row's tag.
 */
#include "host/explorer/ItemList.h"

#include "host/explorer/ExplorerShell.h"
#include "host/explorer/ItemListView.h"
#include "host/explorer/shellhelpers.h"
#include "platform/filenames.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>

namespace host {
namespace {

// Dates in the locale's short date and time format; the files of a folder
// often share their times, and then their texts.
class DateTexts final {
public:
    QString operator()(qint64 seconds)
    {
        // Negative times give empty cells; every other time is formatted only once per DateTexts
        // object.
        if (seconds < 0) return {};
        auto known = m_texts.constFind(seconds);
        if (known == m_texts.constEnd())
            known = m_texts.insert(seconds, m_locale.toString(QDateTime::fromSecsSinceEpoch(seconds), QLocale::ShortFormat));
        return *known;
    }

private:
    QLocale m_locale;
    QHash<qint64, QString> m_texts;
};

// Sorts as the hidden sorted list box of the listing did: without regard to
// letter case, names that differ only in case in a fixed order.
void SortByName(QList<FolderEntry>& entries)
{
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        const int folded = a.name.compare(b.name, Qt::CaseInsensitive);
        // Ties under case folding fall back to a case-sensitive comparison, so "Readme" sorts
        // before "readme" and the order is total.
        return folded != 0 ? folded < 0 : a.name < b.name;
    });
}

// How long a walking thread gathers sizes before it hands them over: the
// cells fill in steadily without a model change for every small folder.
constexpr qint64 SizeBatchMilliseconds = 40;
// The upper bound on walking threads per listing, whatever the core count.
constexpr unsigned MaxSizeThreads = 4;

} // namespace

// One listing's size walks: its folder rows, and the threads that walk them.
struct ItemList::SizeWalk {
    // Carried by every posted batch, so applySizes can tell results of an older walk and drop
    // them.
    quint64 number = 0;
    QStringList folders;          // read by the threads, never changed while they run
    std::vector<quint64> serials; // the rows, for the user-interface thread only
    // Rows can move when the view sorts; each position is passed to findSerial with its serial and
    // updated on a match.
    std::vector<int> positions;   // where each row was last seen
    std::atomic<bool> stop{false};
    // The next folder index to hand out; each thread increments it atomically, so each folder is
    // claimed by one thread.
    std::atomic<int> next{0};
    // The number of threads still walking; the thread that brings it to zero posts the finished
    // message, and stopSizeWalk keeps a walk until it reaches zero.
    std::atomic<int> running{0};
    std::vector<std::thread> threads;
    // Set on the user-interface thread when the finished message arrives; sizesPending reads it.
    bool finished = false;

    ~SizeWalk()
    {
        // Threads see stop and leave their loops; folderSize also receives the flag, and the join
        // then waits for each thread to end.
        stop = true;
        for (std::thread& thread : threads)
            if (thread.joinable()) thread.join();
    }
};

ItemList::ItemList(const ExplorerShell& shell, const QString& shellLibrary, QWidget* viewParent)
    : QObject(viewParent), m_shell(shell), m_shellLibrary(shellLibrary), m_large(shell, 32), m_small(shell, 16),
      m_model(m_large, m_small), m_view(new ItemListView(m_model, viewParent))
{
    m_view->forEachRelay([this](ViewRelay& relay) {
        connect(&relay, &ViewRelay::itemChosen, this, &ItemList::onChosen);
        connect(&relay, &ViewRelay::DblClick, this, &ItemList::onDoubleClick);
    });
    m_model.onCheck = [this](int row) {
        // Copies: a handler may empty the list while others still read them.
        const QString key = m_model.row(row).key;
        const bool checked = m_model.row(row).checked;
        emit FileCheck(key, checked);
    };
    m_model.onRename = [this](int, const QString& text) {
        qint16 cancel = 0;
        QString newName = text;
        emit AfterRename(cancel, newName);
        // Any nonzero Cancel from a handler rejects the new text.
        return cancel == 0;
    };
}

ItemList::~ItemList()
{
    // The current walk is destroyed first, so its destructor joins its threads while the rest of
    // the object is still intact.
    m_walk.reset();
    // Stopped walks are joined too, waiting for any thread still inside folderSize.
    m_stoppedWalks.clear();
}

void ItemList::Clear()
{
    stopSizeWalk();
    m_model.clear();
}

void ItemList::ListFolder(const QString& folder, bool showFolders, const QString& filter)
{
    stopSizeWalk();
    m_model.clear();
    for (int column = 0; column < ItemListModel::ColumnCount; ++column)
        m_model.setHeaderText(column, LoadDllString(m_shell, m_shellLibrary, ShellText::ColumnHeaders[column]));
    DateTexts dateText;
    const QLocale locale;

    if (showFolders) {
        QList<FolderEntry> found;
        m_shell.findEntries(folder, QStringLiteral("*.*"), found);
        // Whole attribute values: a hidden folder is left out.
        found.erase(std::remove_if(found.begin(), found.end(),
                                   [](const FolderEntry& entry) {
                                       // A folder is kept only when its attributes are exactly
                                       // Directory or Directory|ReadOnly; any other bit, such as
                                       // Hidden or System, drops it.
                                       return entry.attributes != Attribute::Directory &&
                                              entry.attributes != (Attribute::Directory | Attribute::ReadOnly);
                                   }),
                    found.end());
        addEntryRows(folder, found, PathKind::Folder, [&](ListRow& row, const FolderEntry& entry) {
            row.subItems = {QString(), m_shell.typeText(row.key, true), dateText(entry.modified), dateText(entry.created)};
            // Tag 0 marks a folder row: startSizeWalk measures it, and a click reports
            // FolderClick.
            row.tag = 0;
        });
    }

    QList<FolderEntry> found;
    m_shell.findEntries(folder, filter, found);
    found.erase(std::remove_if(found.begin(), found.end(),
                               [](const FolderEntry& entry) {
                                   // An entry is dropped when its attributes are exactly Directory
                                   // or when isFile is false; hidden files stay.
                                   return entry.attributes == Attribute::Directory || !entry.isFile;
                               }),
                found.end());
    addEntryRows(folder, found, PathKind::File, [&](ListRow& row, const FolderEntry& entry) {
        row.text = row.text.trimmed();
        row.subItems = {FormatSize(double(entry.size), locale), m_shell.typeText(row.key, false), dateText(entry.modified),
                        dateText(entry.created)};
        // Hidden files are kept but drawn ghosted.
        row.ghosted = entry.attributes & Attribute::Hidden;
        row.tag = 1;
    });
    m_view->resort();
    // Started only after all rows exist, since the walk copies the folder rows' keys, serials and
    // positions.
    startSizeWalk();
}

bool ItemList::sizesPending() const
{
    return m_walk && !m_walk->finished;
}

void ItemList::stopSizeWalk()
{
    if (m_walk) {
        m_walk->stop = true;
        // Moved to the stopped list rather than destroyed, so this call does not wait for a thread
        // still inside folderSize.
        m_stoppedWalks.push_back(std::move(m_walk));
    }
    // Walks whose threads have all ended are joined at no cost.
    m_stoppedWalks.erase(std::remove_if(m_stoppedWalks.begin(), m_stoppedWalks.end(),
                                        [](const std::unique_ptr<SizeWalk>& walk) { return walk->running == 0; }),
                         m_stoppedWalks.end());
}

void ItemList::startSizeWalk()
{
    auto walk = std::make_unique<SizeWalk>();
    walk->number = ++m_walkNumber;
    for (int position = 0; position < m_model.count(); ++position) {
        const ListRow& row = m_model.row(position);
        // Only folder rows (tag 0) are measured.
        if (row.tag != 0) continue;
        walk->folders.append(row.key);
        walk->serials.push_back(row.serial);
        walk->positions.push_back(position);
    }
    // With no folder rows no walk is kept, so sizesPending reports false and sizesShown is not
    // emitted.
    if (walk->folders.isEmpty()) return;
    // With 8 cores and 3 folders this gives 3 threads, with 2 cores and 50 folders it gives 2; a
    // hardware_concurrency of 0 counts as 1.
    const int threads = int(std::min({std::max(std::thread::hardware_concurrency(), 1u), MaxSizeThreads,
                                      unsigned(walk->folders.size())}));
    // Set before any thread starts, so a thread that ends early cannot bring it to zero while
    // others have yet to start.
    walk->running = threads;
    // Threads get a raw pointer; the SizeWalk is owned by m_walk or m_stoppedWalks, and destroying
    // it joins them.
    for (int i = 0; i < threads; ++i) walk->threads.emplace_back([this, walk = walk.get()] { walkSizes(*walk); });
    m_walk = std::move(walk);
}

void ItemList::walkSizes(SizeWalk& walk)
{
    const int count = int(walk.folders.size());
    const quint64 number = walk.number;
    // Each batch goes to this object's thread as a queued call, tagged with the walk number.
    const auto handOver = [this, number](std::vector<SizeResult> results, bool finished) {
        QMetaObject::invokeMethod(
            this, [this, number, results = std::move(results), finished] { applySizes(number, results, finished); },
            Qt::QueuedConnection);
    };
    std::vector<SizeResult> results;
    QElapsedTimer gathering;
    gathering.start();
    // With 10 folders and 3 threads, every index 0..9 is claimed once; a thread that claims 10 or
    // more ends.
    for (int i = walk.next++; i < count && !walk.stop; i = walk.next++) {
        std::optional<qint64> size = m_shell.folderSize(walk.folders.at(i), walk.stop);
        // A size obtained after a stop is discarded.
        if (walk.stop) break;
        results.push_back({i, size});
        // Batches leave about every 40 ms rather than once per folder.
        if (gathering.elapsed() >= SizeBatchMilliseconds) {
            handOver(std::exchange(results, {}), false);
            gathering.restart();
        }
    }
    // A stopped walk hands over nothing: its rows are gone. The last thread
    // to end says so after every other thread's sizes.
    const bool stopped = walk.stop;
    if (!stopped && !results.empty()) handOver(std::move(results), false);
    if (--walk.running == 0 && !stopped) handOver({}, true);
}

void ItemList::applySizes(quint64 walkNumber, const std::vector<SizeResult>& results, bool finished)
{
    SizeWalk* walk = m_walk.get();
    // Batches from a stopped or replaced walk are ignored.
    if (!walk || walk->number != walkNumber) return;
    const QLocale locale;
    for (const SizeResult& result : results) {
        // Rows are found by serial because sorting may have moved them; a row that is not found is
        // skipped.
        const int position = m_model.findSerial(walk->serials[result.index], walk->positions[result.index]);
        if (position < 0) continue;
        walk->positions[result.index] = position;
        // A folder whose size could not be had shows an empty cell.
        const QString text = result.size ? FormatSize(double(*result.size), locale) : QString();
        m_model.updateRow(position, [&](ListRow& row) { row.subItems[0] = text; });
    }
    if (!finished) return;
    walk->finished = true;
    // A list sorted by size was sorted before the sizes were in.
    if (m_view->sorted() && m_view->sortKey() == 1) m_view->resort();
    emit sizesShown();
}

void ItemList::addEntryRows(const QString& folder, QList<FolderEntry>& entries, PathKind kind,
                            const std::function<void(ListRow&, const FolderEntry&)>& details)
{
    SortByName(entries);
    const int count = int(entries.size());
    for (int i = 0; i < count; ++i) {
        // With 5 entries this reports PercentOf(0,4) up to PercentOf(4,4); a single entry passes
        // PercentOf(0,0).
        emit Progress(qint16(PercentOf(i, count - 1)));
        const FolderEntry& entry = entries.at(i);
        ListRow row;
        // The name is appended to `folder` exactly as given, with no separator added.
        row.key = folder + entry.name;
        row.text = qir::ShownName(entry.name);
        // Each key gets icons of both sizes; each cache shares one picture among keys with the
        // same shell icon.
        row.largeIcon = m_large.GetIconIndex(row.key, kind);
        row.smallIcon = m_small.GetIconIndex(row.key, kind);
        details(row, entry);
        m_model.addRow(std::move(row));
    }
    emit Progress(0);
}

void ItemList::addRootRow(const QString& key, const QString& text, int largeIcon, int smallIcon, qint16 tag,
                          const QString& size)
{
    ListRow row;
    row.key = key;
    row.text = text;
    row.largeIcon = largeIcon;
    row.smallIcon = smallIcon;
    row.subItems[0] = size;
    row.tag = tag;
    m_model.addRow(std::move(row));
}

void ItemList::ListRootFolder(qint32 rootType, const HiddenNodes& hidden)
{
    stopSizeWalk();
    m_model.clear();
    const auto text = [this](int number) { return LoadDllString(m_shell, m_shellLibrary, number); };
    const auto special = [this](int folder) { return GetSpecialFolderPath(m_shell, folder); };
    // Root 0 lists the computer, network places and control panel rows; root 1 lists the drives,
    // then favourites and documents; root 2 lists control panel entries; any other value leaves
    // the list empty.
    switch (rootType) {
    case 0: {
        // Tag 2 marks these rows; a double-click on one is resolved through RootTypeOf.
        addRootRow(MyComputerKey, text(ShellText::MyComputer), m_large.GetIconIndex(MyComputerKey, ShellIcon::Computer, true),
                   m_small.GetIconIndex(MyComputerKey, ShellIcon::Computer, true), 2);
        const QString network = special(SpecialFolder::NetworkPlaces);
        if (!hidden.network && !network.isEmpty())
            addRootRow(network, text(ShellText::NetworkPlaces), m_large.GetIconIndex(network),
                       m_small.GetIconIndex(network, ShellIcon::Network, true), 2);
        if (!hidden.controlPanel)
            addRootRow(ControlPanelKey, text(ShellText::ControlPanel),
                       m_large.GetIconIndex(ControlPanelKey, ShellIcon::ControlPanel, true),
                       m_small.GetIconIndex(ControlPanelKey, ShellIcon::ControlPanel, true), 2);
        return;
    }
    case 1: {
        const QList<Drive> drives = m_shell.drives();
        const QLocale locale;
        for (int i = 0; i < int(drives.size()); ++i) {
            // The percentage counts from the first drive: with four drives it reports
            // PercentOf(1,4) up to PercentOf(4,4).
            emit Progress(qint16(PercentOf(i + 1, int(drives.size()))));
            const Drive& drive = drives.at(i);
            const QString key = AddBackslash(drive.path);
            addRootRow(key, DriveLabel(m_shell, m_shellLibrary, drive) + QStringLiteral(" (") + qir::ShownName(drive.path) + QLatin1Char(')'),
                       m_large.GetIconIndex(key, PathKind::Folder), m_small.GetIconIndex(key, PathKind::Folder), 0,
                       drive.ready ? FormatSize(double(drive.totalSize), locale) : QString());
        }
        const QString favourites = special(SpecialFolder::Favorites);
        if (!hidden.favorites && !favourites.isEmpty())
            addRootRow(favourites, qir::ShownName(FolderName(favourites)), m_large.GetIconIndex(favourites),
                       m_small.GetIconIndex(favourites), 0);
        const QString documents = special(SpecialFolder::Documents);
        if (!hidden.myDocuments && !documents.isEmpty())
            addRootRow(documents, qir::ShownName(FolderName(documents)), m_large.GetIconIndex(documents),
                       m_small.GetIconIndex(documents, ShellIcon::Documents, true), 0);
        emit Progress(0);
        return;
    }
    case 2: {
        const QStringList entries = m_shell.controlPanelEntries();
        emit Progress(50);
        for (const QString& entry : entries) {
            // An entry that went away or cannot be read is passed over.
            if (!m_shell.isFile(entry)) continue;
            // String 1 of the entry's own library serves as its title; an entry whose title is
            // blank is passed over.
            const QString title = LoadDllString(m_shell, entry, 1);
            if (title.trimmed().isEmpty()) continue;
            // Icon 0 of the entry's own file; tag 1 makes a click report FileClick and a
            // double-click FileDblClick.
            addRootRow(entry, title, m_large.GetIconIndex(entry, 0, false), m_small.GetIconIndex(entry, 0, false), 1);
        }
        emit Progress(100);
        m_view->setSortKey(0);
        m_view->setSortOrder(0);
        m_view->setSorted(true);
        emit Progress(0);
        return;
    }
    default: return;
    }
}

int ItemList::selectedRow() const
{
    const QItemSelectionModel* selection = m_view->selectionModel();
    const QModelIndex current = selection->currentIndex();
    // The current row wins when it is selected; otherwise the first selected row is used, or -1
    // when nothing is selected.
    if (current.isValid() && selection->isRowSelected(current.row(), {})) return current.row();
    const QModelIndexList rows = selection->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ItemList::onChosen(const QModelIndex& index)
{
    if (!index.isValid()) return;
    const ListRow& row = m_model.row(index.row());
    // The key is copied before emitting, because a handler may change the rows.
    const QString key = row.key;
    if (row.tag == 0)
        emit FolderClick(key);
    else
        emit FileClick(key);
}

void ItemList::onDoubleClick()
{
    // DblClick is raised first for every double-click, even when nothing is selected.
    emit DblClick();
    const int selected = selectedRow();
    if (selected < 0) return;
    const ListRow& row = m_model.row(selected);
    const QString key = row.key;
    if (row.tag == 0) {
        emit FolderDblClick(key);
    } else if (row.tag == 2) {
        // A root row naming root 1 or 2 opens that root; any other root row is reported as a
        // folder by its key.
        const int root = RootTypeOf(key);
        if (root == 1 || root == 2)
            emit RootDblClick(root);
        else
            emit FolderDblClick(key);
    } else {
        emit FileDblClick(key);
    }
}

} // namespace host
