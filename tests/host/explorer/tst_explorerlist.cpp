// The explorer control in its list style: a folder's rows, the root
// listings, the list's queries and the routing of its events.

#include "host/explorer/IconCache.h"
#include "host/explorer/ItemList.h"
#include "host/explorer/ItemListModel.h"
#include "host/explorer/ItemListView.h"
#include "host/explorer/ctlExplorer.h"
#include "tests/host/explorer/ExplorerEvents.h"
#include "tests/host/explorer/FakeShell.h"
#include "platform/filenames.h"
#include "tests/support/testmain.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace host;
using qirtest::ExplorerEvents;
using qirtest::FakeShell;

namespace {

// A control in the list style and the report view, at the fixture's folder.
std::unique_ptr<ctlExplorer> listControl(FakeShell& shell)
{
    // The helper sets the folder before the filter and the show-folders flag, so a caller that
    // needs a listing built after its own property changes calls setPath again, as most tests here
    // do.
    auto control = std::make_unique<ctlExplorer>(shell);
    control->setPath(shell.root());
    control->setFilter(QStringLiteral("*.*"));
    control->setShowFolders(true);
    control->setView(3);
    control->setStyle(1);
    control->resize(640, 400);
    return control;
}

QAbstractItemView& report(ctlExplorer& control)
{
    // Each query below reads the view the list shows now. When the control changes its view, this
    // reference follows it, so callers fetch it anew instead of keeping it.
    return *control.ListView1().currentView();
}

const ListRow& rowAt(ctlExplorer& control, int position)
{
    // Positions here count from 0 in model order, while the control's own FileIndex,
    // setFileSelected and setFileChecked count rows from 1. For example, the fourth row is
    // rowAt(3) but FileSelected(4).
    return static_cast<const ItemListModel*>(report(control).model())->row(position);
}

// Waits until the folder sizes of the listing are in their cells.
bool sizesShown(ctlExplorer& control)
{
    // sizesPending stays true while any folder size walk of the current listing is still running.
    // A walk that hangs makes this return false after 10 seconds, so the QVERIFY around it fails
    // instead of blocking.
    return QTest::qWaitFor([&] { return !control.itemList().sizesPending(); }, 10000);
}

QStringList sizeTexts(ctlExplorer& control)
{
    QStringList sizes;
    // subItems[0] is the size cell. Folders show an empty string there until their walk ends, or
    // for good if it cannot finish.
    for (int i = 0; i < control.FileCount(); ++i) sizes << rowAt(control, i).subItems[0];
    return sizes;
}

QStringList rowTexts(ctlExplorer& control)
{
    QStringList texts;
    for (int i = 0; i < control.FileCount(); ++i) texts << rowAt(control, i).text;
    return texts;
}

QStringList progressOf(const QStringList& events)
{
    QStringList progress;
    // Only the Progress events are kept. mid(9) strips the eight letters of "Progress" and the
    // space after them, leaving the percentage, so "Progress 50" becomes "50".
    for (const QString& event : events)
        if (event.startsWith(QLatin1String("Progress"))) progress << event.mid(9);
    return progress;
}

Drive MakeDrive(const QString& path, DriveType type, const QString& volume, bool ready)
{
    Drive drive;
    drive.path = path;
    drive.type = type;
    drive.volumeName = volume;
    drive.ready = ready;
    // Every drive gets the same total of 3,145,728 bytes. The computer root shows that total as
    // "3.00 MB" for a ready drive.
    drive.totalSize = 3 * 1024 * 1024;
    return drive;
}

void writeEntry(const FakeShell& shell, const QString& name, const QByteArray& text)
{
    QFile file(QDir(shell.applications()).filePath(name));
    // The file goes in the shell's applications folder, where the control panel root looks for
    // entries. A failed open writes nothing and reports nothing.
    if (file.open(QIODevice::WriteOnly)) file.write(text);
}

} // namespace

// Each private slot is a QtTest case. Each builds its own FakeShell folder and control, so no
// state is shared between cases.
class ExplorerListTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void folderRowsComeFirstThenFiles();
    void rowsCarrySizesTypesAndDates();
    void filterAndShowFoldersChooseTheRows();
    void progressCountsFromTheFirstEntry();
    void missingFolderLeavesTheListEmpty();
    void folderWithoutASizeKeepsTheListingGoing();
    void rowsComeAtOnceAndSizesAfterThem();
    void newListingStopsTheSizeWalks();
    void controlGoesWhileSizesAreWalked();
    void listSortedBySizeIsSortedAgainOnceSizesAreIn();
    void namesThatAreNotUtf8KeepKeysOfTheirFiles();
    void countsAndIndexes();
    void doubleClickGoesByTheRowsKind_data();
    void doubleClickGoesByTheRowsKind();
    void clicksAndKeysRaiseTheRowsClickEvents();
    void desktopRoot();
    void computerRootListsDrivesWithLabelsAndSizes();
    void controlPanelRootListsVisibleSettingsEntries();
    void otherRootsEmptyTheList();
    void columnsFollowTheReportView();
    void pathInTheListStyleListsTheFolder();
    void checksAndRenamesAreReported();
    void renameGoesToTheRowItBeganOn();
    void checkHandlerMayListAnotherFolder();
};

