/*
 * Tests that picking a language from the editor's menu retranslates window captions, labels,
 * tooltips, tab texts, the safety text, menu captions and element names, and stores the choice. It
 * also checks that the switch leaves some designed texts, ticks, selection, undo/redo states and
 * filled recent-file names as they were. Each test starts from resetEditorState, loads the window
 * through the fixture, switches with choose and reaches the controls through ui(w). With nothing
 * stored the window speaks Czech. An unrecognised stored name is kept as the current language but
 * leaves the designed Czech texts and empty element names.
 */
#include "platform/settings.h"
#include "tests/plugin/EditorFixture.h"
#include "tests/support/ScriptedServices.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

using editor::frmMain;
using namespace editortest;

namespace {

// Maps a language name to the menu item that selects it; any name other than English or Deutsch,
// "Czech" included, falls to the Czech item.
const char* languageItem(const QString& language)
{
    if (language == QLatin1String("English")) return "mnuEnglishIco";
    if (language == QLatin1String("Deutsch")) return "mnuDeutschIco";
    return "mnuCzechIco";
}

// Writes the language to the settings store, where the editor reads it at load, so it must run
// before loadEditor.
void storeLanguage(const QString& language)
{
    qir::SettingsChange().setLanguage(language).store();
}

// Collects every row's check state in list order, so two snapshots compare equal only if no tick
// changed.
QList<Qt::CheckState> ticks(const QListWidget& list)
{
    QList<Qt::CheckState> states;
    for (int i = 0; i < list.count(); ++i) states.append(list.item(i)->checkState());
    return states;
}

} // namespace

class EditorTextsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { resetEditorState(); }
    void cleanup() { closeEditor(); }

    // Each row gives a target language and the texts expected after switching to it; the scheme
    // label reads "Name:" in both English and German.
    void shouldSwitchWindowTextsAndStoreLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QString>("authorTip");
        QTest::addColumn<QString>("secure");
        QTest::addColumn<QString>("customTab");
        QTest::addColumn<QString>("safetyStart");
        QTest::newRow("English") << "English" << "QIR - Colour Scheme Editor (Plug-in Siemens Orvo v1.0)" << "Name:"
                                 << "Author" << "Safe Scheme" << "Custom" << "Uncheck boxes near element object";
        QTest::newRow("German") << "Deutsch" << "QIR - Editor farbig schema (Plug-in Siemens Orvo v1.0)" << "Name:"
                                << "Autor" << "Sicher Schema" << "Speziell" << "Abstreichen Fach an Element";
        QTest::newRow("Czech") << "Czech" << "QIR - Editor barevného schéma (Plug-in Siemens Orvo v1.0)" << "Schéma:"
                               << "Autor" << "Bezpečné schéma" << "Vlastní" << "Odškrtnutím políčka u prvku";
    }
    void shouldSwitchWindowTextsAndStoreLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, caption);
        QFETCH(QString, schema);
        QFETCH(QString, authorTip);
        QFETCH(QString, secure);
        QFETCH(QString, customTab);
        QFETCH(QString, safetyStart);
        // Start from another language, so every text has to change.
        storeLanguage(language == QLatin1String("Czech") ? QStringLiteral("English") : QStringLiteral("Czech"));
        frmMain* w = loadEditor();
        choose(*w, languageItem(language));

        // The switch updates both the in-memory current language and the stored one, so the next
        // load starts in it.
        QCOMPARE(editor::Globals().CurrentLanguage, language);
        QCOMPARE(qir::StoredLanguage(), std::optional<QString>(language));
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(ui(w).lblSchema->text(), schema);
        QCOMPARE(ui(w).cmdAutor->toolTip(), authorTip);
        QCOMPARE(ui(w).chkSecure->text(), secure);
        // Tab 3 is translated, while tab 0 keeps its designed caption, as checked below.
        QCOMPARE(ui(w).SSTab1->tabText(3), customTab);
        QVERIFY(ui(w).txtInfo->toPlainText().startsWith(safetyStart));
        // In every language the safety text must be one paragraph with no line break.
        QVERIFY(!ui(w).txtInfo->toPlainText().contains(QLatin1Char('\n')));
        // Texts no language changes.
        QCOMPARE(ui(w).frmSafety->title(), QStringLiteral("Bezpečnost"));
        QCOMPARE(ui(w).cmdBackPicture->toolTip(), QStringLiteral("Obrázek na pozadí"));
        QCOMPARE(ui(w).SSTab1->tabText(0), QStringLiteral("Pal 1"));
    }

    void shouldJoinSafetyTextIntoOneParagraph()
    {
        // English is stored before the load, so translation happens at load with no menu switch;
        // the sentences are joined with single spaces.
        storeLanguage(QStringLiteral("English"));
        frmMain* w = loadEditor();
        QCOMPARE(ui(w).txtInfo->toPlainText(),
                 QStringLiteral("Uncheck boxes near element object on display becomes transparent. If more elements "
                                "you will let transparent, may get to losses orientation on display. Recommend mark "
                                "box 'Safe scheme', which forbid storage transparent diagram."));
    }

    // Keys cover top-level menus, items, empty recent slots, the language items (each named in its
    // own language, so "Čeština" also under German) and a separator, whose caption stays "-".
    void shouldCaptionMenuPerLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        QTest::newRow("cz file") << "Czech" << "mnuSouborTOP" << "Soubor";
        QTest::newRow("cz save as") << "Czech" << "mnuSaveAsIco" << "Uložit jako...";
        QTest::newRow("cz recent") << "Czech" << "mnuRecent3Ico" << "(žádný)";
        QTest::newRow("en edit") << "English" << "mnuEditTOP" << "Edit";
        QTest::newRow("en recent") << "English" << "mnuRecent5Ico" << "(none)";
        QTest::newRow("en about") << "English" << "mnuAboutIco" << "About Plug-in";
        QTest::newRow("de edit") << "Deutsch" << "mnuEditTOP" << "Herrstellungen";
        QTest::newRow("de flash") << "Deutsch" << "mnuFlashIco" << "Beim Wählen aufblitzen";
        QTest::newRow("de recent open") << "Deutsch" << "mnuOtevritPosledniIco" << "Öffnen rezent";
        QTest::newRow("de explorer") << "Deutsch" << "mnuMobilExplorerIco" << "Orvo Explorer";
        QTest::newRow("de Czech item") << "Deutsch" << "mnuCzechIco" << "Čeština";
        QTest::newRow("en German item") << "English" << "mnuDeutschIco" << "Deutsch";
        QTest::newRow("de separator") << "Deutsch" << "mnuSep4" << "-";
    }
    void shouldCaptionMenuPerLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, caption);
        frmMain* w = loadEditor();
        // Nothing is stored after init, so the editor loads in Czech and the Czech rows switch to
        // the language already in force.
        choose(*w, languageItem(language));
        // Reads the caption the menu control holds for the key.
        QCOMPARE(ui(w).ctlMenu->Caption(key), caption);
    }

    void shouldKeepUndoAndRedoStatesOverRecaptioning()
    {
        frmMain* w = loadEditor();
        // One colour edit makes Undo available and leaves Redo off; the language switch below
        // recaptions both but must keep those states.
        pick(*w, 5, 0xFF0000);
        QVERIFY(ui(w).ctlMenu->Enabled(QStringLiteral("mnuUndoIco")));
        QVERIFY(!ui(w).ctlMenu->Enabled(QStringLiteral("mnuRedoIco")));
        choose(*w, "mnuEnglishIco");
        QCOMPARE(ui(w).ctlMenu->Caption(QStringLiteral("mnuUndoIco")), QStringLiteral("Undo"));
        QCOMPARE(ui(w).ctlMenu->Caption(QStringLiteral("mnuRedoIco")), QStringLiteral("Redo"));
        QVERIFY(ui(w).ctlMenu->Enabled(QStringLiteral("mnuUndoIco")));
        QVERIFY(!ui(w).ctlMenu->Enabled(QStringLiteral("mnuRedoIco")));

        // Undoing swaps the states; the second switch, to German, must carry the swapped states
        // over as well.
        choose(*w, "mnuUndoIco");
        choose(*w, "mnuDeutschIco");
        QVERIFY(!ui(w).ctlMenu->Enabled(QStringLiteral("mnuUndoIco")));
        QVERIFY(ui(w).ctlMenu->Enabled(QStringLiteral("mnuRedoIco")));
    }

    void shouldKeepFileNamesOnFilledRecentSlots()
    {
        frmMain* w = loadEditor();
        // Only the first of the five recent slots holds a path; its caption is set to the file
        // name by hand before the switch.
        editor::Globals().RecentFiles = {QStringLiteral("/schemes/zima.col"), QString(), QString(), QString(),
                                         QString()};
        ui(w).ctlMenu->setCaption(QStringLiteral("mnuRecent1Ico"), QStringLiteral("zima.col"));
        // Retranslation gives only the empty slots the language's "(none)" caption; the filled
        // slot keeps its file name.
        choose(*w, "mnuEnglishIco");
        QCOMPARE(ui(w).ctlMenu->Caption(QStringLiteral("mnuRecent1Ico")), QStringLiteral("zima.col"));
        for (const char* key : {"mnuRecent2Ico", "mnuRecent3Ico", "mnuRecent4Ico", "mnuRecent5Ico"})
            QCOMPARE(ui(w).ctlMenu->Caption(QLatin1String(key)), QStringLiteral("(none)"));
    }

    void shouldSpeakCzechWithoutStoredLanguage()
    {
        frmMain* w = loadEditor();
        // With nothing stored, the load falls back to Czech and shows the designed Czech window,
        // file label and element names; row 26 holds element 27.
        QCOMPARE(editor::Globals().CurrentLanguage, QStringLiteral("Czech"));
        QCOMPARE(w->windowTitle(), QStringLiteral("QIR - Editor barevného schéma (Plug-in Siemens Orvo v1.0)"));
        QCOMPARE(ui(w).lblFile->text(), QStringLiteral("Nový projekt - Modrá"));
        QCOMPARE(ui(w).lstItem->item(26)->text(), QStringLiteral("27 - Kurzor"));
        QVERIFY(!qir::StoredLanguage()); // not written back
    }

    void shouldLeaveDesignedTextsForUnknownLanguage()
    {
        // Lower-case "czech" matches none of the known names, so it is kept verbatim as the
        // current language but brings no translation.
        storeLanguage(QStringLiteral("czech"));
        frmMain* w = loadEditor();
        QCOMPARE(editor::Globals().CurrentLanguage, QStringLiteral("czech"));
        // The Czech texts the window is built with stay, caption and safety text included.
        QCOMPARE(w->windowTitle(), QStringLiteral("QIR - Editor barevného schéma (Plug-in Siemens Orvo v1.0)"));
        QCOMPARE(ui(w).lblFile->text(), QStringLiteral("Nový projekt - Modrá"));
        QVERIFY(ui(w).txtInfo->toPlainText().startsWith(QStringLiteral("Odškrtnutím políčka u prvku")));
        QCOMPARE(ui(w).lblSchema->text(), QStringLiteral("Schéma:"));
        QCOMPARE(ui(w).frmItems->title(), QStringLiteral("Prvky"));
        QCOMPARE(ui(w).ctlMenu->Caption(QStringLiteral("mnuEditTOP")), QStringLiteral("Úpravy"));
        QCOMPARE(ui(w).ctlMenu->Caption(QStringLiteral("mnuRecent1Ico")), QStringLiteral("(žádný)"));
        // For an unknown language the element names are left empty while the list keeps all 60
        // rows.
        for (int i = 0; i < ui(w).lstItem->count(); ++i) QCOMPARE(ui(w).lstItem->item(i)->text(), QString());
        QCOMPARE(ui(w).lstItem->count(), 60);
    }

    // The save question is the one question that is never left out: unasked
    // it would keep the window open for good.
    void shouldCloseModifiedSchemeInUnknownLanguage_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        // The answer is kept as an int so it can be a test column; No closes without saving,
        // Cancel makes close() return false.
        QTest::newRow("No closes") << int(qir::MsgResult::No) << true;
        QTest::newRow("Cancel keeps it open") << int(qir::MsgResult::Cancel) << false;
    }
    void shouldCloseModifiedSchemeInUnknownLanguage()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        // "Klingon" is unknown, yet the save question is asked in English, as the text check below
        // requires.
        storeLanguage(QStringLiteral("Klingon"));
        frmMain* w = loadEditor();
        w->show();
        w->document().SchemeModified = true;
        // ScriptedServices stands in for the dialogs in this scope, answering from its queue and
        // recording each message; exactly one message may be asked.
        qirtest::ScriptedServices dialogs;
        dialogs.answers.enqueue(qir::MsgResult(answer));
        QCOMPARE(w->close(), closed);
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.messages().first().text, QStringLiteral("Save changes in actual scheme?"));
        QCOMPARE(dialogs.messages().first().buttons, qir::MsgButtons::YesNoCancel);
    }

    void shouldNameElementsPerLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("element");
        QTest::addColumn<QString>("name");
        const struct {
            int element;
            const char* czech;
            const char* english;
            const char* german;
        } rows[] = {
            {1, "01 - Datum a čas/Data v adresáři", "01 - Font display date / time",
             "01 - Schrift Display Datum/Zeit innen"},
            {12, "12 - !! Rezervované místo !!", "12 - ???", "12 - Textfarbe für eMail und Homepage"},
            {13, "13 - Adresář - Email, Webová adresa", "13 - Font email, homepage", "13 - Textfarbe für Adresse"},
            {15, "15 - Adresář - Adresa", "15 - Font address", "15 - ???"},
            {27, "27 - Kurzor", "27 - Cursor", "27 - Cursor"},
            {60, "60 - !! Rezervované místo !!", "60 - ???", "60 - ???"},
        };
        for (const auto& r : rows) {
            // fromUtf8 because the table's C strings hold UTF-8 Czech and German letters.
            QTest::addRow("cz %d", r.element) << "Czech" << r.element << QString::fromUtf8(r.czech);
            QTest::addRow("en %d", r.element) << "English" << r.element << QString::fromUtf8(r.english);
            QTest::addRow("de %d", r.element) << "Deutsch" << r.element << QString::fromUtf8(r.german);
        }
    }
    void shouldNameElementsPerLanguage()
    {
        QFETCH(QString, language);
        QFETCH(int, element);
        QFETCH(QString, name);
        frmMain* w = loadEditor();
        choose(*w, languageItem(language));
        // Element n sits at list row n - 1.
        QCOMPARE(ui(w).lstItem->item(element - 1)->text(), name);
    }

    void shouldKeepTicksAndSelectionOverLanguageSwitch()
    {
        frmMain* w = loadEditor();
        // Row 6 is element 7 and row 44 element 45; current row 33 is element 34.
        ui(w).lstItem->item(6)->setCheckState(Qt::Unchecked);
        ui(w).lstItem->item(44)->setCheckState(Qt::Checked);
        ui(w).lstItem->setCurrentRow(33);
        const QList<Qt::CheckState> before = ticks(*ui(w).lstItem);
        w->document().SchemeModified = false; // the ticks above were edits; the switch is none
        choose(*w, "mnuDeutschIco");
        QCOMPARE(ticks(*ui(w).lstItem), before);
        QCOMPARE(ui(w).lstItem->currentRow(), 33);
        QCOMPARE(ui(w).lstItem->count(), 60);
        // A switch made outside a fill leaves the editor ready again.
        QVERIFY(w->fillGuard().EditorReady());
        QVERIFY(!w->document().SchemeModified);
        // A switch inside a fill leaves the editor to the fill.
        {
            // The Fill object holds the guard open until this block ends; EditorReady turns true
            // again only when it is destroyed.
            const editor::FillGuard::Fill fill = w->fillGuard().open();
            choose(*w, "mnuEnglishIco");
            QVERIFY(!w->fillGuard().EditorReady());
        }
        QVERIFY(w->fillGuard().EditorReady());
        QCOMPARE(ticks(*ui(w).lstItem), before);

        // With nothing selected, nothing gets selected.
        ui(w).lstItem->setCurrentRow(-1);
        // Choosing English again, the language already in force, must keep the list without a
        // current row.
        choose(*w, "mnuEnglishIco");
        QCOMPARE(ui(w).lstItem->currentRow(), -1);
        QCOMPARE(ui(w).lstItem->item(0)->text(), QStringLiteral("01 - Font display date / time"));
    }
};

QIR_TEST_MAIN(EditorTextsTest)
#include "tst_editortexts.moc"
