// The explorer's small routines, its icon cache and its shell on Linux.

#include "host/explorer/IconCache.h"
#include "host/explorer/SystemShell.h"
#include "host/explorer/shellhelpers.h"
#include "tests/host/explorer/FakeShell.h"
#include "platform/filenames.h"
#include "tests/support/testmain.h"

#include <QStorageInfo>

#include <sys/stat.h>

using namespace host;
using qirtest::FakeShell;

namespace {

// A shell whose every path and numbered icon has an icon of its own.
class DistinctIcons final : public SystemShell {
public:
    // The path itself serves as the icon id for any absolute path, so paths that differ in any
    // way, letter case included, get ids of their own; a relative path gets an empty id.
    QString pathIconId(const QString& path) const override { return path.startsWith(QLatin1Char('/')) ? path : QString(); }
    QString numberedIconId(const QString& file, int number) const override
    {
        return QStringLiteral("%1#%2").arg(file).arg(number);
    }
    // The id is ignored: each icon is a solid red square of the asked size, enough to check the
    // cache's sizes.
    QImage drawIcon(const QString&, int size) const override
    {
        QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::red);
        return picture;
    }
};

} // namespace

// Each slot ending in _data supplies rows that the slot of the same name reads back with QFETCH.
class ExplorerHelpersTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void percentOf_data();
    void percentOf();
    void addBackslash_data();
    void addBackslash();
    void folderNameIsTheWholeLastPart_data();
    void folderNameIsTheWholeLastPart();
    void birthTimeOfZeroIsNone_data();
    void birthTimeOfZeroIsNone();
    void formatSize_data();
    void formatSize();
    void formatSizeUsesTheLocalesSeparators();
    void shellTextsFollowTheSystemLanguage_data();
    void shellTextsFollowTheSystemLanguage();
    void missingTextsAreEmpty();
    void networkPlacesAreTheSameOnEveryCall();

    void iconCacheFindsAKeyAgainWithoutTheShell();
    void iconCacheTellsKeysApartByLetterCase();
    void iconCacheKeepsOnePicturePerIcon();
    void iconCacheAddsNothingForAnUnknownPath();
    void iconCacheGoesBeyondSixteenBits();
    void numberedIconsOfFiles();

    void folderListingLeavesOutDotFoldersAndFiles();
    void folderProbeLooksForVisibleSubFolders();
    void unreadableFolderListsNothing();
    void fileSearchMatchesPatternsAndTellsAttributes();
    void folderSizeCountsFilesBelowAndFollowsNoLink();
    void folderSizeGivesUpWhenToldToStop();
    void namesThatAreNotUtf8FindTheirFilesAgain();
    void drivesAreMountedFolders();
    void controlPanelShowsVisibleSettingsEntries();
};

void ExplorerHelpersTest::percentOf_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("percent");
    // A zero or negative total gives 0, and a count above the total is capped at 100.
    QTest::newRow("no total") << 5 << 0 << 0;
    QTest::newRow("negative total") << 1 << -3 << 0;
    QTest::newRow("count above total") << 7 << 5 << 100;
    // One of eight is 12.5% and three of eight 37.5%; the expected 12 and 38 pin down how halves
    // are rounded.
    QTest::newRow("one of eight rounds down") << 1 << 8 << 12;
    QTest::newRow("three of eight rounds up") << 3 << 8 << 38;
    QTest::newRow("nothing yet") << 0 << 3 << 0;
    QTest::newRow("all") << 1 << 1 << 100;
}

void ExplorerHelpersTest::percentOf()
{
    QFETCH(int, count);
    QFETCH(int, total);
    QFETCH(int, percent);
    QCOMPARE(PercentOf(count, total), percent);
}

void ExplorerHelpersTest::addBackslash_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    // The separator added is '/', and an empty text becomes "/" alone.
    QTest::newRow("folder") << "/media/stick" << "/media/stick/";
    QTest::newRow("already ends in one") << "/media/stick/" << "/media/stick/";
    QTest::newRow("root") << "/" << "/";
    QTest::newRow("empty") << "" << "/";
}

void ExplorerHelpersTest::addBackslash()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(AddBackslash(text), result);
}

void ExplorerHelpersTest::folderNameIsTheWholeLastPart_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    // The name keeps all its dots, a trailing separator is ignored, and the root stays "/".
    QTest::newRow("a dot in the name") << "/home/first.last" << "first.last";
    QTest::newRow("two dots") << "/srv/backup.2004.old" << "backup.2004.old";
    QTest::newRow("a separator at the end") << "/media/stick/" << "stick";
    QTest::newRow("no dot") << "/home/user/Documents" << "Documents";
    QTest::newRow("root") << "/" << "/";
}

