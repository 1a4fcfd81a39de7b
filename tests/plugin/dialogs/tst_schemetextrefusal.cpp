// Names and authors that the scheme file would take apart are refused: the
// message in the language in force, in the name box when the text is
// entered, and at saving before anything is written. Whatever the editor
// accepts reads back as it was saved.

#include "platform/schemefile.h"
#include "plugin/EditorGlobals.h"
#include "plugin/dialogs/SchemeTextRefusal.h"
#include "plugin/dialogs/frmAutor.h"
#include "plugin/window/frmMain.h"
#include "tests/plugin/EditorFixture.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/fixtures.h"
#include "tests/support/schemereadback.h"
#include "tests/support/testmain.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

using editor::frmMain;
using editortest::ui;
using qir::SchemeTextField;

// Registering the enum lets QTest data columns hold a SchemeTextField.
Q_DECLARE_METATYPE(qir::SchemeTextField)

class SchemeTextRefusalTest : public QObject {
    Q_OBJECT
private:
    // A fresh editor window is loaded in init for each test and closed in cleanup.
    frmMain* m_w = nullptr;
    // This stands in as the host window. Its Tag property is the version that saved schemes
    // record, and shouldReadBackWhatItAccepts expects it back as 2.0.0.
    QObject m_host;
    // Files saved by the tests go in this directory, which lasts as long as the test object.
    QTemporaryDir m_dir;

