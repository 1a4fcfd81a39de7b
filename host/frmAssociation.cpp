#include "host/frmAssociation.h"

#include "host/HostPictures.h"
#include "host/globals.h"
#include "host/modAssociate.h"
#include "platform/commontexts.h"
#include "platform/localtext.h"
#include "platform/uiservices.h"

#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace host {

const char* const kSchemeProgId = "QIR.FileColourScheme";
const char* const kSchemeTypeDescription = "QIR File Colour Scheme";

namespace {

constexpr QSize kSize(382, 237);

const qir::LocalText kCaption{"Asociace souboru", "File Association", "Datei Assoziation"};
const qir::LocalText kInstruction{
    "Z následujícího seznamu vyberte položky k asociaci s tímto programem.",
    "From the list below, select the file types which you would like QIR to open when you double-click on them in "
    "Explorer.",
    "Aus des folgenden Verzeichnisses ausschöpfen des Postens zu Assoziation mit diesem Programm."};
const qir::LocalText kColumns[] = {
    {"Formát", "Format", "Format"},
    {"Popis", "Description", "Legende"},
    {"Přípony", "File extensions", "Dateinameerweiterunge"},
};
const qir::LocalText kRowDescription{"Soubor barevného schéma", "File Colour Scheme", "Datei farbig schema"};
const char* const kRowType = "COL";

const qir::LocalText kFailedText{
    "Asociaci souboru se nepodařilo dokončit. Nelze zapsat nebo spustit:\n%1",
    "The file association could not be completed. These could not be written or run:\n%1",
    "Die Dateiassoziation konnte nicht abgeschlossen werden. Nicht geschrieben oder ausgeführt werden konnte:\n%1"};
// %1 the extension.
const qir::LocalText kNotTakenText{
    "Asociace souboru byla zapsána, ale pracovní prostředí neotevírá soubory %1 programem QIR.",
    "The file association was written, but the desktop does not open %1 files with QIR.",
    "Die Dateiassoziation wurde geschrieben, aber die Arbeitsumgebung öffnet %1-Dateien nicht mit QIR."};
// %1 the extension. Where no desktop is known, xdg-open looks for the program
// apart from the desktops.
const qir::LocalText kNotTakenByXdgOpenText{
    "Asociace souboru byla zapsána, ale xdg-open neotevírá soubory %1 programem QIR.",
    "The file association was written, but xdg-open does not open %1 files with QIR.",
    "Die Dateiassoziation wurde geschrieben, aber xdg-open öffnet %1-Dateien nicht mit QIR."};
// %1 the program (or file type) that has them.
const qir::LocalText kOpenedByText{"Otevírá je: %1", "It opens them with: %1", "Sie öffnet sie mit: %1"};
// %1 the extension, %2 the program (or file type) that claims it.
const qir::LocalText kStillClaimedText{
    "Asociace programu QIR byla odebrána, ale soubory %1 si dál nárokuje jiný program: %2",
    "QIR's association was removed, but another program still claims %1 files: %2",
    "Die Assoziation von QIR wurde entfernt, aber ein anderes Programm beansprucht %1-Dateien weiterhin: %2"};

// Failures are said in English when the language has no texts: the user
// must hear of them.
qir::LanguageTexts failureTexts(const QString& language)
{
    return qir::LanguageTexts(language, qir::StandIn::English);
}

void reportFailure(QWidget* owner, const qir::LanguageTexts& failure, const QString& text)
{
    qir::services().messageBox(owner, text, failure(qir::kErrorTitle), qir::MsgButtons::Ok, qir::MsgIcon::Exclamation);
}

} // namespace

