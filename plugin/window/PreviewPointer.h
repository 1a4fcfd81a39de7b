#pragma once

#include "plugin/EditorNamespace.h"
#include "plugin/modeldata/LayerTable.h"
#include "plugin/preview/PreviewHitTest.h"

#include <QImage>
#include <QObject>
#include <QPoint>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QListWidget;
class QTimer;

namespace QIR_MODEL_NS {

class PictureBox;

// Picking elements on the preview screens (picPrev) and the zoom view
// (imgMap, the zoomed screen at twice its size):
// - Moving the pointer names the element under it in lblOver. Only a hit
//   changes anything: a point off the screen, the bottom row of a preview
//   screen (the zoom view reaches it) and a point no layer covers are
//   ignored. Over a picture layer (no element) lblOver is emptied.
// - A click first looks up its own point, so it always acts on a hit of the
//   screen clicked (the last one there when the point itself is ignored).
//   Without chkBlink, or on screen 0's own background picture, it moves the
//   zoom view to that screen and selects the element, if any. With chkBlink
//   it selects the element and flashes it: the pixels of its layer that have
//   the clicked colour and that no higher layer hides are inverted on the
//   screen and in the zoom view for one tmrBlink interval (50 ms), then the
//   screen's image is put back as it was. A flash click while a flash runs,
//   and a flash click on a picture layer, do nothing at all.
// - endFlash() ends a running flash at once; call it before the screens are
//   drawn again, so a restore never puts back pixels older than the drawing.
class PreviewPointer final : public QObject {
    Q_OBJECT
public:
    struct Controls {
        std::array<PictureBox*, qir::kScreenCount> screens{}; // picPrev, one image per screen
        PictureBox* zoom = nullptr;                           // imgMap: a stretched, bordered box
        const int* zoomScreen = nullptr;                      // the screen imgMap shows (ZoomScreen)
        QLabel* over = nullptr;                               // lblOver
        QCheckBox* flashOption = nullptr;                     // chkBlink
        QTimer* timer = nullptr;                              // tmrBlink: single shot, 50 ms
        const QListWidget* names = nullptr;                   // lstItem: the element names as listed
    };

    // ownBackground: screen 0 shows a background picture of the scheme's own
    // rather than the stock one. The hit test must outlive the pointer.
    PreviewPointer(const Controls& controls, const PreviewHitTest& hitTest, std::function<bool()> ownBackground,
                   QObject* parent = nullptr);

    // The pointer moved to a pixel of a preview screen, or to a point of the
    // zoom view's inner area (inside its border).
    void pointAtScreen(int screen, QPoint pixel);
    void pointAtZoom(QPoint inner);
    // A click at the same kinds of points.
    void clickScreen(int screen, QPoint pixel);
    void clickZoom(QPoint inner);

    bool flashing() const { return m_flashScreen >= 0; }
    void endFlash();
    // The last hit (HoverX, HoverY, HoverLayer, HoverElement and its screen).
    const std::optional<PreviewHit>& lastHit() const { return m_hover; }
    // Shows the last hit's element name again, after the names changed.
    void showHoverName();

    // The preview pixel under a point of the zoom view's inner area, which
    // shows the screen stretched over it; it may lie off the screen.
    static QPoint ZoomPixel(QPoint inner, QSize area);

Q_SIGNALS:
    // Select this list position (element - 1).
    void elementChosen(int position);
    // The zoom view now shows this screen, with this image.
    void zoomShown(int screen, const QImage& image);

private:
    enum class Surface { Screen, Zoom };
    bool lookUp(int screen, QPoint pixel, Surface surface);
    void click(int screen, QPoint pixel, Surface surface);
    void startFlash(const PreviewHit& hit);
    int zoomScreen() const;

    Controls m_controls;
    const PreviewHitTest& m_hitTest;
    std::function<bool()> m_ownBackground;
    std::optional<PreviewHit> m_hover;
    int m_flashScreen = -1;
    QImage m_flashBackup; // the flashed screen's image as it was
};

} // namespace QIR_MODEL_NS