void ExplorerHelpersTest::folderNameIsTheWholeLastPart()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(FolderName(path), name);
}

void ExplorerHelpersTest::birthTimeOfZeroIsNone_data()
{
    QTest::addColumn<bool>("reported");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<quint32>("nanoseconds");
    QTest::addColumn<qint64>("created");
    // Nanoseconds are dropped (5 ns leaves the second unchanged); an unreported time and a
    // reported zero both give -1, while one nanosecond past zero counts as time 0.
    QTest::newRow("reported") << true << qint64(1084794300) << 5u << qint64(1084794300);
    QTest::newRow("not kept by the file system") << false << qint64(0) << 0u << qint64(-1);
    QTest::newRow("reported as zero") << true << qint64(0) << 0u << qint64(-1);
    QTest::newRow("within the first second") << true << qint64(0) << 1u << qint64(0);
}

void ExplorerHelpersTest::birthTimeOfZeroIsNone()
{
    QFETCH(bool, reported);
    QFETCH(qint64, seconds);
    QFETCH(quint32, nanoseconds);
    QFETCH(qint64, created);
    QCOMPARE(BirthTime(reported, seconds, nanoseconds), created);
}

void ExplorerHelpersTest::formatSize_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("text");
    // MB - 1 bytes is 1023.999 KB, shown rounded as "1,024 KB"; GB - 1 is 1023.999999 MB, shown as
    // "1,024.00 MB". With no unit above GB, a terabyte is "1,024.00 GB"; a negative size or a
    // fraction of a byte below 1024 gives empty text.
    constexpr double KB = 1024, MB = KB * KB, GB = MB * KB;
    QTest::newRow("zero") << 0.0 << "0 Bytes";
    QTest::newRow("largest byte count") << 1023.0 << "1023 Bytes";
    QTest::newRow("one kilobyte") << KB << "1 KB";
    QTest::newRow("rounds to whole kilobytes") << 1500.0 << "1 KB";
    QTest::newRow("half a kilobyte up") << 2560.0 << "3 KB";
    QTest::newRow("largest kilobyte count") << MB - 1 << "1,024 KB";
    QTest::newRow("one megabyte") << MB << "1.00 MB";
    QTest::newRow("largest megabyte count") << GB - 1 << "1,024.00 MB";
    QTest::newRow("one gigabyte") << GB << "1.00 GB";
    QTest::newRow("a terabyte") << GB * KB << "1,024.00 GB";
    QTest::newRow("negative") << -1.0 << "";
    QTest::newRow("between bytes and kilobytes") << 1023.5 << "";
}

void ExplorerHelpersTest::formatSize()
{
    QFETCH(double, size);
    QFETCH(QString, text);
    QCOMPARE(FormatSize(size, QLocale::c()), text);
}

void ExplorerHelpersTest::formatSizeUsesTheLocalesSeparators()
{
    // 1536 GB in German: a dot groups the thousands and a comma marks the decimals.
    QCOMPARE(FormatSize(1536.0 * 1024 * 1024 * 1024, QLocale(QLocale::German)), QStringLiteral("1.536,00 GB"));
}

void ExplorerHelpersTest::shellTextsFollowTheSystemLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("computer");
    QTest::addColumn<QString>("network");
    QTest::newRow("Czech") << QLocale(QLocale::Czech) << "Plocha" << "Tento počítač" << "Místa v síti";
    QTest::newRow("German") << QLocale(QLocale::German) << "Desktop" << "Arbeitsplatz" << "Netzwerkumgebung";
    QTest::newRow("English") << QLocale(QLocale::English) << "Desktop" << "My Computer" << "My Network Places";
    QTest::newRow("any other") << QLocale(QLocale::French) << "Desktop" << "My Computer" << "My Network Places";
}

void ExplorerHelpersTest::shellTextsFollowTheSystemLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, desktop);
    QFETCH(QString, computer);
    QFETCH(QString, network);
    const SystemShell shell(locale);
    // The same numbered texts are looked up for every row; French has no texts of its own and gets
    // the English ones.
    QCOMPARE(LoadDllString(shell, shell.shellLibrary(), 4162), desktop);
    QCOMPARE(LoadDllString(shell, shell.shellLibrary(), 9216), computer);
    QCOMPARE(LoadDllString(shell, shell.shellLibrary(), ShellText::NetworkPlaces), network);
}