void ExplorerListTest::folderRowsComeFirstThenFiles()
{
    FakeShell shell;
    for (const char* folder : {"beta", "Alpha", ".git", "readonly"}) shell.makeFolder(QLatin1String(folder));
    // A folder without write permission is still listed as an ordinary folder row.
    chmod(QFile::encodeName(shell.path("readonly")).constData(), 0555);
    for (const char* file : {"b.txt", "A.col", ".profile", " spaced.txt "}) shell.writeFile(QLatin1String(file));
    // The fifo and the dangling link are entries that are neither folders nor regular files. The
    // expected rows leave both out.
    mkfifo(QFile::encodeName(shell.path("pipe")).constData(), 0644);
    QVERIFY(QFile::link(shell.path("missing"), shell.path("dangling")));
    auto control = listControl(shell);
    control->setPath(shell.root());
    // Folders come first, sorted without regard to case, and the hidden folder .git is left out.
    // Files follow in order of their raw names: " spaced.txt " sorts first because a space sorts
    // below '.', then .profile, A.col and b.txt. The leading and trailing spaces are trimmed from
    // the shown text only.
    QCOMPARE(rowTexts(*control), (QStringList{"Alpha", "beta", "readonly", "spaced.txt", ".profile", "A.col", "b.txt"}));
    QStringList tags, dimmed;
    for (int i = 0; i < control->FileCount(); ++i) {
        tags << QString::number(rowAt(*control, i).tag);
        if (rowAt(*control, i).ghosted) dimmed << rowAt(*control, i).text;
    }
    // Folder rows carry tag 0 and file rows tag 1. The root listings use the same field, with 2
    // for desktop rows.
    QCOMPARE(tags.join(QString()), QStringLiteral("0001111"));
    // A hidden file is listed but ghosted. Of the hidden entries only .profile reaches the list,
    // so it is the one dimmed row.
    QCOMPARE(dimmed, QStringList{".profile"});
    QCOMPARE(rowAt(*control, 0).key, shell.path("Alpha"));
    // The key keeps the untrimmed name, so it still finds the file on disk.
    QCOMPARE(rowAt(*control, 3).key, shell.path(" spaced.txt "));
    // Write permission is restored so the fixture's folder can be removed when the shell goes.
    chmod(QFile::encodeName(shell.path("readonly")).constData(), 0755);
}

void ExplorerListTest::rowsCarrySizesTypesAndDates()
{
    FakeShell shell;
    shell.writeFile(QStringLiteral("folder/inside.bin"), QByteArray(2000, 'x'));
    const QString file = shell.writeFile(QStringLiteral("notes.txt"), "hello");
    const QDateTime modified(QDate(2004, 5, 17), QTime(13, 45));
    for (const QString& path : {file, shell.path("folder")}) {
        // UTIME_OMIT leaves the access time as it is, and the second timespec sets only the
        // modification time. This gives the file and the folder one known date to compare against.
        const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(modified.toSecsSinceEpoch()), 0}};
        QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    }
    auto control = listControl(shell);
    control->setPath(shell.root());
    // The folder's size cell is filled only by its walk, so the checks wait for every walk to end
    // first.
    QVERIFY(sizesShown(*control));
    const ListRow& folder = rowAt(*control, 0);
    const ListRow& notes = rowAt(*control, 1);
    const QString when = QLocale().toString(modified, QLocale::ShortFormat);
    // The cells are size, type, modified date and created date, in that order. The 2000 bytes
    // inside the folder show as "2 KB", while the 5 bytes of notes.txt show as "5 Bytes".
    QCOMPARE(folder.subItems[0], QStringLiteral("2 KB"));
    QCOMPARE(folder.subItems[1], shell.typeText(shell.path("folder"), true));
    QCOMPARE(folder.subItems[2], when);
    QCOMPARE(notes.subItems[0], QStringLiteral("5 Bytes"));
    QCOMPARE(notes.subItems[1], shell.typeText(file, false));
    QVERIFY(notes.subItems[1] != folder.subItems[1]);
    QCOMPARE(notes.subItems[2], when);
    const QDateTime born = QFileInfo(file).birthTime();
    // birthTime is invalid on file systems that do not record a creation time. In that case the
    // created cell is expected to be empty.
    QCOMPARE(notes.subItems[3], born.isValid() ? QLocale().toString(born, QLocale::ShortFormat) : QString());
    QVERIFY(notes.largeIcon > 0 && notes.smallIcon > 0);
    // Each row's icon numbers index the two image lists: the 32-pixel list for largeIcon and the
    // 16-pixel list for smallIcon.
    QCOMPARE(control->ImgFiles32().image(notes.largeIcon).size(), QSize(32, 32));
    QCOMPARE(control->ImgFiles16().image(notes.smallIcon).size(), QSize(16, 16));
    // The headers the list is built with until the first listing, the shell's texts after it.
    QStringList headers;
    // The report view has five columns.
    for (int column = 0; column < 5; ++column) headers << report(*control).model()->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{"Name", "Size", "Type", "Date Modified", "Date Created"}));
}

void ExplorerListTest::filterAndShowFoldersChooseTheRows()
{
    FakeShell shell;
    shell.makeFolder(QStringLiteral("pictures.col"));
    shell.makeFolder(QStringLiteral("plain"));
    for (const char* file : {"blue.col", "red.COL", "notes.txt"}) shell.writeFile(QLatin1String(file));
    auto control = listControl(shell);
    control->setPath(shell.root());
    control->setFilter(QStringLiteral("*.col"));
    // The pattern applies to files only, and it is case sensitive: red.COL is left out. Both
    // folders stay, whatever their names.
    QCOMPARE(rowTexts(*control), (QStringList{"pictures.col", "plain", "blue.col"}));
    control->setShowFolders(false);
    QCOMPARE(rowTexts(*control), QStringList{"blue.col"});
    // FolderCount counts the file rows here, so with folders hidden it is 1.
    QCOMPARE(control->FolderCount(), 1);
}

