/*
 * Tests how IdentifyScheme reads a scheme file's header into SchemeInfo: the name, the version,
 * type and author tags, the item type the file is listed under, and the error text in the chosen
 * language. Each row builds bytes with schemeBytes, or a special file with makeFile, in a
 * temporary folder, and compares the identified facts with the row's Expected. A second case
 * reruns every row, plus links and unreadable files, against WholeFileIdentification and requires
 * equal facts. A third case checks that files whose names are not UTF-8 are still found and
 * identified by their bytes.
 */
#include "host/SchemeInfo.h"
#include "platform/filenames.h"
#include "platform/schemefile.h"
#include "tests/host/wholefileidentification.h"
#include "tests/support/testmain.h"

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A scheme file: the magic word, the header lines, "Data", then the values,
// four to a line. Names are Windows-1250 bytes, as the editor writes them.
QByteArray schemeBytes(const QList<QByteArray>& header, int values = qir::kSchemeValues,
                       const QByteArray& lineEnd = "\r\n", const QByteArray& magic = "ColourScheme")
{
    // The magic word comes first, then each header line, then the Data marker, each followed by
    // lineEnd.
    QByteArray bytes = magic + lineEnd;
    for (const QByteArray& line : header) bytes += line + lineEnd;
    bytes += "Data" + lineEnd;
    for (int i = 0; i < values; ++i) {
        bytes += "128";
        // A line ends after every fourth value and after the last. For example, 240 values make 60
        // lines of four, and 239 make 59 full lines plus one line of three.
        bytes += (i % 4 == 3 || i == values - 1) ? lineEnd : QByteArray(" ");
    }
    // One more line end after the values, so the file ends in a blank line; later rows rely on
    // this when they replace the last values.
    return bytes + lineEnd;
}

const QList<QByteArray> kWritten{"Modr\xe1 QIR", "QIR.2.0.0", "TYPE.Orvo", "AUT.Ji\xf8\xed"};

// What a row expects. An empty error means no error text is reported, and version, type and author
// are compared only when found holds their letter.
struct Expected {
    QString name;
    QString version;
    QString type;
    QString author;
    QString error;
    QString itemType;
    QString found; // the tags found: V(ersion), T(ype), A(uthor)
};

// Makes what a row's bytes describe at path: the bytes as a file, or a file
// that is none ("<missing>", "<fifo>", "<folder>"), a link ("<link>" to a
// good scheme, "<dangling link>"), or a file nobody may read
// ("<unreadable>", "<unreadable large>": too large for a scheme).
bool makeFile(const QString& path, const QByteArray& bytes)
{
    // The path is turned into native bytes, so names that are not UTF-8 are created under exactly
    // the bytes they came from.
    const QByteArray native = qir::NameToNative(path);
    const auto write = [&native](const QByteArray& content) {
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Succeeds only when the whole content is written in one call; a short write counts as a
        // failure.
        const bool ok = fd >= 0 && ::write(fd, content.constData(), size_t(content.size())) == content.size();
        if (fd >= 0) ::close(fd);
        return ok;
    };
    // For this marker nothing is made, so the path names no file at all.
    if (bytes == "<missing>") return true;
    if (bytes == "<fifo>") return ::mkfifo(native.constData(), 0600) == 0;
    if (bytes == "<folder>") return ::mkdir(native.constData(), 0700) == 0;
    if (bytes == "<link>") {
        // The good scheme is written under the path plus .target, and the link points at it by
        // that full path.
        const QByteArray target = native + ".target";
        const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const QByteArray content = schemeBytes(kWritten);
        const bool ok = fd >= 0 && ::write(fd, content.constData(), size_t(content.size())) == content.size();
        if (fd >= 0) ::close(fd);
        return ok && ::symlink(target.constData(), native.constData()) == 0;
    }
    if (bytes == "<dangling link>") return ::symlink("nothing-here", native.constData()) == 0;
    // chmod 0 follows a successful write, so the file exists with its content but grants no
    // permission to read it.
    if (bytes == "<unreadable>") return write(schemeBytes(kWritten)) && ::chmod(native.constData(), 0) == 0;
    if (bytes == "<unreadable large>")
        return write(QByteArray(qir::kMaxSchemeFileSize + 1, ' ')) && ::chmod(native.constData(), 0) == 0;
    // Any other bytes become the file's content; empty bytes give an empty file.
    return write(bytes);
}

} // namespace

