/*
 * Checks qir's conversion between QString and single-byte Windows-1250 text with data-driven Qt
 * Test slots. Each table row pairs a string with its expected bytes. The first pair of slots
 * converts both ways, the second only encodes unmappable text, and the last slot sends all 256
 * byte values through decoding and encoding again.
 */
#include "platform/cp1250.h"
#include "tests/support/testmain.h"

class Cp1250Test : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shouldMapLettersBothWays_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << "Blue QIR 2.0" << QByteArray("Blue QIR 2.0");
        QTest::newRow("czech") << QStringLiteral("Modrá žluťoučký kůň ěščřŘŠČŽ")
                               << QByteArray("Modr\xE1 \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xEC\x9A\xE8\xF8\xD8\x8A\xC8\x8E");
        QTest::newRow("german") << QStringLiteral("Grünn Öl Straße") << QByteArray("Gr\xFCnn \xD6l Stra\xDF" "e");
        // Each of these symbols maps to one byte above 0x7F, so both directions must cover
        // punctuation as well as letters.
        QTest::newRow("punctuation") << QStringLiteral("€ „x“ – ˙") << QByteArray("\x80 \x84x\x93 \x96 \xFF");
    }
    void shouldMapLettersBothWays()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(qir::ToCp1250(text), bytes);
        QCOMPARE(qir::FromCp1250(bytes), text);
    }

    void shouldWriteQuestionMarkOutsideTable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("french") << QStringLiteral("Noël à Paris") << QByteArray("No\xEBl ? Paris");
        QTest::newRow("cjk") << QStringLiteral("青 QIR") << QByteArray("? QIR");
        // An emoji takes two UTF-16 code units but yields a single question mark, so the encoder
        // treats a surrogate pair as one character.
        QTest::newRow("outside BMP is one character") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
        // An unpaired high surrogate gives one question mark and leaves the following letter
        // alone.
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QLatin1Char('x') << QByteArray("?x");
    }
    void shouldWriteQuestionMarkOutsideTable()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(qir::ToCp1250(text), bytes);
    }

    void shouldGiveEveryByteBackUnchanged()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b) all.append(char(b));
        const QString text = qir::FromCp1250(all);
        // Each byte decodes to exactly one QChar. Together with the re-encode check below, this
        // shows that no byte value is lost or merged with another.
        QCOMPARE(text.size(), 256);
        QCOMPARE(qir::ToCp1250(text), all);
    }
};

QIR_TEST_MAIN(Cp1250Test)
#include "tst_cp1250.moc"
