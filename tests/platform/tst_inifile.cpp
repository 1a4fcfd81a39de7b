/*
 * Checks qir's INI reading and writing against QSettings in both directions. ParseIni and
 * FormatIni must round-trip a map of slash-separated keys, QSettings must read what FormatIni
 * writes, and ParseIni must read what QSettings writes. Values that hold kept bytes of non-UTF-8
 * names, as NameFromNative makes them, must come back unchanged. IniIndex must find every value
 * and group that ParseIni reads. Its formatWith must reproduce FormatIni byte for byte when the
 * text has FormatIni's layout, and return nothing otherwise. Hand-written files with comments,
 * continuation lines and variants must parse as well.
 */
#include "platform/filenames.h"
#include "platform/inifile.h"
#include "tests/support/testmain.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <optional>

using namespace qir;

// The store reads and writes its files itself; QSettings must still read what
// it writes, and it must read what QSettings (and so every earlier version of
// the store) wrote.
class IniFileTest : public QObject {
    Q_OBJECT
private:
    // Holds every file of the run, and m_files numbers them one after another.
    QTemporaryDir m_dir;
    int m_files = 0;
    // A new file name each time: QSettings keeps what it read of a file.
    QString freshFile() { return m_dir.filePath(QStringLiteral("t%1.ini").arg(++m_files)); }