void ExplorerHelpersTest::missingTextsAreEmpty()
{
    const SystemShell shell;
    // An unknown number and libraries that do not exist give an empty string rather than an error.
    QCOMPARE(LoadDllString(shell, shell.shellLibrary(), 12345), QString());
    QCOMPARE(LoadDllString(shell, QStringLiteral("/nonexistent/library.desktop"), 1), QString());
    QCOMPARE(LoadDllString(shell, QStringLiteral("/nonexistent/library"), 4162), QString());
}

void ExplorerHelpersTest::networkPlacesAreTheSameOnEveryCall()
{
    const SystemShell shell;
    // Two calls for network places must agree; favourites has no folder here, while documents must
    // be an existing folder.
    const QString first = GetSpecialFolderPath(shell, SpecialFolder::NetworkPlaces);
    QCOMPARE(GetSpecialFolderPath(shell, SpecialFolder::NetworkPlaces), first);
    QCOMPARE(GetSpecialFolderPath(shell, SpecialFolder::Favorites), QString());
    QVERIFY(QFileInfo(GetSpecialFolderPath(shell, SpecialFolder::Documents)).isDir());
}

void ExplorerHelpersTest::iconCacheFindsAKeyAgainWithoutTheShell()
{
    FakeShell shell;
    const QString folder = shell.makeFolder(QStringLiteral("pictures"));
    IconCache cache(shell, 16);
    // Indices start at 1; 0 stands for no icon, as in the unknown-path test below.
    QCOMPARE(cache.GetIconIndex(folder), 1);
    QVERIFY(QDir(folder).removeRecursively());
    // Gone from the disk, but still known by its key.
    QCOMPARE(cache.GetIconIndex(folder), 1);
    QCOMPARE(cache.count(), 1);
    QCOMPARE(cache.image(1).size(), QSize(16, 16));
}

void ExplorerHelpersTest::iconCacheTellsKeysApartByLetterCase()
{
    const DistinctIcons shell;
    IconCache cache(shell, 16);
    // DistinctIcons uses the paths themselves as ids, so two entries show the keys are compared
    // with letter case.
    const int lower = cache.GetIconIndex(QStringLiteral("/data/readme"));
    const int upper = cache.GetIconIndex(QStringLiteral("/data/README"));
    QVERIFY(lower != upper);
    QCOMPARE(cache.count(), 2);
}

void ExplorerHelpersTest::iconCacheKeepsOnePicturePerIcon()
{
    FakeShell shell;
    IconCache cache(shell, 32);
    // Both text files share one icon id and so one index; the folder's different id gets index 2,
    // leaving two pictures in all.
    const int first = cache.GetIconIndex(shell.writeFile(QStringLiteral("a.txt")));
    const int second = cache.GetIconIndex(shell.writeFile(QStringLiteral("b.txt")));
    const int folder = cache.GetIconIndex(shell.makeFolder(QStringLiteral("c")));
    QCOMPARE(first, 1);
    QCOMPARE(second, first);
    QCOMPARE(folder, 2);
    QCOMPARE(cache.count(), 2);
    QCOMPARE(cache.image(2).size(), QSize(32, 32));
}

void ExplorerHelpersTest::iconCacheAddsNothingForAnUnknownPath()
{
    FakeShell shell;
    IconCache cache(shell, 16);
    const QString later = shell.path(QStringLiteral("later"));
    // A path not on disk gets 0 and adds nothing; once the folder exists the same path gets index
    // 1, so the miss was not remembered.
    QCOMPARE(cache.GetIconIndex(later), 0);
    QCOMPARE(cache.count(), 0);
    QCOMPARE(cache.indexOf(later), 0);
    shell.makeFolder(QStringLiteral("later"));
    QCOMPARE(cache.GetIconIndex(later), 1);
}

void ExplorerHelpersTest::iconCacheGoesBeyondSixteenBits()
{
    const DistinctIcons shell;
    IconCache cache(shell, 16);
    int last = 0;
    // The indices run past 32767, and asking for /icon/32768 again returns its own index rather
    // than adding one.
    for (int i = 1; i <= 32769; ++i) last = cache.GetIconIndex(QStringLiteral("/icon/%1").arg(i));
    QCOMPARE(last, 32769);
    QCOMPARE(cache.GetIconIndex(QStringLiteral("/icon/32768")), 32768);
}