void ExplorerListTest::progressCountsFromTheFirstEntry()
{
    FakeShell shell;
    for (const char* folder : {"a", "b", "c"}) shell.makeFolder(QLatin1String(folder));
    for (const char* file : {"1", "2", "3", "4"}) shell.writeFile(QLatin1String(file));
    auto control = listControl(shell);
    ExplorerEvents log(*control, shell.root());
    control->setPath(shell.root());
    // Each phase counts from its first entry as 0 and its last as 100, then closes with a 0. The
    // three folders give 0, 50, 100. The four files give 0, 33, 67, 100, where 1 of 3 rounds to 33
    // and 2 of 3 to 67.
    QCOMPARE(progressOf(log.take()), (QStringList{"0", "50", "100", "0", "0", "33", "67", "100", "0"}));

    FakeShell single;
    single.makeFolder(QStringLiteral("only"));
    auto lone = listControl(single);
    ExplorerEvents loneLog(*lone, single.root());
    lone->setPath(single.root());
    // With one folder and no files, the three reports are all 0.
    QCOMPARE(progressOf(loneLog.take()), (QStringList{"0", "0", "0"}));
}

void ExplorerListTest::missingFolderLeavesTheListEmpty()
{
    FakeShell shell;
    shell.writeFile(QStringLiteral("file"));
    auto control = listControl(shell);
    control->setPath(shell.root());
    ExplorerEvents log(*control, shell.root());
    control->setPath(shell.path(QStringLiteral("missing")));
    // A folder that does not exist empties the list rather than keeping the old rows.
    QCOMPARE(control->FileCount(), 0);
    // The missing folder still reports progress, as two zeros.
    QCOMPARE(progressOf(log.take()), (QStringList{"0", "0"}));
    control->setShowFolders(false);
    // Changing the show-folders flag lists the missing folder again, and that listing reports a
    // single 0.
    QCOMPARE(progressOf(log.take()), QStringList{"0"});
}

void ExplorerListTest::folderWithoutASizeKeepsTheListingGoing()
{
    FakeShell shell;
    shell.writeFile(QStringLiteral("first/a.bin"), QByteArray(10, 'a'));
    shell.writeFile(QStringLiteral("second/b.bin"), QByteArray(20, 'b'));
    shell.writeFile(QStringLiteral("third.txt"));
    // The shell reports no size for this folder. Its size cell stays empty while the next folder's
    // walk still fills in "20 Bytes".
    shell.unsizable.insert(shell.path(QStringLiteral("first")));
    auto control = listControl(shell);
    control->setPath(shell.root());
    QVERIFY(sizesShown(*control));
    QCOMPARE(rowTexts(*control), (QStringList{"first", "second", "third.txt"}));
    QCOMPARE(rowAt(*control, 0).subItems[0], QString());
    QCOMPARE(rowAt(*control, 1).subItems[0], QStringLiteral("20 Bytes"));
    // The type cell does not depend on the size, so it is filled even when the size is missing.
    QCOMPARE(rowAt(*control, 0).subItems[1], shell.typeText(shell.path("first"), true));
    // The superuser can read a folder with mode 0, so this part runs only for other users.
    if (geteuid() != 0) {
        // A folder below that cannot be read leaves the size out too.
        shell.unsizable.clear();
        const QString closed = shell.makeFolder(QStringLiteral("second/closed"));
        chmod(QFile::encodeName(closed).constData(), 0);
        control->setPath(shell.root());
        QVERIFY(sizesShown(*control));
        // One unreadable folder below "second" leaves the whole size of "second" out, not a
        // partial sum.
        QCOMPARE(rowAt(*control, 1).subItems[0], QString());
        // The mode is restored so the fixture can remove the folder.
        chmod(QFile::encodeName(closed).constData(), 0755);
    }
}

void ExplorerListTest::rowsComeAtOnceAndSizesAfterThem()
{
    FakeShell shell;
    shell.writeFile(QStringLiteral("a/inside.bin"), QByteArray(2000, 'x'));
    shell.writeFile(QStringLiteral("b/inside.bin"), QByteArray(7, 'x'));
    shell.writeFile(QStringLiteral("c.txt"), "hello");
    auto control = listControl(shell);
    // With holdSizes set, the shell holds every folder size walk until it is cleared. This keeps
    // the rows visible before any folder size arrives.
    shell.holdSizes = true;
    ExplorerEvents log(*control, shell.root());
    control->setPath(shell.root());
    // Every row and every event is there while the sizes are still walked.
    QCOMPARE(rowTexts(*control), (QStringList{"a", "b", "c.txt"}));
    // A file's size comes with its row, while the two folder cells stay empty.
    QCOMPARE(sizeTexts(*control), (QStringList{"", "", "5 Bytes"}));
    QVERIFY(control->itemList().sizesPending());
    // The listing's events are all raised before the walks end.
    QCOMPARE(log.takeWithoutProgress(), (QStringList{"Change", "FileClick ~"}));
    shell.holdSizes = false;
    QVERIFY(sizesShown(*control));
    QCOMPARE(sizeTexts(*control), (QStringList{"2 KB", "7 Bytes", "5 Bytes"}));
    // Filling in the sizes afterwards raises no further event.
    QCOMPARE(log.take(), QStringList());
}