    // Reads every key that QSettings sees in the file and turns each value into a QString, so the
    // result can be compared directly with the values that were written.
    static QMap<QString, QString> readWithQSettings(const QString& path)
    {
        QSettings file(path, QSettings::IniFormat);
        QMap<QString, QString> values;
        for (const QString& key : file.allKeys()) values.insert(key, file.value(key).toString());
        return values;
    }

private Q_SLOTS:
    void shouldAgreeWithQSettingsBothWays_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("qsettingsWritesIt"); // QSettings writes a lone surrogate as U+FFFD
        QTest::newRow("plain") << "Software/Maker/App/Settings/Language" << "English" << true;
        QTest::newRow("empty") << "Software/Maker/App/Recent/File1" << "" << true;
        // FormatIni writes the parentheses of this marker percent-escaped. That is why the index
        // checks further down treat text containing %28Default%29 apart.
        QTest::newRow("default value marker") << "Software/Maker/App/Recent/(Default)" << "" << true;
        QTest::newRow("Czech path with comma") << "Software/a/File1" << "/home/eva/schémata, nová/modrá.col" << true;
        QTest::newRow("semicolon and equals") << "Software/a/b" << "a=b;c" << true;
        QTest::newRow("Windows path") << "Software/a/b" << "C:\\Schemes\\x.col" << true;
        QTest::newRow("spaces at both ends") << "Software/a/b" << "  x  " << true;
        QTest::newRow("quotes") << "Software/a/b" << "say \"hi\"" << true;
        QTest::newRow("line breaks and tab") << "Software/a/b" << "one\ntwo\r\tthree" << true;
        // The hex digits after the control character must stay text when read back, and must not
        // be taken into the way that character is escaped.
        QTest::newRow("control character before a digit") << "Software/a/b" << QString(QChar(1)) + "7f" << true;
        // A value starting with @ must stay plain text and not be read as a QSettings variant.
        QTest::newRow("at sign first") << "Software/a/b" << "@Variant(x)" << true;
        QTest::newRow("beyond the basic plane") << "Software/a/b" << QString::fromUtf8("\xF0\x9F\x8E\xA8 palette")
                                                << true;
        // A path whose bytes are not UTF-8, held as kept bytes, the last one
        // before a hex digit.
        QTest::newRow("name that is not UTF-8") << "Software/a/File1"
                                                << NameFromNative("/home/eva/\xe8" "erven\xe1/\xe9" "1.col") << false;
        // The space and the accented letter in this key must be escaped so that QSettings finds
        // the same key again.
        QTest::newRow("key with space and accent") << "Software/Plug-in/Mod el/Přední" << "v" << true;
        // A key without a slash belongs to no group, so it goes to the ungrouped section.
        QTest::newRow("key without group") << "Loose" << "v" << true;
        // A real group named General must not merge with the ungrouped section, so the file has to
        // spell it differently.
        QTest::newRow("group named General") << "General/x" << "v" << true;
    }
    void shouldAgreeWithQSettingsBothWays()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, qsettingsWritesIt);
        // A second key in another group follows the tested one, so each value must also end
        // cleanly before the next section.
        const IniValues values{{key, value}, {QStringLiteral("Software/z/other"), QStringLiteral("after")}};
        QCOMPARE(ParseIni(FormatIni(values)), values);

        const QString ours = freshFile();
        QFile file(ours);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(FormatIni(values));
        file.close();
        QCOMPARE(readWithQSettings(ours), values);

        // QSettings cannot write a lone surrogate unchanged, so that row only checks the first two
        // directions.
        if (!qsettingsWritesIt) return;
        const QString theirs = freshFile();
        {
            QSettings settings(theirs, QSettings::IniFormat);
            for (auto it = values.constBegin(); it != values.constEnd(); ++it) settings.setValue(it.key(), it.value());
        }
        QFile written(theirs);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(ParseIni(written.readAll()), values);
    }

    // A recent scheme whose name is not UTF-8 holds its bytes as lone
    // surrogates (platform/filenames.h); the stored path must find the file
    // again, so they come back as they were, here and in QSettings.
    void shouldKeepBytesOfNamesThatAreNotUtf8()
    {
        const QString path = QString::fromUtf8("/home/eva/sch\xc3\xa9mata/zimn") + QChar(0xDCED)
                             + QStringLiteral(" modr") + QChar(0xDCE1) + QStringLiteral(".col");
        // A kept-byte surrogate sits right before a valid pair and a lone high surrogate ends the
        // value, so neither may be joined with a neighbour into one character.
        const QString beforePair = QChar(0xDC80) + QString::fromUtf8("\xF0\x9F\x8E\xA8") + QChar(0xD83C);
        // The digits after the kept byte must stay digits and not be read as part of how that byte
        // is written.
        const QString digitAfter = QChar(0xDCFF) + QStringLiteral("42");
        const IniValues values{{QStringLiteral("Software/a/File1"), path},
                               {QStringLiteral("Software/a/File2"), beforePair},
                               {QStringLiteral("Software/a/File3"), digitAfter}};
        const QByteArray text = FormatIni(values);
        QCOMPARE(ParseIni(text), values);

        const QString ours = freshFile();
        QFile file(ours);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        // QSettings must read the same surrogates back, so the way they are written is one that
        // QSettings decodes too.
        QCOMPARE(readWithQSettings(ours), values);
    }

    // The index finds what ParseIni reads; where the text is what FormatIni
    // writes, a change makes the same bytes as FormatIni does, and elsewhere
    // the caller is told to format it all.
    void shouldIndexWhatParseIniReads_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("formatted"); // as FormatIni writes it
        // Covers loose keys, a leading slash, group names that sort around one another, the
        // General group, values needing quotes or escapes, a variant-like value and kept bytes,
        // all in FormatIni's layout.
        const IniValues many{{QStringLiteral("loose"), QStringLiteral("v")},
                             {QStringLiteral("/leading"), QStringLiteral("slash")},
                             {QStringLiteral("a/x"), QStringLiteral("1")},
                             {QStringLiteral("a-b/x"), QStringLiteral("2")},
                             {QStringLiteral("General/x"), QStringLiteral("group named General")},
                             {QStringLiteral("Software/Maker/App/Recent/File1"), QStringLiteral("/s/a, b.col")},
                             {QStringLiteral("Software/Maker/App/Recent/File2"), QString::fromUtf8("/s/modrá.col")},
                             {QStringLiteral("Software/Maker/App/Settings/Language"), QStringLiteral("English")},
                             {QStringLiteral("Software/Plug-in/Mod el/Přední"), QStringLiteral(" spaced ")},
                             {QStringLiteral("Software/q"), QStringLiteral("say \"hi\"\n")},
                             {QStringLiteral("Software/at"), QStringLiteral("@Variant(x)")},
                             {QStringLiteral("Software/kept"), NameFromNative("/home/eva/\xe8" "erven\xe1.col")}};
        QTest::newRow("as FormatIni writes it") << FormatIni(many) << true;
        QTest::newRow("one section") << FormatIni({{QStringLiteral("Software/Maker/App/Settings/Hover"),
                                                    QStringLiteral("True")}})
                                     << true;
        QTest::newRow("empty") << QByteArray() << true;
        // Comments, spaces around the equals sign, a continuation line, variants and a line
        // without an equals sign are all valid input for ParseIni but not FormatIni's layout, so
        // formatWith must refuse this text.
        QTest::newRow("hand-written") << QByteArray("; a comment\r\n[General]\r\nloose = spaced value  \r\n\r\n"
                                                    "[Software]\r\nMaker\\App\\Settings\\Language=Deutsch\r\n"
                                                    "long=first \\\r\nsecond\r\nvariant=@Variant(\\0\\x7f)\r\n"
                                                    "bytes=@ByteArray(abc)\r\nno equals sign\r\n")
                                      << false;
        // Each of the following rows breaks one rule of FormatIni's layout: a duplicate key,
        // section order, line breaks, needless quoting or escaping, letter case, an empty name, a
        // variant, an empty section, loose values first, a nested key in General, or the marker.
        QTest::newRow("a key twice, the later one read") << QByteArray("[a]\nx=1\nx=2\n") << false;
        QTest::newRow("sections out of order") << QByteArray("[b]\nx=1\n\n[a]\ny=2\n") << false;
        QTest::newRow("a longer section first") << QByteArray("[a-b]\nx=1\n\n[a]\ny=2\n") << false;
        // The keys of Software/A are split over two sections, so one group's values do not sit in
        // one place.
        QTest::newRow("keys of a section under another")
            << QByteArray("[Software]\nA\\B=1\n\n[Software\\A]\nC=2\nB=3\n") << false;
        QTest::newRow("no line break at the end") << QByteArray("[a]\nx=1") << false;
        QTest::newRow("two empty lines") << QByteArray("[a]\nx=1\n\n\n[b]\ny=1\n") << false;
        QTest::newRow("no empty line") << QByteArray("[a]\nx=1\n[b]\ny=1\n") << false;
        QTest::newRow("quotes it needs not") << QByteArray("[a]\nx=\"v\"\n") << false;
        QTest::newRow("a key escaped it needs not") << QByteArray("[a]\n%78=1\n") << false;
        QTest::newRow("General in other letters") << QByteArray("[general]\nx=1\n") << false;
        QTest::newRow("an empty name") << QByteArray("[a]\n=1\nb=2\n") << false;
        QTest::newRow("a variant") << QByteArray("[a]\nv=@Variant(x)\nw=1\n") << false;
        QTest::newRow("a section without values") << QByteArray("[a]\n\n[b]\nx=1\n") << false;
        QTest::newRow("values before any section") << QByteArray("x=1\n[a]\ny=2\n") << false;
        QTest::newRow("a key with a group in General") << QByteArray("[General]\na\\b=1\n") << false;
        QTest::newRow("marker") << QByteArray("[Software]\nA\\%28Default%29=\nA\\b=1\n") << false;
    }
    void shouldIndexWhatParseIniReads()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, formatted);
        const IniValues values = ParseIni(text);
        // The index is built from the same bytes and must agree with ParseIni on every key.
        const IniIndex index(text);
        // The list starts with names that may have no keys, so hasGroup is also tested on absent
        // groups.
        QStringList groups{QStringLiteral("Software/Nothing"), QStringLiteral("b"), QStringLiteral("zz")};
        for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
            QCOMPARE(index.value(it.key()), std::optional<QString>(it.value()));
            QVERIFY(index.contains(it.key()));
            // Every prefix that ends before a slash is a group. The full key is added too, to
            // check that a plain key is not taken for a group.
            for (qsizetype slash = it.key().indexOf(QLatin1Char('/')); slash >= 0;
                 slash = it.key().indexOf(QLatin1Char('/'), slash + 1))
                groups << it.key().left(slash);
            groups << it.key();
        }
        QCOMPARE(index.value(u"Software/Nothing/x"), std::nullopt);
        for (const QString& group : std::as_const(groups)) {
            const QString prefix = group + QLatin1Char('/');
            const auto below = values.lowerBound(prefix);
            // A group exists exactly when some key starts with its name plus a slash. The first
            // key at or after that prefix in the sorted map decides it.
            QCOMPARE(index.hasGroup(group), below != values.constEnd() && below.key().startsWith(prefix));
        }

        // The changes replace the first key, overwrite and add recent files, and add keys that
        // sort before, between and after the existing sections, including a new loose key.
        const IniValues changes{{values.isEmpty() ? QStringLiteral("x") : values.firstKey(), QStringLiteral("changed")},
                                {QStringLiteral("Software/Maker/App/Recent/File1"), QStringLiteral("/new, path.col")},
                                {QStringLiteral("Software/Maker/App/Recent/File9"), QString::fromUtf8("/nová.col")},
                                {QStringLiteral("A/first"), QStringLiteral("x")},
                                {QStringLiteral("a-a/between"), QStringLiteral("y")},
                                {QStringLiteral("zz/last"), QStringLiteral("z")},
                                {QStringLiteral("loose2"), QStringLiteral("g")}};
        IniValues changed = values;
        for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) changed.insert(it.key(), it.value());
        // formatWith answers only for text in FormatIni's layout, and then its bytes must equal
        // formatting the whole merged map.
        const std::optional<QByteArray> written = index.formatWith(changes);
        QCOMPARE(written.has_value(), formatted);
        if (written) QCOMPARE(*written, FormatIni(changed));
        // With no changes, formatWith gives back the input text byte for byte.
        const std::optional<QByteArray> unchanged = index.formatWith({});
        QCOMPARE(unchanged.has_value(), formatted);
        if (unchanged) QCOMPARE(*unchanged, text);
        // For these maps, FormatIni's own output indexes back to itself, except where it holds the
        // escaped default marker, which formatWith leaves to the caller.
        for (const QByteArray& bytes : {FormatIni(values), FormatIni(changed)})
            if (!bytes.contains("%28Default%29")) QVERIFY(IniIndex(bytes).formatWith({}) == bytes);

        // A change of a default value's marker leaves the formatting to the caller.
        QCOMPARE(index.formatWith({{QStringLiteral("Software/x/(Default)"), QString()}}), std::nullopt);
    }

    void shouldReadHandWrittenFiles()
    {
        // Lines starting with ; or # are comments, spaces around the key and value are dropped, a
        // trailing backslash joins the next line, and a line without an equals sign is skipped.
        const QByteArray text = "; a comment\r\n"
                                "# another\r\n"
                                "[General]\r\n"
                                "loose = spaced value  \r\n"
                                "\r\n"
                                "[Software]\r\n"
                                "Maker\\App\\Settings\\Language=Deutsch\r\n"
                                "long=first \\\r\n"
                                "second\r\n"
                                "variant=@Variant(\\0\\0\\0\\x7f)\r\n"
                                "bytes=@ByteArray(abc)\r\n"
                                "latin=/home/eva/\xe8" "erven\xe1.col\r\n"
                                "no equals sign\r\n";
        // The @Variant value gets no entry in the result, while @ByteArray gives its contents as
        // text.
        const IniValues expected{{QStringLiteral("loose"), QStringLiteral("spaced value")},
                                 {QStringLiteral("Software/Maker/App/Settings/Language"), QStringLiteral("Deutsch")},
                                 {QStringLiteral("Software/long"), QStringLiteral("first second")},
                                 {QStringLiteral("Software/bytes"), QStringLiteral("abc")},
                                 // Bytes that are not UTF-8 stay the bytes of the name.
                                 {QStringLiteral("Software/latin"), NameFromNative("/home/eva/\xe8" "erven\xe1.col")}};
        QCOMPARE(ParseIni(text), expected);
    }
};

QIR_TEST_MAIN(IniFileTest)
#include "tst_inifile.moc"
