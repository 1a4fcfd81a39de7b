/*
 * Tests the settings store, which keeps the program's values in an INI file below the temporary
 * root. Values are read and written through ReadSetting, WriteSetting, EnsureKey and the Stored…
 * readers, and SettingsChange().store() writes a batch of changes at once. Each row starts from a
 * store cleared in init, and cleanup removes any folder or pipe that a failed row left at the
 * store's two file paths. The rows cover round trips of text and numbers, the key layout against a
 * fixture, the read-only system file, a write that fails on a full disk, edits by another writer
 * between accesses, and files that are not regular. ScriptedServices records the messages the
 * store shows, and the tests count them.
 */
#include "platform/filenames.h"
#include "platform/inifile.h"
#include "platform/settings.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/fixtures.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>

#include <sys/stat.h>

using namespace qir;

// Lets the data tables carry optional values as columns; QFETCH and QTEST need these types
// registered as metatypes.
Q_DECLARE_METATYPE(std::optional<qint32>)
Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

// The key under which Language, Hover and the tests' own Count and Written values are read and
// written.
const QString kSettings = SettingKeys::Settings();

// The user's store and the system defaults live in two folders below the temporary root, and
// storeFile is the user's file that the writes below go to.
QString storeFolder() { return qirtest::TempRoot() + QLatin1String("/config/Halvik"); }
QString systemFolder() { return qirtest::TempRoot() + QLatin1String("/system/Halvik"); }
QString storeFile() { return storeFolder() + QLatin1String("/QIR.ini"); }

// Every key of an INI file with its value.
QMap<QString, QString> contents(const QString& path)
{
    // Reads through QSettings and not through the store, so two files compare equal on their keys
    // and values whatever their byte order or layout.
    QSettings file(path, QSettings::IniFormat);
    QMap<QString, QString> values;
    for (const QString& key : file.allKeys()) values.insert(key, file.value(key).toString());
    return values;
}

// Creates the folder if needed, removes any file at the path, then makes a named pipe there;
// returns false when mkfifo fails, for instance when a folder still occupies the path.
bool makeFifo(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    // Mode 0600 keeps the pipe to its owner. Opening it for reading blocks until a writer appears,
    // and that is the wait the store must never make.
    return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

} // namespace

class SettingsStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every row starts with an empty store, so values from an earlier row can't leak into the next
    // one.
    void init() { qirtest::ClearSettings(); }
    void cleanup()
    {
        // A pipe left behind by a failed row would block the next row's start.
        for (const QString& file : {storeFile(), systemFolder() + QLatin1String("/QIR.ini")}) {
            // Only folders and other entries that are not regular files are removed here; regular
            // files are left to the next init.
            const QFileInfo info(file);
            if (info.isDir())
                QDir(file).removeRecursively();
            else if (info.exists() && !info.isFile())
                QFile::remove(file);
        }
    }

    // The rows hold an empty string, letters outside ASCII, and characters that an INI file could
    // take as syntax: a comma, backslashes, '=', ';' and a leading space.
    void shouldReadBackWrittenText_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << "";
        QTest::newRow("czech") << "Modrá";
        QTest::newRow("comma path") << "/home/eva/schémata, nová/modrá.col";
        QTest::newRow("windows path") << "C:\\Schemes\\a=b;c.col";
        QTest::newRow("leading space") << "  x";
        // A name made from native bytes that aren't UTF-8 must come back as the very same QString.
        QTest::newRow("name that is not UTF-8") << NameFromNative("/home/eva/sch\xe9mata/\xe8" "erven\xe1 1.col");
    }
    void shouldReadBackWrittenText()
    {
        QFETCH(QString, value);
        // Writes the host's first recent-file slot as text, then reads it back twice: raw, and as
        // the first entry of StoredHostRecentFiles. A valid result even in the empty row shows
        // that an empty value is stored, not dropped.
        WriteSetting(SettingKeys::HostRecent(), SettingKeys::RecentValue(1), SettingKind::Text, value);
        const QVariant read = ReadSetting(SettingKeys::HostRecent(), SettingKeys::RecentValue(1), SettingKind::Text);
        QVERIFY(read.isValid());
        QCOMPARE(read.toString(), value);
        QCOMPARE(StoredHostRecentFiles().value(0), value);
    }

    // What the windows keep lies where the layout fixture says.
    void shouldStoreTheProgramsValuesUnderTheirRegistryPaths()
    {
        // One batch of changes stored together; the file it produces must hold exactly the keys
        // and values of the layout fixture.
        SettingsChange()
            .setLanguage(QStringLiteral("English"))
            .setHover(false)
            .setHostRecentFiles({QStringLiteral("/s/new.col"), QStringLiteral("/s/old.col")})
            .setPluginRecentFiles(QStringLiteral("Orvo"), {QStringLiteral("/s/orvo.col")})
            .setPluginRecentFiles(QStringLiteral("Pelk"), {QStringLiteral("/s/pelk.col")})
            .store();
        QCOMPARE(contents(storeFile()), contents(qirtest::fixture(QStringLiteral("settings-layout.ini"))));

        QCOMPARE(StoredLanguage(), std::optional<QString>(QStringLiteral("English")));
        QCOMPARE(StoredHover(), std::optional<bool>(false));
        // The readers return lists of the full fixed length, kHostRecentCount or
        // kPluginRecentCount entries, with empty strings in the unused slots.
        QStringList host(kHostRecentCount, QString());
        host[0] = QStringLiteral("/s/new.col");
        host[1] = QStringLiteral("/s/old.col");
        QCOMPARE(StoredHostRecentFiles(), host);
        QStringList orvo(kPluginRecentCount, QString());
        orvo[0] = QStringLiteral("/s/orvo.col");
        QCOMPARE(StoredPluginRecentFiles(QStringLiteral("Orvo")), orvo);
    }

    void shouldReadNothingFromAnEmptyStore()
    {
        // With no file at all, each reader gives nullopt, or a full-length list of empty strings,
        // never a shorter list.
        QCOMPARE(StoredLanguage(), std::nullopt);
        QCOMPARE(StoredHover(), std::nullopt);
        QCOMPARE(StoredHostRecentFiles(), QStringList(kHostRecentCount, QString()));
        QCOMPARE(StoredPluginRecentFiles(QStringLiteral("Pelk")), QStringList(kPluginRecentCount, QString()));
    }

    void shouldTellMissingKeyFromMissingValue()
    {
        const QString language = SettingKeys::Language();
        // An invalid QVariant means the key itself is missing, whichever kind is asked for.
        QVERIFY(!ReadSetting(kSettings, language, SettingKind::Text).isValid());
        QVERIFY(!ReadSetting(kSettings, language, SettingKind::Number).isValid());
        // Storing Hover creates the Settings key without any Language value. From then on the
        // missing value reads as an empty string or as 0, and no longer as invalid.
        SettingsChange().setHover(true).store();
        const QVariant text = ReadSetting(kSettings, language, SettingKind::Text);
        QVERIFY(text.isValid());
        QCOMPARE(text.toString(), QString());
        QCOMPARE(ReadSetting(kSettings, language, SettingKind::Number), QVariant(qint32(0)));
        // An unsupported kind, here 7, reads as invalid even though the Hover value exists.
        QVERIFY(!ReadSetting(kSettings, SettingKeys::Hover(), static_cast<SettingKind>(7)).isValid());
    }

    void shouldReadHoverAsBoolean_data()
    {
        QTest::addColumn<QVariant>("written");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<bool>>("hover");
        // The raw text is compared as written; StoredHover accepts only true or false, in any
        // letter case, and gives nullopt for digits, empty text or other words.
        QTest::newRow("true") << QVariant(true) << "True" << std::optional<bool>(true);
        QTest::newRow("false") << QVariant(false) << "False" << std::optional<bool>(false);
        QTest::newRow("other letter case") << QVariant(QStringLiteral("fALSE")) << "fALSE" << std::optional<bool>(false);
        QTest::newRow("a number is no Boolean text") << QVariant(QStringLiteral("0")) << "0" << std::optional<bool>();
        QTest::newRow("empty") << QVariant(QString(QLatin1String(""))) << "" << std::optional<bool>();
        QTest::newRow("not a Boolean") << QVariant(QStringLiteral("abc")) << "abc" << std::optional<bool>();
    }
    void shouldReadHoverAsBoolean()
    {
        QFETCH(QVariant, written);
        QFETCH(std::optional<bool>, hover);
        // Writes the value as Text, so in the two bool rows the check shows the text a bool
        // becomes: True or False.
        WriteSetting(kSettings, SettingKeys::Hover(), SettingKind::Text, written);
        QTEST(ReadSetting(kSettings, SettingKeys::Hover(), SettingKind::Text).toString(), "text");
        QCOMPARE(StoredHover(), hover);
    }

    void shouldKeepOnlyNumbersThatFit_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<std::optional<qint32>>("number"); // nothing: no value
        // These rows mark the edges of qint32. -2147483648 and 2147483647 are kept, and one beyond
        // either end is rejected. 4294967296 would become 0 if cut to 32 bits, and it must not
        // read as 0.
        QTest::newRow("42") << "42" << std::optional<qint32>(42);
        QTest::newRow("smallest") << "-2147483648" << std::optional<qint32>(INT32_MIN);
        QTest::newRow("largest") << "2147483647" << std::optional<qint32>(INT32_MAX);
        QTest::newRow("one too large") << "2147483648" << std::optional<qint32>();
        QTest::newRow("one too small") << "-2147483649" << std::optional<qint32>();
        QTest::newRow("wraps to 0 in 32 bits") << "4294967296" << std::optional<qint32>();
        QTest::newRow("beyond 64 bits") << "99999999999999999999" << std::optional<qint32>();
        QTest::newRow("not a number") << "abc" << std::optional<qint32>();
        QTest::newRow("empty") << "" << std::optional<qint32>();
    }
    void shouldKeepOnlyNumbersThatFit()
    {
        QFETCH(QString, stored);
        QFETCH(std::optional<qint32>, number);
        // Stored as text and read as Number, so only text that parses to a value in range gives a
        // valid QVariant.
        WriteSetting(kSettings, QStringLiteral("Count"), SettingKind::Text, stored);
        const QVariant read = ReadSetting(kSettings, QStringLiteral("Count"), SettingKind::Number);
        QCOMPARE(read.isValid(), number.has_value());
        if (number) QCOMPARE(read, QVariant(*number));

        // Written as a number, only what fits is kept.
        WriteSetting(kSettings, QStringLiteral("Written"), SettingKind::Number, stored.toLongLong());
        const QVariant written = ReadSetting(kSettings, QStringLiteral("Written"), SettingKind::Number);
        // A value out of range is not written, so the read gives the 0 of a missing value in an
        // existing key. Rows whose toLongLong is 0 are not checked, because 0 itself fits and gets
        // written.
        if (number)
            QCOMPARE(written, QVariant(*number));
        else if (stored.toLongLong() != 0)
            QCOMPARE(written, QVariant(qint32(0))); // nothing written: a missing value
    }

    void shouldCreateMissingKeysAboveAValue()
    {
        // Writing to a deep key must create every key above it.
        const QString deep = SettingKeys::PluginRecent(QStringLiteral("Orvo"));
        WriteSetting(deep, SettingKeys::RecentValue(1), SettingKind::Text, QStringLiteral("/a.col"));
        // section with 0 and -3 drops the last two backslash-separated parts; for a\b\c\d it gives
        // a\b.
        const QString above = deep.section(QLatin1Char('\\'), 0, -3); // the Plug-in key
        QVERIFY(above.count(QLatin1Char('\\')) >= 1);
        // The value x was never written, yet it reads as valid and empty because its key now
        // exists.
        QVERIFY(ReadSetting(above, QStringLiteral("x"), SettingKind::Text).isValid());
        QCOMPARE(ReadSetting(deep, SettingKeys::RecentValue(1), SettingKind::Text).toString(), QStringLiteral("/a.col"));
    }

    void shouldEnsureAnEmptyKey()
    {
        const QString key = QStringLiteral("Test\\Empty");
        QVERIFY(!ReadSetting(key, QStringLiteral("v"), SettingKind::Text).isValid());
        EnsureKey(QStringLiteral("Software\\") + key);
        QCOMPARE(ReadSetting(key, QStringLiteral("v"), SettingKind::Text), QVariant(QString()));
        EnsureKey(QStringLiteral("Software\\") + key); // a second call changes nothing
        // An empty value name reads the key's default value, which is an empty string.
        QCOMPARE(ReadSetting(key, QString(), SettingKind::Text), QVariant(QString()));
    }

    void shouldFallBackToTheSystemStoreWithoutWritingIt()
    {
        // The system file is read when the user's store has no value, but writes go to the user's
        // store only, so the system file's bytes must stay unchanged.
        QVERIFY(QDir().mkpath(systemFolder()));
        const QString system = systemFolder() + QLatin1String("/QIR.ini");
        QVERIFY(qirtest::copyFixture(QStringLiteral("settings-system.ini"), system));
        const QByteArray before = qirtest::bytesOf(system);
        QCOMPARE(StoredLanguage(), std::optional<QString>(QStringLiteral("Deutsch")));
        SettingsChange().setLanguage(QStringLiteral("Czech")).store();
        QCOMPARE(StoredLanguage(), std::optional<QString>(QStringLiteral("Czech")));
        QCOMPARE(qirtest::bytesOf(system), before);
        // Removed here because cleanup deletes only entries that aren't regular files.
        QFile::remove(system);
    }

    // A full disk in the middle of a write: the earlier file stays whole.
    void shouldKeepEarlierStoreWhenWriteFails()
    {
        // Records every message the store shows while this object lives.
        qirtest::ScriptedServices services;
        SettingsChange().setLanguage(QStringLiteral("English")).store();
        const QByteArray before = qirtest::bytesOf(storeFile());
        QVERIFY(!before.isEmpty());
        QStringList longList;
        // Each of the kHostRecentCount names is 200 letters long, so either change needs far more
        // than the 100 bytes of headroom the limit allows.
        for (int n = 1; n <= kHostRecentCount; ++n) longList.append(QString(200, QLatin1Char('a' + n)));
        {
            // Within this scope, files can't grow more than 100 bytes beyond the current store, so
            // both stores below fail partway through the write.
            qirtest::FileSizeLimit limit(before.size() + 100);
            QVERIFY(limit.ok());
            SettingsChange().setLanguage(QStringLiteral("Deutsch")).setHostRecentFiles(longList).store();
            // A second failing store must not add a second message.
            SettingsChange().setHostRecentFiles(longList).store();
        }
        QCOMPARE(qirtest::bytesOf(storeFile()), before);
        // No temporary or hidden file is left beside QIR.ini after the failed writes.
        QCOMPARE(QDir(storeFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"QIR.ini"});
        QCOMPARE(StoredLanguage(), std::optional<QString>(QStringLiteral("English")));

        // Said once, in the language the change chose, naming the file.
        QTRY_COMPARE(services.messages().size(), 1);
        const QString text = services.messages().constFirst().text;
        // The message is in German because the failed change chose Deutsch, even though that
        // language never reached the file.
        QVERIFY2(text.contains(QString::fromUtf8("„%1“ lässt sich nicht schreiben").arg(storeFile())), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("cannot")), qPrintable(text));
        // Waits briefly, so that a late second message would still be counted.
        QTest::qWait(10);
        QCOMPARE(services.messages().size(), 1);
    }

    // Another writer changes the file between two accesses (another QIR, or
    // the copy of the store in a plug-in): the next read sees its values and
    // the next write keeps them, its own keys included, and writes what
    // FormatIni makes of them all. A write in place that keeps the size and
    // the time (within one tick of the file system's clock) looks like no
    // change; no program that writes this file does that twice in a row.
    void shouldSeeAndKeepWhatAnotherWriterPutThere_data()
    {
        QTest::addColumn<bool>("replaced"); // as a whole (a new inode), or written in place
        QTest::addColumn<bool>("laterTime"); // given a time of change of its own
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("theirKey"); // they add a key of their own
        QTest::addColumn<bool>("sameSize");
        QTest::newRow("replaced, same size") << true << false << "Deutsch" << false << true;
        QTest::newRow("replaced, a key of theirs") << true << false << "Czech" << true << false;
        QTest::newRow("written in place, other size") << false << false << "Czech" << false << false;
        QTest::newRow("written in place, same size, later time") << false << true << "Deutsch" << false << true;
        QTest::newRow("written by hand in place") << false << false << "Czech" << true << false;
    }
    void shouldSeeAndKeepWhatAnotherWriterPutThere()
    {
        QFETCH(bool, replaced);
        QFETCH(bool, laterTime);
        QFETCH(QString, language);
        QFETCH(bool, theirKey);
        QFETCH(bool, sameSize);
        SettingsChange().setLanguage(QStringLiteral("English")).setHostRecentFiles({QStringLiteral("/s/a.col")}).store();
        QCOMPARE(StoredLanguage(), std::optional<QString>(QStringLiteral("English")));

        // Starts from the store's own parse of the file, so the other writer's file differs only
        // in what this row changes.
        IniValues theirs = ParseIni(qirtest::bytesOf(storeFile()));
        theirs.insert(QStringLiteral("Software/Halvik/QIR/Settings/Language"), language);
        const QString other = QStringLiteral("Software/Other/Tool/Colour");
        if (theirKey) theirs.insert(other, QStringLiteral("Blue"));
        QByteArray text = FormatIni(theirs);
        if (QTest::currentDataTag() == QByteArray("written by hand in place"))
            text = "; by hand\n" + text.replace("\n\n", "\n"); // no longer as the store writes it
        // Checks the row's own setup: in the same-size rows the file's size alone can't reveal the
        // change.
        QCOMPARE(text.size() == QFileInfo(storeFile()).size(), sameSize);
        // A replacing writer writes a temporary file and renames it over the store, which gives a
        // new inode; otherwise the store is truncated and rewritten in place.
        const QString target = replaced ? storeFolder() + QLatin1String("/theirs.tmp") : storeFile();
        {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(text), text.size());
            QVERIFY(file.flush());
            if (laterTime) {
                // UTIME_OMIT leaves the access time alone, and the modification time is set to a
                // fixed 1000000000 seconds after the epoch, far from the store's own write time.
                const struct timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
                QCOMPARE(futimens(file.handle(), times), 0);
            }
        }
        if (replaced)
            QVERIFY(::rename(QFile::encodeName(target).constData(), QFile::encodeName(storeFile()).constData()) == 0);
        // The next read must see their language and keep the recent file they left untouched.
        QCOMPARE(StoredLanguage(), std::optional<QString>(language));
        QCOMPARE(StoredHostRecentFiles().value(0), QStringLiteral("/s/a.col"));

        // A write of an unrelated value must merge into their file instead of writing back the
        // store's earlier copy.
        SettingsChange().setHover(false).store();
        const QMap<QString, QString> after = contents(storeFile());
        QCOMPARE(after.value(QStringLiteral("Software/Halvik/QIR/Settings/Language")), language);
        QCOMPARE(after.value(QStringLiteral("Software/Halvik/QIR/Recent/File1")), QStringLiteral("/s/a.col"));
        QCOMPARE(after.value(QStringLiteral("Software/Halvik/QIR/Settings/Hover")), QStringLiteral("False"));
        QCOMPARE(after.contains(other), theirKey);
        theirs.insert(QStringLiteral("Software/Halvik/QIR/Settings/Hover"), QStringLiteral("False"));
        // The bytes must equal FormatIni of their values plus Hover, so a hand-written comment and
        // layout are replaced.
        QCOMPARE(qirtest::bytesOf(storeFile()), FormatIni(theirs));
    }

    // The empty default value only keeps a key without values in existence;
    // once the key holds a value it is not written any more, and files of
    // earlier versions lose it at their next write.
    void shouldWriteNoDefaultValueThatNothingReads()
    {
        const QString key = QStringLiteral("Test\\Empty");
        // EnsureKey alone writes the key with an empty default entry, which appears in the file as
        // %28Default%29.
        EnsureKey(QStringLiteral("Software\\") + key);
        QVERIFY(qirtest::bytesOf(storeFile()).contains("%28Default%29"));
        // Once the key holds a real value, the next write drops the default entry.
        WriteSetting(key, QStringLiteral("v"), SettingKind::Text, QStringLiteral("x"));
        QVERIFY2(!qirtest::bytesOf(storeFile()).contains("%28Default%29"), qirtest::bytesOf(storeFile()).constData());
        // Reading the default still gives an empty string after its entry is gone.
        QCOMPARE(ReadSetting(key, QString(), SettingKind::Text), QVariant(QString()));
        QCOMPARE(ReadSetting(key, QStringLiteral("v"), SettingKind::Text), QVariant(QStringLiteral("x")));
    }

    // A named pipe or a folder where a file of the store belongs would block
    // or fail every read; the store passes it over, keeps this run's choices
    // in memory, and says once which file is wrong.
    void shouldNeverWaitOnAFileThatIsNotRegular_data()
    {
        QTest::addColumn<QString>("file");  // below the temporary root
        QTest::addColumn<QString>("kind");  // "pipe" or "folder"
        QTest::addColumn<bool>("inMemory"); // the choices are kept in memory
        // Only the user's store holds this run's choices. A pipe at the system path leaves the
        // user's file writable, so inMemory is false in that row.
        QTest::newRow("pipe as the settings") << "config/Halvik/QIR.ini" << "pipe" << true;
        QTest::newRow("folder as the settings") << "config/Halvik/QIR.ini" << "folder" << true;
        QTest::newRow("pipe as the system defaults") << "system/Halvik/QIR.ini" << "pipe" << false;
    }
    void shouldNeverWaitOnAFileThatIsNotRegular()
    {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        QFETCH(bool, inMemory);
        const QString path = qirtest::TempRoot() + QLatin1Char('/') + file;
        if (kind == QLatin1String("pipe"))
            QVERIFY(makeFifo(path));
        else
            QVERIFY(QDir().mkpath(path));
        qirtest::ScriptedServices services;

        // The pipe has no writer, so each of these reads must return at once instead of blocking
        // on it.
        QCOMPARE(StoredLanguage(), std::nullopt);
        QVERIFY(!ReadSetting(kSettings, SettingKeys::Language(), SettingKind::Text).isValid());
        SettingsChange().setLanguage(QStringLiteral("Deutsch")).setHover(false).store();
        QCOMPARE(StoredLanguage(), std::optional<QString>(QStringLiteral("Deutsch")));
        QCOMPARE(StoredHover(), std::optional<bool>(false));
        // With a bad user store nothing goes to disk; with a bad system file the user's file is
        // written as usual.
        QCOMPARE(QFileInfo(storeFile()).isFile(), !inMemory);
        const QFileInfo after(path);
        // The store leaves the pipe or the folder as it found it.
        QVERIFY(kind == QLatin1String("pipe") ? !after.isFile() && after.exists() : after.isDir());

        // Said once, when the event loop is free, naming the file.
        QTRY_COMPARE(services.messages().size(), 1);
        const auto message = services.messages().constFirst();
        // The message names the full path in double quotes.
        QVERIFY2(message.text.contains(QLatin1Char('"') + path + QLatin1Char('"')), qPrintable(message.text));
        QCOMPARE(message.title, QStringLiteral("QIR"));
        QCOMPARE(message.icon, MsgIcon::Exclamation);
        // A further read after the message has been shown must not show it again.
        StoredLanguage();
        QTest::qWait(10);
        QCOMPARE(services.messages().size(), 1);

        if (kind == QLatin1String("pipe"))
            QFile::remove(path);
        else
            QDir(path).removeRecursively();
        // With the file gone the store is the file's again.
        QCOMPARE(StoredLanguage() == std::optional<QString>(QStringLiteral("Deutsch")), !inMemory);
    }
};

QIR_TEST_MAIN(SettingsStoreTest)
#include "tst_settingsstore.moc"