// Registers Expected with the meta-type system so that it can serve as a QTest data column.
Q_DECLARE_METATYPE(Expected)

class IdentificationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shouldReadHeaderFacts_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // "<missing>", "<fifo>" and "<folder>" make no regular file
        QTest::addColumn<QString>("language");
        QTest::addColumn<Expected>("expected");
        const QString modra = QStringLiteral("Modrá QIR");
        const QString jiri = QStringLiteral("Jiří");
        // The facts of kWritten. Found is VTA because all three tags are present, and the item
        // type is the type tag's value.
        const Expected written{modra, "2.0.0", "Orvo", jiri, "", "Orvo", "VTA"};
        const QString notScheme = QStringLiteral("This file is no colour scheme!");
        const QString bad = QStringLiteral("This file is bad!");
        // Nothing known and nothing to say: listed as of unknown kind.
        const Expected unreadable{"", "", "", "", "", "Undefined", ""};

        QTest::newRow("as the editor writes it") << schemeBytes(kWritten) << "English" << written;
        QTest::newRow("LF line ends") << schemeBytes(kWritten, 240, "\n") << "English" << written;
        QTest::newRow("CR line ends") << schemeBytes(kWritten, 240, "\r") << "English" << written;
        QTest::newRow("magic word in capitals")
            << schemeBytes(kWritten, 240, "\r\n", "COLOURSCHEME") << "English" << written;
        // Replaces the last four values with text that is no number; only their count matters, so
        // the row still identifies as written.
        QTest::newRow("values are only counted")
            << schemeBytes(kWritten).replace("128 128 128 128\r\n\r\n", "25x -1 9999 abc\r\n\r\n") << "English"
            << written;
        // Tags match in any letter case, and the expected author Eva shows that the trailing AUT.
        // is not part of the author.
        QTest::newRow("tags in other letter case")
            << schemeBytes({"Zima", "qir.2.0.0", "Type.Pelk", "aut.EvaAUT."}) << "English"
            << Expected{"Zima", "2.0.0", "Pelk", "Eva", "", "Pelk", "VTA"};
        // The header lines before the version tag are joined by single spaces into the name, so
        // the type and author lines become part of it while still being read as tags.
        QTest::newRow("version tag last: the name runs up to it")
            << schemeBytes({"Zima", "TYPE.Orvo", "AUT.abc", "QIR.2.0.0"}) << "English"
            << Expected{"Zima TYPE.Orvo AUT.abc", "2.0.0", "Orvo", "abc", "", "Orvo", "VTA"};
        // Without a version tag the whole header joins into the name, and the item type stays
        // Undefined even though the type is known.
        QTest::newRow("type and author only")
            << schemeBytes({"Zima", "TYPE.Orvo", "AUT.abc"}) << "English"
            << Expected{"Zima TYPE.Orvo AUT.abc", "", "Orvo", "abc", "", "Undefined", "TA"};
        QTest::newRow("no tags") << schemeBytes({"L\xe9to 2004"}) << "English"
                                 << Expected{QStringLiteral("Léto 2004"), "", "", "", "", "Undefined", ""};
        QTest::newRow("author of two words")
            << schemeBytes({"Podzim", "QIR.2.0.0", "TYPE.Orvo", "AUT.Jan Nov\xe1k"}) << "English"
            << Expected{"Podzim", "2.0.0", "Orvo", QStringLiteral("Jan Novák"), "", "Orvo", "VTA"};
        QTest::newRow("author before the version tag")
            << schemeBytes({"Podzim", "TYPE.Orvo", "AUT.Jan Nov\xe1k", "QIR.2.0.0"}) << "English"
            << Expected{QStringLiteral("Podzim TYPE.Orvo AUT.Jan Novák"), "2.0.0", "Orvo",
                        QStringLiteral("Jan Novák"), "", "Orvo", "VTA"};
        QTest::newRow("name Data") << schemeBytes({"Data", "QIR.2.0.0", "TYPE.Orvo", "AUT.abc"}) << "English"
                                   << Expected{"Data", "2.0.0", "Orvo", "abc", "", "Orvo", "VTA"};
        QTest::newRow("name ending in Data")
            << schemeBytes({"Old Data", "QIR.2.0.0", "TYPE.Orvo", "AUT.abc"}) << "English"
            << Expected{"Old Data", "2.0.0", "Orvo", "abc", "", "Orvo", "VTA"};
        // One value short or over gives the damaged-file error, item type None and an empty found;
        // the row's language chooses the error text.
        QTest::newRow("239 values") << schemeBytes(kWritten, 239) << "English"
                                    << Expected{modra, "2.0.0", "Orvo", jiri, bad, "None", ""};
        QTest::newRow("241 values")
            << schemeBytes(kWritten, 241) << "Czech"
            << Expected{modra, "2.0.0", "Orvo", jiri, QStringLiteral("Soubor je zřejmě porušen!"), "None", ""};
        QTest::newRow("data line starting with a space")
            << schemeBytes(kWritten).replace("Data\r\n", "Data\r\n ") << "Deutsch"
            << Expected{modra, "2.0.0", "Orvo", jiri, "Diese Datei ist fehler!", "None", ""};
        // An unknown language gives no error text, and the damaged file is listed as Undefined
        // instead of None.
        QTest::newRow("damaged, unknown language")
            << schemeBytes(kWritten, 239) << "Polski" << Expected{modra, "2.0.0", "Orvo", jiri, "", "Undefined", ""};
        QTest::newRow("other first line") << schemeBytes(kWritten, 240, "\r\n", "Colour Scheme") << "English"
                                          << Expected{"", "", "", "", notScheme, "None", ""};
        // Without a Data line the file is refused as no colour scheme, and found is empty, so no
        // tag value is compared.
        QTest::newRow("no Data") << QByteArray("ColourScheme\r\nZima\r\nQIR.2.0.0\r\n") << "Deutsch"
                                 << Expected{"", "2.0.0", "", "", "Diese Datei ist nicht farbe Schema!", "None", ""};
        QTest::newRow("Data right after the magic word")
            << schemeBytes({}) << "Czech"
            << Expected{"", "", "", "", QStringLiteral("Nejedná se o soubor schématu!"), "None", ""};
        // With no name line, the tags are not reported as found and the file is listed as
        // Undefined with no error.
        QTest::newRow("tags without a name") << schemeBytes({"QIR.2.0.0", "TYPE.Orvo", "AUT.abc"}) << "English"
                                             << Expected{"", "2.0.0", "Orvo", "abc", "", "Undefined", ""};
        QTest::newRow("empty file") << QByteArray() << "English" << unreadable;
        QTest::newRow("only blank lines") << QByteArray("  \r\n\r\n \n") << "English" << unreadable;
        QTest::newRow("missing file") << QByteArray("<missing>") << "English" << unreadable;
        QTest::newRow("named pipe") << QByteArray("<fifo>") << "English" << unreadable;
        QTest::newRow("folder") << QByteArray("<folder>") << "English" << unreadable;
        // Padding the name with kMaxSchemeFileSize spaces makes the file larger than any scheme;
        // it is reported as bad, with every fact empty.
        QTest::newRow("larger than any scheme")
            << schemeBytes(kWritten).replace("Modr", QByteArray(qir::kMaxSchemeFileSize, ' ') + "Modr") << "English"
            << Expected{"", "", "", "", bad, "None", ""};
    }
    void shouldReadHeaderFacts()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, language);
        QFETCH(Expected, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scheme.col"));
        QVERIFY(makeFile(path, bytes));

        const host::SchemeInfo info = host::IdentifyScheme(path, language);
        QCOMPARE(info.ErrorText, expected.error);
        QCOMPARE(host::SchemeItemType(info), expected.itemType);
        QCOMPARE(info.Name, expected.name);
        QCOMPARE(info.HasVersion, expected.found.contains(QLatin1Char('V')));
        QCOMPARE(info.HasType, expected.found.contains(QLatin1Char('T')));
        QCOMPARE(info.HasAuthor, expected.found.contains(QLatin1Char('A')));
        // Values are compared only for tags the row expects to be found, so rows with an empty
        // found may hold anything in those fields.
        if (info.HasVersion) QCOMPARE(info.EditorVersion, expected.version);
        if (info.HasType) QCOMPARE(info.PhoneType, expected.type);
        if (info.HasAuthor) QCOMPARE(info.Author, expected.author);
    }

    // The header reader against reading every file whole, on the files above
    // and on links and files nobody may read (run it as a user other than
    // root to see those refused).
    void shouldIdentifyAsReadingTheWholeFileDid_data()
    {
        // Reuses every header row. The added rows carry a default Expected, because this case
        // compares only the two readers' facts.
        shouldReadHeaderFacts_data();
        const Expected any;
        for (const char* language : {"English", "Czech", "Polski"}) {
            for (const char* kind : {"<link>", "<dangling link>", "<unreadable>", "<unreadable large>"})
                QTest::addRow("%s, %s", kind, language) << QByteArray(kind) << language << any;
        }
    }
    void shouldIdentifyAsReadingTheWholeFileDid()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, language);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scheme.col"));
        QVERIFY(makeFile(path, bytes));
        // Both readers must give equal facts, as SchemeInfoFacts collects them, for the same file
        // and language.
        QCOMPARE(qirtest::SchemeInfoFacts(host::IdentifyScheme(path, language)),
                 qirtest::SchemeInfoFacts(qirtest::WholeFileIdentification(path, language)));
    }

    // Names as Windows-1250 and Latin-1 archives hold them: identified by
    // their bytes, a file too large for a scheme too.
    void shouldIdentifyFilesWhoseNamesAreNotUtf8_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("itemType");
        QTest::addColumn<QString>("error");
        QTest::newRow("Windows-1250") << QByteArray("zimn\xed modr\xe1.col") << schemeBytes(kWritten) << "Orvo" << "";
        QTest::newRow("Latin-1") << QByteArray("\xe9t\xe9 \xe0 Gen\xe8ve.col") << schemeBytes(kWritten) << "Orvo"
                                 << "";
        QTest::newRow("too large")
            << QByteArray("zimn\xed.col")
            << schemeBytes(kWritten).replace("Modr", QByteArray(qir::kMaxSchemeFileSize, ' ') + "Modr") << "None"
            << "This file is bad!";
    }
    void shouldIdentifyFilesWhoseNamesAreNotUtf8()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        // The name is decoded from its bytes into the path, and makeFile turns it back into the
        // same bytes.
        const QString path = dir.path() + QLatin1Char('/') + qir::NameFromNative(name);
        QVERIFY(makeFile(path, bytes));
        const host::SchemeInfo info = host::IdentifyScheme(path, QStringLiteral("English"));
        ::unlink((QFile::encodeName(dir.path()) + '/' + name).constData());
        // Compared after removal, so a failed check still leaves no file behind.
        QTEST(host::SchemeItemType(info), "itemType");
        QTEST(info.ErrorText, "error");
    }
};

QIR_TEST_MAIN(IdentificationTest)
#include "tst_identification.moc"
