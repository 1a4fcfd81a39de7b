/*
 * Checks that switching the program's language also switches Qt's own texts: standard message-box
 * button captions and the native names of shortcut keys. buttonTexts builds a box through
 * MakeMessageBox and reads back its captions. Each test switches with UseQtTranslations, and
 * cleanup puts English back afterwards. The last test switches repeatedly and then counts the
 * translators installed on the application.
 */
#include "platform/qttranslations.h"
#include "platform/uiservices.h"
#include "tests/support/testmain.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QMessageBox>

namespace {

// The captions of the box's buttons in their order on screen, without the
// mnemonic marks.
QStringList buttonTexts(qir::MsgButtons buttons)
{
    // The box is built only to read its captions and is never shown; the text and title are
    // placeholders.
    const auto box = qir::MakeMessageBox(nullptr, QStringLiteral("?"), QStringLiteral("QIR"), buttons,
                                         qir::MsgIcon::Question);
    QStringList texts;
    // Captions come out in this fixed loop order, and buttons the box lacks are skipped, so
    // YesNoCancel gives three entries and Ok gives one.
    for (const QMessageBox::StandardButton which :
         {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        if (QAbstractButton* button = box->button(which)) texts << button->text().remove(QLatin1Char('&'));
    return texts;
}

} // namespace

class QtTranslationsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after every test function so a German or Czech switch cannot leak into the tests that
    // follow.
    void cleanup() { qir::UseQtTranslations(QStringLiteral("English")); }

    void shouldSpeakTheProgramsLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("yesNoCancel");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<QString>("quit"); // how a shortcut is named in menus
        QTest::newRow("Deutsch") << "Deutsch" << QStringList{"Ja", "Nein", "Abbrechen"} << "OK" << "Strg+Q";
        QTest::newRow("Czech") << "Czech" << QStringList{"Ano", "Ne", QStringLiteral("Zrušit")} << "OK" << "Ctrl+Q";
        QTest::newRow("English") << "English" << QStringList{"Yes", "No", "Cancel"} << "OK" << "Ctrl+Q";
        // A language with no Qt translation of its own falls back to the English captions.
        QTest::newRow("any other language") << "Polski" << QStringList{"Yes", "No", "Cancel"} << "OK" << "Ctrl+Q";
    }
    void shouldSpeakTheProgramsLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, yesNoCancel);
        QFETCH(QString, ok);
        qir::UseQtTranslations(language);
        QCOMPARE(buttonTexts(qir::MsgButtons::YesNoCancel), yesNoCancel);
        QCOMPARE(buttonTexts(qir::MsgButtons::Ok), QStringList{ok});
        // QTEST compares against the "quit" column, so the native text of Ctrl+Q shows whether the
        // key names were translated too.
        QTEST(QKeySequence(QStringLiteral("Ctrl+Q")).toString(QKeySequence::NativeText), "quit");
    }

    void shouldFollowEverySwitch()
    {
        // Deutsch appears twice in a row and again after English, so repeating a language and
        // returning to it are both checked.
        for (const char* language : {"Czech", "Deutsch", "Deutsch", "English", "Deutsch"}) {
            qir::UseQtTranslations(QLatin1String(language));
            const QStringList texts = buttonTexts(qir::MsgButtons::YesNo);
            QCOMPARE(texts.value(0), QLatin1String(language) == QLatin1String("Czech")     ? QStringLiteral("Ano")
                                     : QLatin1String(language) == QLatin1String("Deutsch") ? QStringLiteral("Ja")
                                                                                           : QStringLiteral("Yes"));
        }
        // One set in force, however often the language changed.
        QCOMPARE(qApp->findChildren<QTranslator*>().size(), 1);
    }
};

QIR_TEST_MAIN(QtTranslationsTest)
#include "tst_qttranslations.moc"
