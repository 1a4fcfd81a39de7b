/*
 * Checks how qir::LanguageTexts chooses among the texts of a LocalText from a language name and a
 * StandIn choice. A language that has texts is matched by its exact, case-sensitive name. Any
 * other language falls back to the StandIn language, or to nothing when StandIn is None. In that
 * case language() still returns the name that was asked for.
 */
#include "platform/localtext.h"
#include "tests/support/testmain.h"

// StandIn is registered so that it can serve as a QTest column type.
Q_DECLARE_METATYPE(qir::StandIn)

namespace {

// The rows below show the three texts being taken in the order Czech, English, Deutsch.
const qir::LocalText kSample{"Uložit", "Save", "Speichern"};

} // namespace

class LocalTextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A language speaks for itself; only a language without texts takes the
    // stand-in, and the exact code is needed.
    void shouldTakeTheLanguageOrItsStandIn_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<qir::StandIn>("standIn");
        QTest::addColumn<QString>("spoken"); // the language of the texts, "" for none
        QTest::addColumn<QString>("text");
        QTest::newRow("Czech") << "Czech" << qir::StandIn::None << "Czech" << QStringLiteral("Uložit");
        QTest::newRow("English") << "English" << qir::StandIn::Czech << "English" << "Save";
        QTest::newRow("Deutsch before English") << "Deutsch" << qir::StandIn::English << "Deutsch" << "Speichern";
        // Matching is case-sensitive, so a lower-case name finds no texts and None leaves nothing
        // to fall back on.
        QTest::newRow("lower case has none") << "czech" << qir::StandIn::None << "" << "";
        QTest::newRow("German is no code") << "German" << qir::StandIn::None << "" << "";
        QTest::newRow("empty has none") << "" << qir::StandIn::None << "" << "";
        QTest::newRow("other in Czech") << "Polski" << qir::StandIn::Czech << "Czech" << QStringLiteral("Uložit");
        QTest::newRow("other in English") << "czech" << qir::StandIn::English << "English" << "Save";
    }
    void shouldTakeTheLanguageOrItsStandIn()
    {
        QFETCH(QString, language);
        QFETCH(qir::StandIn, standIn);
        QFETCH(QString, spoken);
        QFETCH(QString, text);
        const qir::LanguageTexts texts(language, standIn);
        QCOMPARE(bool(texts), !spoken.isEmpty());
        QCOMPARE(texts.language(), spoken.isEmpty() ? language : spoken);
        // The texts are only called when a language was found.
        if (texts) QCOMPARE(texts(kSample), text);
    }
};

QIR_TEST_MAIN(LocalTextTest)
#include "tst_localtext.moc"
