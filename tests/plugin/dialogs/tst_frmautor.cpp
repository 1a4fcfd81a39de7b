// The author dialog: its checks in their order with their messages and
// titles, what OK puts into the document and the name box, and the ways out
// that change nothing.

#include "platform/uiservices.h"
#include "plugin/EditorGlobals.h"
#include "plugin/dialogs/frmAutor.h"
#include "plugin/document/SchemeDocument.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/testmain.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

using editor::frmAutor;

namespace {

const QString kForbiddenCs = QStringLiteral("Pole obsahuje nepovolené znaky . / \\ : * < > |");
const QString kForbiddenEn = QStringLiteral("Field includes unchartered characters . / \\ : * < > |");
const QString kForbiddenDe = QStringLiteral("Das Textfeld dürfe enthalt Schriftzeichen nicht . / \\ : * < > |");
const QString kAuthorLongCs = QStringLiteral("Maximální délka pole Autor je 12 znaků.");
const QString kAuthorLongEn = QStringLiteral("Maximum field length Author is 12 chars.");
const QString kAuthorLongDe = QStringLiteral("Maximum länge Textfeld Autor ist 12 Schriftzeichen");
const QString kNameLongCs = QStringLiteral("Maximální délka pole Název je 30 znaků.");
const QString kNameLongEn = QStringLiteral("Maximum field length Name is 30 chars.");
const QString kNameLongDe = QStringLiteral("Maximum länge Textfeld Name ist 30 Schriftzeichen");

} // namespace

class FrmAutorTest : public QObject {
    Q_OBJECT
private:
    // The document is rebuilt in init, but the name box lives as long as the test object.
    editor::SchemeDocument m_doc;
    QLineEdit m_nameBox;

private Q_SLOTS:
    void init()
    {
        m_doc = editor::SchemeDocument();
        m_doc.SchemeName = QStringLiteral("Modrá");
        m_doc.SchemeAuthor = QStringLiteral("Jan");
        m_doc.PhoneType = QStringLiteral("Orvo");
        // The editor's name box marks the scheme modified when it changes.
        QObject::disconnect(&m_nameBox, nullptr, nullptr, nullptr);
        // The text is set before connecting, so resetting the box does not mark the scheme
        // modified.
        m_nameBox.setText(m_doc.SchemeName);
        // This connection is the only route by which the dialog's name reaches the document. A
        // changed name sets the name and the modified mark at once.
        connect(&m_nameBox, &QLineEdit::textChanged, this, [this](const QString& text) {
            m_doc.SchemeName = text;
            m_doc.SchemeModified = true;
        });
        editor::Globals().CurrentLanguage = QStringLiteral("English");
    }

    void shouldTestInOrderAndStayOpenAtFirstFailure_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::addColumn<QString>("title");

        // The limits are 12 characters for the author and 30 for the name, each tested one inside
        // and one past the limit.
        const QString name30(30, QLatin1Char('n'));
        const QString name31(31, QLatin1Char('n'));
        QTest::newRow("author of 12") << "English" << "Zima" << "abcdefghijkl" << "" << "";
        QTest::newRow("author of 13") << "English" << "Zima" << "abcdefghijklm" << kAuthorLongEn << "Author info";
        QTest::newRow("name of 30") << "English" << name30 << "Jan" << "" << "";
        QTest::newRow("name of 31") << "English" << name31 << "Jan" << kNameLongEn << "Author info";
        // One row for each forbidden character inside the author. The rows after it place
        // characters at the first and last position.
        for (const QChar c : QStringLiteral("./\\:*<>|"))
            QTest::newRow(qPrintable(QStringLiteral("author with %1 inside").arg(c)))
                << "English" << "Zima" << QStringLiteral("Ja%1n").arg(c) << kForbiddenEn << "Autor info";
        QTest::newRow("dot at the start") << "English" << "Zima" << ".Jan" << kForbiddenEn << "Autor info";
        QTest::newRow("ending in a bar") << "English" << "Zima" << "Jan|" << kForbiddenEn << "Autor info";
        // Accents and a dot are allowed in the name; in these rows the forbidden characters are
        // checked only in the author.
        QTest::newRow("accented name") << "English" << "Žluťoučký kůň úpěl" << "Jiří" << "" << "";
        QTest::newRow("dot in the name") << "English" << "Zima.2" << "Jan" << "" << "";
        // The first failing test speaks.
        QTest::newRow("forbidden before long") << "English" << name31 << "abc.defghijklm" << kForbiddenEn << "Autor info";
        QTest::newRow("author before name") << "English" << name31 << "abcdefghijklm" << kAuthorLongEn << "Author info";

