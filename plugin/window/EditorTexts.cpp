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
    return text.replace(QLatin1String("%1"), Model::word())
        .replace(QLatin1String("%2"), Model::versionText().section(QLatin1Char('.'), 0, 1));
}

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

enum class TextProperty { WindowCaption, FrameCaption, Caption, ToolTip, TabCaption3, Text };

// The control by its object name; the window itself is "frmMain".
struct WindowText {
    const char* control;
    TextProperty property;
    qir::LocalText text;
};

// The safety text is one paragraph; the box wraps it.
constexpr const char* kSafetyCzech =
    "Odškrtnutím políčka u prvku se objekt na displeji stává "
    "transparentním. Pokud více objektů necháte transparentních, "
    "může dojít ke ztrátě orientace na displeji. Doporučuji "
    "označit políčko 'Bezpečné schéma', které nedovolí uložení "
    "transparentního schéma.";
constexpr const char* kSafetyEnglish =
    "Uncheck boxes near element object on display becomes "
    "transparent. If more elements you will let "
    "transparent, may get to losses orientation on display. "
    "Recommend mark box 'Safe scheme', which forbid "
    "storage transparent diagram.";
constexpr const char* kSafetyGerman =
    "Abstreichen Fach an Element sich Objekt am Bildschirm "
    "kommt vor transparent. Bis wohin mehr der "
    "Elemente laufen lassen transparent, es kommen kann zu "
    "Orientierungsverlust am Bildschirm. Empfehlen "
    "bezeichnen Fach 'Sicher Schema', die unzulässige "
    "Aufspeicherung transparent Schema.";

// In the order the texts are set.
const WindowText kWindowTexts[] = {
    {"frmMain", TextProperty::WindowCaption, {"QIR - Editor barevného schéma (Plug-in Siemens %1 v%2)", "QIR - Colour Scheme Editor (Plug-in Siemens %1 v%2)", "QIR - Editor farbig schema (Plug-in Siemens %1 v%2)"}},
    {"frmItems", TextProperty::FrameCaption, {"Prvky", "Elements", "Elemente"}},
    {"frmColor", TextProperty::FrameCaption, {"Barvy", "Colors", "Farben"}},
    {"frmPreview", TextProperty::FrameCaption, {"Náhled na schéma / Klikací mapa", "Preview / ImageMap", "Vorschau / Bildmappe"}},
    {"frmOption", TextProperty::FrameCaption, {"Nastavení schéma", "Options", "Einstellen"}},
    {"frmZoom", TextProperty::FrameCaption, {"Zoom 2x / Klikací mapa", "Zoom 2x / ImageMap", "Zoom 2x / Bildmappe"}},
    {"lblSoubor", TextProperty::Caption, {"Soubor:", "File:", "Datei:"}},
    {"lblSchema", TextProperty::Caption, {"Schéma:", "Name:", "Name:"}},
    {"lblNeobsahuji", TextProperty::Caption, {"Náhledy schéma neobsahují prvky 15:27:39:40:41:54:55", "Preview not contain this Elements 15:27:39:40:41:54:55", "Vorschau enthält nicht die Elemente 15:27:39:40:41:54:55"}},
    {"lblPozor", TextProperty::Caption, {"Experimenty s transparencí můžou vést ke ztrátě orientace v menu mobilu!", "If more elements you will let transparent, may get to losses orientation on display!", "Bis wohin mehr der Elemente laufen lassen transparent, es kommen kann zu Orientierungsverlust am Bildschirm!"}},
    {"chkOP", TextProperty::Caption, {"Bez názvu operátora", "Don't show Provider Name", "Providername ausblenden"}},
    {"chkBlink", TextProperty::Caption, {"Bliknutí při kliknutí na náhled", "Flash on Select", "Beim Wählen aufblitzen"}},
    {"chkAuto", TextProperty::Caption, {"Automaticky vykreslovat změny", "Autoredraw Scheme when change", "Umzeichen Shema wen Verfärbung"}},
    {"chkSecure", TextProperty::Caption, {"Bezpečné schéma", "Safe Scheme", "Sicher Schema"}},
    {"chkLCD", TextProperty::Caption, {"Použít barvy displeje", "LCD colors", "LCD farbe"}},
    {"cmdColorMixed", TextProperty::ToolTip, {"Namíchat barvu", "Mix Color", "Farbe mixen"}},
    {"cmdRefresh", TextProperty::ToolTip, {"Obnovit", "Refresh", "Erfrischen"}},
    {"cmdFlash", TextProperty::ToolTip, {"Nápověda", "Help", "Hilfe"}},
    {"cmdSecure", TextProperty::ToolTip, {"Nápověda", "Help", "Hilfe"}},
    {"cmdAutor", TextProperty::ToolTip, {"Autor", "Author", "Autor"}},
    {"SSTab1", TextProperty::TabCaption3, {"Vlastní", "Custom", "Speziell"}},
    {"txtInfo", TextProperty::Text, {kSafetyCzech, kSafetyEnglish, kSafetyGerman}},
};