frmAssociation::frmAssociation(QWidget* owner, const QByteArray& program)
    : OkDialog(owner, kSize)
    , m_program(program.isEmpty() ? ProgramPath() : program)
{
    setObjectName(QStringLiteral("frmAssociation"));

    lblType = new QLabel(this);
    lblType->setObjectName(QStringLiteral("lblType"));
    lblType->setWordWrap(true);
    lblType->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblType->setGeometry(16, 8, kSize.width() - 32, 44);

    lwType = new QTreeWidget(this);
    lwType->setObjectName(QStringLiteral("lwType"));
    lwType->setGeometry(16, 60, kSize.width() - 32, 118);
    lwType->setColumnCount(3);
    // The size of the host's other lists, which leaves every column its text.
    QFont listFont = lwType->font();
    listFont.setPointSizeF(8.25);
    lwType->setFont(listFont);
    lwType->setRootIsDecorated(false);
    lwType->setItemsExpandable(false);
    lwType->setAllColumnsShowFocus(true);
    lwType->header()->setSectionsMovable(false);
    // The description takes what the other two columns leave.
    lwType->header()->setStretchLastSection(false);
    lwType->header()->setSectionResizeMode(1, QHeaderView::Stretch);

    addRule(8, 190, kSize.width() - 16);
    cmdOK->setGeometry(kSize.width() - 16 - 90, 203, 90, 26);

    // The row is there in every language, so the dialog works in every one.
    auto* row = new QTreeWidgetItem(lwType);
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    row->setText(0, QLatin1String(kRowType));
    row->setIcon(0, QIcon(QPixmap::fromImage(SchemeFileIcon())));
    row->setText(2, QLatin1String(kRowType));

    // Built with the Czech texts, but "Přípona" over the extensions; a
    // language without texts keeps them.
    SetAssociationTexts(QStringLiteral("Czech"));
    lwType->headerItem()->setText(2, QStringLiteral("Přípona"));
    SetAssociationTexts(Globals().CurrentLanguage);

    // Any program's claim on the extension ticks the row, not only ours.
    row->setCheckState(0, ExtensionOwner(rowExtension()).isEmpty() ? Qt::Unchecked : Qt::Checked);
    lwType->setCurrentItem(row);
    lwType->resizeColumnToContents(0);
    lwType->resizeColumnToContents(2);
    lwType->setFocus();
}

void frmAssociation::SetAssociationTexts(const QString& language)
{
    const qir::LanguageTexts text(language);
    if (!text) return;
    setWindowTitle(text(kCaption));
    lblType->setText(text(kInstruction));
    lwType->setHeaderLabels({text(kColumns[0]), text(kColumns[1]), text(kColumns[2])});
    lwType->topLevelItem(0)->setText(1, text(kRowDescription));
}

QString frmAssociation::rowExtension() const
{
    return QLatin1Char('.') + lwType->topLevelItem(0)->text(2).toLower();
}

void frmAssociation::applyOk()
{
    if (lwType->topLevelItem(0)->checkState(0) == Qt::Checked)
        associate();
    else
        removeAssociation();
}

void frmAssociation::associate()
{
    const QString& language = Globals().CurrentLanguage;
    const QString extension = rowExtension();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const AssociationResult result = CreateAssociation(QLatin1String(kSchemeProgId), extension,
                                                       QLatin1String(kSchemeTypeDescription), ProgramIcon(), QString(),
                                                       m_program);
    // What the desktop now makes of the files, once everything was written:
    // the desktops' own lookup, then xdg-utils' where no desktop is known.
    const QString ours = AssociationDesktopId(QLatin1String(kSchemeProgId));
    ExtensionClaim claim;
    const qir::LocalText* notTaken = &kNotTakenText;
    if (result.done()) {
        claim = ClaimOfExtension(extension, language, DesktopLookup::GLib);
        if (claim.desktopId == ours) {
            claim = ClaimOfExtension(extension, language, DesktopLookup::XdgUtils);
            notTaken = &kNotTakenByXdgOpenText;
        }
    }
    QApplication::restoreOverrideCursor();

    const qir::LanguageTexts failure = failureTexts(language);
    if (!result.faults.isEmpty()) {
        reportFailure(this, failure, failure(kFailedText).arg(result.faults.join(QLatin1Char('\n'))));
        return;
    }
    if (claim.desktopId == ours) return;
    QString text = failure(*notTaken).arg(extension);
    if (!claim.who().isEmpty()) text += QLatin1Char('\n') + failure(kOpenedByText).arg(claim.who());
    reportFailure(this, failure, text);
}

void frmAssociation::removeAssociation()
{
    const QString& language = Globals().CurrentLanguage;
    const QString extension = rowExtension();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList faults = RemoveAssociation(QLatin1String(kSchemeProgId));
    const ExtensionClaim claim = faults.isEmpty() ? ClaimOfExtension(extension, language) : ExtensionClaim();
    QApplication::restoreOverrideCursor();

    if (!faults.isEmpty()) {
        const qir::LanguageTexts failure = failureTexts(language);
        reportFailure(this, failure, failure(kFailedText).arg(faults.join(QLatin1Char('\n'))));
        return;
    }
    // The row opens ticked again for this claim; say why, once. Like the
    // program's other notices, only in a language that has its text.
    const qir::LanguageTexts text(language);
    if (claim.type.isEmpty() || !text) return;
    qir::services().messageBox(this, text(kStillClaimedText).arg(extension, claim.who()), text(kCaption),
                               qir::MsgButtons::Ok, qir::MsgIcon::Information);
}

} // namespace host
