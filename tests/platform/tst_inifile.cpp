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
        QTest::newRow("plain") << "Software/Maker/App/Settings/Language" << "English";
        QTest::newRow("empty") << "Software/Maker/App/Recent/File1" << "";
        QTest::newRow("default value marker") << "Software/Maker/App/Recent/(Default)" << "";
        QTest::newRow("Czech path with comma") << "Software/a/File1" << "/home/eva/schémata, nová/modrá.col";
        QTest::newRow("semicolon and equals") << "Software/a/b" << "a=b;c";
        QTest::newRow("Windows path") << "Software/a/b" << "C:\\Schemes\\x.col";
        QTest::newRow("spaces at both ends") << "Software/a/b" << "  x  ";
        QTest::newRow("quotes") << "Software/a/b" << "say \"hi\"";
        QTest::newRow("line breaks and tab") << "Software/a/b" << "one\ntwo\r\tthree";
        QTest::newRow("control character before a digit") << "Software/a/b" << QString(QChar(1)) + "7f";
        QTest::newRow("at sign first") << "Software/a/b" << "@Variant(x)";
        QTest::newRow("beyond the basic plane") << "Software/a/b" << QString::fromUtf8("\xF0\x9F\x8E\xA8 palette");
        QTest::newRow("key with space and accent") << "Software/Plug-in/Mod el/Přední" << "v";
        QTest::newRow("key without group") << "Loose" << "v";
        QTest::newRow("group named General") << "General/x" << "v";
    }
    void shouldAgreeWithQSettingsBothWays()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        const IniValues values{{key, value}, {QStringLiteral("Software/z/other"), QStringLiteral("after")}};

        const QString ours = freshFile();
        QFile file(ours);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(FormatIni(values));
        file.close();
        QCOMPARE(readWithQSettings(ours), values);

        const QString theirs = freshFile();
        {
            QSettings settings(theirs, QSettings::IniFormat);
            for (auto it = values.constBegin(); it != values.constEnd(); ++it) settings.setValue(it.key(), it.value());
        }
        QFile written(theirs);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(ParseIni(written.readAll()), values);
    }

    // A path whose name is not UTF-8 holds lone surrogates for its bytes
    // (platform/filenames.h); QSettings would write them as "?". Ours keeps
    // them, and QSettings reads them back the same.
    void shouldKeepTheBytesOfNamesThatAreNotUtf8_data()
    {
        QTest::addColumn<QString>("value");
        const QString kept = QString(QChar(0xDCED));
        QTest::newRow("Windows-1250 name") << QStringLiteral("/s/zimn") + kept + QStringLiteral(" modr") + QChar(0xDCE1)
                                              + QStringLiteral(".col");
        QTest::newRow("before a hex digit") << kept + QStringLiteral("e1");
        QTest::newRow("beside a pair and accents")
            << QStringLiteral("\u00e1") + kept + QString::fromUtf8("\xF0\x9F\x8E\xA8") + kept + kept;
        QTest::newRow("a lone high surrogate") << QStringLiteral("a") + QChar(0xD83C) + QStringLiteral("b");
    }
    void shouldKeepTheBytesOfNamesThatAreNotUtf8()
    {
        QFETCH(QString, value);
        const IniValues values{{QStringLiteral("Software/a/Recent/File1"), value}};
        const QByteArray text = FormatIni(values);
        QCOMPARE(ParseIni(text), values);
        const QString path = freshFile();
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        QCOMPARE(readWithQSettings(path), values);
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
                                "no equals sign\r\n";
        const IniValues expected{{QStringLiteral("loose"), QStringLiteral("spaced value")},
                                 {QStringLiteral("Software/Maker/App/Settings/Language"), QStringLiteral("Deutsch")},
                                 {QStringLiteral("Software/long"), QStringLiteral("first second")},
                                 {QStringLiteral("Software/bytes"), QStringLiteral("abc")}};
        QCOMPARE(ParseIni(text), expected);
    }
};

QIR_TEST_MAIN(IniFileTest)
#include "tst_inifile.moc"