        QTest::newRow("Czech forbidden") << "Czech" << "Zima" << "a*b" << kForbiddenCs << "Autor info";
        QTest::newRow("Czech author long") << "Czech" << "Zima" << "abcdefghijklm" << kAuthorLongCs << "Autor info";
        QTest::newRow("Czech name long") << "Czech" << name31 << "Jan" << kNameLongCs << "Autor info";
        QTest::newRow("German forbidden") << "Deutsch" << "Zima" << "a<b" << kForbiddenDe << "Autor info";
        QTest::newRow("German author long") << "Deutsch" << "Zima" << "abcdefghijklm" << kAuthorLongDe << "Autor info";
        QTest::newRow("German name long") << "Deutsch" << name31 << "Jan" << kNameLongDe << "Autor info";

        // A name or an author that the file would take apart.
        QTest::newRow("name is a version tag")
            << "English" << "QIR.x" << "Jan"
            << "The scheme name must not contain \"QIR.x\": the scheme file would read it as one of its own tags "
               "(QIR., TYPE., AUT.), and the scheme would not open as it was saved."
            << "Error";
        // Only the first tag the name contains is quoted, "QIR.1", not "TYPE.Pelk".
        QTest::newRow("name with tags")
            << "English" << "Zima QIR.1 TYPE.Pelk" << "Jan"
            << "The scheme name must not contain \"QIR.1\": the scheme file would read it as one of its own tags "
               "(QIR., TYPE., AUT.), and the scheme would not open as it was saved."
            << "Error";
        QTest::newRow("name with an author tag")
            << "Deutsch" << "Zima AUT.x" << "Jan"
            << "Der Schemaname darf „AUT.x“ nicht enthalten: die Schemadatei läse es als eine ihrer Kennungen (QIR., "
               "TYPE., AUT.), und das Schema würde nicht so geöffnet, wie es gespeichert wurde."
            << "Fehler";
        QTest::newRow("author ending in a space")
            << "Czech" << "Zima" << "Jan " << "Autor nesmí končit mezerou." << "Chyba";
        QTest::newRow("name ending in a space")
            << "English" << "Zima " << "Jan" << "The scheme name must not end in a space." << "Error";
    }

    void shouldTestInOrderAndStayOpenAtFirstFailure()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(QString, author);
        QFETCH(QString, message);
        QFETCH(QString, title);
        editor::Globals().CurrentLanguage = language;
        // Created before the dialog, so any message the dialog shows is recorded and not
        // displayed.
        qirtest::ScriptedServices services;
        frmAutor dialog(nullptr, m_doc, m_nameBox);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.txtName->setText(name);
        dialog.txtAutor->setText(author);
        dialog.cmdOK->click();

        const QList<qirtest::ScriptedServices::Call> shown = services.messages();
        if (message.isEmpty()) {
            QVERIFY(shown.isEmpty());
            // On acceptance, OK closes the dialog and writes both fields into the document.
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(m_doc.SchemeName, name);
            QCOMPARE(m_doc.SchemeAuthor, author);
            return;
        }
        // A failure shows exactly one critical message and keeps the dialog open. The document
        // keeps its name and author, and the modified mark stays off.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, message);
        QCOMPARE(shown[0].title, title);
        QCOMPARE(shown[0].icon, qir::MsgIcon::Critical);
        QVERIFY(dialog.isVisible());
        QCOMPARE(m_doc.SchemeName, QStringLiteral("Modrá"));
        QCOMPARE(m_doc.SchemeAuthor, QStringLiteral("Jan"));
        QVERIFY(!m_doc.SchemeModified);
    }

    // The forbidden-character message ends in "|", which right at the box's
    // edge reads as part of its frame: the text keeps clearly inside, further
    // from the right edge than the icon is from the left one.
    void shouldKeepForbiddenCharactersInsideTheMessageBox_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("Czech") << kForbiddenCs;
        QTest::newRow("English") << kForbiddenEn;
        QTest::newRow("German") << kForbiddenDe;
    }
    void shouldKeepForbiddenCharactersInsideTheMessageBox()
    {
        QFETCH(QString, message);
        // The box is built the same way the dialog builds its message, so the real layout is
        // measured.
        const auto box = qir::MakeMessageBox(nullptr, message, QStringLiteral("Autor info"), qir::MsgButtons::Ok,
                                             qir::MsgIcon::Critical);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        const QLabel* text = nullptr;
        for (const QLabel* label : box->findChildren<QLabel*>())
            if (label->text() == message) text = label;
        QVERIFY(text);
        const QImage shown = box->grab().toImage();
        // A pixel counts as dark when its grey value is below 128.
        const auto dark = [&shown](int x, int y) { return qGray(shown.pixel(x, y)) < 128; };
        int rightmost = -1;
        int leftmost = shown.width();
        // The scan runs down to the text's bottom. Leftmost takes any dark pixel, which is the
        // icon's edge, while rightmost takes only pixels from the text's rows. With the icon 12 px
        // from the left and an average character width of 7, the text must end at least 19 px from
        // the right edge.
        for (int y = 0; y < text->geometry().bottom(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                if (!dark(x, y)) continue;
                leftmost = qMin(leftmost, x); // the icon's edge
                if (y >= text->geometry().top()) rightmost = qMax(rightmost, x);
            }
        QVERIFY(rightmost > 0);
        const int rightGap = shown.width() - 1 - rightmost;
        const QString gaps = QStringLiteral("%1 px to the right edge, the icon %2 px from the left");
        QVERIFY2(rightGap >= leftmost + text->fontMetrics().averageCharWidth(),
                 qPrintable(gaps.arg(rightGap).arg(leftmost)));
    }

    void shouldStayOpenSilentlyInAnotherLanguage()
    {
        // With an unknown language, the failing checks keep the dialog open without any message,
        // and the author is not written.
        editor::Globals().CurrentLanguage = QStringLiteral("czech");
        qirtest::ScriptedServices services;
        frmAutor dialog(nullptr, m_doc, m_nameBox);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The Czech texts it is built with stay.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Autor info"));
        QCOMPARE(dialog.cmdCancel->text(), QStringLiteral("Zpět"));
        for (const QString& author : {QStringLiteral("a.b"), QStringLiteral("abcdefghijklm"), QStringLiteral("Jan ")}) {
            dialog.txtAutor->setText(author);
            dialog.cmdOK->click();
            QVERIFY2(dialog.isVisible(), qPrintable(author));
        }
        // No service is called at all, which rules out a message of any kind.
        QVERIFY(services.calls.isEmpty());
        QCOMPARE(m_doc.SchemeAuthor, QStringLiteral("Jan"));
    }

    void shouldShowTextsOfLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts"); // caption, frame, three labels, cancel
        QTest::newRow("Czech") << "Czech"
                               << QStringList{"Autor info", "Informace", "Typ mobilu:", "Název schéma:", "Autor schéma:",
                                              "Zpět"};
        QTest::newRow("English") << "English"
                                 << QStringList{"Author info", "Information", "Type of Mobil:", "Name:", "Author:",
                                                "Cancel"};
        QTest::newRow("German") << "Deutsch"
                                << QStringList{"Autor info", "Information", "Mobil Typ:", "Name:", "Autor:", "Zurück"};
    }

    void shouldShowTextsOfLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        editor::Globals().CurrentLanguage = language;
        frmAutor dialog(nullptr, m_doc, m_nameBox);
        const QStringList shown{dialog.windowTitle(), dialog.Frame1->title(), dialog.lblTyp->text(),
                                dialog.lblName->text(), dialog.lblAutor->text(), dialog.cmdCancel->text()};
        QCOMPARE(shown, texts);
        // OK reads the same in every language.
        QCOMPARE(dialog.cmdOK->text(), QStringLiteral("OK"));
        // The phone type is shown read-only from the document; the other two boxes start with the
        // document's name and author.
        QCOMPARE(dialog.txtTyp->text(), QStringLiteral("Orvo"));
        QVERIFY(dialog.txtTyp->isReadOnly());
        QCOMPARE(dialog.txtName->text(), QStringLiteral("Modrá"));
        QCOMPARE(dialog.txtAutor->text(), QStringLiteral("Jan"));
    }

    void shouldPutNameIntoNameBoxAndMarkAuthorChanges()
    {
        {
            // OK works even on a dialog that was never shown. Each dialog sits in its own block,
            // so it is destroyed before the checks.
            frmAutor dialog(nullptr, m_doc, m_nameBox);
            dialog.txtName->setText(QStringLiteral("Zima"));
            dialog.cmdOK->click();
        }
        // The name reaches the document only through the name box and its handler; that is also
        // what sets the modified mark.
        QCOMPARE(m_nameBox.text(), QStringLiteral("Zima"));
        QCOMPARE(m_doc.SchemeName, QStringLiteral("Zima"));
        QVERIFY(m_doc.SchemeModified);

        // A change of the author alone marks the scheme too, so Exit asks.
        m_doc.SchemeModified = false;
        {
            frmAutor dialog(nullptr, m_doc, m_nameBox);
            dialog.txtAutor->setText(QStringLiteral("Eva"));
            dialog.cmdOK->click();
        }
        QCOMPARE(m_doc.SchemeAuthor, QStringLiteral("Eva"));
        QVERIFY(m_doc.SchemeModified);

        // OK without a change marks nothing.
        m_doc.SchemeModified = false;
        {
            frmAutor dialog(nullptr, m_doc, m_nameBox);
            dialog.cmdOK->click();
        }
        QVERIFY(!m_doc.SchemeModified);
        // OK never touches the phone type.
        QCOMPARE(m_doc.PhoneType, QStringLiteral("Orvo"));
    }

    void shouldChangeNothingWhenLeftOtherwise_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Zpět") << "cancel";
        QTest::newRow("Esc") << "escape";
        QTest::newRow("close box") << "close";
    }

    void shouldChangeNothingWhenLeftOtherwise()
    {
        QFETCH(QString, how);
        // Cancel, Escape and the close box all end with Rejected, and each leaves the name box,
        // the author and the modified mark as they were, even after both boxes were edited.
        frmAutor dialog(nullptr, m_doc, m_nameBox);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.txtName->setText(QStringLiteral("Zima"));
        dialog.txtAutor->setText(QStringLiteral("Eva"));
        if (how == QLatin1String("cancel")) dialog.cmdCancel->click();
        if (how == QLatin1String("escape")) QTest::keyClick(&dialog, Qt::Key_Escape);
        if (how == QLatin1String("close")) dialog.close();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(m_nameBox.text(), QStringLiteral("Modrá"));
        QCOMPARE(m_doc.SchemeAuthor, QStringLiteral("Jan"));
        QVERIFY(!m_doc.SchemeModified);
    }

    void shouldApplyOnEnter()
    {
        frmAutor dialog(nullptr, m_doc, m_nameBox);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.txtAutor->setText(QStringLiteral("Eva"));
        // Return in the author box acts as OK and applies the new author.
        QTest::keyClick(dialog.txtAutor, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(m_doc.SchemeAuthor, QStringLiteral("Eva"));
    }
};

QIR_TEST_MAIN(FrmAutorTest)
#include "tst_frmautor.moc"
