#pragma once

// The screenshot window: screen 1 and two chosen preview screens side by side
// on a 303 x 80 canvas, saved as a JPEG file.

#include "platform/localtext.h"
#include "platform/okdialog.h"

#include <QImage>

#include <array>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace qirjpeg {
class cImage;
}

namespace qirexport {

class ScreenshotSource;

class frmScreenshot final : public qir::OkDialog {
    Q_OBJECT
public:
    // Loads the window over the editor's previews as they are now: the
    // canvas shows screens 1, 2 and 3, and the editor's scheme name takes
    // the text of its name box.
    explicit frmScreenshot(ScreenshotSource& editor);
    ~frmScreenshot() override;

    // What the save writes.
    const QImage& canvas() const { return m_canvas; }

private:
    void buildControls();
    void Load();
    void SetTexts(const QString& language);
    // Copies the screen chosen in slot 0, 1 or 2 to its place on the canvas.
    void cmbScreen_Click(int slot);
    void cmdSavePicture_Click();
    // The save dialog, the question and the failures: for a language without
    // texts in Czech, like the window.
    qir::LanguageTexts messageTexts() const;
    void showFailure(const qir::LocalText& failure, const QString& path);

    ScreenshotSource& m_editor;
    QString m_language;
    QString m_schemeName;
    QImage m_canvas;
    // The picture of the last save, kept until the next one.
    std::unique_ptr<qirjpeg::cImage> m_image;

    QGroupBox* m_frame1 = nullptr;
    std::array<QComboBox*, 3> m_cmbScreen{};
    QLabel* m_picScreen = nullptr;
    QLabel* m_lblComment = nullptr;
    QPushButton* m_cmdSavePicture = nullptr;
};

// The file name the save proposes, in the folder of the scheme's file. For a
// scheme file, its name without a final ".col" (in any letter case),
// followed by "_screenshot.jpg": Night.col and Night both give
// Night_screenshot.jpg. The name keeps the bytes of a name that is not UTF-8,
// so the picture lands beside the scheme under the scheme's own name. A
// scheme that has no file yet lends its scheme name ("Blue
// QIR_screenshot.jpg"), any slash made an underscore.
QString ProposedScreenshotName(const QString& schemeFile, const QString& schemeName);

// Opens the window over the editor as one of the editor's own modal windows
// and returns when it closes.
void RunScreenshotWindow(ScreenshotSource& editor);

} // namespace qirexport