void ExplorerListTest::newListingStopsTheSizeWalks()
{
    FakeShell shell;
    shell.writeFile(QStringLiteral("first/deep/inside.bin"), QByteArray(100, 'x'));
    shell.writeFile(QStringLiteral("second/one/inside.bin"), QByteArray(30, 'x'));
    shell.writeFile(QStringLiteral("second/two/inside.bin"), QByteArray(40, 'x'));
    auto control = listControl(shell);
    // The first listing's walks must end before the counters are reset. Otherwise they would be
    // counted with the new ones.
    QVERIFY(sizesShown(*control));
    shell.sizesBegun = 0;
    shell.holdSizes = true;
    control->setPath(shell.path("first"));
    // The walk over "first" must really have started before the next listing, so that there is a
    // walk to stop.
    QTRY_COMPARE(shell.sizesBegun.load(), 1);
    control->setPath(shell.path("second"));
    // Listing "second" tells the running walk for "first" to stop.
    QTRY_COMPARE(shell.sizesStopped.load(), 1);
    shell.holdSizes = false;
    QVERIFY(sizesShown(*control));
    QCOMPARE(rowTexts(*control), (QStringList{"one", "two"}));
    // The stopped walk leaves nothing behind: only the new folder's rows and sizes are shown.
    QCOMPARE(sizeTexts(*control), (QStringList{"30 Bytes", "40 Bytes"}));
    // Clear and the root listings stop them too.
    for (const auto& next : std::initializer_list<std::function<void()>>{[&] { control->Clear(); },
                                                                         [&] { control->ListRootFolder(0); }}) {
        shell.sizesBegun = 0;
        shell.sizesStopped = 0;
        shell.holdSizes = true;
        control->setPath(shell.path("second"));
        QTRY_VERIFY(shell.sizesBegun.load() >= 1);
        next();
        // Clear and the root listing drop the pending state at once, before the stopped walks have
        // wound down.
        QVERIFY(!control->itemList().sizesPending());
        // Every walk that began reports that it was stopped, which the shell counts as
        // sizesStopped.
        QTRY_COMPARE(shell.sizesStopped.load(), shell.sizesBegun.load());
        shell.holdSizes = false;
    }
}

void ExplorerListTest::controlGoesWhileSizesAreWalked()
{
    FakeShell shell;
    for (int i = 0; i < 8; ++i) shell.writeFile(QStringLiteral("f%1/inside.bin").arg(i), QByteArray(10, 'x'));
    shell.holdSizes = true;
    {
        auto control = listControl(shell);
        // The control is destroyed at the end of this block while its walks are still held.
        QTRY_VERIFY(shell.sizesBegun.load() >= 1);
        QVERIFY(control->itemList().sizesPending());
    }
    // Every walk has ended, each because it was told to.
    QVERIFY(shell.sizesStopped.load() >= 1);
    // Destroying the control stops every walk it had begun.
    QCOMPARE(shell.sizesStopped.load(), shell.sizesBegun.load());
    // And with a walk that is really under way, over a tree of its own.
    shell.holdSizes = false;
    // Names like "f0/3/150" spread 2000 one-byte files over 40 subfolders of f0, since i / 50 runs
    // from 0 to 39. This gives a walk long enough to still be running when the control is
    // destroyed right after it is built.
    for (int i = 0; i < 2000; ++i) shell.writeFile(QStringLiteral("f0/%1/%2").arg(i / 50).arg(i), QByteArray(1, 'x'));
    auto control = listControl(shell);
    control.reset();
}

void ExplorerListTest::listSortedBySizeIsSortedAgainOnceSizesAreIn()
{
    FakeShell shell;
    shell.writeFile(QStringLiteral("a/inside.bin"), QByteArray(2000, 'x'));
    shell.writeFile(QStringLiteral("b/inside.bin"), QByteArray(5, 'x'));
    shell.makeFolder(QStringLiteral("c"));
    auto control = listControl(shell);
    control->setSorted(true);
    // The sort key is the size column here.
    control->setSortKey(2);
    control->setPath(shell.root());
    QVERIFY(sizesShown(*control));
    // The order c, a, b is the ascending text order of the filled size cells ("0 Bytes" < "2 KB" <
    // "5 Bytes"), not their byte counts. It can only be reached by sorting again after the walks
    // filled those cells, since before that all folder cells were empty.
    QCOMPARE(rowTexts(*control), (QStringList{"c", "a", "b"}));
    QCOMPARE(sizeTexts(*control), (QStringList{"0 Bytes", "2 KB", "5 Bytes"}));
}

// Windows-1250 bytes in a scheme's name, an invalid byte in a folder's: the
// rows show them with a replacement mark and their keys find the files.
void ExplorerListTest::namesThatAreNotUtf8KeepKeysOfTheirFiles()
{
    FakeShell shell;
    // NameFromNative maps the raw bytes of a name to a QString. The rows show U+FFFD for the bytes
    // that cannot be decoded.
    const QString folder = qir::NameFromNative("bad\xff" "dir");
    const QString scheme = qir::NameFromNative("zimn\xed modr\xe1.col");
    shell.writeFile(folder + QStringLiteral("/inside.bin"), QByteArray(9, 'x'));
    shell.writeFile(scheme, "12345");
    auto control = listControl(shell);
    control->setPath(shell.root());
    QVERIFY(sizesShown(*control));
    QCOMPARE(rowTexts(*control), (QStringList{"bad\uFFFDdir", "zimn\uFFFD modr\uFFFD.col"}));
    QCOMPARE(sizeTexts(*control), (QStringList{"9 Bytes", "5 Bytes"}));
    for (int i = 0; i < 2; ++i) {
        struct stat facts;
        // Each key turned back into native bytes must name an existing entry. So a key keeps the
        // original bytes even where the shown text lost them.
        QCOMPARE(::stat(qir::NameToNative(rowAt(*control, i).key).constData(), &facts), 0);
    }
    QCOMPARE(rowAt(*control, 1).key, shell.path(scheme));
    // FileIndex counts from 1, so the second row is 2.
    QCOMPARE(control->FileIndex(shell.path(scheme)), 2);
    // Listing inside the folder.
    control->setPath(shell.path(folder));
    QCOMPARE(rowTexts(*control), QStringList{"inside.bin"});
    // The key of a row inside the folder with the odd name also leads to a regular file.
    QVERIFY(qir::IsRegularFile(rowAt(*control, 0).key));
}

