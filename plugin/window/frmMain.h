#pragma once

#include "platform/imagelist.h"
#include "plugin/document/SchemeDocument.h"
#include "plugin/document/UndoHistory.h"
#include "plugin/EditorNamespace.h"
#include "plugin/window/HostWindow.h"
#include "plugin/preview/PreviewRenderer.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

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

namespace qir {
class PopMenu;
}

namespace QIR_MODEL_NS {

class PictureBox;
struct SchemeTemplate;
class PreviewRenderer;
class SchemeCommands;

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
    void DrawPreviews(PreviewsToDraw what);
    void ClearUndoHistory();
    void ResetUndoMenu();
    void UpdateUndoMenu();
    void PushUndoEntry(int listPosition, quint32 colourBefore, quint32 colourAfter);
    void LoadEditorRecentList();
    void RefreshEditorRecentMenu();
    // The model's click map and layer tag table, new on each call (their
    // layout is described in plugin/modeldata/ClickTable.h). Throw std::runtime_error
    // with a readable description when the stored tables are damaged.
    static QByteArray GetClickMap();
    static QByteArray GetClickTag();
    // Ticks the element list from ElementOpacity, then selects element 2 and
    // element 1 so the selection handling shows element 1.
    void ShowFlagsInList();
    // Starts a new, never saved document from a template, after offering to
    // save the changes; nothing changes when the user cancels.
    void ApplyTemplate(const SchemeTemplate& scheme);
    const UndoHistory& undoHistory() const { return m_undo; }

    // Selects an element's list position and always runs the list click
    // handling, also when the position was selected already.
    void SelectPosition(int position);
    // The list click handling: shows the selected element and keeps the two
    // check boxes in step with the ticks.
    void ListClick();
    // The tick handling of list position k.
    void TickChanged(int k);
    // The elements a safe scheme may leave transparent, by list position.
    static bool SafeTransparentPosition(int position);

    // Colour picking: the colour under the pointer and the assignment.
    void PaletteReadOut(PictureBox* palette, QPoint position);
    void PaletteClick(PictureBox* palette, QPoint position);
    int LastRed = 0;
    int LastGreen = 0;
    int LastBlue = 0;
    QPoint PaletteXY{-1, -1};

    // The built-in background of screen 0, and the scheme's own one (the stock
    // picture unless a picture was chosen or loaded).
    QImage picOrig;
    QImage picBkgrImage;
    static QImage StockPicture();

    // Fills the mask of layer Zdroj of screen Cil with Color (the display
    // colour when chkLCD is ticked).
    void Prevod(qint16 Cil, qint16 Zdroj, quint32 Color);
    const PreviewRenderer* renderer() const { return m_renderer.get(); }
    // The screen shown twice its size in imgMap.
    int ZoomScreen = 0;
    // Set when the previews cannot be drawn on this display; the window then
    // closes without asking about unsaved changes.
    bool RenderAborted = false;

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
    // The menu kit that draws the menu bar, its icons and its strip.
    qir::PopMenu* ctlMenu = nullptr;
    qir::ImageList ilsIcons;
    QImage picBackground;

public Q_SLOTS:
    // The activation steps: at the first showing and on the return from one of
    // the editor's own modal windows, never on every window-system activation.
    void Activate();

    // File menu: Open, Save, Save As, Exit.
    void mnuOtevritIco_Click();
    void mnuUlozitIco_Click();
    void mnuSaveAsIco_Click();
    void mnuKonecIco_Click();

    void mnuUndoIco_Click();
    void mnuRedoIco_Click();
    void mnuCzechIco_Click();
    void mnuEnglishIco_Click();
    void mnuDeutschIco_Click();
    void mnuMobilExplorerIco_Click();
    void mnuNapovedaIco_Click();
    void mnuFlashIco_Click();
    void mnuAboutIco_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private Q_SLOTS:
    void txtName_Change(const QString& text);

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

    void connectMenuCommands();
    void connectElementList();
    void captionRecentItems();
    // Opens the scheme of recent slot 1 to 5.
    void OpenRecent(int slot);
    void connectPalettes();
    void chkOP_Click();
    void chkSecure_Click();
    void cmdColorMixed_Click();
    void showColourValues(const QColor& colour);

    bool SuppressListClick = false;
    bool SuppressOPClick = false;
    // The tick of every row as last seen, so that text changes of a row are
    // not taken for tick changes.
    std::array<bool, qir::kSchemeElements> m_knownTicks{};
    void SwitchLanguage(const QString& language);
    void ShowUndoEntry(const UndoEntry& entry, quint32 colour);

    bool renderFailed(int status);

    std::unique_ptr<PreviewRenderer> m_renderer;
    SchemeDocument m_doc;
    UndoHistory m_undo;
    std::unique_ptr<SchemeCommands> m_files;
    HostWindow m_host;
    bool m_shownOnce = false;
};

} // namespace QIR_MODEL_NS