void ExplorerHelpersTest::numberedIconsOfFiles()
{
    FakeShell shell;
    // Each cache has its own indices and pictures at its own size, so the same entry is index 1 in
    // both.
    IconCache small(shell, 16);
    IconCache large(shell, 32);
    const QString entry = shell.writeFile(QStringLiteral("tool.desktop"),
                                          "[Desktop Entry]\nType=Application\nName=Tool\nIcon=utilities-terminal\n");
    const QString plain = shell.writeFile(QStringLiteral("plain.desktop"), "[Desktop Entry]\nType=Application\nName=Plain\n");
    QCOMPARE(small.GetIconIndex(entry, 0, false), 1);
    QCOMPARE(large.GetIconIndex(entry, 0, false), 1);
    QCOMPARE(large.image(1).size(), QSize(32, 32));
    QVERIFY(!small.image(1).isNull());
    // An entry without an icon still gets a (blank) picture; a file that
    // cannot be read gets none.
    QCOMPARE(small.GetIconIndex(plain, 0, false), 2);
    QCOMPARE(small.GetIconIndex(shell.path(QStringLiteral("missing.desktop")), 0, false), 0);
    // The shell library's icons by number.
    QCOMPARE(small.GetIconIndex(QStringLiteral("Root_WorkSpace"), 34, true), 3);
    QCOMPARE(small.GetIconIndex(QStringLiteral("Root_ControlPanel"), 35, true), 4);
}

void ExplorerHelpersTest::folderListingLeavesOutDotFoldersAndFiles()
{
    FakeShell shell;
    // One hidden folder, one nested folder whose inner part must not show, a file and two links.
    for (const char* name : {"beta", "Alpha", ".hidden", "alpha2", "gamma/inner"})
        shell.makeFolder(QLatin1String(name));
    shell.writeFile(QStringLiteral("file.txt"));
    QVERIFY(QFile::link(shell.path(QStringLiteral("beta")), shell.path(QStringLiteral("link-to-beta"))));
    QVERIFY(QFile::link(shell.path(QStringLiteral("file.txt")), shell.path(QStringLiteral("link-to-file"))));
    // Calling the base class directly leaves out FakeShell's counting and failures; the link to a
    // folder is listed, while the file, the link to it and the dot folder are not.
    const FolderListing listing = shell.SystemShell::subFolders(shell.root());
    QVERIFY(listing.ok);
    QStringList expected;
    for (const char* name : {"Alpha", "alpha2", "beta", "gamma", "link-to-beta"}) expected << shell.path(QLatin1String(name));
    QCOMPARE(listing.paths, expected);
}

void ExplorerHelpersTest::folderProbeLooksForVisibleSubFolders()
{
    FakeShell shell;
    shell.makeFolder(QStringLiteral("only-hidden/.git"));
    shell.writeFile(QStringLiteral("only-files/a.txt"));
    shell.makeFolder(QStringLiteral("nested/deeper"));
    // Only a visible folder below counts: a dot folder, plain files or a missing path all give
    // false.
    QVERIFY(!shell.hasSubFolders(shell.path(QStringLiteral("only-hidden"))));
    QVERIFY(!shell.hasSubFolders(shell.path(QStringLiteral("only-files"))));
    QVERIFY(shell.hasSubFolders(shell.path(QStringLiteral("nested"))));
    QVERIFY(!shell.hasSubFolders(shell.path(QStringLiteral("missing"))));
}

void ExplorerHelpersTest::unreadableFolderListsNothing()
{
    const SystemShell shell;
    // A plain SystemShell on a missing folder gives a listing that is not ok, and findEntries
    // returns false.
    QVERIFY(!shell.subFolders(QStringLiteral("/nonexistent/folder")).ok);
    QList<FolderEntry> entries;
    QVERIFY(!shell.findEntries(QStringLiteral("/nonexistent/folder"), QStringLiteral("*"), entries));
}