void applyText(QObject* control, TextProperty property, const QString& text)
{
    switch (property) {
    case TextProperty::WindowCaption:
        if (auto* w = qobject_cast<QWidget*>(control)) w->setWindowTitle(text);
        break;
    case TextProperty::FrameCaption:
        if (auto* g = qobject_cast<QGroupBox*>(control)) g->setTitle(text);
        break;
    case TextProperty::Caption:
        if (auto* l = qobject_cast<QLabel*>(control)) l->setText(text);
        if (auto* c = qobject_cast<QCheckBox*>(control)) c->setText(text);
        break;
    case TextProperty::ToolTip:
        if (auto* w = qobject_cast<QWidget*>(control)) w->setToolTip(text);
        break;
    case TextProperty::TabCaption3:
        if (auto* t = qobject_cast<QTabWidget*>(control)) t->setTabText(3, text);
        break;
    case TextProperty::Text:
        if (auto* e = qobject_cast<QPlainTextEdit*>(control)) e->setPlainText(text);
        break;
    }
}

// The recent slot of a menu key, or 0.
int recentSlot(const QString& key)
{
    for (int slot = 1; slot <= qir::kPluginRecentCount; ++slot)
        if (key == RecentItemKey(slot)) return slot;
    return 0;
}

} // namespace

std::optional<QString> MenuCaption(const QString& key, const QString& language)
{
    for (const MenuText& row : kMenuTexts) {
        if (key != QLatin1String(row.key)) continue;
        const std::optional<QString> caption = qir::Localised(row.caption, language);
        return caption ? std::optional<QString>(withModelWord(*caption)) : std::nullopt;
    }
    return std::nullopt;
}

void SetMenuTexts(qir::PopMenu& kit, const QString& language, const QStringList& recentFiles)
{
    if (qir::LanguageColumn(language) < 0) return;
    const QString undo = QStringLiteral("mnuUndoIco");
    const QString redo = QStringLiteral("mnuRedoIco");
    bool undoEnabled = false;
    bool redoEnabled = false;
    for (const MenuText& row : kMenuTexts) {
        const QString key = QLatin1String(row.key);
        const int slot = recentSlot(key);
        if (slot > 0 && slot <= recentFiles.size() && !recentFiles[slot - 1].isEmpty()) continue;
        if (key == undo) {
            undoEnabled = kit.Enabled(undo);
            redoEnabled = kit.Enabled(redo);
        }
        kit.setCaption(key, withModelWord(*qir::Localised(row.caption, language)));
        if (key == redo) {
            kit.setEnabled(undo, undoEnabled);
            kit.setEnabled(redo, redoEnabled);
        }
    }
}

void SetWindowTexts(QWidget& window, const QString& language)
{
    // Another language keeps the designed texts, the Czech ones; setting them
    // gives the caption and the safety text too, which have none of their own.
    for (const WindowText& row : kWindowTexts) {
        const QString name = QLatin1String(row.control);
        QObject* control = name == window.objectName() ? &window : window.findChild<QObject*>(name);
        Q_ASSERT_X(control, "SetWindowTexts", row.control);
        if (control) applyText(control, row.property, withModelWord(qir::LocalisedOrCzech(row.text, language)));
    }
}

} // namespace QIR_MODEL_NS
