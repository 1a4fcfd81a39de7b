#include "host/frmMain.h"

#include <QLabel>

namespace host {

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("QIR"));
    lblSpeed = new QLabel(QStringLiteral("x"), this);
    lblSpeed->setObjectName(QStringLiteral("lblSpeed"));
    lblSpeed->hide();
}

} // namespace host