void ExplorerHelpersTest::fileSearchMatchesPatternsAndTellsAttributes()
{
    FakeShell shell;
    shell.writeFile(QStringLiteral("scheme.col"), "12345");
    shell.writeFile(QStringLiteral("SCHEME.COL"));
    shell.writeFile(QStringLiteral("README"));
    shell.writeFile(QStringLiteral(".profile"));
    shell.makeFolder(QStringLiteral("folder.col"));
    // Owner read only gives README the read-only attribute.
    QFile::setPermissions(shell.path(QStringLiteral("README")), QFileDevice::ReadOwner);

    // The entries are put in a map by name so the checks do not depend on listing order; QMap
    // orders its keys by UTF-16 units, which puts the dot name and capitals first.
    const auto found = [&](const QString& pattern) {
        QList<FolderEntry> entries;
        shell.findEntries(shell.root(), pattern, entries);
        QMap<QString, FolderEntry> byName;
        for (const FolderEntry& entry : entries) byName.insert(entry.name, entry);
        return byName;
    };
    // "*.*" also matches names without a dot, README and .profile among them.
    const auto all = found(QStringLiteral("*.*"));
    QCOMPARE(all.keys(), (QStringList{".profile", "README", "SCHEME.COL", "folder.col", "scheme.col"}));
    // Five bytes were written; an ordinary visible writable file has no attributes.
    QCOMPARE(all.value(QStringLiteral("scheme.col")).size, 5);
    QVERIFY(all.value(QStringLiteral("scheme.col")).isFile);
    QCOMPARE(all.value(QStringLiteral("scheme.col")).attributes, 0u);
    QCOMPARE(all.value(QStringLiteral(".profile")).attributes, Attribute::Hidden);
    QCOMPARE(all.value(QStringLiteral("README")).attributes, Attribute::ReadOnly);
    QCOMPARE(all.value(QStringLiteral("folder.col")).attributes, Attribute::Directory);
    QVERIFY(!all.value(QStringLiteral("folder.col")).isFile);
    QVERIFY(all.value(QStringLiteral("scheme.col")).modified > 0);
    // "*.col" matches folders as well as files, but not SCHEME.COL, so the match keeps letter
    // case.
    QCOMPARE(found(QStringLiteral("*.col")).keys(), (QStringList{"folder.col", "scheme.col"}));
}

void ExplorerHelpersTest::folderSizeCountsFilesBelowAndFollowsNoLink()
{
    FakeShell shell;
    // 100 + 23 = 123: the 5000 bytes behind the file link and the loop back to the root are not
    // counted, and sizing the loop link itself, or a missing folder, gives nothing.
    shell.writeFile(QStringLiteral("tree/a.bin"), QByteArray(100, 'a'));
    shell.writeFile(QStringLiteral("tree/sub/b.bin"), QByteArray(23, 'b'));
    shell.writeFile(QStringLiteral("big.bin"), QByteArray(5000, 'c'));
    QVERIFY(QFile::link(shell.path(QStringLiteral("big.bin")), shell.path(QStringLiteral("tree/link.bin"))));
    QVERIFY(QFile::link(shell.root(), shell.path(QStringLiteral("tree/sub/loop"))));
    const std::atomic<bool> never{false};
    QCOMPARE(shell.folderSize(shell.path(QStringLiteral("tree")), never), std::optional<qint64>(123));
    QCOMPARE(shell.folderSize(shell.path(QStringLiteral("tree/sub/loop")), never), std::nullopt);
    QCOMPARE(shell.folderSize(shell.path(QStringLiteral("missing")), never), std::nullopt);
}

void ExplorerHelpersTest::folderSizeGivesUpWhenToldToStop()
{
    FakeShell shell;
    // Two hundred one-byte files spread over ten folders (i / 20), so the whole is 200.
    for (int i = 0; i < 200; ++i) shell.writeFile(QStringLiteral("big/%1/file%2").arg(i / 20).arg(i), QByteArray(1, 'x'));
    const QString big = shell.path(QStringLiteral("big"));
    const std::atomic<bool> going{false}, stopped{true};
    // Calling the base class leaves out FakeShell's hold and counters; a flag already true at the
    // start gives nothing.
    QCOMPARE(shell.SystemShell::folderSize(big, going), std::optional<qint64>(200));
    // Nothing rather than what it had counted when it was told.
    QCOMPARE(shell.SystemShell::folderSize(big, stopped), std::nullopt);
}

