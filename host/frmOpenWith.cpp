/*
 * Builds the Open-with dialog: a word-wrapped prompt above a list with one row per given
 * identifier, labelled by the identifier's text before its first dot. The texts are set twice,
 * Czech first and then the requested language, so a language without texts keeps Czech. A double
 * click, or Enter on the list, runs Choose, which stores the identifier at the selected row and
 * accepts. After the dialog closes, the caller reads OpenWithChoice.
 */
#include "host/frmOpenWith.h"

#include "host/modDisplay.h"
#include "platform/coollist.h"
#include "platform/localtext.h"
#include "platform/windowlook.h"

#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace host {
namespace {

constexpr QSize kWindowSize(300, 190);
constexpr int kDesignedItemHeight = 13;

const qir::LocalText kCaption{"Otevřít s...", "Open with...", "Öffnen mit..."};
const qir::LocalText kInfo{"Typ editoru nebyl identifikován, vyberte jej ze seznamu:",
                           "Editor type is not identification, select from list:",
                           "Editor typ ist nicht identifiziert, editor entnehmen aus option:"};

} // namespace

frmOpenWith::frmOpenWith(const QStringList& progIds, const QString& language, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
    , m_progIds(progIds)
{
    setObjectName(QStringLiteral("frmOpenWith"));
    QFont small = font();
    small.setPointSizeF(8.25);
    setFont(small);
    qir::UseWindowBackground(*this);
    setFixedSize(kWindowSize);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    layout->addWidget(lblInfo);
    lstEditor = new qir::CoolList(this);
    lstEditor->setObjectName(QStringLiteral("lstEditor"));
    // Rows are 13 pixels high; a larger font still gets whole lines.
    QFont bold = font();
    bold.setBold(true);
    // The height is the bold font's height plus 2, but never below the designed 13: a bold height
    // of 15 gives rows of 17.
    lstEditor->setItemHeight(qMax(kDesignedItemHeight, QFontMetrics(bold).height() + 2));
    lstEditor->setTextOffset(4);
    layout->addWidget(lstEditor, 1);

    // Built with the Czech texts, which a language without texts keeps.
    SetTexts(QStringLiteral("Czech"));
    SetTexts(language);
    // Row i shows m_progIds[i], and Choose relies on that order; "A.B" gives "A", and an
    // identifier without a dot is shown whole.
    for (const QString& progId : m_progIds)
        lstEditor->AddItem(QLatin1String("Siemens ") + progId.section(QLatin1Char('.'), 0, 0));

    connect(lstEditor, &qir::CoolList::rowDoubleClicked, this, &frmOpenWith::Choose);
    connect(lstEditor, &qir::CoolList::keyPressed, this, [this](int keyAscii) {
        if (keyAscii == 13) Choose();
    });
    // The dialog is centred only when it is on a screen.
    if (const QScreen* screen = this->screen()) CentreWindow(*this, screen->availableGeometry());
}

void frmOpenWith::SetTexts(const QString& language)
{
    const qir::LanguageTexts text(language);
    // A language without texts leaves the earlier captions.
    if (!text) return;
    setWindowTitle(text(kCaption));
    lblInfo->setText(text(kInfo));
}

void frmOpenWith::Choose()
{
    // For a row index outside the list, value() returns an empty string, so the dialog is accepted
    // with an empty choice.
    m_choice = m_progIds.value(lstEditor->selectedRow());
    accept();
}

} // namespace host
