#include "host/frmAssociation.h"

#include "host/HostPictures.h"
#include "host/globals.h"
#include "host/modAssociate.h"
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

// The design's 5730 x 3555 twips.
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
const qir::LocalText kErrorTitle{"Chyba", "Error", "Fehler"};

} // namespace

frmAssociation::frmAssociation(QWidget* owner)
    : OkDialog(owner, kSize)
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

    // The designed texts: the Czech ones, but "Přípona" over the extensions.
    setWindowTitle(QString::fromUtf8(kCaption.czech));
    lblType->setText(QString::fromUtf8(kInstruction.czech));
    lwType->setHeaderLabels({QString::fromUtf8(kColumns[0].czech), QString::fromUtf8(kColumns[1].czech),
                             QStringLiteral("Přípona")});
    SetAssociationTexts(Globals().CurrentLanguage);

    // Any program's claim on the extension ticks the row, not only ours.
    QTreeWidgetItem* row = lwType->topLevelItem(0);
    row->setCheckState(0, ExtensionOwner(rowExtension()).isEmpty() ? Qt::Unchecked : Qt::Checked);
    lwType->setCurrentItem(row);
    lwType->resizeColumnToContents(0);
    lwType->resizeColumnToContents(2);
    lwType->setFocus();
}

void frmAssociation::SetAssociationTexts(const QString& language)
{
    if (qir::LanguageColumn(language) >= 0) {
        const auto text = [&language](const qir::LocalText& t) { return *qir::Localised(t, language); };
        setWindowTitle(text(kCaption));
        lblType->setText(text(kInstruction));
        lwType->setHeaderLabels({text(kColumns[0]), text(kColumns[1]), text(kColumns[2])});
    }
    // The row is added in every language, so the dialog works in every one;
    // without texts for the language its description is the designed Czech one.
    const QString description = qir::Localised(kRowDescription, language).value_or(QString::fromUtf8(kRowDescription.czech));
    QTreeWidgetItem* row = lwType->topLevelItem(0);
    if (!row) {
        row = new QTreeWidgetItem(lwType);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        row->setText(0, QLatin1String(kRowType));
        row->setIcon(0, QIcon(QPixmap::fromImage(SchemeFileIcon())));
        row->setText(2, QLatin1String(kRowType));
    }
    row->setText(1, description);
}

QString frmAssociation::rowExtension() const
{
    return QLatin1Char('.') + lwType->topLevelItem(0)->text(2).toLower();
}

void frmAssociation::applyOk()
{
    const QTreeWidgetItem* row = lwType->topLevelItem(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList faults = row->checkState(0) == Qt::Checked
                                   ? CreateAssociation(QLatin1String(kSchemeProgId), rowExtension(),
                                                       QLatin1String(kSchemeTypeDescription), ProgramIcon(), QString())
                                   : RemoveAssociation(QLatin1String(kSchemeProgId));
    QApplication::restoreOverrideCursor();
    if (faults.isEmpty()) return;
    // Said in English when the language has no texts: the user must hear of it.
    const QString& language = Globals().CurrentLanguage;
    const QString text = qir::Localised(kFailedText, language).value_or(QString::fromUtf8(kFailedText.english));
    const QString title = qir::Localised(kErrorTitle, language).value_or(QString::fromUtf8(kErrorTitle.english));
    qir::services().messageBox(this, text.arg(faults.join(QLatin1Char('\n'))), title, qir::MsgButtons::Ok,
                               qir::MsgIcon::Exclamation);
}

} // namespace host
