#pragma once

#include <QMainWindow>

class QLabel;

namespace host {

// The host's main window. Plug-ins reach it only by name: they write
// "Visible", read "Tag" and the caption of the child label "lblSpeed".
class frmMain final : public QMainWindow {
    Q_OBJECT
    Q_PROPERTY(bool Visible READ isVisible WRITE setVisible)
    Q_PROPERTY(QString Tag READ tag WRITE setTag)
public:
    explicit frmMain(QWidget* parent = nullptr);

    QString tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }

    QLabel* lblSpeed = nullptr;

private:
    QString m_tag = QStringLiteral("2.0.0");
};

} // namespace host
