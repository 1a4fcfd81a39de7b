/*
 * Checks what the blue, red and green template menu items do to the editor. Every colour and
 * visibility flag of elements 1 to 60 is compared with a stored template file. The tests also
 * cover the scheme name and caption in the current language, the fresh unsaved document a template
 * starts, no change at all when the save question is cancelled, and a byte-exact save of each
 * template. readFixture turns a fixture's data lines into a Saved record, which the data-driven
 * tests compare against the document and the element list. Each test loads the editor itself after
 * init has reset the shared editor state, and cleanup closes it again.
 */
#include "plugin/document/SchemeTemplates.h"
#include "tests/plugin/EditorFixture.h"
#include "tests/support/ScriptedServices.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using editor::frmMain;
using namespace editortest;

namespace {

// Per-element values read from a fixture file, index 0 holding element 1.
struct Saved {
    QList<quint32> colours; // element 1 first
    QList<int> flags;
};

// The data lines of a saved template: red, green, blue and visibility.
Saved readFixture(const QString& name)
{
    QFile file(QStringLiteral(QIR_TEST_DATA_DIR "/") + name);
    Saved saved;
    if (!file.open(QIODevice::ReadOnly)) return saved;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (int line = 6; line < 66 && line < lines.size(); ++line) {
        const QList<QByteArray> v = lines[line].trimmed().split(' ');
        if (v.size() != 4) return {};
        saved.colours.append(v[0].toUInt() | v[1].toUInt() << 8 | v[2].toUInt() << 16);
        saved.flags.append(v[3].toInt());
    }
    return saved;
}

} // namespace

class TemplatesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { resetEditorState(); }
    void cleanup() { closeEditor(); }

    void shouldPutEveryColourAndFlagOfTheTemplate_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("fixture");
        QTest::newRow("blue") << "mnuBlueIco" << "template-blue.col";
        QTest::newRow("red") << "mnuRedIco" << "template-red.col";
        QTest::newRow("green") << "mnuGreenIco" << "template-green.col";
    }
    void shouldPutEveryColourAndFlagOfTheTemplate()
    {
        QFETCH(QString, key);
        QFETCH(QString, fixture);
        const Saved saved = readFixture(fixture);
        QCOMPARE(saved.colours.size(), 60);
        frmMain* w = loadEditor();
        // Start from a scheme unlike any template.
        for (int n = 1; n <= 60; ++n) {
            w->document().ElementColors[n] = 0x010203;
            ui(w).lstItem->item(n - 1)->setCheckState(Qt::Unchecked);
        }
        // Unmodified, so choosing the template does not stop on the save-changes question a
        // modified scheme raises.
        w->document().SchemeModified = false;
        choose(*w, qPrintable(key));
        for (int n = 1; n <= 60; ++n) {
            QCOMPARE(w->document().ElementColors[n], saved.colours[n - 1]);
            QCOMPARE(w->document().ElementOpacity[n], saved.flags[n - 1]);
            // An element's box is ticked exactly when its template flag is non-zero.
            QCOMPARE(ui(w).lstItem->item(n - 1)->checkState() == Qt::Checked, saved.flags[n - 1] != 0);
        }
    }

    void shouldHideElementsOfTheBlueTemplate()
    {
        const editor::SchemeTemplate& blue = editor::BlueTemplate();
        for (int n : {35, 45}) {
            QCOMPARE(blue.Colour(n), quint32(192)); // red 192, green 0, blue 0
            QCOMPARE(blue.Flag(n), 0);
        }
        // In every template element 45 is hidden; element 35 is hidden only in the blue one and
        // has flag 100 in the others.
        for (const editor::SchemeTemplate& t : editor::SchemeTemplates()) {
            QCOMPARE(t.Flag(45), 0);
            QCOMPARE(t.Flag(35), t.key == QLatin1String("mnuBlueIco") ? 0 : 100);
        }
    }

    void shouldNameNewSchemeInLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // The caption is the language's new-project words followed by the colour word of the
        // template's name.
        QTest::newRow("blue cz") << "Czech" << "mnuBlueIco" << "Modrá QIR" << "Nový projekt - Modrá";
        QTest::newRow("red cz") << "Czech" << "mnuRedIco" << "Červená QIR" << "Nový projekt - Červená";
        QTest::newRow("green cz") << "Czech" << "mnuGreenIco" << "Zelená QIR" << "Nový projekt - Zelená";
        QTest::newRow("blue en") << "English" << "mnuBlueIco" << "Blue QIR" << "New project - Blue";
        QTest::newRow("red en") << "English" << "mnuRedIco" << "Red QIR" << "New project - Red";
        QTest::newRow("green en") << "English" << "mnuGreenIco" << "Green QIR" << "New project - Green";
        QTest::newRow("blue de") << "Deutsch" << "mnuBlueIco" << "Blau QIR" << "Neu project - Blau";
        QTest::newRow("red de") << "Deutsch" << "mnuRedIco" << "Rot QIR" << "Neu project - Rot";
        QTest::newRow("green de") << "Deutsch" << "mnuGreenIco" << "Grünn QIR" << "Neu project - Grünn";
    }
    void shouldNameNewSchemeInLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        frmMain* w = loadEditor();
        editor::Globals().CurrentLanguage = language;
        choose(*w, qPrintable(key));
        QCOMPARE(w->document().SchemeName, name);
        QCOMPARE(ui(w).txtName->text(), name);
        QCOMPARE(ui(w).lblFile->text(), caption);
    }

    void shouldKeepNameAndLabelForUnknownLanguage()
    {
        frmMain* w = loadEditor();
        editor::Globals().CurrentLanguage = QStringLiteral("Klingon");
        choose(*w, "mnuRedIco");
        // With an unknown language the name box and caption keep their earlier text, here the
        // Czech blue name, yet the colours still come from the template.
        QCOMPARE(w->document().SchemeName, QStringLiteral("Modrá QIR"));
        QCOMPARE(ui(w).txtName->text(), QStringLiteral("Modrá QIR"));
        QCOMPARE(ui(w).lblFile->text(), QStringLiteral("Nový projekt - Modrá"));
        QCOMPARE(w->document().ElementColors[1], editor::SchemeTemplates()[1].Colour(1));
    }

    void shouldStartNewUnsavedDocument()
    {
        frmMain* w = loadEditor();
        editor::SchemeDocument& doc = w->document();
        // Leaves traces of a previous scheme: file, author, model word, a non-stock background,
        // one colour pick that adds an undo entry, and a selected row other than 0. Each must be
        // reset by the template.
        doc.CurrentFile = QStringLiteral("/schemes/old.col");
        doc.SchemeAuthor = QStringLiteral("someone");
        doc.PhoneType = QStringLiteral("Pelk");
        QImage red(101, 80, QImage::Format_RGB32);
        red.fill(Qt::red);
        w->setBackgroundPicture(red);
        pick(*w, 4, 0x00FF00);
        ui(w).lstItem->setCurrentRow(20);

        choose(*w, "mnuGreenIco");
        QCOMPARE(doc.CurrentFile, QString());
        QCOMPARE(doc.SchemeAuthor, QString());
        QCOMPARE(doc.PhoneType, QStringLiteral("Orvo"));
        QVERIFY(!doc.SchemeModified);
        QVERIFY(w->fillGuard().EditorReady());
        QCOMPARE(w->backgroundPicture(), frmMain::StockPicture());
        QCOMPARE(w->undoHistory().Count(), 0);
        QVERIFY(!ui(w).ctlMenu->Enabled(QStringLiteral("mnuUndoIco")));
        QVERIFY(!ui(w).ctlMenu->Enabled(QStringLiteral("mnuRedoIco")));
        QVERIFY(ui(w).lstItem->isEnabled());
        QCOMPARE(ui(w).lstItem->currentRow(), 0);
    }

    void shouldLeaveSafeSchemeBoxAsItWas_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::newRow("ticked") << true;
        QTest::newRow("unticked") << false;
    }
    void shouldLeaveSafeSchemeBoxAsItWas()
    {
        QFETCH(bool, ticked);
        frmMain* w = loadEditor();
        ui(w).chkSecure->setChecked(ticked);
        choose(*w, "mnuRedIco");
        QCOMPARE(ui(w).chkSecure->isChecked(), ticked);
    }

    void shouldChangeNothingWhenSaveQuestionIsCancelled()
    {
        frmMain* w = loadEditor();
        editor::SchemeDocument& doc = w->document();
        doc.CurrentFile = QStringLiteral("/schemes/mine.col");
        ui(w).lblFile->setText(QStringLiteral("mine.col"));
        ui(w).txtName->setText(QStringLiteral("Mine"));
        doc.SchemeName = QStringLiteral("Mine");
        doc.SchemeModified = true;
        // This single pick is the undo entry whose survival is checked below, together with the
        // enabled Undo item.
        pick(*w, 9, 0x0000FF);
        ui(w).lstItem->item(44)->setCheckState(Qt::Checked);
        const auto colours = doc.ElementColors;
        qirtest::ScriptedServices dialogs;
        // The one queued answer goes to the save-changes question that the modified scheme raises.
        dialogs.answers.enqueue(qir::MsgResult::Cancel);

        choose(*w, "mnuRedIco");
        QCOMPARE(dialogs.messages().size(), 1); // the save-changes question, answered Cancel
        QCOMPARE(doc.ElementColors, colours);
        QCOMPARE(doc.CurrentFile, QStringLiteral("/schemes/mine.col"));
        QCOMPARE(ui(w).lblFile->text(), QStringLiteral("mine.col"));
        QCOMPARE(ui(w).txtName->text(), QStringLiteral("Mine"));
        QCOMPARE(doc.SchemeName, QStringLiteral("Mine"));
        QVERIFY(doc.SchemeModified);
        QCOMPARE(ui(w).lstItem->item(44)->checkState(), Qt::Checked);
        QCOMPARE(w->undoHistory().Count(), 1);
        QVERIFY(ui(w).ctlMenu->Enabled(QStringLiteral("mnuUndoIco")));
    }

    // Each template saved from the editor is, byte for byte, the file its
    // table describes (the Czech names in the scheme code page).
    void shouldSaveEachTemplateAsItsFile_data() { shouldPutEveryColourAndFlagOfTheTemplate_data(); }
    void shouldSaveEachTemplateAsItsFile()
    {
        QFETCH(QString, key);
        QFETCH(QString, fixture);
        frmMain* w = loadEditor();
        QObject host;
        // A host window with a fixed Tag is attached before saving, so repeated runs produce the
        // same bytes for the comparison with the stored file.
        host.setProperty("Tag", QStringLiteral("2.0.0"));
        w->setHostWindow(&host);
        choose(*w, qPrintable(key));
        const QString target = qirtest::TempRoot() + QLatin1String("/") + fixture;
        // Removes any file left from an earlier run, so only this save can make the comparison
        // pass.
        QFile::remove(target);
        qirtest::ScriptedServices dialogs;
        dialogs.fileNames.enqueue(target);
        choose(*w, "mnuSaveAsIco");
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QFile expected(QStringLiteral(QIR_TEST_DATA_DIR "/") + fixture);
        QVERIFY(expected.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), expected.readAll());
        // Saving as a file clears the modified mark.
        QVERIFY(!w->document().SchemeModified);
    }
};

QIR_TEST_MAIN(TemplatesTest)
#include "tst_templates.moc"
