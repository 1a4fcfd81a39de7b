/*
 * Builds the numbered element rows for a language from a fixed table of descriptions, one per
 * element. ElementNames walks elements 1 to kSchemeElements in order, looks each one up in
 * kDescriptions at n - 1 and prefixes its two-digit number. A description that Localised does not
 * give for the language yields an empty row rather than a shorter list, so the row for element n
 * always stays at index n - 1.
 */
#include "plugin/document/ElementTable.h"

#include "platform/localtext.h"

namespace QIR_MODEL_NS {
namespace {

// Descriptions of elements 1 to 60, kept exactly as users know them,
// misspellings included. The German column does not follow the other two on
// elements 12, 13 and 15.
const qir::LocalText kDescriptions[qir::kSchemeElements] = {
    {"Datum a čas/Data v adresáři", "Font display date / time", "Schrift Display Datum/Zeit innen"},
    {"Podklad - Operátor/SMS/Adresář", "Surface around time / date / provider", "Schrift Display Datum/Zeit aussen / Hintergrundfarbe Standby"},
    {"Záhlaví", "Base window font", "Basisfenstertitel Schrift"},
    {"Pozadí záhlaví", "Base window background", "Basisfenstertitel Hintergrund"},
    {"Číslo aktuálního menu", "Base window title font number", "Basisfenstertitel Schrift Menünummer"},
    {"Text tlačítka v dolní části", "Softkeys font", "Softkeys Schrift"},
    {"Pozadí tlačítek 06", "Softkeys background", "Softkeys Hintergrund"},
    {"!! Rezervované místo !!", "???", "???"},
    {"!! Rezervované místo !!", "???", "???"},
    {"!! Rezervované místo !!", "???", "???"},
    {"Adresář - Telefonní číslo", "Font phone numbers", "Textfarbe für Telefonnummern"},
    {"!! Rezervované místo !!", "???", "Textfarbe für eMail und Homepage"},
    {"Adresář - Email, Webová adresa", "Font email, homepage", "Textfarbe für Adresse"},
    {"!! Rezervované místo !!", "???", "???"},
    {"Adresář - Adresa", "Font address", "???"},
    {"Menu1 - Vybraná položka", "Select menu font", "Menüauswahl Schrift"},
    {"Menu1 - Pozadí 16", "Select menu background", "Menüauswahl Hintergrund"},
    {"Menu1 - Okraj 16 / Kalendář", "Select menu border (calendar border)", "Menüauswahl Rahmen (Kalender Auswahl Rahmen)"},
    {"Menu1 - Stín vybrané položky", "Select menu shaddow", "Menüauswahl Schatten"},
    {"Menu1 - Nevybrané položky", "Menu font not selected", "Menü Text nicht ausgewählt"},
    {"Menu1 - Pozadí", "Text menu background", "Textmenüs Hintergrund"},
    {"Stín záhlaví", "Base window shaddow", "Basisfenstertitel Schatten"},
    {"Operátor - vnitřní text", "Provider font inner", "Providername Text innen"},
    {"Operátor - vnější text", "Provider font border", "Providername Text aussen"},
    {"Indikátor MARK - text", "Marked text", "Markierter Text"},
    {"Indikátor MARK - pozadí", "Marked text background", "Markierung Hintergrund"},
    {"Kurzor", "Cursor", "Cursor"},
    {"Scroll - jezdec", "Scroll mark text menu", "Scrollmarkierung Textmenü"},
    {"Scroll - dráha", "Scrollbar text menu", "Scrollleiste Textmenüs"},
    {"Menu2 - nevybrané položky", "Message window text not marked", "Meldungsfenster Text nicht markiert / Meldung"},
    {"Menu2 - podklad", "Message window background", "Meldungsfenster Hintergrund"},
    {"Menu2 - nadpis", "Message window title text", "Meldungsfenster Titelleiste Text"},
    {"Menu2 - podklad pod nadpis", "Message window title text background", "Meldungsfenster Titelleiste Hintergrund"},
    {"Menu2 - okraj okna", "Message window border", "Meldungsfenster Rahmen"},
    {"Menu2 - stín okna", "Message window shaddow", "Meldungsfenster Schatten"},
    {"Menu2 - vybraná položka", "Message window text marked", "Meldungsfenster Text markiert"},
    {"Menu2 - podklad vybrané položky", "Message window text marked background", "Meldungsfenster Text markiert Markierungsbalken"},
    {"Menu2 - stín podkladu pod nadpis", "Message window title border shaddow", "Meldungsfenster Titelleiste Schatten"},
    {"Stavový řádek - podklad", "Statusbar background", "Statusbalken Hintergrund"},
    {"Stavový řádek - výplň", "Statusbar filling", "Statusbalken Füllung"},
    {"Stavový řádek - okraj", "Statusbar border", "Statusbalken Rahmen"},
    {"Ikony/tlačítka - obrys", "Radiobutton / symbol border", "Radiobutton / Symbol Rahmen"},
    {"Ikony/tlačítka - výplň", "Radiobutton / symbol background 1", "Radiobutton / Symbol Hintergrund 1"},
    {"Ikony/tlačítka - okraj/vybrané", "Radiobutton selection", "Radiobutton Auswahl"},
    {"Ikony/tlačítka - jeho okoli", "Radiobutton / symbol background 2", "Radiobutton / Symbol Hintergrund 2"},
    {"Kalendář - podklad", "Calendar date background", "Kalender Datum Hintergrund"},
    {"!! Rezervované místo !!", "???", "???"},
    {"Kalendář - narozeniny", "Calendar mark / birthday", "Kalender Markierung / Geburtstag"},
    {"!! Rezervované místo !!", "???", "???"},
    {"!! Rezervované místo !!", "???", "???"},
    {"!! Rezervované místo !!", "???", "???"},
    {"Kalendář - text", "Calendar date text", "Kalender Datum Text"},
    {"!! Rezervované místo !!", "???", "???"},
    {"WAP - odkaz", "WAP Browser - link", "WAP Browser Link auf Seite"},
    {"WAP - navštívený odkaz", "WAP Browser - visitor link", "WAP Browser Link (besucht)"},
    {"Název textového pole", "Form field text", "Formularfelder Text"},
    {"Textové pole / SMS text", "Text input preset text", "Texteingabe fertiger Text"},
    {"Pozadí pod ikony", "Iconmenu background", "Iconmenü Hintergrund (1. Menüebene)"},
    {"!! Rezervované místo !!", "???", "???"},
    {"!! Rezervované místo !!", "???", "???"},
};

} // namespace

QStringList ElementNames(const QString& language)
{
    QStringList names;
    // Every element adds exactly one row, so the final size is known in advance.
    names.reserve(qir::kSchemeElements);
    // n counts from 1 so that it is the element's number as shown, and the table is indexed at n -
    // 1.
    for (int n = 1; n <= qir::kSchemeElements; ++n) {
        // When Localised gives nothing for this language, the row stays empty but keeps its place.
        const std::optional<QString> description = qir::Localised(kDescriptions[n - 1], language);
        // arg(n, 2, 10, '0') pads the number to two decimal digits, so 7 becomes "07" and 60 stays
        // "60". The second arg then fills %2, the one marker left, with the description.
        names.append(description ? QStringLiteral("%1 - %2").arg(n, 2, 10, QLatin1Char('0')).arg(*description)
                                 : QString());
    }
    // Index i of the result holds element i + 1.
    return names;
}

} // namespace QIR_MODEL_NS
