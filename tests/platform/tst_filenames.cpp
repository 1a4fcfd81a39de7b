/*
 * Tests qir's path helpers on a POSIX system: splitting a path into name and folder, and holding
 * native file-name bytes that are not UTF-8 inside a QString so that they convert back unchanged.
 * It also checks that such files can be reached through stat, listing, reading, opening, saving
 * and the working folder. Saving must replace the file while keeping its permission bits, write
 * through a symbolic link, and leave no temporary file when it fails. Entries with odd names are
 * made and removed with raw POSIX calls on encoded byte paths.
 */
#include "platform/filenames.h"
#include "platform/wholefile.h"
#include "tests/support/nativefiles.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using qirtest::WriteNativeFile;

class FileNamesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shouldSplitPathAtLastSeparator_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("bare name") << "modra.col" << "modra.col" << "";
        QTest::newRow("unix") << "/home/a/schemes/modra.col" << "modra.col" << "/home/a/schemes";
        QTest::newRow("windows") << "C:\\Schemes\\modra.col" << "modra.col" << "C:\\Schemes";
        // Both separator kinds may appear in one path. The last one, a backslash here, decides the
        // split.
        QTest::newRow("mixed") << "C:\\x/y\\z.col" << "z.col" << "C:\\x/y";
        // A trailing separator yields an empty name and is dropped from the folder.
        QTest::newRow("trailing separator") << "/home/a/" << "" << "/home/a";
        // At the root the separator itself stays as the folder, so the folder does not become
        // empty.
        QTest::newRow("at the root") << "/modra.col" << "modra.col" << "/";
        // NameFromNative turns these bytes into kept bytes first, and the split must leave them
        // intact on both sides.
        QTest::newRow("kept bytes") << qir::NameFromNative("/sch\xe9mata/zimn\xed.col")
                                    << qir::NameFromNative("zimn\xed.col") << qir::NameFromNative("/sch\xe9mata");
    }
    void shouldSplitPathAtLastSeparator()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QCOMPARE(qir::GetFileName(path), name);
        QCOMPARE(qir::GetFolder(path), folder);
    }

    // Any bytes come back as they were; valid UTF-8 reads as Qt reads it, and
    // each byte that is not shows as one replacement mark.
    void shouldKeepNativeNamesWithoutLoss_data()
    {
        QTest::addColumn<QByteArray>("native");
        QTest::addColumn<int>("keptBytes");
        // keptBytes counts the U+FFFD marks that ShownName shows, which is one for each byte that
        // fails as UTF-8.
        QTest::newRow("ascii") << QByteArray("modra.col") << 0;
        QTest::newRow("utf-8 czech") << QByteArray("zimn\xc3\xad modr\xc3\xa1.col") << 0;
        QTest::newRow("utf-8 four bytes") << QByteArray("\xf0\x9f\x98\x80.col") << 0;
        // Both high single-byte letters are invalid UTF-8, so each one is kept on its own.
        QTest::newRow("windows-1250") << QByteArray("zimn\xed modr\xe1.col") << 2;
        QTest::newRow("latin-1") << QByteArray("\xe9t\xe9.col") << 2;
        QTest::newRow("lone continuation") << QByteArray("a\x80z") << 1;
        QTest::newRow("cut-off sequence") << QByteArray("a\xc3") << 1;
        // In these rows the decoder rejects the whole sequence, so every byte of it is kept
        // separately, giving counts of 2, 3 and 4.
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << 2;
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << 3;
        QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << 4;
        QTest::newRow("0xff") << QByteArray("bad\xff" "dir") << 1;
        // This is the UTF-8 form of a surrogate, the shape a kept byte takes inside the QString.
        // As input it is invalid, so it is kept as three separate bytes.
        QTest::newRow("bytes like a kept mark's UTF-8") << QByteArray("\xed\xb3\xbf") << 3;
    }
    void shouldKeepNativeNamesWithoutLoss()
    {
        QFETCH(QByteArray, native);
        QFETCH(int, keptBytes);
        const QString text = qir::NameFromNative(native);
        QCOMPARE(qir::NameToNative(text), native);
        const QString shown = qir::ShownName(text);
        QCOMPARE(int(shown.count(QChar(QChar::ReplacementCharacter))), keptBytes);
        // Only names without kept bytes are compared with Qt's own decoding, because fromUtf8
        // would replace the other bytes and lose them.
        if (keptBytes == 0) {
            QCOMPARE(text, QString::fromUtf8(native));
            QCOMPARE(shown, text);
        }
    }

    void shouldWriteTextWithoutKeptBytesAsUtf8()
    {
        const QString text = QStringLiteral("Zimní modrá \U0001F600");
        QCOMPARE(qir::NameToNative(text), text.toUtf8());
        // A surrogate that stands for no byte has no bytes of its own.
        QCOMPARE(qir::NameToNative(QString(QChar(0xD800))), QString(QChar(QChar::ReplacementCharacter)).toUtf8());
    }

    // The names that Qt's own listing passes over are listed, read, opened,
    // judged and written back under the same bytes.
    void shouldReachFilesWhoseNamesAreNotUtf8()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray folder = QFile::encodeName(dir.path());
        const QByteArray cp1250 = "zimn\xed modr\xe1.col";
        const QByteArray badFolder = "bad\xff" "dir";
        // The scheme name and the folder name are both invalid UTF-8, so every later step has to
        // find them through native bytes.
        QVERIFY(WriteNativeFile(folder + '/' + cp1250, "ColourScheme\r\n"));
        QVERIFY(::mkdir(folder + '/' + badFolder, 0755) == 0);
        QVERIFY(::mkdir(folder + '/' + badFolder + "/sub", 0755) == 0);

        const QString base = dir.path() + '/';
        const QString schemeName = qir::NameFromNative(cp1250);
        const QString folderName = qir::NameFromNative(badFolder);
        // The listing must report both names, which are the ones the comment above says Qt's own
        // listing passes over.
        QCOMPARE(qirtest::NamesIn(dir.path()), (QStringList{folderName, schemeName}));
        QCOMPARE(qirtest::NamesIn(base + folderName), QStringList{"sub"});
        QVERIFY(qir::IsFolder(base + folderName + "/sub"));
        QVERIFY(qir::IsRegularFile(base + schemeName));
        QVERIFY(!qir::IsFolder(base + schemeName));

        const qir::WholeFile read = qir::ReadWholeFile(base + schemeName);
        QCOMPARE(read.state, qir::WholeFile::State::Read);
        QCOMPARE(read.bytes, QByteArray("ColourScheme\r\n"));
        QFile file;
        QVERIFY(qir::OpenRegularFileForReading(file, base + schemeName));
        QCOMPARE(file.readLine(), QByteArray("ColourScheme\r\n"));

        // After the save the directory still holds exactly these two entries, so the save replaced
        // the file under its original bytes and did not add a UTF-8-named copy.
        QVERIFY(qir::SaveWholeFile(base + schemeName, "saved"));
        QCOMPARE(qirtest::NamesIn(dir.path()), (QStringList{folderName, schemeName}));
        QCOMPARE(qir::ReadWholeFile(base + schemeName).bytes, QByteArray("saved"));

        // A program started in such a folder finds its way back to it.
        const QString before = qir::WorkingFolder();
        // The switch is undone right after WorkingFolder is read and before any QCOMPARE can
        // return early, so a failed check does not leave the process inside a folder that the
        // cleanup removes.
        QVERIFY(::chdir(folder + '/' + badFolder) == 0);
        const QString working = qir::WorkingFolder();
        QVERIFY(::chdir(qir::NameToNative(before).constData()) == 0);
        // The expected value goes through canonicalPath, because the working folder comes back
        // with symbolic links resolved.
        QCOMPARE(working, QDir(dir.path()).canonicalPath() + '/' + folderName);
        QVERIFY(qir::IsFolder(working + "/sub"));

        // QTemporaryDir cannot see these names to remove them.
        ::unlink(folder + '/' + cp1250);
        ::rmdir(folder + '/' + badFolder + "/sub");
        ::rmdir(folder + '/' + badFolder);
    }

    void shouldSaveInOneStepKeepingWhatTheOldFileWas()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("scheme.col");
        QVERIFY(qir::SaveWholeFile(path, "one"));
        // Permissions set between the two saves must survive the second one, so the replacing file
        // takes over the old file's mode.
        QVERIFY(::chmod(QFile::encodeName(path), 0640) == 0);
        QVERIFY(qir::SaveWholeFile(path, "two"));
        QCOMPARE(qir::ReadWholeFile(path).bytes, QByteArray("two"));
        // Only the permission bits are compared. The file-type bits are masked away.
        QCOMPARE(int(qir::StatPath(path)->st_mode & 07777), 0640);

        // Through a link: the file it names changes, the link stays a link.
        const QString link = dir.filePath("link.col");
        QVERIFY(QFile::link(path, link));
        QVERIFY(qir::SaveWholeFile(link, "three"));
        // With false, StatPath looks at the link itself instead of following it.
        QVERIFY(S_ISLNK(qir::StatPath(link, false)->st_mode));
        QCOMPARE(qir::ReadWholeFile(path).bytes, QByteArray("three"));

        // No temporary file is left behind, whatever the outcome.
        const QString fifo = dir.filePath("pipe.col");
        QVERIFY(::mkfifo(QFile::encodeName(fifo), 0644) == 0);
        // A FIFO is not a regular file, so the save is refused and the FIFO stays in place.
        QVERIFY(!qir::SaveWholeFile(fifo, "never"));
        QVERIFY(S_ISFIFO(qir::StatPath(fifo)->st_mode));
        // A missing parent folder also makes the save fail. The listing below then shows that
        // neither failure left a temporary file behind.
        QVERIFY(!qir::SaveWholeFile(dir.filePath("missing/scheme.col"), "never"));
        QCOMPARE(qirtest::NamesIn(dir.path()), (QStringList{"link.col", "pipe.col", "scheme.col"}));
    }

    void shouldKnowTheRunningProgram()
    {
        // Both answers must equal Qt's for the running test executable.
        QCOMPARE(qir::ProgramFile(), QCoreApplication::applicationFilePath());
        QCOMPARE(qir::ProgramFolder(), QCoreApplication::applicationDirPath());
    }

    void shouldTellNothingOfWhatCannotBeRead()
    {
        QVERIFY(!qir::ListFolder(QStringLiteral("/nonexistent-folder-of-qir")));
        QVERIFY(!qir::StatPath(QString()));
        QFile file;
        // The root is a folder, so opening it as a regular file fails and the QFile stays closed.
        QVERIFY(!qir::OpenRegularFileForReading(file, QStringLiteral("/")));
        QVERIFY(!file.isOpen());
    }
};

QIR_TEST_MAIN(FileNamesTest)
#include "tst_filenames.moc"