void ExplorerListTest::countsAndIndexes()
{
    FakeShell shell;
    for (const char* folder : {"a", "b", "c"}) shell.makeFolder(QLatin1String(folder));
    for (const char* file : {"x", "y"}) shell.writeFile(QLatin1String(file));
    auto control = listControl(shell);
    control->setPath(shell.root());
    // The five rows are the folders a, b and c followed by the files x and y.
    QCOMPARE(control->FileCount(), 5);
    // The file rows, as containers of the control have always counted them.
    QCOMPARE(control->FolderCount(), 2);
    QCOMPARE(control->ColumnCount(), 5);
    QCOMPARE(control->SubFolderCount(), 0);
    // x is the fourth row counting from 1. A path that is not listed gives 0.
    QCOMPARE(control->FileIndex(shell.path("x")), 4);
    QCOMPARE(control->FileIndex(shell.path("nothing")), 0);
    QCOMPARE(control->SelectedFile(), QString());
    QCOMPARE(control->SelectedFolder(), QString());
    control->setFileSelected(4, true);
    QVERIFY(control->FileSelected(4));
    QCOMPARE(control->SelectedCount(), 1);
    QCOMPARE(control->SelectedFile(), shell.path("x"));
    QCOMPARE(control->SelectedFolder(), QString());
    control->setFileSelected(4, false);
    control->setFileSelected(2, true);
    // SelectedFile and SelectedFolder each read the kind of the selected row, so selecting folder
    // b leaves SelectedFile empty.
    QCOMPARE(control->SelectedFolder(), shell.path("b"));
    QCOMPARE(control->SelectedFile(), QString());
    control->setFileChecked(5, true);
    control->setFileChecked(6, true);
    QVERIFY(control->FileChecked(5));
    QVERIFY(!control->FileChecked(0));
    // Index 6 is past the five rows and index 0 is below 1, so neither checks anything. That
    // leaves only y checked.
    QVERIFY(!control->FileChecked(6));
    QCOMPARE(control->CheckedCount(), 1);
    QVERIFY(!control->FolderChecked(100000));
    // An index far out of range is ignored, both when read and when set.
    control->setFolderChecked(100000, true);
    // The tree style counts the tree, FileCount the list in every style.
    control->setStyle(0);
    // The checked row of the list does not count in the tree style, which reports 0 checked.
    QCOMPARE(control->FileCount(), 5);
    QVERIFY(!control->FileChecked(0));
    QCOMPARE(control->CheckedCount(), 0);
    control->setStyle(1);
    control->Clear();
    QCOMPARE(control->FileCount(), 0);
}

void ExplorerListTest::doubleClickGoesByTheRowsKind_data()
{
    QTest::addColumn<int>("root");    // -1: the fixture folder's listing
    QTest::addColumn<QString>("row"); // the row's text; empty: nothing selected
    QTest::addColumn<QStringList>("events");
    // The folder named "MyComputer" is an ordinary folder in the fixture. Double-clicking it
    // raises FolderDblClick, not a root event.
    QTest::newRow("folder") << -1 << "MyComputer" << QStringList{"DblClick", "FolderDblClick ~/MyComputer"};
    QTest::newRow("file") << -1 << "notes.txt" << QStringList{"DblClick", "FileDblClick ~/notes.txt"};
    // A double click below the rows raises only the plain DblClick.
    QTest::newRow("nothing selected") << -1 << "" << QStringList{"DblClick"};
    // In the desktop root, My Computer and Control Panel raise RootDblClick with the number that
    // ListRootFolder takes for their listings.
    QTest::newRow("computer") << 0 << "My Computer" << QStringList{"DblClick", "RootDblClick 1"};
    QTest::newRow("control panel") << 0 << "Control Panel" << QStringList{"DblClick", "RootDblClick 2"};
    // The network row opens the folder that the shell gives as NetworkPlaces, so it goes as a
    // folder.
    QTest::newRow("network places") << 0 << "My Network Places" << QStringList{"DblClick", "FolderDblClick ~/gvfs"};
}

