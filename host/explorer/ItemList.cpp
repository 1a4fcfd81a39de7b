#include "host/explorer/ItemList.h"

#include "host/explorer/ExplorerShell.h"
#include "host/explorer/ItemListView.h"
#include "host/explorer/shellhelpers.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>

#include <algorithm>

namespace host {
namespace {

// Dates in the locale's short date and time format; the files of a folder
// often share their times, and then their texts.
class DateTexts final {
public:
    QString operator()(qint64 seconds)
    {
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
        return folded != 0 ? folded < 0 : a.name < b.name;
    });
}

} // namespace

ItemList::ItemList(const ExplorerShell& shell, const QString& shellLibrary, QWidget* viewParent)
    : QObject(viewParent), m_shell(shell), m_shellLibrary(shellLibrary), m_large(shell, 32), m_small(shell, 16),
      m_model(m_large, m_small), m_view(new ItemListView(m_model, viewParent))
{
    m_view->forEachRelay([this](ViewRelay& relay) {
        connect(&relay, &ViewRelay::itemChosen, this, &ItemList::onChosen);
        connect(&relay, &ViewRelay::DblClick, this, &ItemList::onDoubleClick);
    });
    m_model.onCheck = [this](int row) {
        const ListRow& checked = m_model.row(row);
        emit FileCheck(checked.key, checked.checked);
    };
    m_model.onRename = [this](int, const QString& text) {
        qint16 cancel = 0;
        QString newName = text;
        emit AfterRename(cancel, newName);
        return cancel == 0;
    };
}

void ItemList::ListFolder(const QString& folder, bool showFolders, const QString& filter)
{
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
                                       return entry.attributes != Attribute::Directory &&
                                              entry.attributes != (Attribute::Directory | Attribute::ReadOnly);
                                   }),
                    found.end());
        addEntryRows(folder, found, PathKind::Folder, [&](ListRow& row, const FolderEntry& entry) {
            const std::optional<qint64> size = m_shell.folderSize(row.key);
            row.subItems = {size ? FormatSize(double(*size), locale) : QString(), m_shell.typeText(row.key, true),
                            dateText(entry.modified), dateText(entry.created)};
            row.tag = 0;
        });
    }

    QList<FolderEntry> found;
    m_shell.findEntries(folder, filter, found);
    found.erase(std::remove_if(found.begin(), found.end(),
                               [](const FolderEntry& entry) {
                                   return entry.attributes == Attribute::Directory || !entry.isFile;
                               }),
                found.end());
    addEntryRows(folder, found, PathKind::File, [&](ListRow& row, const FolderEntry& entry) {
        row.text = row.text.trimmed();
        row.subItems = {FormatSize(double(entry.size), locale), m_shell.typeText(row.key, false), dateText(entry.modified),
                        dateText(entry.created)};
        row.ghosted = entry.attributes & Attribute::Hidden;
        row.tag = 1;
    });
    m_view->resort();
}

void ItemList::addEntryRows(const QString& folder, QList<FolderEntry>& entries, PathKind kind,
                            const std::function<void(ListRow&, const FolderEntry&)>& details)
{
    SortByName(entries);
    const int count = int(entries.size());
    for (int i = 0; i < count; ++i) {
        emit Progress(qint16(PercentOf(i, count - 1)));
        const FolderEntry& entry = entries.at(i);
        ListRow row;
        row.key = folder + entry.name;
        row.text = entry.name;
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
    m_model.clear();
    const auto text = [this](int number) { return LoadDllString(m_shell, m_shellLibrary, number); };
    const auto special = [this](int folder) { return GetSpecialFolderPath(m_shell, folder); };
    switch (rootType) {
    case 0: {
        addRootRow(MyComputerKey, text(ShellText::MyComputer), m_large.GetIconIndex(MyComputerKey, ShellIcon::Computer, true),
                   m_small.GetIconIndex(MyComputerKey, ShellIcon::Computer, true), 2);
        const QString network = special(SpecialFolder::NetworkPlaces);
        if (!hidden.network && !network.isEmpty())
            addRootRow(network, BaseName(network), m_large.GetIconIndex(network),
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
            emit Progress(qint16(PercentOf(i + 1, int(drives.size()))));
            const Drive& drive = drives.at(i);
            const QString key = AddBackslash(drive.path);
            addRootRow(key, DriveLabel(m_shell, m_shellLibrary, drive) + QStringLiteral(" (") + drive.path + QLatin1Char(')'),
                       m_large.GetIconIndex(key, PathKind::Folder), m_small.GetIconIndex(key, PathKind::Folder), 0,
                       drive.ready ? FormatSize(double(drive.totalSize), locale) : QString());
        }
        const QString favourites = special(SpecialFolder::Favorites);
        if (!hidden.favorites && !favourites.isEmpty())
            addRootRow(favourites, BaseName(favourites), m_large.GetIconIndex(favourites), m_small.GetIconIndex(favourites), 0);
        const QString documents = special(SpecialFolder::Documents);
        if (!hidden.myDocuments && !documents.isEmpty())
            addRootRow(documents, BaseName(documents), m_large.GetIconIndex(documents),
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
            const QString title = LoadDllString(m_shell, entry, 1);
            if (title.trimmed().isEmpty()) continue;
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
    if (current.isValid() && selection->isRowSelected(current.row(), {})) return current.row();
    const QModelIndexList rows = selection->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ItemList::onChosen(const QModelIndex& index)
{
    if (!index.isValid()) return;
    const ListRow& row = m_model.row(index.row());
    const QString key = row.key;
    if (row.tag == 0)
        emit FolderClick(key);
    else
        emit FileClick(key);
}

void ItemList::onDoubleClick()
{
    emit DblClick();
    const int selected = selectedRow();
    if (selected < 0) return;
    const ListRow& row = m_model.row(selected);
    const QString key = row.key;
    if (row.tag == 0) {
        emit FolderDblClick(key);
    } else if (row.tag == 2) {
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
