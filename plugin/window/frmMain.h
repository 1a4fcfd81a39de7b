#pragma once

#include "platform/imagelist.h"
#include "plugin/EditorNamespace.h"
#include "plugin/export/ScreenshotSource.h"
#include "plugin/document/SchemeDocument.h"
#include "plugin/preview/PreviewHitTest.h"
#include "plugin/preview/PreviewRenderer.h"
#include "plugin/window/FillGuard.h"
#include "plugin/window/HostWindow.h"
#include "plugin/window/SchemeCommands.h"
#include "plugin/window/SchemeView.h"
#include "plugin/modeldata/ClickTable.h"

#include <QImage>
#include <QMainWindow>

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

class ElementListController;
class PictureBox;
class PreviewPointer;
struct SchemeTemplate;

// The editor window: the whole visible plug-in. It lives from Run until the
// user closes it, then deletes itself; a later Run loads a new one.
//
// Its controls are its own. Each carries its fixed name as object name
// (lstItem, chkSecure, Picture6, ...), by which the window's texts and the
// tests find it.
class frmMain final : public QMainWindow, private SchemeView, private qirexport::ScreenshotSource {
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
    int runOwnModal(QDialog& dialog) override;
    // How runOwnModal runs a dialog and gets its result (QDialog::exec unless
    // a test replaces it).
    void setModalRunner(std::function<int(QDialog&)> runner) { m_runModal = std::move(runner); }

    SchemeDocument& document() { return m_doc; }
    const UndoHistory& undoHistory() const { return m_doc.History; }
    // Open a fill while code sets the list or the name box (see FillGuard).
    FillGuard& fillGuard() { return m_fills; }

    // Routines of the window that other parts of the editor call.
    bool TestMakeProject() { return m_files.TestMakeProject(); }
    bool LoadScheme(const QString& path) { return m_files.LoadScheme(path); }
    SaveResult SaveScheme(const QString& path) { return m_files.SaveScheme(path); }
    void DrawPreviews(PreviewsToDraw what);
    void ResetUndoMenu();
    void UpdateUndoMenu();
    void PushUndoEntry(int listPosition, quint32 colourBefore, quint32 colourAfter);
    // The two tables as the window's load built them, for pointing at the
    // previews; the click map in the form it is looked up.
    const qir::ClickCover& clickCover() const { return m_clickCover; }
    const QByteArray& clickTags() const { return m_clickTags; }
    // Pointing at the previews and the zoom view, and the flash of a click.
    const PreviewPointer& previewPointer() const { return *m_pointer; }
    // Starts a new, never saved document from a template, after offering to
    // save the changes; nothing changes when the user cancels.
    void ApplyTemplate(const SchemeTemplate& scheme);
    // Selects an element's list position and always shows it.
    void SelectPosition(int position);
    // Element n is shown in the previews (its row of lstItem ticked). Setting
    // it is a tick change as the user makes it, with the safe scheme's rule.
    bool elementShown(int element) const override;
    void setElementShown(int element, bool shown);

    // Colour picking: a click at a point of a palette gives its colour to the
    // selected element.
    void PaletteClick(PictureBox* palette, QPoint position);

    // The built-in background of screen 0 (checkerboard), and the scheme's
    // own one (picBkgrImage: the stock picture unless a picture was chosen or
    // loaded).
    static QImage StockPicture();
    const QImage& backgroundPicture() const { return m_background; }
    void setBackgroundPicture(const QImage& picture) { m_background = picture; }

    const PreviewRenderer* renderer() const { return m_renderer.get(); }
    // Preview screen 0 to 9 as it is shown (picPrev).
    const QImage& previewImage(int screen) const override;
    // The screen shown twice its size in imgMap (ZoomScreen), which pointing
    // at the zoom view looks up; setting it shows that screen from the next
    // drawing on.
    int zoomScreen() const { return m_zoomScreen; }
    void setZoomScreen(int screen) { m_zoomScreen = screen; }
    // Marks the previews as not drawable on this display (RenderAborted), as
    // a failed drawing does, without its message: nothing is drawn any more
    // and the window closes without asking about unsaved changes.
    void markRenderAborted() { m_renderAborted = true; }

public Q_SLOTS:
    // The activation steps: at the first showing and on the return from one of
    // the editor's own modal windows, never on every window-system activation.
    void Activate();

    // File menu: Open (Otevřít), Save (Uložit), Save As, Exit (Konec).
    void mnuOtevritIco_Click();
    void mnuUlozitIco_Click();
    void mnuSaveAsIco_Click();
    void mnuKonecIco_Click();

    void mnuUndoIco_Click();
    void mnuRedoIco_Click();
    void mnuCzechIco_Click();
    void mnuEnglishIco_Click();
    void mnuDeutschIco_Click();
    // Phone explorer (mobile explorer), Help (Nápověda), flash advice, About.
    void mnuMobilExplorerIco_Click();
    void mnuNapovedaIco_Click();
    void mnuFlashIco_Click();
    void mnuAboutIco_Click();
    // Tools menu: the screenshot window, over the scheme's own colours.
    void mnuCreateScreenIco_Click();
    // The editor's dialogs: author information, the background picture of
    // screen 0 (all screens are drawn again afterwards) and the safe-scheme
    // help (also the help button beside chkSecure).
    void cmdAutor_Click();
    void cmdBackPicture_Click();
    void mnuSecureIco_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    frmMain();
    void buildControls();
    void buildElementFrame(QWidget* client);
    void buildSchemeControls(QWidget* client);
    void buildColourFrame(QWidget* client);
    void Load();
    void QueryUnload();