void ExplorerListTest::doubleClickGoesByTheRowsKind()
{
    QFETCH(int, root);
    QFETCH(QString, row);
    QFETCH(QStringList, events);
    FakeShell shell;
    shell.makeFolder(QStringLiteral("MyComputer"));
    shell.writeFile(QStringLiteral("notes.txt"));
    shell.specialFolders.insert(SpecialFolder::NetworkPlaces, shell.makeFolder(QStringLiteral("gvfs")));
    auto control = listControl(shell);
    control->show();
    QVERIFY(QTest::qWaitForWindowExposed(control.get()));
    if (root < 0)
        control->setPath(shell.root());
    else
        control->ListRootFolder(root);
    // indexOf gives -1 for the empty row text. That case keeps the point below the rows.
    const int position = rowTexts(*control).indexOf(row);
    QAbstractItemView& view = report(*control);
    QPoint where(view.viewport()->width() - 5, view.viewport()->height() - 5); // below the rows
    if (!row.isEmpty()) {
        QVERIFY(position >= 0);
        // setFileSelected counts from 1, hence position + 1.
        control->setFileSelected(position + 1, true);
        where = view.visualRect(view.model()->index(position, 0)).center();
    }
    // The log starts after the listing and the selection, so only the double click's events are
    // seen.
    ExplorerEvents log(*control, shell.root());
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, where);
    QStringList seen = log.take();
    // Clicks and selection changes raised by the same mouse action are dropped, leaving the
    // double-click events to compare.
    seen.erase(std::remove_if(seen.begin(), seen.end(), [](const QString& e) { return !e.contains(QLatin1String("DblClick")); }),
               seen.end());
    QCOMPARE(seen, events);
}

void ExplorerListTest::clicksAndKeysRaiseTheRowsClickEvents()
{
    FakeShell shell;
    shell.makeFolder(QStringLiteral("folder"));
    shell.writeFile(QStringLiteral("file.txt"));
    auto control = listControl(shell);
    control->show();
    QVERIFY(QTest::qWaitForWindowExposed(control.get()));
    control->setPath(shell.root());
    ExplorerEvents log(*control, shell.root());
    QAbstractItemView& view = report(*control);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model()->index(0, 0)).center());
    // A row's own click event comes before the plain Click.
    QCOMPARE(log.take(), (QStringList{"FolderClick ~/folder", "Click"}));
    QTest::keyClick(&view, Qt::Key_Down);
    // Moving the current row with the keyboard raises the same pair as a mouse click.
    QCOMPARE(log.take(), (QStringList{"FileClick ~/file.txt", "Click"}));
    control->ListRootFolder(0);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model()->index(0, 0)).center());
    // A root row raises FileClick with its key rather than a path.
    QCOMPARE(log.take(), (QStringList{"FileClick Root_MyComputer", "Click"}));
    // A click on a column header, counted from 1.
    auto* header = static_cast<QTreeView&>(view).header();
    // sectionViewportPosition(2) is the third section's left edge, and 5 pixels in lands inside
    // it.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(2) + 5, 5));
    QCOMPARE(log.take(), QStringList{"ColumnClick 3"});
}

void ExplorerListTest::desktopRoot()
{
    FakeShell shell;
    shell.specialFolders.insert(SpecialFolder::NetworkPlaces, shell.makeFolder(QStringLiteral("gvfs")));
    auto control = listControl(shell);
    ExplorerEvents log(*control, shell.root());
    control->ListRootFolder(0);
    // Listing the desktop root raises no event at all.
    QCOMPARE(log.take(), QStringList());
    QCOMPARE(rowTexts(*control), (QStringList{"My Computer", "My Network Places", "Control Panel"}));
    QCOMPARE(rowAt(*control, 0).key, QStringLiteral("Root_MyComputer"));
    QCOMPARE(rowAt(*control, 2).key, QStringLiteral("Root_ControlPanel"));
    // All three desktop rows carry tag 2, unlike folder (0) and file (1) rows.
    for (int i = 0; i < 3; ++i) QCOMPARE(rowAt(*control, i).tag, qint16(2));
    // The network row's icons: its own large one, the shell's small one.
    QVERIFY(rowAt(*control, 1).largeIcon > 0 && rowAt(*control, 1).smallIcon > 0);
    control->setHideNetwork(true);
    control->setHideControlPanel(true);
    control->ListRootFolder(0);
    // The two hide flags take effect at the next root listing.
    QCOMPARE(rowTexts(*control), QStringList{"My Computer"});
}

void ExplorerListTest::computerRootListsDrivesWithLabelsAndSizes()
{
    FakeShell shell;
    shell.drivesShown = {MakeDrive(QStringLiteral("/"), DriveType::Fixed, QStringLiteral("System"), true),
                         MakeDrive(shell.root(), DriveType::Fixed, QString(), true),
                         MakeDrive(QStringLiteral("/media/cdrom"), DriveType::CdRom, QStringLiteral("Disc"), false),
                         MakeDrive(QStringLiteral("/mnt/ram"), DriveType::RamDisk, QStringLiteral("Ram"), true)};
    const QString documents = shell.makeFolder(QStringLiteral("Documents"));
    shell.specialFolders.insert(SpecialFolder::Documents, documents);
    auto control = listControl(shell);
    ExplorerEvents log(*control, shell.root());
    control->ListRootFolder(1);
    // The four drives report 25, 50, 75 and 100, counting each entry as done. The closing 0
    // follows, and the Documents row adds no report of its own.
    QCOMPARE(progressOf(log.take()), (QStringList{"25", "50", "75", "100", "0"}));
    // A label is the volume name with the path in brackets. The fixed drive without a name is
    // shown as "Local Disk". The CD drive that is not ready and the RAM disk get an empty label
    // before the bracket.
    QCOMPARE(rowTexts(*control), (QStringList{"System (/)", "Local Disk (" + shell.root() + ")", " (/media/cdrom)",
                                              " (/mnt/ram)", "Documents"}));
    // A drive's key ends with a slash.
    QCOMPARE(rowAt(*control, 1).key, shell.root() + "/");
    QCOMPARE(rowAt(*control, 0).subItems[0], QStringLiteral("3.00 MB"));
    // A drive that is not ready shows no size.
    QCOMPARE(rowAt(*control, 2).subItems[0], QString());
    QCOMPARE(rowAt(*control, 4).key, documents);
    // Drive rows and the Documents row carry tag 0, the folder tag.
    for (int i = 0; i < 5; ++i) QCOMPARE(rowAt(*control, i).tag, qint16(0));
    control->setHideMyDocuments(true);
    control->ListRootFolder(1);
    // Hiding Documents leaves the four drives.
    QCOMPARE(control->FileCount(), 4);
}

