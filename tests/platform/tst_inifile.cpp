#include "platform/filenames.h"
#include "platform/inifile.h"
#include "tests/support/testmain.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

using namespace qir;

// The store reads and writes its files itself; QSettings must still read what
// it writes, and it must read what QSettings (and so every earlier version of
// the store) wrote.
class IniFileTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    int m_files = 0;
    // A new file name each time: QSettings keeps what it read of a file.
    QString freshFile() { return m_dir.filePath(QStringLiteral("t%1.ini").arg(++m_files)); }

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
        QTest::newRow("default value marker") << "Software/Maker/App/Recent/(Default)" << "" << true;
        QTest::newRow("Czech path with comma") << "Software/a/File1" << "/home/eva/schémata, nová/modrá.col" << true;
        QTest::newRow("semicolon and equals") << "Software/a/b" << "a=b;c" << true;
        QTest::newRow("Windows path") << "Software/a/b" << "C:\\Schemes\\x.col" << true;
        QTest::newRow("spaces at both ends") << "Software/a/b" << "  x  " << true;
        QTest::newRow("quotes") << "Software/a/b" << "say \"hi\"" << true;
        QTest::newRow("line breaks and tab") << "Software/a/b" << "one\ntwo\r\tthree" << true;
        QTest::newRow("control character before a digit") << "Software/a/b" << QString(QChar(1)) + "7f" << true;
        QTest::newRow("at sign first") << "Software/a/b" << "@Variant(x)" << true;
        QTest::newRow("beyond the basic plane") << "Software/a/b" << QString::fromUtf8("\xF0\x9F\x8E\xA8 palette")
                                                << true;
        // A path whose bytes are not UTF-8, held as kept bytes, the last one
        // before a hex digit.
        QTest::newRow("name that is not UTF-8") << "Software/a/File1"
                                                << NameFromNative("/home/eva/\xe8" "erven\xe1/\xe9" "1.col") << false;
        QTest::newRow("key with space and accent") << "Software/Plug-in/Mod el/Přední" << "v" << true;
        QTest::newRow("key without group") << "Loose" << "v" << true;
        QTest::newRow("group named General") << "General/x" << "v" << true;
    }
    void shouldAgreeWithQSettingsBothWays()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, qsettingsWritesIt);
        const IniValues values{{key, value}, {QStringLiteral("Software/z/other"), QStringLiteral("after")}};
        QCOMPARE(ParseIni(FormatIni(values)), values);

        const QString ours = freshFile();
        QFile file(ours);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(FormatIni(values));
        file.close();
        QCOMPARE(readWithQSettings(ours), values);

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
        const QString beforePair = QChar(0xDC80) + QString::fromUtf8("\xF0\x9F\x8E\xA8") + QChar(0xD83C);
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
        QCOMPARE(readWithQSettings(ours), values);
    }

    void shouldReadHandWrittenFiles()
    {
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