    // Load and activation steps whose own features are built elsewhere.
    void PrepareRecolour();
    void StyleEditorMenu();
    void SetEditorMenuTexts(const QString& language);
    void BuildClickTables();
    void SetEditorWindowTexts(const QString& language);
    void SetElementNames(const QString& language);

    void ClearUndoHistory();
    void LoadEditorRecentList();
    void connectMenuCommands();
    void connectPalettes();
    // The colour under the pointer on a palette, in picOver and lblR, lblG, lblB.
    void PaletteReadOut(PictureBox* palette, QPoint position);
    void connectPointing();
    void captionRecentItems();
    // Opens the scheme of recent slot 1 to 5.
    void OpenRecent(int slot);
    void txtName_Change(const QString& text);
    void cmdColorMixed_Click();
    void showColourValues(const QColor& colour);
    void SwitchLanguage(const QString& language);
    void ShowUndoEntry(const UndoEntry& entry, quint32 colour);
    bool renderFailed(PreviewRenderer::Status status);

    // SchemeView: what the file commands see of the window.
    QWidget* dialogOwner() override { return this; }
    QString language() const override;
    QString hostVersion() const override { return m_host.tag(); }
    void showDocument(const QImage& background) override;
    void showFileName(const QString& caption) override;
    void undoHistoryChanged() override { UpdateUndoMenu(); }
    void recentFilesChanged() override { captionRecentItems(); }

    // ScreenshotSource: what the screenshot window sees of the window.
    QString schemeNameText() const override;
    void setSchemeName(const QString& name) override { m_doc.SchemeName = name; }
    QString currentFile() const override { return m_doc.CurrentFile; }
    QString modelWord() const override;
    QIcon icon(qirexport::ScreenshotIcon which) const override;

    // Controls; where a member's name is not its object name, a comment gives
    // the object name.
    QGroupBox* m_frmItems = nullptr;       // frame "Prvky" (elements)
    QListWidget* m_lstItem = nullptr;
    QLabel* m_lblSelItem = nullptr;        // name of the selected element
    PictureBox* m_selectedSwatch = nullptr; // Picture6: the selected element's colour
    QLabel* m_lblRS = nullptr;             // its red, green and blue
    QLabel* m_lblGS = nullptr;
    QLabel* m_lblBS = nullptr;
    QGroupBox* m_frmSafety = nullptr;
    QCheckBox* m_chkSecure = nullptr;      // safe scheme
    QToolButton* m_cmdSecure = nullptr;
    QPlainTextEdit* m_txtInfo = nullptr;   // the safety text
    QLabel* m_lblPozor = nullptr;          // "pozor": the transparency warning
    QLabel* m_lblSoubor = nullptr;         // "soubor": caption of the file label
    QLabel* m_lblFile = nullptr;
    QLabel* m_lblSchema = nullptr;         // "schéma": caption of the name box
    QLineEdit* m_txtName = nullptr;
    QToolButton* m_cmdAutor = nullptr;     // author
    QToolButton* m_cmdBackPicture = nullptr;
    QGroupBox* m_frmPreview = nullptr;
    std::array<PictureBox*, qir::kScreenCount> m_picPrev{};
    QLabel* m_lblNeobsahuji = nullptr;     // "neobsahují": the elements no preview shows
    QGroupBox* m_frmZoom = nullptr;
    PictureBox* m_imgMap = nullptr;        // the zoomed screen
    QLabel* m_lblOver = nullptr;           // the element under the pointer
    QGroupBox* m_frmOption = nullptr;
    QCheckBox* m_chkOP = nullptr;          // without the operator name
    QCheckBox* m_chkBlink = nullptr;       // flash on select
    QCheckBox* m_chkAuto = nullptr;        // redraw changes at once
    QCheckBox* m_chkLCD = nullptr;         // display colours
    QToolButton* m_cmdRefresh = nullptr;
    QToolButton* m_cmdFlash = nullptr;
    QGroupBox* m_frmColor = nullptr;
    QTabWidget* m_paletteTabs = nullptr;   // SSTab1
    std::array<PictureBox*, 3> m_palettes{}; // Picture1 to Picture3: "Pal 1" to "Pal 3"
    PictureBox* m_customColour = nullptr;  // Picture7: the colour mixed in the colour dialog
    QToolButton* m_cmdColorMixed = nullptr;
    PictureBox* m_pointerColour = nullptr; // picOver: the palette colour under the pointer
    QLabel* m_lblR = nullptr;              // its red, green and blue
    QLabel* m_lblG = nullptr;
    QLabel* m_lblB = nullptr;
    QTimer* m_tmrBlink = nullptr;
    // The menu kit that draws the menu bar with its icons and strip.
    qir::PopMenu* m_ctlMenu = nullptr;
    qir::ImageList m_ilsIcons;
    QImage m_menuStrip; // picBackground

    SchemeDocument m_doc;
    FillGuard m_fills;
    SchemeCommands m_files;
    ElementListController* m_list = nullptr;
    PreviewPointer* m_pointer = nullptr;
    std::unique_ptr<PreviewRenderer> m_renderer;
    QImage m_stockPicture; // picOrig
    qir::ClickCover m_clickCover;
    QByteArray m_clickTags;
    PreviewHitTest m_hitTest{m_clickCover, m_clickTags};
    QImage m_background;   // picBkgrImage
    int m_zoomScreen = 0;
    // Set when the previews cannot be drawn on this display; never cleared.
    bool m_renderAborted = false;
    HostWindow m_host;
    bool m_shownOnce = false;
    std::function<int(QDialog&)> m_runModal;
    // The name box's text last refused, so that one text is refused once.
    QString m_refusedName;
};

} // namespace QIR_MODEL_NS
