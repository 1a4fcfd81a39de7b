/*
 * Holds the editor's Czech, English and German texts as qir::LocalText triples and puts them on
 * the menu and window for a chosen language. Menu captions live in kMenuTexts, looked up by item
 * key: MenuCaption serves a single item, while SetMenuTexts walks the whole table against a
 * qir::PopMenu. Window texts are separate constants, which SetWindowTexts applies to controls
 * found by object name. Menu captions and the window title pass through withModelWord to fill in
 * the model word and short version. Both setters build a qir::LanguageTexts first and stop when it
 * tests false, so an unknown language leaves everything as it was.
 */
#include "plugin/window/EditorTexts.h"

#include "platform/localtext.h"
#include "platform/settings.h"
#include "plugin/Model.h"
#include "plugin/window/EditorMenu.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

namespace QIR_MODEL_NS {
namespace {

// "%1" stands for the model word and "%2" for the plug-in's version as
// major.minor; no other text holds a per cent sign.
QString withModelWord(QString text)
{
    // Each replace acts on every occurrence. With a version of "2.31.7", section(…, 0, 1) keeps
    // "2.31", so the caption ends "Siemens <word> v2.31".
    return text.replace(QLatin1String("%1"), Model::word())
        .replace(QLatin1String("%2"), Model::versionText().section(QLatin1Char('.'), 0, 1));
}

// Pairs a menu key with its three captions. Items without a row, such as separators and the
// language names, are never re-captioned by SetMenuTexts.
struct MenuText {
    const char* key;
    qir::LocalText caption;
};

// In the order the captions are set.
const MenuText kMenuTexts[] = {
    {"mnuSouborTOP", {"Soubor", "File", "Datei"}},
    {"mnuNovyIco", {"Nový", "New", "Neu"}},
    {"mnuBlueIco", {"Modrá", "Blue", "Blau"}},
    {"mnuRedIco", {"Červená", "Red", "Rot"}},
    {"mnuGreenIco", {"Zelená", "Green", "Grün"}},
    {"mnuOtevritIco", {"Otevřít", "Open", "Öffnen"}},
    {"mnuOtevritPosledniIco", {"Otevřít poslední", "Open Recent", "Öffnen rezent"}},
    {"mnuRecent1Ico", {"(žádný)", "(none)", "(nichts)"}},
    {"mnuRecent2Ico", {"(žádný)", "(none)", "(nichts)"}},
    {"mnuRecent3Ico", {"(žádný)", "(none)", "(nichts)"}},
    {"mnuRecent4Ico", {"(žádný)", "(none)", "(nichts)"}},
    {"mnuRecent5Ico", {"(žádný)", "(none)", "(nichts)"}},
    {"mnuMobilExplorerIco", {"%1 Explorer", "%1 Explorer", "%1 Explorer"}},
    {"mnuUlozitIco", {"Uložit", "Save", "Speichern"}},
    {"mnuSaveAsIco", {"Uložit jako...", "Save As...", "Speichern als..."}},
    {"mnuKonecIco", {"Konec", "Exit", "Beenden"}},
    {"mnuEditTOP", {"Úpravy", "Edit", "Herrstellungen"}},
    {"mnuUndoIco", {"Zpět", "Undo", "Zurück"}},
    {"mnuRedoIco", {"Znovu", "Redo", "Wieder"}},
    {"mnuToolsTOP", {"Nástroje", "Tools", "Werkzeuge"}},
    {"mnuLanguageIco", {"Jazyk", "Language", "Sprache"}},
    {"mnuCreateScreenIco", {"Vytvoř náhled", "Create Screenshot", "Sichtbildung"}},
    {"mnuNapovedaTOP", {"Nápověda", "Help", "Hilfe"}},
    {"mnuNapovedaIco", {"Nápověda", "Help", "Hilfe"}},
    {"mnuSecureIco", {"Bezpečné schéma", "Safe Scheme", "Sicher Schema"}},
    {"mnuFlashIco", {"Bliknutí při...", "Flash on Select", "Beim Wählen aufblitzen"}},
    {"mnuAboutIco", {"O zásuvném modulu", "About Plug-in", "Plug-in"}},
};

// The window texts, in the order they are set. The safety text is one
// paragraph; the box wraps it.
const qir::LocalText kCaption{"QIR - Editor barevného schéma (Plug-in Siemens %1 v%2)",
                              "QIR - Colour Scheme Editor (Plug-in Siemens %1 v%2)",
                              "QIR - Editor farbig schema (Plug-in Siemens %1 v%2)"};
const qir::LocalText kItemsFrame{"Prvky", "Elements", "Elemente"};
const qir::LocalText kColourFrame{"Barvy", "Colors", "Farben"};
const qir::LocalText kPreviewFrame{"Náhled na schéma / Klikací mapa", "Preview / ImageMap", "Vorschau / Bildmappe"};
const qir::LocalText kOptionFrame{"Nastavení schéma", "Options", "Einstellen"};
const qir::LocalText kZoomFrame{"Zoom 2x / Klikací mapa", "Zoom 2x / ImageMap", "Zoom 2x / Bildmappe"};
const qir::LocalText kFileLabel{"Soubor:", "File:", "Datei:"};
const qir::LocalText kNameLabel{"Schéma:", "Name:", "Name:"};
const qir::LocalText kNotShown{"Náhledy schéma neobsahují prvky 15:27:39:40:41:54:55",
                               "Preview not contain this Elements 15:27:39:40:41:54:55",
                               "Vorschau enthält nicht die Elemente 15:27:39:40:41:54:55"};
// The texts of each LocalText here read Czech, then English, then German.
const qir::LocalText kWarning{
    "Experimenty s transparencí můžou vést ke ztrátě orientace v menu mobilu!",
    "If more elements you will let transparent, may get to losses orientation on display!",
    "Bis wohin mehr der Elemente laufen lassen transparent, es kommen kann zu Orientierungsverlust am Bildschirm!"};
const qir::LocalText kNoOperator{"Bez názvu operátora", "Don't show Provider Name", "Providername ausblenden"};
const qir::LocalText kFlash{"Bliknutí při kliknutí na náhled", "Flash on Select", "Beim Wählen aufblitzen"};
const qir::LocalText kAutoRedraw{"Automaticky vykreslovat změny", "Autoredraw Scheme when change",
                                 "Umzeichen Shema wen Verfärbung"};
const qir::LocalText kSafeScheme{"Bezpečné schéma", "Safe Scheme", "Sicher Schema"};
const qir::LocalText kDisplayColours{"Použít barvy displeje", "LCD colors", "LCD farbe"};
const qir::LocalText kMixTip{"Namíchat barvu", "Mix Color", "Farbe mixen"};
const qir::LocalText kRefreshTip{"Obnovit", "Refresh", "Erfrischen"};
const qir::LocalText kHelpTip{"Nápověda", "Help", "Hilfe"};
const qir::LocalText kAuthorTip{"Autor", "Author", "Autor"};
const qir::LocalText kCustomTab{"Vlastní", "Custom", "Speziell"};
const qir::LocalText kSafetyText{
    "Odškrtnutím políčka u prvku se objekt na displeji stává "
    "transparentním. Pokud více objektů necháte transparentních, "
    "může dojít ke ztrátě orientace na displeji. Doporučuji "
    "označit políčko 'Bezpečné schéma', které nedovolí uložení "
    "transparentního schéma.",
    "Uncheck boxes near element object on display becomes "
    "transparent. If more elements you will let "
    "transparent, may get to losses orientation on display. "
    "Recommend mark box 'Safe scheme', which forbid "
    "storage transparent diagram.",
    "Abstreichen Fach an Element sich Objekt am Bildschirm "
    "kommt vor transparent. Bis wohin mehr der "
    "Elemente laufen lassen transparent, es kommen kann zu "
    "Orientierungsverlust am Bildschirm. Empfehlen "
    "bezeichnen Fach 'Sicher Schema', die unzulässige "
    "Aufspeicherung transparent Schema."};

// The window's control of that object name.
template <typename Control>
Control* control(QWidget& window, const char* name)
{
    // findChild searches every descendant of the window by object name; Q_ASSERT_X names the
    // missing control in debug builds only.
    auto* found = window.findChild<Control*>(QLatin1String(name));
    Q_ASSERT_X(found, "SetWindowTexts", name);
    return found;
}

// The recent slot of a menu key, or 0.
int recentSlot(const QString& key)
{
    // Compares the key with RecentItemKey for slots 1 to kPluginRecentCount: "mnuRecent4Ico" gives
    // 4, and "mnuUlozitIco" gives 0.
    for (int slot = 1; slot <= qir::kPluginRecentCount; ++slot)
        if (key == RecentItemKey(slot)) return slot;
    return 0;
}

} // namespace

// BuildEditorMenuBar calls this with "Czech" for the first captions, so the menu bar and
// SetMenuTexts share one table.
std::optional<QString> MenuCaption(const QString& key, const QString& language)
{
    for (const MenuText& row : kMenuTexts) {
        if (key != QLatin1String(row.key)) continue;
        // Localised gives nothing for a language other than the three, and that is passed on as
        // nullopt.
        const std::optional<QString> caption = qir::Localised(row.caption, language);
        return caption ? std::optional<QString>(withModelWord(*caption)) : std::nullopt;
    }
    // A key with no row, such as a separator or a language item, also gives nullopt.
    return std::nullopt;
}

void SetMenuTexts(qir::PopMenu& kit, const QString& language, const QStringList& recentFiles)
{
    // LanguageTexts tests false for an unknown language, so no caption is touched.
    const qir::LanguageTexts text(language);
    if (!text) return;
    const QString undo = QStringLiteral("mnuUndoIco");
    const QString redo = QStringLiteral("mnuRedoIco");
    // The enabled states of Undo and Redo are read just before Undo is captioned and set again
    // right after Redo. Whatever the captioning between them does, both end as they were. Undo's
    // row comes before Redo's in kMenuTexts, so the flags are filled before they are used.
    bool undoEnabled = false;
    bool redoEnabled = false;
    for (const MenuText& row : kMenuTexts) {
        const QString key = QLatin1String(row.key);
        const int slot = recentSlot(key);
        // A recent slot holding a file name keeps it. With recentFiles {"a.sch", ""}, slot 1 is
        // skipped while slot 2, and any slot beyond the list's size, gets the "(none)" text of the
        // language.
        if (slot > 0 && slot <= recentFiles.size() && !recentFiles[slot - 1].isEmpty()) continue;
        if (key == undo) {
            undoEnabled = kit.Enabled(undo);
            redoEnabled = kit.Enabled(redo);
        }
        // Menu captions pass through withModelWord, so the explorer item reads "<word> Explorer".
        kit.setCaption(key, withModelWord(text(row.caption)));
        if (key == redo) {
            kit.setEnabled(undo, undoEnabled);
            kit.setEnabled(redo, redoEnabled);
        }
    }
}

void SetWindowTexts(QWidget& window, const QString& language)
{
    const qir::LanguageTexts text(language);
    if (!text) return;
    // Only the title carries %1 and %2; the other window texts are set as they stand.
    window.setWindowTitle(withModelWord(text(kCaption)));
    control<QGroupBox>(window, "frmItems")->setTitle(text(kItemsFrame));
    control<QGroupBox>(window, "frmColor")->setTitle(text(kColourFrame));
    control<QGroupBox>(window, "frmPreview")->setTitle(text(kPreviewFrame));
    control<QGroupBox>(window, "frmOption")->setTitle(text(kOptionFrame));
    control<QGroupBox>(window, "frmZoom")->setTitle(text(kZoomFrame));
    control<QLabel>(window, "lblSoubor")->setText(text(kFileLabel));
    control<QLabel>(window, "lblSchema")->setText(text(kNameLabel));
    control<QLabel>(window, "lblNeobsahuji")->setText(text(kNotShown));
    control<QLabel>(window, "lblPozor")->setText(text(kWarning));
    control<QCheckBox>(window, "chkOP")->setText(text(kNoOperator));
    control<QCheckBox>(window, "chkBlink")->setText(text(kFlash));
    control<QCheckBox>(window, "chkAuto")->setText(text(kAutoRedraw));
    control<QCheckBox>(window, "chkSecure")->setText(text(kSafeScheme));
    control<QCheckBox>(window, "chkLCD")->setText(text(kDisplayColours));
    control<QToolButton>(window, "cmdColorMixed")->setToolTip(text(kMixTip));
    control<QToolButton>(window, "cmdRefresh")->setToolTip(text(kRefreshTip));
    // cmdFlash and cmdSecure both get the Help tooltip.
    control<QToolButton>(window, "cmdFlash")->setToolTip(text(kHelpTip));
    control<QToolButton>(window, "cmdSecure")->setToolTip(text(kHelpTip));
    control<QToolButton>(window, "cmdAutor")->setToolTip(text(kAuthorTip));
    // Index 3 is the fourth tab; only its text changes, and the other tabs keep theirs.
    control<QTabWidget>(window, "SSTab1")->setTabText(3, text(kCustomTab));
    control<QPlainTextEdit>(window, "txtInfo")->setPlainText(text(kSafetyText));
}

} // namespace QIR_MODEL_NS
