#pragma once

#include "platform/okdialog.h"

#include <QByteArray>

class QLabel;
class QTreeWidget;

namespace host {

// The one file type that the program can take over: its row is ticked when
// some program owns ".col" now. OK (Enter, Esc) registers this program for
// the type with the desktop when the row is ticked, and takes our
// registration away when it is not, every time, changed or not; the close
// box changes nothing. A registration that failed in part, or that the
// desktops or xdg-utils do not follow, is reported; so is another program's
// claim that a removal leaves in place.
class frmAssociation final : public qir::OkDialog {
    Q_OBJECT
public:
    // program: what the association registers, the running program unless a
    // test names another.
    explicit frmAssociation(QWidget* owner = nullptr, const QByteArray& program = QByteArray());

    // The texts in the language, the row's description included. Any language
    // other than the three keeps the texts the dialog is built with.
    void SetAssociationTexts(const QString& language);

    QLabel* lblType = nullptr;
    QTreeWidget* lwType = nullptr;

protected:
    void applyOk() override;

private:
    // "." and the row's extensions cell in lower case: ".col".
    QString rowExtension() const;
    void associate();
    void removeAssociation();

    QByteArray m_program;
};

// The ProgID of scheme files and the description the desktop shows for them.
extern const char* const kSchemeProgId;
extern const char* const kSchemeTypeDescription;

} // namespace host
