#pragma once

#include <QDialog>

namespace qir {
class SettingsChange;
}

class QGroupBox;
class QToolButton;

namespace host {

// The first-run question for the language. Its texts serve all three
// languages. A button is the only way out: Esc and the window manager's close
// are refused until a language was chosen.
class frmLanguage final : public QDialog {
    Q_OBJECT
public:
    explicit frmLanguage(QWidget* parent = nullptr);

    // "Czech", "English" or "Deutsch" once a button was pressed, else "".
    // It holds even when the store could not keep the choice.
    QString chosenLanguage() const { return m_chosen; }

    QGroupBox* Frame1 = nullptr;
    QToolButton* cmdCzech = nullptr;
    QToolButton* cmdEnglish = nullptr;
    QToolButton* cmdDeutsch = nullptr;

    // Centres the dialog on its owner before it appears.
    void setVisible(bool visible) override;

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void choose(const QString& language);

    QString m_chosen;
};

// Adds to a change the emptying of File1 to File5 of the host's recent list;
// File6 to File15 stay.
void ClearRecentFiles(qir::SettingsChange& change);

} // namespace host