// Windows-1250 bytes in a file's name and an invalid byte in a folder's: what
// the shell gives out finds its way back to the disk.
void ExplorerHelpersTest::namesThatAreNotUtf8FindTheirFilesAgain()
{
    FakeShell shell;
    const QString badFolder = qir::NameFromNative("bad\xff" "dir");
    const QString scheme = qir::NameFromNative("zimn\xed modr\xe1.col");
    // These names are kept strings from NameFromNative, which FakeShell turns back into the same
    // native bytes.
    shell.makeFolder(badFolder + QStringLiteral("/sub"));
    shell.writeFile(badFolder + QLatin1Char('/') + scheme, "12345");
    const auto found = [](const QString& path) {
        struct stat facts;
        return ::stat(qir::NameToNative(path).constData(), &facts) == 0;
    };

    // The listing must give back exactly the kept name, and stat on its native form must find it
    // again.
    const FolderListing listing = shell.SystemShell::subFolders(shell.root());
    QCOMPARE(listing.paths, QStringList{shell.path(badFolder)});
    QVERIFY(found(listing.paths.first()));
    QVERIFY(shell.hasSubFolders(listing.paths.first()));
    QVERIFY(shell.subFolders(listing.paths.first()).ok);

    QList<FolderEntry> entries;
    QVERIFY(shell.findEntries(shell.path(badFolder), QStringLiteral("*.col"), entries));
    QCOMPARE(entries.size(), qsizetype(1));
    QCOMPARE(entries.first().name, scheme);
    QVERIFY(entries.first().isFile);
    QCOMPARE(entries.first().size, 5);
    QVERIFY(shell.isFile(shell.path(badFolder + QLatin1Char('/') + scheme)));
    const std::atomic<bool> never{false};
    // The folder's size is the one file's five bytes.
    QCOMPARE(shell.folderSize(shell.path(badFolder), never), std::optional<qint64>(5));

    // A desktop entry whose name is not UTF-8 is found too.
    const QByteArray entryName = QFile::encodeName(shell.applications()) + "/n\xe1stroj.desktop";
    // The name is opened by its raw bytes, so the file lands under exactly those bytes.
    FILE* file = ::fopen(entryName.constData(), "wb");
    QVERIFY(file);
    ::fputs("[Desktop Entry]\nType=Application\nName=Tool\nCategories=Settings;\n", file);
    ::fclose(file);
    const QStringList panel = shell.controlPanelEntries();
    // The entry comes back as its kept name, and text number 1 of an entry is its Name value.
    QCOMPARE(panel, QStringList{qir::NameFromNative(entryName)});
    QCOMPARE(LoadDllString(shell, panel.first(), 1), QStringLiteral("Tool"));
}

void ExplorerHelpersTest::drivesAreMountedFolders()
{
    const SystemShell shell;
    const QList<Drive> drives = shell.drives();
    // The root mount must be a drive; every drive must be an existing folder that is not a pseudo
    // file system or tmpfs.
    QVERIFY(std::any_of(drives.cbegin(), drives.cend(), [](const Drive& drive) { return drive.path == "/"; }));
    for (const Drive& drive : drives) {
        QVERIFY2(QFileInfo(drive.path).isDir(), qPrintable(drive.path));
        for (const char* pseudo : {"/proc", "/sys", "/dev"})
            QVERIFY2(!drive.path.startsWith(QLatin1String(pseudo)), qPrintable(drive.path));
        QVERIFY2(QStorageInfo(drive.path).fileSystemType() != "tmpfs", qPrintable(drive.path));
    }
    // The icon id of "/" is "drive:" followed by the first drive's type as a number.
    QCOMPARE(shell.folderIconId(QStringLiteral("/")), QStringLiteral("drive:%1").arg(int(drives.first().type)));
}

void ExplorerHelpersTest::controlPanelShowsVisibleSettingsEntries()
{
    // A German shell, so Name[de] is the name shown.
    FakeShell shell(QLocale{QLocale::German});
    const QDir applications(shell.applications());
    const auto write = [&](const QString& name, const QByteArray& text) {
        QFile file(applications.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write(QStringLiteral("display.desktop"),
          "[Desktop Entry]\nType=Application\nName=Display\nName[de]=Anzeige\nCategories=Settings;HardwareSettings;\n");
    write(QStringLiteral("hidden.desktop"),
          "[Desktop Entry]\nType=Application\nName=Hidden\nCategories=Settings;\nNoDisplay=true\n");
    write(QStringLiteral("editor.desktop"), "[Desktop Entry]\nType=Application\nName=Editor\nCategories=Utility;\n");
    write(QStringLiteral("broken.desktop"), "no group here\n");
    const QStringList entries = shell.controlPanelEntries();
    // Only the visible settings entry remains: one has NoDisplay=true, one lacks the Settings
    // category and one has no group.
    QCOMPARE(entries, QStringList{applications.filePath(QStringLiteral("display.desktop"))});
    QCOMPARE(LoadDllString(shell, entries.first(), 1), QStringLiteral("Anzeige"));
}

QIR_TEST_MAIN(ExplorerHelpersTest)
#include "tst_explorerhelpers.moc"