void ExplorerListTest::controlPanelRootListsVisibleSettingsEntries()
{
    FakeShell shell;
    // This entry has no Name. The expected rows leave it out.
    writeEntry(shell, QStringLiteral("a-broken.desktop"), "[Desktop Entry]\nType=Application\nCategories=Settings;\n");
    writeEntry(shell, QStringLiteral("display.desktop"),
               "[Desktop Entry]\nType=Application\nName=Display\nIcon=preferences-desktop-display\nCategories=Settings;\n");
    writeEntry(shell, QStringLiteral("sound.desktop"),
               "[Desktop Entry]\nType=Application\nName=Sound\nCategories=Settings;\nNoDisplay=true\n");
    // An entry outside the Settings category is not listed either.
    writeEntry(shell, QStringLiteral("editor.desktop"), "[Desktop Entry]\nType=Application\nName=Editor\nCategories=Utility;\n");
    // Entries that cannot be read are passed over; the listing goes on.
    const QDir applications(shell.applications());
    mkfifo(QFile::encodeName(applications.filePath(QStringLiteral("b-pipe.desktop"))).constData(), 0644);
    QVERIFY(QFile::link(applications.filePath(QStringLiteral("missing")), applications.filePath(QStringLiteral("c-gone.desktop"))));
    auto control = listControl(shell);
    ExplorerEvents log(*control, shell.root());
    control->ListRootFolder(2);
    // Progress runs over two entries, 50 then 100, and closes with 0, though only Display becomes
    // a row.
    QCOMPARE(progressOf(log.take()), (QStringList{"50", "100", "0"}));
    QCOMPARE(rowTexts(*control), QStringList{"Display"});
    QCOMPARE(rowAt(*control, 0).key, QDir(shell.applications()).filePath(QStringLiteral("display.desktop")));
    // Settings entries carry tag 1, the file tag, and their key is the entry file's path.
    QCOMPARE(rowAt(*control, 0).tag, qint16(1));
    QVERIFY(rowAt(*control, 0).smallIcon > 0);
    // The list stays sorted by name afterwards, folders and files together.
    QVERIFY(control->Sorted());
    for (const char* file : {"b.txt", "d.txt"}) shell.writeFile(QLatin1String(file));
    for (const char* folder : {"a", "c"}) shell.makeFolder(QLatin1String(folder));
    control->setPath(shell.root());
    // After the control panel root the list sorts folders and files as one set by name, so a,
    // b.txt, c and d.txt interleave.
    QCOMPARE(rowTexts(*control), (QStringList{"a", "b.txt", "c", "d.txt"}));
}

void ExplorerListTest::otherRootsEmptyTheList()
{
    FakeShell shell;
    shell.writeFile(QStringLiteral("file"));
    auto control = listControl(shell);
    control->setPath(shell.root());
    // Root numbers with no listing of their own, such as 3 and -1, empty the list without raising
    // any event.
    for (const int root : {3, -1}) {
        control->setPath(shell.root());
        ExplorerEvents log(*control, shell.root());
        control->ListRootFolder(root);
        QCOMPARE(control->FileCount(), 0);
        QCOMPARE(log.take(), QStringList());
    }
}

void ExplorerListTest::columnsFollowTheReportView()
{
    FakeShell shell;
    shell.writeFile(QStringLiteral("a file with a name far wider than one inch of column.txt"));
    auto control = listControl(shell);
    control->show();
    control->setPath(shell.root());
    // ColumnWidth counts columns from 1. The first column starts at 1440, the width the long file
    // name is meant to exceed.
    QCOMPARE(control->ColumnWidth(1), 1440);
    control->setView(0);
    control->ColumnsAutoSize(1);
    // In view 0, ColumnsAutoSize leaves the width as it was.
    QCOMPARE(control->ColumnWidth(1), 1440);
    control->setView(3);
    control->ColumnsAutoSize(1);
    // Back in the report view, autosizing fits the long name, widening column 1 past twice its
    // start.
    QVERIFY(control->ColumnWidth(1) > 1440 * 2);
    control->setColumnWidth(2, 3000);
    QCOMPARE(control->ColumnWidth(2), 3000);
    // Column 6 is past the five columns and reads 0.
    QCOMPARE(control->ColumnWidth(6), 0);
}

void ExplorerListTest::pathInTheListStyleListsTheFolder()
{
    FakeShell shell;
    shell.makeFolder(QStringLiteral("inner/deeper"));
    shell.writeFile(QStringLiteral("inner/file.txt"));
    auto control = listControl(shell);
    ExplorerEvents log(*control, shell.root());
    control->setPath(shell.path(QStringLiteral("inner")));
    // Setting a path in the list style also walks the hidden tree: it expands the folder, raises
    // Change twice and ends with the folder's FileClick.
    QCOMPARE(log.takeWithoutProgress(), (QStringList{"FolderExpand ~/inner", "Change", "Change", "FileClick ~/inner"}));
    QCOMPARE(rowTexts(*control), (QStringList{"deeper", "file.txt"}));
    // The hidden tree was walked too.
    QCOMPARE(control->Path(), shell.path(QStringLiteral("inner")));
}

