#pragma once

#include "platform/imagelist.h"

#include <QList>
#include <QMainWindow>
#include <QPair>

class QLabel;

namespace qir {
class CoolList;
}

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

    // The window's load steps (selection mode, speed label, texts). The
    // start-up runs them once, before the window is first shown; later calls
    // do nothing.
    void Load();
    bool isLoaded() const { return m_loaded; }

    // Starts a new scheme in the plug-in of the selected New-list row; nothing
    // without a selected row.
    void StartNewProject();

    // Any language other than "Czech", "English" and "Deutsch" changes nothing.
    void SetHostWindowTexts(const QString& language);

    QLabel* lblSpeed = nullptr;
    qir::CoolList* lstNewProject = nullptr;
    // The plug-ins' logos, keyed by their GetType.
    qir::ImageList ImageList1;
    // "New", "Edit", "EditRecent" or empty: the way the last open started.
    QString OpenMode;

    // The window's activation: posted after its first showing. Tells the user
    // once of plug-in libraries passed over because the last start died in them.
    void Activate();

    // Centres the window on the screen at its first showing, and activates it
    // once the showing is done.
    void setVisible(bool visible) override;

private:
    void ReportCrashedPlugins();

    QString m_tag = QStringLiteral("2.0.0");
    bool m_loaded = false;
    bool m_shownOnce = false;
};

// The captions of the main window's ten translated menu items as item name and
// caption, in the order they are set; empty for a language other than the three.
QList<QPair<QString, QString>> HostMenuCaptions(const QString& language);

} // namespace host