    QString temp(const QString& name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void init()
    {
        editortest::resetEditorState();
        m_host.setProperty("Tag", QStringLiteral("2.0.0"));
        m_w = editortest::loadEditor();
        m_w->setHostWindow(&m_host);
        // Every test starts in English. Rows that need another language set it themselves.
        editor::Globals().CurrentLanguage = QStringLiteral("English");
    }
    void cleanup()
    {
        // The flag is cleared before closing. Otherwise a test's unsaved changes would meet the
        // question about saving that shouldRefuseBeforeAnythingIsWritten relies on.
        m_w->document().SchemeModified = false;
        editortest::closeEditor();
    }

    void shouldNameWhatIsWrongInLanguage_data()
    {
        QTest::addColumn<SchemeTextField>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message"); // empty: accepted, or no text in the language
        const auto Name = SchemeTextField::Name;
        const auto Author = SchemeTextField::Author;
        // Each refused row expects the offending word to be quoted in the message in the language
        // given. Case does not matter: "aut.x" is refused like AUT. A tag word glued to a letter
        // ("xQIR.1") and the bare word Data pass.
        QTest::newRow("version tag first") << Name << "QIR.x" << "English"
                                           << "The scheme name must not contain \"QIR.x\": the scheme file would read "
                                              "it as one of its own tags (QIR., TYPE., AUT.), and the scheme would "
                                              "not open as it was saved.";
        QTest::newRow("type tag in Czech") << Name << "Zima TYPE.Pelk" << "Czech"
                                           << "Název schéma nesmí obsahovat „TYPE.Pelk“: soubor schéma by to při čtení "
                                              "vzal za svou značku (QIR., TYPE., AUT.) a schéma by se nenačetlo tak, "
                                              "jak bylo uloženo.";
        QTest::newRow("author tag any case") << Name << "Zima aut.x" << "English"
                                             << "The scheme name must not contain \"aut.x\": the scheme file would "
                                                "read it as one of its own tags (QIR., TYPE., AUT.), and the scheme "
                                                "would not open as it was saved.";
        QTest::newRow("line break") << Name << "Zima\rLeto" << "Deutsch" << "Der Schemaname muss in einer Zeile stehen.";
        QTest::newRow("outside the code page") << Author << "Peña" << "English"
                                               << "The author contains \"ñ\", a character that a scheme file cannot hold.";
        QTest::newRow("trailing spaces") << Author << "Jan  " << "Deutsch"
                                         << "Der Autor darf nicht mit einem Leerzeichen enden.";
        QTest::newRow("plain name") << Name << "Zima" << "English" << "";
        QTest::newRow("the word Data") << Name << "Data Zima" << "English" << "";
        QTest::newRow("tag word inside") << Name << "xQIR.1" << "English" << "";
        QTest::newRow("accented") << Name << "Žluťoučký kůň" << "Czech" << "";
        // The lower-case "czech" is not taken as Czech. This row therefore expects no text, even
        // though QIR.x is refused in English.
        QTest::newRow("another language") << Name << "QIR.x" << "czech" << "";
    }

    void shouldNameWhatIsWrongInLanguage()
    {
        QFETCH(SchemeTextField, field);
        QFETCH(QString, text);
        QFETCH(QString, language);
        QFETCH(QString, message);
        // value_or(QString()) turns "no refusal" into an empty string, so one column covers both
        // outcomes.
        QCOMPARE(editor::SchemeTextRefusal(field, text, language).value_or(QString()), message);
    }

    void shouldRefuseNameOnceWhenEntered()
    {
        qirtest::ScriptedServices services;
        m_w->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_w));
        QLineEdit* box = ui(m_w).txtName;
        box->setFocus();
        box->selectAll();
        // Typing key by key must raise no message. The check runs only when Return is pressed.
        QTest::keyClicks(box, QStringLiteral("Zima QIR.1 TYPE.Pelk"));
        QVERIFY(services.messages().isEmpty()); // nothing while typing
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(services.messages().size(), 1);
        QCOMPARE(services.messages()[0].title, QStringLiteral("Error"));
        // The message names the first tag word in the text, QIR.1, not the later TYPE.Pelk.
        QVERIFY(services.messages()[0].text.contains(QLatin1String("\"QIR.1\"")));
        QTest::keyClick(box, Qt::Key_Return);
        // A second Return on unchanged text is not refused again.
        QCOMPARE(services.messages().size(), 1); // the same text once
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Return);
        // Editing the text arms the check again. After Backspace the text differs but still holds
        // QIR.1, so Return refuses once more.
        QCOMPARE(services.messages().size(), 2); // "Zima QIR.1 TYPE.Pel" is no better
        box->setText(QStringLiteral("Zima"));
        QTest::keyClick(box, Qt::Key_Return);
        // The plain name Zima passes, so the count stays at two.
        QCOMPARE(services.messages().size(), 2);
    }

    void shouldRefuseBeforeAnythingIsWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("language");
        // An empty author makes the name the culprit. The test uses this to pick which message
        // opening it expects.
        QTest::newRow("version tag word") << "QIR.x" << "" << "English";
        QTest::newRow("tag words") << "Zima QIR.1 TYPE.Pelk" << "" << "English";
        QTest::newRow("author tag word") << "Zima AUT.x" << "" << "English";
        QTest::newRow("author with trailing space") << "Zima" << "Jan " << "English";
        // The refusal guards the file, so it is said in English where the
        // editor has no texts; unsaid, the save would seem to do nothing.
        QTest::newRow("unknown language") << "QIR.x" << "" << "Klingon";
    }

    void shouldRefuseBeforeAnythingIsWritten()
    {
        QFETCH(QString, name);
        QFETCH(QString, author);
        QFETCH(QString, language);
        editor::Globals().CurrentLanguage = language;
        // Files are named after the data tag, so no two rows share a path.
        const QString path = temp(QLatin1String(QTest::currentDataTag()) + QLatin1String(".col"));
        editor::SchemeDocument& doc = m_w->document();
        // A first save, made before anything is wrong, gives a file whose bytes must stay
        // untouched by the refused saves.
        QCOMPARE(m_w->SaveScheme(path), editor::SaveResult::Done);
        const QByteArray before = qirtest::bytesOf(path);
        QVERIFY(!before.isEmpty());
        ui(m_w).txtName->setText(name);
        doc.SchemeAuthor = author;
        // The document is marked modified so that both save commands have something to save.
        doc.SchemeModified = true;

        qirtest::ScriptedServices services;
        const QString other = temp(QLatin1String(QTest::currentDataTag()) + QLatin1String(" as.col"));
        // The queued name would answer a Save As dialog. The file must still not exist afterwards,
        // which shows the dialog was never reached.
        services.fileNames.enqueue(other);
        editortest::choose(*m_w, "mnuUlozitIco");
        editortest::choose(*m_w, "mnuSaveAsIco");
        // Save and Save As each refuse once, which gives two messages.
        QCOMPARE(services.messages().size(), 2);
        QCOMPARE(services.messages()[0].icon, qir::MsgIcon::Critical);
        QVERIFY(services.messages()[0].text.startsWith(author.isEmpty() ? QLatin1String("The scheme name ")
                                                                         : QLatin1String("The author ")));
        QCOMPARE(services.messages()[0].title, QStringLiteral("Error"));
        // No "save" call is recorded, so the refusal comes before any file is asked for.
        QVERIFY(services.callsOf(QStringLiteral("save")).isEmpty()); // not even asked for a file
        QCOMPARE(qirtest::bytesOf(path), before);
        QVERIFY(!QFile::exists(other));
        // Nothing was written, so the document is still modified.
        QVERIFY(doc.SchemeModified);

        // Exit with Yes to saving stays in the editor with the changes.
        services.answers.enqueue(qir::MsgResult::Yes);
        QVERIFY(!m_w->TestMakeProject());
        QVERIFY(doc.SchemeModified);
    }

    // Names and authors from words that sit near the tags and the data token,
    // joined in every way the reader splits: whatever the author dialog takes
    // is saved and opened again unchanged, with the colours and flags.
    void shouldReadBackWhatItAccepts()
    {
        // The words include tag lookalikes, the data token in both cases, an empty word, a tab,
        // and characters outside plain Latin. Each can land beside a tag word or be cut by the
        // length limits.
        const QStringList words{"Zima",  "Data", "data",  "QIR",   "QIR.", "TYPE", "xTYPE.a", "AUT",  "aut",
                                "Orvo",  "100",  "0",     "ColourScheme", "Žluť", "€", "ĂŁ",   "",     "a\tb",
                                "TYPE.", "q.i",  "AUT.x", "Pelk",  "-",    "'"};
        // The fixed seed makes every run draw the same 160 name and author pairs.
        QRandomGenerator random(19);
        int saved = 0;
        for (int round = 0; round < 160; ++round) {
            const auto join = [&](int count) {
                QStringList parts;
                for (int i = 0; i < count; ++i) parts << words.at(int(random.bounded(words.size())));
                // One join in four uses two spaces, which puts inner double spaces into names and
                // authors.
                return parts.join(random.bounded(4) == 0 ? QStringLiteral("  ") : QStringLiteral(" "));
            };
            // Cutting to 30 and 12 characters can split a word or leave a trailing space; the
            // dialog may refuse such a pair. A single empty word gives an empty name, and that
            // round is skipped.
            const QString name = join(1 + int(random.bounded(4))).left(30);
            const QString author = join(1 + int(random.bounded(2))).left(12);
            if (name.isEmpty()) continue;

            qirtest::ScriptedServices services;
            editor::SchemeDocument& doc = m_w->document();
            // Each element's colour depends on both its index and the round, so shifted or swapped
            // entries fail the read-back. For example, n = 2 in round 0 gives 0x080604.
            for (int n = 1; n <= qir::kSchemeElements; ++n) doc.ElementColors[n] = quint32(n * 0x040302 + round);
            // round % kSchemeElements picks which list item is unchecked, so the flags differ from
            // round to round.
            ui(m_w).lstItem->item(round % qir::kSchemeElements)->setCheckState(Qt::Unchecked);
            {
                // The dialog lives in its own scope, so it is gone before the save. Only pairs it
                // accepts go on.
                editor::frmAutor dialog(m_w, doc, *ui(m_w).txtName);
                dialog.txtName->setText(name);
                dialog.txtAutor->setText(author);
                dialog.cmdOK->click();
                if (dialog.result() != QDialog::Accepted) continue;
            }
            const QString path = temp(QStringLiteral("round%1.col").arg(round));
            services.fileNames.enqueue(path);
            editortest::choose(*m_w, "mnuSaveAsIco");
            const QString what = QStringLiteral("name \"%1\", author \"%2\"").arg(name, author);
            // A message here would mean that saving refused a pair the author dialog had accepted.
            QVERIFY2(services.messages().isEmpty(), qPrintable(what));
            QVERIFY2(QFile::exists(path), qPrintable(what));
            ++saved;

            // Copies are taken because ApplyBlank replaces the document's colours and flags before
            // the load.
            const editor::ElementColours colours = doc.ElementColors;
            const editor::ElementFlags flags = doc.ElementOpacity;
            ApplyBlank();
            QVERIFY2(m_w->LoadScheme(path), qPrintable(what));
            QCOMPARE(doc.SchemeName, name);
            QCOMPARE(doc.SchemeAuthor, author);
            QVERIFY(doc.ElementColors == colours);
            QVERIFY(doc.ElementOpacity == flags);
            // The host's reader, with hostReadOptions, must agree with the editor on name and
            // author. It must also give the phone type and the version set on m_host.
            const qir::SchemeReadResult host = qir::ReadSchemeFile(path, qirtest::hostReadOptions());
            QCOMPARE(host.scheme.name, name);
            QCOMPARE(host.scheme.author, author);
            QCOMPARE(host.scheme.phoneType, QStringLiteral("Orvo"));
            QCOMPARE(host.scheme.version, QStringLiteral("2.0.0"));
        }
        // More than 40 of the 160 rounds must reach a save, so refusals cannot hollow out the
        // check.
        QVERIFY2(saved > 40, qPrintable(QString::number(saved)));
    }

private:
    // Another document, so the load has something to replace.
    void ApplyBlank()
    {
        m_w->document().SchemeModified = false;
        // The modified flag is cleared first, so switching to another document does not stop at a
        // question about unsaved changes.
        editortest::choose(*m_w, "mnuRedIco");
    }
};

QIR_TEST_MAIN(SchemeTextRefusalTest)
#include "tst_schemetextrefusal.moc"
