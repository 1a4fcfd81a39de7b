/*
 * Builds the shared frame of the editor's modal OK/Cancel dialogs: a fixed size, the program's
 * background, and two buttons. Cancel rejects the dialog. OK accepts it only when the subclass's
 * applyOk agrees. Cancel starts with its Czech text, and SetButtonTexts switches it afterwards.
 */
#include "plugin/dialogs/OkCancelDialog.h"

#include "platform/localtext.h"
#include "platform/windowlook.h"

#include <QPushButton>

namespace QIR_MODEL_NS {
namespace {

const qir::LocalText kCancel{"Zpět", "Cancel", "Zurück"};

} // namespace

OkCancelDialog::OkCancelDialog(QWidget* owner, const QSize& size)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setModal(true);
    setFixedSize(size);
    qir::UseWindowBackground(*this);

    // Czech until SetButtonTexts is called with another language.
    cmdCancel = new QPushButton(QString::fromUtf8(kCancel.czech), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    // applyOk is virtual and runs only at click time, after the subclass has been fully
    // constructed.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (applyOk()) accept();
    });
}

void OkCancelDialog::SetButtonTexts(const QString& language)
{
    const qir::LanguageTexts text(language);
    // When the language is not recognised, nothing changes and the caption already shown stays.
    if (!text) return;
    cmdCancel->setText(text(kCancel));
}

} // namespace QIR_MODEL_NS
