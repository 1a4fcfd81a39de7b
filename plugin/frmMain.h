#pragma once

#include "plugin/SchemeDocument.h"
#include "plugin/editorns.h"
#include "plugin/hostwindow.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>

#include <array>

class QCheckBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QTimer;
class QToolButton;

namespace QIR_MODEL_NS {

class PictureBox;

// The editor window: the whole visible plug-in. It lives from Run until the
// user closes it, then deletes itself; a later Run loads a new one.
class frmMain final : public QMainWindow {
    Q_OBJECT
public:
    // The editor window of this library, or null while none is loaded.
    static frmMain* instance();
    // Creates and loads the window without showing it. Throws std::exception
    // with a readable description when the load fails (no window is left).
    static frmMain* loadInstance();

    ~frmMain() override;

    void setHostWindow(QObject* host) { m_host.set(host); }
    const HostWindow& hostWindow() const { return m_host; }

    // Runs one of the editor's own modal windows: marks ModalShown first and
    // counts the return as an activation.
    int runOwnModal(QDialog& dialog);

    SchemeDocument& document() { return m_doc; }

    // Routines of the window that other parts of the editor call.
    bool TestMakeProject();
    bool LoadScheme(const QString& path);
    int SaveScheme(const QString& path);
    void DrawPreviews(const QString& what);
    void ClearUndoHistory();
    void ResetUndoMenu();
    void UpdateUndoMenu();
    void PushUndoEntry(int listPosition, quint32 colourBefore, quint32 colourAfter);
    void LoadEditorRecentList();
    void RefreshEditorRecentMenu();
    // The model's click map and layer tag table, new on each call (their
    // layout is described in plugin/clicktable.h). Throw std::runtime_error
    // with a readable description when the stored tables are damaged.
    static QByteArray GetClickMap();
    static QByteArray GetClickTag();
    // Ticks the element list from ElementOpacity, then selects element 2 and
    // element 1 so the selection handling shows element 1.
    void ShowFlagsInList();

    // The built-in background of screen 0, and the scheme's own one (the stock
    // picture unless a picture was chosen or loaded).
    QImage picOrig;
    QImage picBkgrImage;
    static QImage StockPicture();

    // Controls, named as the window's design names them.
    QGroupBox* frmItems = nullptr;
    QListWidget* lstItem = nullptr;
    QLabel* lblSelItem = nullptr;
    PictureBox* Picture6 = nullptr;
    QLabel* lblRS = nullptr;
    QLabel* lblGS = nullptr;
    QLabel* lblBS = nullptr;
    QGroupBox* frmSafety = nullptr;
    QCheckBox* chkSecure = nullptr;
    QToolButton* cmdSecure = nullptr;
    QPlainTextEdit* txtInfo = nullptr;
    QLabel* lblPozor = nullptr;
    QLabel* lblSoubor = nullptr;
    QLabel* lblFile = nullptr;
    QLabel* lblSchema = nullptr;
    QLineEdit* txtName = nullptr;
    QToolButton* cmdAutor = nullptr;
    QToolButton* cmdBackPicture = nullptr;
    QGroupBox* frmPreview = nullptr;
    std::array<PictureBox*, 10> picPrev{};
    QLabel* lblNeobsahuji = nullptr;
    QGroupBox* frmZoom = nullptr;
    PictureBox* imgMap = nullptr;
    QLabel* lblOver = nullptr;
    QGroupBox* frmOption = nullptr;
    QCheckBox* chkOP = nullptr;
    QCheckBox* chkBlink = nullptr;
    QCheckBox* chkAuto = nullptr;
    QCheckBox* chkLCD = nullptr;
    QToolButton* cmdRefresh = nullptr;
    QToolButton* cmdFlash = nullptr;
    QGroupBox* frmColor = nullptr;
    QTabWidget* SSTab1 = nullptr;
    PictureBox* Picture1 = nullptr;
    PictureBox* Picture2 = nullptr;
    PictureBox* Picture3 = nullptr;
    PictureBox* Picture7 = nullptr;
    QToolButton* cmdColorMixed = nullptr;
    PictureBox* picOver = nullptr;
    QLabel* lblR = nullptr;
    QLabel* lblG = nullptr;
    QLabel* lblB = nullptr;
    QTimer* tmrBlink = nullptr;

public Q_SLOTS:
    // The activation steps: at the first showing and on the return from one of
    // the editor's own modal windows, never on every window-system activation.
    void Activate();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    frmMain();
    void buildControls();
    void Load();
    void QueryUnload();

    // Load and activation steps whose own features are built elsewhere.
    void PrepareRecolour();
    void StyleEditorMenu();
    void SetEditorMenuTexts(const QString& language);
    void BuildClickTables();
    void SetEditorWindowTexts(const QString& language);
    void SetElementNames(const QString& language);
    void ApplyBlueTemplate();

    SchemeDocument m_doc;
    HostWindow m_host;
    bool m_shownOnce = false;
};

} // namespace QIR_MODEL_NS
