#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;

namespace qir {
class CoolList;
}

namespace host {

// The Open-with dialog: the user picks the plug-in for a scheme whose header
// names none. One row "Siemens <model>" per accepted plug-in; a double click
// or Enter on a row picks it and closes the dialog. Closing it in any other
// way (Esc, the close box, Enter with no row selected) picks nothing.
class frmOpenWith final : public QDialog {
    Q_OBJECT
public:
    // progIds: the accepted plug-ins in their order (PluginProgIDs); language:
    // the host's language, any other than the three keeping the Czech texts.
    frmOpenWith(const QStringList& progIds, const QString& language, QWidget* parent = nullptr);

    // The identifier picked, or empty when nothing was.
    QString OpenWithChoice() const { return m_choice; }

    QLabel* lblInfo = nullptr;
    qir::CoolList* lstEditor = nullptr;

private:
    void SetTexts(const QString& language);
    void Choose();

    QStringList m_progIds;
    QString m_choice;
};

} // namespace host