void ExplorerListTest::checksAndRenamesAreReported()
{
    FakeShell shell;
    shell.makeFolder(QStringLiteral("folder"));
    shell.writeFile(QStringLiteral("file.txt"));
    auto control = listControl(shell);
    control->setCheckBoxes(true);
    control->setPath(shell.root());
    ExplorerEvents log(*control, shell.root());
    QAbstractItemModel& model = *report(*control).model();
    // Setting the check role through the model raises FileCheck with the row's path and "on", the
    // same as a click on the box.
    model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole);
    model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole);
    QCOMPARE(log.take(), (QStringList{"FileCheck ~/folder on", "FileCheck ~/file.txt on"}));
    QCOMPARE(control->CheckedCount(), 2);
    connect(control.get(), &ctlExplorer::AfterRename, this, [](qint16& Cancel, QString& NewName) {
        if (NewName == QLatin1String("refused")) Cancel = 1;
    });
    // A handler that sets Cancel makes setData return false and keeps the old text.
    QVERIFY(!model.setData(model.index(1, 0), QStringLiteral("refused"), Qt::EditRole));
    QCOMPARE(rowAt(*control, 1).text, QStringLiteral("file.txt"));
    QVERIFY(model.setData(model.index(1, 0), QStringLiteral("taken.txt"), Qt::EditRole));
    QCOMPARE(rowAt(*control, 1).text, QStringLiteral("taken.txt"));
    // An accepted rename changes only the row's text. The file on disk keeps its old name.
    QVERIFY(QFileInfo::exists(shell.path("file.txt")));
}

// A handler of AfterRename that lists another folder, or sorts the rows:
// the new name goes to the row the edit began on, or to none.
void ExplorerListTest::renameGoesToTheRowItBeganOn()
{
    FakeShell shell;
    shell.writeFile(QStringLiteral("a.txt"));
    shell.writeFile(QStringLiteral("b.txt"));
    shell.writeFile(QStringLiteral("other/x.txt"));
    shell.writeFile(QStringLiteral("other/y.txt"));
    auto control = listControl(shell);
    control->setShowFolders(false);
    control->setPath(shell.root());
    QAbstractItemModel& model = *report(*control).model();
    std::function<void()> handler;
    connect(control.get(), &ctlExplorer::AfterRename, this, [&](qint16&, QString&) { handler(); });

    handler = [&] { control->setPath(shell.path("other")); };
    // The handler's listing replaces the rows during the edit, so the rename has no row to go to
    // and setData returns false.
    QVERIFY(!model.setData(model.index(1, 0), QStringLiteral("renamed"), Qt::EditRole));
    QCOMPARE(rowTexts(*control), (QStringList{"x.txt", "y.txt"}));

    control->setPath(shell.root());
    handler = [&] {
        control->setSorted(true);
        control->setSortOrder(1);
    };
    // The handler sorts the rows in reverse by their old names, giving b.txt then a.txt. The new
    // name then goes to the row keyed a.txt, now second, which gives b.txt and "renamed" with the
    // old key.
    QVERIFY(model.setData(model.index(0, 0), QStringLiteral("renamed"), Qt::EditRole));
    QCOMPARE(rowTexts(*control), (QStringList{"b.txt", "renamed"}));
    QCOMPARE(rowAt(*control, 1).key, shell.path("a.txt"));

    // Through the editor, as the user renames.
    control->setSorted(false);
    // Label editing is turned on so that F2 opens an editor in the view.
    control->setLabelEdit(0);
    control->show();
    QVERIFY(QTest::qWaitForWindowExposed(control.get()));
    handler = [&] { control->setPath(shell.path("other")); };
    control->setPath(shell.root());
    QAbstractItemView& view = report(*control);
    view.setCurrentIndex(model.index(0, 0));
    QTest::keyClick(&view, Qt::Key_F2);
    auto* editor = view.viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->setText(QStringLiteral("renamed"));
    // Return commits the editor, which runs the handler that lists "other".
    QTest::keyClick(editor, Qt::Key_Return);
    // The commit is handled from the event loop, so pending events are run before the rows are
    // read.
    QCoreApplication::processEvents();
    QCOMPARE(rowTexts(*control), (QStringList{"x.txt", "y.txt"}));
}

void ExplorerListTest::checkHandlerMayListAnotherFolder()
{
    FakeShell shell;
    shell.writeFile(QStringLiteral("file.txt"));
    shell.writeFile(QStringLiteral("other/x.txt"));
    auto control = listControl(shell);
    control->setCheckBoxes(true);
    control->setPath(shell.root());
    // The handler lists another folder while the FileCheck signal is still being sent.
    connect(control.get(), &ctlExplorer::FileCheck, this, [&](const QString&, bool) { control->setPath(shell.path("other")); });
    ExplorerEvents log(*control, shell.root());
    QAbstractItemModel& model = *report(*control).model();
    model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole);
    // The handlers after it still read what was checked.
    QCOMPARE(log.takeWithoutProgress(), (QStringList{"Change", "FileClick ~/other", "FileCheck ~/file.txt on"}));
    QCOMPARE(rowTexts(*control), QStringList{"x.txt"});
}

QIR_TEST_MAIN(ExplorerListTest)
#include "tst_explorerlist.moc"
