/*
 * About dialog built entirely in the constructor, with fixed texts. Labels are placed by position
 * and sized to their text. Each link shows a display form of an address and opens a target given
 * separately.
 */
#include "plugin/dialogs/frmPlugin.h"

#include "platform/linklabel.h"
#include "platform/makerlinks.h"
#include "plugin/Model.h"
#include "plugin/ModelData.h"

#include <QLabel>
#include <QPushButton>

namespace QIR_MODEL_NS {
namespace {

constexpr QSize kSize(304, 240);

QLabel* caption(QWidget* parent, const char* name, const QString& text, QPoint at)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->move(at);
    l->adjustSize();
    return l;
}

qir::LinkLabel* link(QWidget* parent, const char* name, const QString& address, const QString& target, QPoint at)
{
    auto* l = new qir::LinkLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setText(qir::ShownAddress(address));
    l->setLink(address, target);
    l->move(at);
    l->adjustSize();
    return l;
}

} // namespace

frmPlugin::frmPlugin(QWidget* owner)
    : OkDialog(owner, kSize)
{
    setObjectName(QStringLiteral("frmPlugin"));
    setWindowTitle(QLatin1String("Plug-In Siemens ") + Model::word());

    // Only the first two dot-separated parts are kept, so "2.5.13" gives "2.5", and a version with
    // no dot is shown whole.
    const QString version = Model::versionText().section(QLatin1Char('.'), 0, 1);
    Label1 = caption(this, "Label1", QLatin1String("Plug-in Siemens ") + Model::word() + QLatin1String(" v") + version,
                     {8, 8});
    QFont title = Label1->font();
    title.setPointSize(12);
    Label1->setFont(title);
    // The caption was sized with the default font, so it is sized again after the 12-point font is
    // set.
    Label1->adjustSize();

    Picture2 = new QLabel(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setPixmap(QPixmap::fromImage(ModelData::DisplayPicture()));
    // The picture keeps its natural size from sizeHint and is placed under the title.
    Picture2->setGeometry(QRect(QPoint(8, 32), Picture2->sizeHint()));

    caption(this, "Label3", QStringLiteral("WWW:"), {8, 160});
    lblWeb = link(this, "lblWeb", qir::MakerWebAddress(), qir::MakerWebAddress(), {56, 160});
    caption(this, "Label2", QStringLiteral("E-mail:"), {8, 176});
    // The mail link opens the same address with "mailto:" prefixed, while the web link targets the
    // address itself.
    lblMail = link(this, "lblMail", qir::MakerMailAddress(), QLatin1String("mailto:") + qir::MakerMailAddress(),
                   {56, 176});

    addRule(0, 200, kSize.width());
    cmdOK->setGeometry(232, 208, 65, 25);
}

} // namespace QIR_MODEL_NS
