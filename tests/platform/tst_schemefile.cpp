/*
 * Tests the colour-scheme file code: reading with default and host options, the separate header
 * reader, writing, the text check that predicts which names and authors read back, the size and
 * file-type limits, and finding a background picture. Most cases take fixture files from the test
 * data folder or bytes built from editor.col. Helpers such as sampleScheme, hostReadOptions,
 * readBackDifference and brokenSchemeTextPromise come from the test support code. Two checks
 * generate thousands of inputs from a fixed seed, so every run sees the same cases and a failure
 * can be reproduced.
 */
#include "platform/cp1250.h"
#include "platform/schemefile.h"
#include "tests/support/fixtures.h"
#include "tests/support/schemereadback.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <random>

#include <sys/stat.h>

using qir::SchemeReadStatus;

// The enums must be registered as metatypes before QTest can use them as data columns and QFETCH
// can read them.
Q_DECLARE_METATYPE(qir::SchemeReadStatus)
Q_DECLARE_METATYPE(qir::SchemeTextField)
Q_DECLARE_METATYPE(qir::SchemeTextProblem)

using qirtest::bytesOf;
using qirtest::fixture;
using qirtest::sampleScheme;

namespace {

// Reports success only when the file opened and every byte was written; a short write counts as
// failure.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Where the header reader and the whole-file reader part, or empty when they
// agree on the status and on every header fact.
QString headerDifference(const QByteArray& bytes, const qir::SchemeReadOptions& options)
{
    // Both readers get identical options, with value conversion switched off, so any difference
    // comes from the readers themselves.
    qir::SchemeReadOptions counted = options;
    counted.convertValues = false;
    const qir::SchemeReadResult whole = qir::ReadSchemeBytes(bytes, counted);
    const qir::SchemeReadResult header = qir::ReadSchemeHeader(bytes, counted);
    // Renders the status as a number plus each header field with its has-flag, so a tag that is
    // present but empty differs from an absent tag.
    const auto facts = [](const qir::SchemeReadResult& read) {
        const qir::SchemeContent& s = read.scheme;
        return QStringLiteral("status %1 name \"%2\" version \"%3\" %4 type \"%5\" %6 author \"%7\" %8")
            .arg(int(read.status))
            .arg(s.name, s.version)
            .arg(s.hasVersion)
            .arg(s.phoneType)
            .arg(s.hasType)
            .arg(s.author)
            .arg(s.hasAuthor);
    };
    const QString wholeFacts = facts(whole);
    const QString headerFacts = facts(header);
    // A null string means both readers agree; callers use isEmpty() as the pass test.
    if (wholeFacts == headerFacts) return {};
    // Percent-encoding leaves spaces alone but makes line ends and upper-half bytes visible in the
    // failure message.
    return QStringLiteral("whole file: %1\nheader: %2\nbytes: %3")
        .arg(wholeFacts, headerFacts, QString::fromLatin1(bytes.toPercentEncoding(" ")));
}

// What a file can hold that the reading rules treat apart: line ends of every
// kind, blanks where lines end, the tag and data words, the code page's upper
// half, control bytes.
const QList<QByteArray> kPieces{" ",      "  ",    "\r",    "\n",    "\r\n",  " \r\n", "\n\r", "\r\r\n",
                                "Data",   " Data", "QIR.",  "qir.",  "TYPE.", "AUT.",  "aut.", "ColourScheme",
                                "\xe1",   "\x81",  "\0",    "\t",    "1",     "x",     "Data\r\n"};

} // namespace

class SchemeFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shouldReadFixture_data()
    {
        QTest::addColumn<QString>("file");
        // status is what the default options give, hostStatus what hostReadOptions give; the two
        // differ only for the upper-case magic word and the out-of-range values.
        QTest::addColumn<SchemeReadStatus>("status");
        QTest::addColumn<SchemeReadStatus>("hostStatus");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("author");
        const auto ok = SchemeReadStatus::Ok;
        const auto notScheme = SchemeReadStatus::NotAScheme;
        const auto damaged = SchemeReadStatus::Damaged;
        const auto readError = SchemeReadStatus::ReadError;
        QTest::newRow("as the editor writes it") << "editor.col" << ok << ok << QStringLiteral("Modrá QIR") << "abc";
        QTest::newRow("LF line ends") << "lf-only.col" << ok << ok << QStringLiteral("Modrá QIR") << "abc";
        QTest::newRow("CR line ends") << "cr-only.col" << ok << ok << QStringLiteral("Modrá QIR") << "abc";
        QTest::newRow("double space in name") << "double-space-name.col" << ok << ok << QStringLiteral("Moje  zimní")
                                              << "abc";
        // The fixture name line has leading and trailing blanks; only the trailing ones are lost
        // on reading.
        QTest::newRow("leading spaces kept, trailing lost")
            << "leading-spaces-name.col" << ok << ok << "  Jaro" << "abc";
        QTest::newRow("author of two words") << "two-word-author.col" << ok << ok << "Podzim"
                                             << QStringLiteral("Jan Novák");
        QTest::newRow("author holding Data") << "author-with-data.col" << ok << ok << "Podzim" << "Big Data Ltd";
        // Tags that come before the version tag stay part of the name, while the author still
        // stops at the next tag.
        QTest::newRow("author ends at the next tag")
            << "author-before-version.col" << ok << ok << QStringLiteral("Podzim TYPE.Orvo AUT.Jan Novák")
            << QStringLiteral("Jan Novák");
        QTest::newRow("name Data") << "name-data.col" << ok << ok << "Data" << "abc";
        QTest::newRow("name holding Data") << "name-with-data.col" << ok << ok << "Old Data" << "abc";
        QTest::newRow("Data right after magic word") << "data-first.col" << notScheme << notScheme << "" << "";
        // With no name line the read fails, yet the author is still listed here for that case.
        QTest::newRow("tags without a name") << "no-name-line.col" << readError << readError << "" << "abc";
        QTest::newRow("version tag cuts name") << "version-tag-in-name.col" << ok << ok << QStringLiteral("Nová")
                                               << "abc";
        QTest::newRow("no tags") << "no-tags.col" << ok << ok << QStringLiteral("Léto") << "";
        QTest::newRow("no tags, two words") << "no-tags-two-words.col" << ok << ok << QStringLiteral("Léto 2004")
                                            << "";
        QTest::newRow("two tags stay in name")
            << "type-and-author-only.col" << ok << ok << "Zima TYPE.Orvo AUT.abc" << "abc";
        QTest::newRow("tags in other case") << "tags-other-case.col" << ok << ok << "Zima" << "Eva";
        // The default reader does not recognise the magic word in upper case, but the host options
        // accept it.
        QTest::newRow("magic word in other case") << "magic-upper-case.col" << notScheme << ok
                                                  << QStringLiteral("Modrá QIR") << "abc";
        QTest::newRow("no Data") << "no-data.col" << notScheme << notScheme << "" << "";
        QTest::newRow("239 values") << "values-239.col" << damaged << damaged << QStringLiteral("Modrá QIR") << "abc";
        QTest::newRow("241 values") << "values-241.col" << damaged << damaged << QStringLiteral("Modrá QIR") << "abc";
        QTest::newRow("double space in data line")
            << "data-double-space.col" << damaged << damaged << QStringLiteral("Modrá QIR") << "abc";
        // The default reader rejects a value it cannot convert, while the host options still read
        // the file as Ok.
        QTest::newRow("value 25x") << "value-25x.col" << readError << ok << QStringLiteral("Modrá QIR") << "abc";
        QTest::newRow("value beyond 16 bits") << "value-out-of-range.col" << readError << ok
                                              << QStringLiteral("Modrá QIR") << "abc";
        QTest::newRow("300, negative, visibility 1") << "values.col" << ok << ok << "Werte" << "abc";
        QTest::newRow("empty file") << "empty.col" << readError << readError << "" << "";
        QTest::newRow("only blanks") << "blank-lines.col" << readError << readError << "" << "";
        QTest::newRow("missing file") << "no-such-file.col" << readError << readError << "" << "";
        // Passing a folder instead of a file must give ReadError rather than an empty scheme.
        QTest::newRow("folder") << "." << readError << readError << "" << "";
    }
    void shouldReadFixture()
    {
        QFETCH(QString, file);
        QFETCH(SchemeReadStatus, status);
        QFETCH(SchemeReadStatus, hostStatus);
        QFETCH(QString, name);
        QFETCH(QString, author);
        const qir::SchemeReadResult editor = qir::ReadSchemeFile(fixture(file));
        QCOMPARE(editor.status, status);
        // Name and author are compared only when the expected status is Ok, since a failed read
        // carries no meaningful text.
        if (status == SchemeReadStatus::Ok) {
            QCOMPARE(editor.scheme.name, name);
            QCOMPARE(editor.scheme.author, author);
        }
        // The same file is read a second time with the host options and checked against the host
        // column.
        const qir::SchemeReadResult host = qir::ReadSchemeFile(fixture(file), qirtest::hostReadOptions());
        QCOMPARE(host.status, hostStatus);
        if (hostStatus == SchemeReadStatus::Ok) {
            QCOMPARE(host.scheme.name, name);
            QCOMPARE(host.scheme.author, author);
        }
    }

    void shouldEndAuthorAtNextTagInEveryOrder_data()
    {
        // Each line is written on its own line, in this order, right after the magic word.
        QTest::addColumn<QStringList>("header"); // the lines between the magic word and "Data"
        QTest::addColumn<QString>("name");
        const QString version = QStringLiteral("qir.2.0.0");
        const QString type = QStringLiteral("TYPE.Orvo");
        const QString author = QStringLiteral("AUT.Jan Novák ml.");
        QTest::newRow("version, type, author") << QStringList{"Podzim", version, type, author} << "Podzim";
        QTest::newRow("version, author, type") << QStringList{"Podzim", version, author, type} << "Podzim";
        // Tags that come before the version line join the name with single spaces; version, type
        // and author are still found in every order.
        QTest::newRow("type, version, author") << QStringList{"Podzim", type, version, author}
                                               << "Podzim TYPE.Orvo";
        QTest::newRow("type, author, version") << QStringList{"Podzim", type, author, version}
                                               << QStringLiteral("Podzim TYPE.Orvo AUT.Jan Novák ml.");
        QTest::newRow("author, version, type") << QStringList{"Podzim", author, version, type}
                                               << QStringLiteral("Podzim AUT.Jan Novák ml.");
        QTest::newRow("author, type, version") << QStringList{"Podzim", author, type, version}
                                               << QStringLiteral("Podzim AUT.Jan Novák ml. TYPE.Orvo");
        // A second author tag is a tag too; only the first one counts.
        QTest::newRow("author twice") << QStringList{"Podzim", version, type, author, "AUT.Eva"} << "Podzim";
    }
    void shouldEndAuthorAtNextTagInEveryOrder()
    {
        QFETCH(QStringList, header);
        QFETCH(QString, name);
        QByteArray bytes = "ColourScheme\r\n";
        // Header lines are encoded in the code page the reader expects and ended with CRLF, as the
        // editor writes them.
        for (const QString& line : header) bytes += qir::ToCp1250(line) + "\r\n";
        const QByteArray editorFile = bytesOf(fixture(QStringLiteral("editor.col")));
        // The data section is taken unchanged from editor.col, starting at "Data" and its line
        // end, so only the header varies between rows.
        bytes += editorFile.mid(editorFile.indexOf("Data\r\n"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("order.col"));
        QVERIFY(writeBytes(path, bytes));
        // Each order must read the same under both option sets.
        for (const qir::SchemeReadOptions& options : {qir::SchemeReadOptions(), qirtest::hostReadOptions()}) {
            const qir::SchemeReadResult read = qir::ReadSchemeFile(path, options);
            QCOMPARE(read.status, SchemeReadStatus::Ok);
            QCOMPARE(read.scheme.name, name);
            QCOMPARE(read.scheme.author, QStringLiteral("Jan Novák ml."));
            QCOMPARE(read.scheme.version, QStringLiteral("2.0.0"));
            QCOMPARE(read.scheme.phoneType, QStringLiteral("Orvo"));
        }
    }

    void shouldReadHeadersAsTheWholeFileReads_data()
    {
        // Each row holds raw file bytes, to be fed to both the header reader and the whole-file
        // reader.
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray editor = bytesOf(fixture(QStringLiteral("editor.col")));
        QVERIFY(!editor.isEmpty());
        // Every fixture in the test data folder becomes a row, so a newly added fixture is checked
        // too.
        for (const QString& name : QDir(QStringLiteral(QIR_TEST_DATA_DIR)).entryList({"*.col"}))
            QTest::newRow(qPrintable(name)) << bytesOf(fixture(name));
        const auto edited = [&editor](const char* from, const QByteArray& to) {
            // The copy is edited, so editor itself stays untouched for the following rows.
            return QByteArray(editor).replace(from, to);
        };
        QTest::newRow("LF line ends") << edited("\r\n", "\n");
        QTest::newRow("CR line ends") << edited("\r\n", "\r");
        QTest::newRow("LF CR line ends") << edited("\r\n", "\n\r");
        QTest::newRow("CR CR LF line ends") << edited("\r\n", "\r\r\n");
        QTest::newRow("trailing spaces on every line") << edited("\r\n", "   \r\n");
        QTest::newRow("space and LF before every line end") << edited("\r\n", " \n \r\n");
        QTest::newRow("blank lines between the values") << edited("\r\n0", "\r\n\r\n  \r\n0");
        QTest::newRow("blank lines and spaces at the end") << editor + "\r\n \r\n\n  \n\r";
        // Drops the final two bytes, the CRLF after the last value.
        QTest::newRow("no line end at the end") << editor.left(editor.size() - 2);
        // Cuts at the last space, which removes the last value together with the line end after
        // it.
        QTest::newRow("one value missing") << editor.left(editor.lastIndexOf(' '));
        // Replaces the final CRLF with one extra value and a fresh line end.
        QTest::newRow("one value more") << editor.left(editor.size() - 2) + " 7\r\n";
        QTest::newRow("data line starting with a space") << edited("Data\r\n", "Data\r\n ");
        QTest::newRow("second Data among the values") << edited("\r\n0", " Data\r\n0");
        QTest::newRow("Data as the last value") << editor.left(editor.lastIndexOf(' ')) + " Data\r\n";
        QTest::newRow("name with Data") << edited("QIR.", "Data x\r\nQIR.");
        // Keeps everything before the first "Data", so the file has a header but no data section.
        QTest::newRow("header only") << editor.left(editor.indexOf("Data"));
        QTest::newRow("magic word only") << QByteArray("ColourScheme\r\n");
        QTest::newRow("magic word in capitals") << edited("ColourScheme", "COLOURSCHEME");
        QTest::newRow("magic word after a blank line") << "\r\n" + editor;
        QTest::newRow("upper half and control bytes in the header") << edited("QIR.", "\x8a\x9e\0\t\x81\r\nQIR.");
        QTest::newRow("lone LF in the name") << edited("QIR.", "a\nb\r\nQIR.");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("blanks only") << QByteArray(" \r\n \n\r  ");
        QTest::newRow("Data alone") << QByteArray("Data");
    }
    void shouldReadHeadersAsTheWholeFileReads()
    {
        QFETCH(QByteArray, bytes);
        // Both option sets are compared, since they treat the magic word and values differently.
        for (const qir::SchemeReadOptions& options : {qir::SchemeReadOptions(), qirtest::hostReadOptions()}) {
            const QString difference = headerDifference(bytes, options);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
    }

    // Files cut, spliced and sprinkled with what the rules treat apart, from
    // a fixed seed, so every run reads the same files.
    void shouldReadHeadersAsTheWholeFileReadsAfterAnyEdit()
    {
        const QByteArray editor = bytesOf(fixture(QStringLiteral("editor.col")));
        QVERIFY(!editor.isEmpty());
        std::mt19937 random(20240613);
        // Returns a value in [0, n); a size of zero or less counts as 1, so below(0) is 0, which
        // keeps insert and remove positions valid on an empty array.
        const auto below = [&random](qsizetype n) { return qsizetype(random() % quint32(qMax<qsizetype>(n, 1))); };
        for (int file = 0; file < 4000; ++file) {
            QByteArray bytes = editor;
            // Each generated file gets between 1 and 6 edits applied in a row to a fresh copy of
            // editor.col.
            for (int edit = 0, edits = 1 + int(below(6)); edit < edits; ++edit) {
                const qsizetype at = below(bytes.size() + 1);
                switch (below(4)) {
                // Inserts one of the pieces the reading rules treat specially.
                case 0: bytes.insert(at, kPieces.at(below(kPieces.size()))); break;
                // Removing past the end just shortens the array, so counts near the end are
                // harmless.
                case 1: bytes.remove(at, below(40)); break;
                // Copies up to 59 bytes from elsewhere in the file, so headers, tags and data
                // lines can end up duplicated.
                case 2: bytes.insert(at, bytes.mid(below(bytes.size()), below(60))); break;
                default:
                    // Overwrites one byte with any value; the position is clamped to the last
                    // byte, and an empty array is left alone.
                    if (!bytes.isEmpty()) bytes[qMin(at, bytes.size() - 1)] = char(below(256));
                    break;
                }
            }
            // Only the host options are checked here; both option sets are covered by the fixed
            // rows above.
            const QString difference = headerDifference(bytes, qirtest::hostReadOptions());
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
    }

    void shouldKeepColoursTo24BitsAndFlagsAsRead()
    {
        const qir::SchemeReadResult read = qir::ReadSchemeFile(fixture(QStringLiteral("values.col")));
        QCOMPARE(read.status, SchemeReadStatus::Ok);
        // Channels are clamped to 0..255 and packed as red in the low byte and blue in the high
        // byte, so 300, -5, 128 gives red 0xFF, green 0x00, blue 0x80, which is 0x8000FF.
        QCOMPARE(read.scheme.colours[0], 0x8000FFu); // 300 -5 128: red at most 255, green at least 0
        // Flags are kept as signed 16-bit values exactly as read, including -1.
        QCOMPARE(read.scheme.flags[0], qint16(1));
        QCOMPARE(read.scheme.colours[1], 0x000707u); // +7 007 0
        QCOMPARE(read.scheme.flags[1], qint16(-1));
        QCOMPARE(read.scheme.colours[2], 0xFFFFFFu);
        QCOMPARE(read.scheme.flags[2], qint16(0));
        QVERIFY(read.scheme.hasVersion && read.scheme.hasType && read.scheme.hasAuthor);
        QCOMPARE(read.scheme.version, QStringLiteral("2.0.0"));
        QCOMPARE(read.scheme.phoneType, QStringLiteral("Orvo"));
    }

    void shouldReadBackWhatItWrites_data()
    {
        // The rows cover words and spacing that other rows show the reader treating specially but
        // that still read back unchanged.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("author");
        QTest::newRow("plain") << QStringLiteral("Zimní modrá") << QStringLiteral("Jiří");
        QTest::newRow("empty author") << "Leto" << "";
        QTest::newRow("name Data") << "Data" << "abc";
        QTest::newRow("name ending in Data") << "Big Data" << "abc";
        QTest::newRow("author Data") << "Noc" << "Data";
        QTest::newRow("author of three words, one Data") << "Noc" << "Jan Data Novak";
        QTest::newRow("double spaces") << "a  b" << "c  d";
        QTest::newRow("leading space") << " x" << " y";
    }
    void shouldReadBackWhatItWrites()
    {
        QFETCH(QString, name);
        QFETCH(QString, author);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("round.col"));
        // sampleScheme supplies the colours, flags and phone type, which must also survive the
        // round trip.
        const qir::SchemeContent written = sampleScheme(name, author);
        QVERIFY(qir::WriteSchemeFile(path, qir::SchemeText(written)));
        const qir::SchemeReadResult read = qir::ReadSchemeFile(path);
        QCOMPARE(read.status, SchemeReadStatus::Ok);
        QCOMPARE(read.scheme.name, name);
        QCOMPARE(read.scheme.author, author);
        QCOMPARE(read.scheme.phoneType, written.phoneType);
        QVERIFY(read.scheme.colours == written.colours);
        QVERIFY(read.scheme.flags == written.flags);
    }

    // Each row saves the text in its field beside the name "Zima" or the
    // author "Jan", version 2.0.0 and phone type Orvo, and reads the file.
    void shouldTellWhichTextsReadBack_data()
    {
        using Field = qir::SchemeTextField;
        using Problem = qir::SchemeTextProblem;
        QTest::addColumn<qir::SchemeTextField>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qir::SchemeTextProblem>("problem");
        // Position and text of the first offending part, or -1 and empty when the check finds no
        // problem or reports TooLong.
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("part");
        // What the reader gives: status, then name, author, version, type when Ok.
        QTest::addColumn<SchemeReadStatus>("status");
        // Empty whenever the expected status is not Ok.
        QTest::addColumn<QStringList>("read");
        const auto ok = SchemeReadStatus::Ok;
        const Field name = Field::Name;
        const Field author = Field::Author;
        // Defaults match the version and type every written scheme carries, so most rows name only
        // name and author.
        const auto read = [](const QString& n, const QString& a, const QString& v = "2.0.0",
                             const QString& t = "Orvo") { return QStringList{n, a, v, t}; };

        // Accepted: they read back as written.
        QTest::newRow("name Data") << name << "Data" << Problem::None << -1 << "" << ok << read("Data", "Jan");
        // "Data" inside a name does not start the data section.
        QTest::newRow("name holding Data") << name << "Old Data Zima" << Problem::None << -1 << "" << ok
                                           << read("Old Data Zima", "Jan");
        QTest::newRow("author holding Data") << author << "Big Data" << Problem::None << -1 << "" << ok
                                             << read("Zima", "Big Data");
        QTest::newRow("empty name") << name << "" << Problem::None << -1 << "" << ok << read("", "Jan");
        QTest::newRow("leading spaces") << name << "  Jaro" << Problem::None << -1 << "" << ok << read("  Jaro", "Jan");
        QTest::newRow("tag inside a word") << name << "xQIR.1 a-TYPE.b" << Problem::None << -1 << "" << ok
                                           << read("xQIR.1 a-TYPE.b", "Jan");
        QTest::newRow("tab is no space") << name << "Zima\tQIR.1" << Problem::None << -1 << "" << ok
                                         << read("Zima\tQIR.1", "Jan");
        QTest::newRow("author's first word a version tag")
            << author << "QIR.x TYPE-y" << Problem::None << -1 << "" << ok << read("Zima", "QIR.x TYPE-y");
        QTest::newRow("every letter of the code page") << name << QStringLiteral("Žluťoučký kůň „€“ Straße")
                                                       << Problem::None << -1 << "" << ok
                                                       << read(QStringLiteral("Žluťoučký kůň „€“ Straße"), "Jan");

        // Refused, and what the reader would have made of them.
        QTest::newRow("name is a version tag") << name << "QIR.x" << Problem::VersionTagWord << 0 << "QIR.x"
                                               << SchemeReadStatus::ReadError << QStringList();
        // The name ends at the version tag, so the later type tag also takes effect: the file
        // reads as name Zima, version 1, type Pelk.
        QTest::newRow("name holding version and type tags")
            << name << "Zima QIR.1 TYPE.Pelk" << Problem::VersionTagWord << 5 << "QIR.1" << ok
            << read("Zima", "Jan", "1", "Pelk");
        QTest::newRow("version tag in lower case") << name << "Zima qir.x" << Problem::VersionTagWord << 5
                                                   << "qir.x" << ok << read("Zima", "Jan", "x");
        QTest::newRow("name holding a type tag") << name << "Zima TYPE.Pelk" << Problem::TypeTagWord << 5
                                                 << "TYPE.Pelk" << ok << read("Zima TYPE.Pelk", "Jan", "2.0.0", "Pelk");
        // An author tag in the name is taken as the author, replacing Jan.
        QTest::newRow("name holding an author tag") << name << "Zima AUT.x" << Problem::AuthorTagWord << 5
                                                    << "AUT.x" << ok << read("Zima AUT.x", "x");
        QTest::newRow("author tag in the name runs to the version")
            << name << "Zima Aut.Eva Nová" << Problem::AuthorTagWord << 5 << "Aut.Eva" << ok
            << read("Zima Aut.Eva Nová", "Eva Nová");
        QTest::newRow("trailing space") << name << "Zima " << Problem::TrailingSpace << 4 << " " << ok
                                        << read("Zima", "Jan");
        // Only blanks give position 0 and the whole run as the part; they read back as an empty
        // name.
        QTest::newRow("only spaces") << name << "   " << Problem::TrailingSpace << 0 << "   " << ok << read("", "Jan");
        // The break splits the name over two lines, which read back joined by a single space.
        QTest::newRow("line feed") << name << "Zima\nLéto" << Problem::LineBreak << 4 << "\n" << ok
                                   << read("Zima Léto", "Jan");
        QTest::newRow("carriage return") << name << "Zima\rLéto" << Problem::LineBreak << 4 << "\r" << ok
                                         << read("Zima Léto", "Jan");
        // A character outside the code page is written as a question mark.
        QTest::newRow("outside the code page") << name << QStringLiteral("Noël ☃") << Problem::NotInCodePage << 5
                                               << QStringLiteral("☃") << ok << read("Noël ?", "Jan");
        QTest::newRow("outside the BMP") << name << QStringLiteral("a\U0001F600b") << Problem::NotInCodePage << 1
                                         << QStringLiteral("\U0001F600") << ok << read("a?b", "Jan");
        // A name as long as the whole size limit makes the file too large, so reading it fails.
        QTest::newRow("too long") << name << QString(qir::kMaxSchemeFileSize, QLatin1Char('x')) << Problem::TooLong
                                  << -1 << "" << SchemeReadStatus::ReadError << QStringList();
        QTest::newRow("version tag in the author") << author << "Jan QIR.x" << Problem::VersionTagWord << 4
                                                   << "QIR.x" << ok << read("Zima", "Jan");
        QTest::newRow("type tag in the author") << author << "Jan type.x" << Problem::TypeTagWord << 4 << "type.x"
                                                << ok << read("Zima", "Jan");
        QTest::newRow("second author tag") << author << "Jan AUT.Eva" << Problem::AuthorTagWord << 4 << "AUT.Eva"
                                           << ok << read("Zima", "Jan");
        QTest::newRow("author tag after an empty first word")
            << author << " AUT.Eva" << Problem::AuthorTagWord << 1 << "AUT.Eva" << ok << read("Zima", "");
        QTest::newRow("author tag inside the first word")
            << author << "Janaut.ek Novák" << Problem::AuthorTagInFirstWord << 3 << "aut." << ok
            << read("Zima", QStringLiteral("Janek Novák"));
        QTest::newRow("author's first word an author tag")
            << author << "AUT.Jan" << Problem::AuthorTagInFirstWord << 0 << "AUT." << ok << read("Zima", "Jan");
        QTest::newRow("author's trailing space") << author << "Jan " << Problem::TrailingSpace << 3 << " " << ok
                                                 << read("Zima", "Jan");
        QTest::newRow("author's line break") << author << "Jan\r\nNovák" << Problem::LineBreak << 3 << "\r" << ok
                                             << read("Zima", QStringLiteral("Jan Novák"));
    }
    void shouldTellWhichTextsReadBack()
    {
        QFETCH(qir::SchemeTextField, field);
        QFETCH(QString, text);
        QFETCH(qir::SchemeTextProblem, problem);
        QFETCH(int, at);
        QFETCH(QString, part);
        QFETCH(SchemeReadStatus, status);
        QFETCH(QStringList, read);

        const qir::SchemeTextCheck check = qir::CheckSchemeText(field, text);
        QCOMPARE(check.problem, problem);
        // ok() must agree with a None problem in every row.
        QCOMPARE(check.ok(), problem == qir::SchemeTextProblem::None);
        QCOMPARE(check.at, qsizetype(at));
        QCOMPARE(check.part, part);

        const bool isName = field == qir::SchemeTextField::Name;
        // The field under test gets the row's text; the other field gets Zima or Jan.
        qir::SchemeContent scheme = sampleScheme(isName ? text : QStringLiteral("Zima"), isName ? QStringLiteral("Jan") : text);
        scheme.phoneType = QStringLiteral("Orvo");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("check.col"));
        // Refused texts are still written, since the rows also record what the reader makes of
        // them.
        QVERIFY(qir::WriteSchemeFile(path, qir::SchemeText(scheme)));
        for (const qir::SchemeReadOptions& options : {qir::SchemeReadOptions(), qirtest::hostReadOptions()}) {
            const qir::SchemeReadResult got = qir::ReadSchemeFile(path, options);
            QCOMPARE(got.status, status);
            if (status != SchemeReadStatus::Ok) continue;
            QCOMPARE((QStringList{got.scheme.name, got.scheme.author, got.scheme.version, got.scheme.phoneType}), read);
            // Accepted texts must match in every field that readBackDifference compares, not only
            // in the four listed.
            if (check.ok()) QCOMPARE(qirtest::readBackDifference(scheme, got, options), QString());
        }
    }

    // Texts made of words the reader treats specially, in both fields: every
    // text the rule accepts reads back, every text it refuses reads back
    // otherwise (brokenSchemeTextPromise tells how that is tried).
    void shouldAcceptExactlyTheTextsThatReadBack()
    {
        // The words include a lone surrogate, a NUL character, an empty word and line breaks, so
        // joined texts reach every rule the check applies.
        const QStringList words{
            "Zima", QStringLiteral("modrá"), "Data", "data", "DATA", "", "QIR", "QIR.", "qir.9", "Qir.x", "xQIR.1",
            "TYPE.Zz", "type.", "Type", "AUT.Qq", "aut.", "AUTOR", "xaut.y", "aUt.", "ColourScheme", "100", "-5",
            "\t", "a\tb", QStringLiteral("€"), QStringLiteral("ß"), QStringLiteral("☃"), "\n", "\r", "a\r\nb",
            QStringLiteral("\U0001F600"), QString(QChar(0xD800)), QString(QChar(0)),
        };
        std::mt19937 random(13);
        for (int n = 0; n < 4000; ++n) {
            QStringList picked;
            // Between 0 and 4 words are joined with single spaces; zero words gives an empty text.
            const int count = int(random() % 5);
            for (int i = 0; i < count; ++i) picked.append(words.at(int(random() % words.size())));
            QString text = picked.join(QLatin1Char(' '));
            // About one text in eight also gets a trailing space.
            if (random() % 8 == 0) text += QLatin1Char(' ');
            for (const qir::SchemeTextField field : {qir::SchemeTextField::Name, qir::SchemeTextField::Author}) {
                const QString broken = qirtest::brokenSchemeTextPromise(field, text);
                QVERIFY2(broken.isEmpty(), qPrintable(broken));
            }
        }
    }

    void shouldNeverBlockOnFileThatIsNotSmallAndRegular()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("fifo.col"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // A fifo has no writer, so reading it in full would wait; the read must fail with
        // ReadError instead.
        QCOMPARE(qir::ReadSchemeFile(fifo).status, SchemeReadStatus::ReadError);
        // /dev/zero is endless and not a regular file, so it must also give ReadError.
        QCOMPARE(qir::ReadSchemeFile(QStringLiteral("/dev/zero")).status, SchemeReadStatus::ReadError);

        // A good scheme padded past the limit with blanks the reader would drop.
        QByteArray big = bytesOf(fixture(QStringLiteral("editor.col")));
        QVERIFY(!big.isEmpty());
        // The blanks go right after the magic word, before its line end, so the file is the good
        // scheme plus exactly kMaxSchemeFileSize extra bytes.
        big.insert(big.indexOf("\r\n"), QByteArray(qir::kMaxSchemeFileSize, ' '));
        const QString large = dir.filePath(QStringLiteral("large.col"));
        QVERIFY(writeBytes(large, big));
        QCOMPARE(qir::ReadSchemeFile(large).status, SchemeReadStatus::ReadError);
        // Offset 20 falls inside the inserted blanks, because the magic word is 12 bytes; removing
        // as many bytes as the size above the limit leaves exactly kMaxSchemeFileSize bytes.
        big.remove(20, big.size() - qir::kMaxSchemeFileSize); // exactly at the limit: still read
        QVERIFY(writeBytes(large, big));
        QCOMPARE(qir::ReadSchemeFile(large).status, SchemeReadStatus::Ok);
    }

    void shouldLeaveTargetAloneWhenItCannotBeReplaced_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("read-only file") << "read-only";
        QTest::newRow("folder") << "folder";
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("missing folder") << "missing-folder";
        QTest::newRow("empty path") << "empty";
    }
    void shouldLeaveTargetAloneWhenItCannotBeReplaced()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QString target = dir.filePath(QStringLiteral("target.col"));
        const QByteArray old("old scheme\r\n");
        if (kind == QLatin1String("read-only")) {
            QVERIFY(writeBytes(target, old));
            // Removing the owner's write permission is what makes this target impossible to
            // replace.
            QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("target.col")));
        } else if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        } else if (kind == QLatin1String("missing-folder")) {
            // The path's parent folder does not exist.
            target = dir.filePath(QStringLiteral("gone/target.col"));
        } else {
            target.clear();
        }
        // Each kind must make the write fail and report false.
        QVERIFY(!qir::WriteSchemeFile(target, qir::SchemeText(sampleScheme(QStringLiteral("x"), QString()))));
        if (kind == QLatin1String("read-only")) QCOMPARE(bytesOf(target), old);
        // The fifo must still be a fifo, not replaced by a regular file.
        if (kind == QLatin1String("fifo")) QVERIFY(!QFileInfo(target).isFile());
        // Counting files, hidden ones included, checks that no temporary file is left behind; only
        // the read-only target may remain.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), kind == QLatin1String("read-only") ? 1 : 0);
    }

    void shouldFindBackgroundBesideScheme_data()
    {
        // File names to create; a trailing slash makes a folder instead.
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("picture");
        // The picture name takes the scheme name up to its first dot, so a.b.col finds a.jpg and
        // not a.b.jpg; jpg is preferred over gif.
        QTest::newRow("jpg before gif") << QStringList{"a.jpg", "a.gif", "a.b.jpg"} << "a.b.col" << "a.jpg";
        QTest::newRow("gif") << QStringList{"a.gif", "a.b.jpg"} << "a.b.col" << "a.gif";
        // Only jpg and gif are looked for, so a png beside the scheme is ignored.
        QTest::newRow("none") << QStringList{"a.b.jpg", "a.png"} << "a.b.col" << "";
        QTest::newRow("no extension") << QStringList{"plain.jpg"} << "plain" << "plain.jpg";
        QTest::newRow("folder is no picture") << QStringList{"a.jpg/", "a.gif"} << "a.col" << "a.gif";
        // A scheme named .col has an empty base name, so .jpg is not taken as its picture.
        QTest::newRow("hidden does not count") << QStringList{".jpg"} << ".col" << "";
    }
    void shouldFindBackgroundBesideScheme()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, scheme);
        QFETCH(QString, picture);
        QTemporaryDir dir;
        for (const QString& name : present) {
            // chopped(1) drops the slash, leaving the folder's name.
            if (name.endsWith(QLatin1Char('/')))
                QVERIFY(QDir(dir.path()).mkdir(name.chopped(1)));
            else
                QVERIFY(writeBytes(dir.filePath(name), "x"));
        }
        const QString found = qir::FindBackgroundPicture(dir.filePath(scheme));
        // An empty expectation means no picture is found.
        QCOMPARE(found, picture.isEmpty() ? QString() : dir.filePath(picture));
    }
};

QIR_TEST_MAIN(SchemeFileTest)
#include "tst_schemefile.moc"
