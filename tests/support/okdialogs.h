#pragma once

// The ways a user leaves a dialog whose cmdOK is both its default and its
// cancel button: OK, Enter and Esc apply it, the close box does not.

#include "platform/okdialog.h"

#include <QPushButton>
#include <QtTest>

namespace qirtest {

// Data rows with the columns "how" and "applied".
inline void addLeavingRows()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("applied");
    QTest::newRow("OK") << "ok" << true;
    QTest::newRow("Enter") << "enter" << true;
    QTest::newRow("Esc") << "escape" << true;
    QTest::newRow("close box") << "close" << false;
}

// Shows the dialog and leaves it that way; false when it stayed open or closed
// with the other result.
inline bool leave(qir::OkDialog& dialog, const QString& how, bool applied)
{
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) return false;
    if (how == QLatin1String("ok")) dialog.cmdOK->click();
    if (how == QLatin1String("enter")) QTest::keyClick(&dialog, Qt::Key_Return);
    if (how == QLatin1String("escape")) QTest::keyClick(&dialog, Qt::Key_Escape);
    if (how == QLatin1String("close")) dialog.close();
    return !dialog.isVisible() && dialog.result() == (applied ? QDialog::Accepted : QDialog::Rejected);
}

} // namespace qirtest
