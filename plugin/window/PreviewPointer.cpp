#include "plugin/window/PreviewPointer.h"

#include "plugin/preview/PictureBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include <cmath>
#include <utility>

namespace QIR_MODEL_NS {

PreviewPointer::PreviewPointer(const Controls& controls, const PreviewHitTest& hitTest,
                               std::function<bool()> ownBackground, QObject* parent)
    : QObject(parent)
    , m_controls(controls)
    , m_hitTest(hitTest)
    , m_ownBackground(std::move(ownBackground))
{
    Q_ASSERT(m_controls.zoom && m_controls.zoomScreen && m_controls.over && m_controls.flashOption
             && m_controls.timer && m_controls.names);
    for (int s = 0; s < qir::kScreenCount; ++s) {
        PictureBox* screen = m_controls.screens[size_t(s)];
        Q_ASSERT(screen);
        connect(screen, &PictureBox::pointerMoved, this, [this, s](QPoint p) { pointAtScreen(s, p); });
        connect(screen, &PictureBox::clicked, this, [this, s](QPoint p) { clickScreen(s, p); });
    }
    connect(m_controls.zoom, &PictureBox::pointerMoved, this, &PreviewPointer::pointAtZoom);
    connect(m_controls.zoom, &PictureBox::clicked, this, &PreviewPointer::clickZoom);
    connect(m_controls.timer, &QTimer::timeout, this, &PreviewPointer::endFlash);
}

QPoint PreviewPointer::ZoomPixel(QPoint inner, QSize area)
{
    if (area.isEmpty()) return {-1, -1};
    // The screen pixel drawn at the middle of the pointer's pixel.
    const auto scaled = [](int at, int screenSize, int shownSize) {
        return int(std::floor((at + 0.5) * screenSize / shownSize));
    };
    return {scaled(inner.x(), qir::kScreenWidth, area.width()), scaled(inner.y(), qir::kScreenHeight, area.height())};
}

int PreviewPointer::zoomScreen() const
{
    return *m_controls.zoomScreen;
}

void PreviewPointer::pointAtScreen(int screen, QPoint pixel)
{
    lookUp(screen, pixel, Surface::Screen);
}

void PreviewPointer::pointAtZoom(QPoint inner)
{
    lookUp(zoomScreen(), ZoomPixel(inner, m_controls.zoom->innerRect().size()), Surface::Zoom);
}

void PreviewPointer::clickScreen(int screen, QPoint pixel)
{
    click(screen, pixel, Surface::Screen);
}

void PreviewPointer::clickZoom(QPoint inner)
{
    click(zoomScreen(), ZoomPixel(inner, m_controls.zoom->innerRect().size()), Surface::Zoom);
}

bool PreviewPointer::lookUp(int screen, QPoint pixel, Surface surface)
{
    // The bottom row of a small screen lies under the pointer's hot spot only
    // at its very edge; the zoom view shows it large enough to point at.
    const int lastRow = surface == Surface::Screen ? qir::kScreenHeight - 2 : qir::kScreenHeight - 1;
    if (pixel.y() > lastRow) return false;
    const std::optional<PreviewHit> hit = m_hitTest.at(screen, pixel.x(), pixel.y());
    if (!hit) return false;
    m_hover = hit;
    showHoverName();
    return true;
}

void PreviewPointer::showHoverName()
{
    if (!m_hover) return;
    const QListWidgetItem* item = m_hover->element > 0 ? m_controls.names->item(m_hover->element - 1) : nullptr;
    m_controls.over->setText(item ? item->text() : QString());
}

void PreviewPointer::click(int screen, QPoint pixel, Surface surface)
{
    if (screen < 0 || screen >= qir::kScreenCount) return;
    lookUp(screen, pixel, surface);
    // A hit left by another screen (or the zoom view of another one) says
    // nothing about this click.
    PreviewHit hit;
    hit.screen = screen;
    if (m_hover && m_hover->screen == screen) hit = *m_hover;

    const bool onOwnBackground = screen == 0 && hit.layer == 1 && m_ownBackground && m_ownBackground();
    if (!m_controls.flashOption->isChecked() || onOwnBackground) {
        // A flash still showing would otherwise take the zoom view back.
        endFlash();
        Q_EMIT zoomShown(screen, m_controls.screens[size_t(screen)]->image());
        if (hit.element != 0) Q_EMIT elementChosen(hit.element - 1);
        return;
    }
    if (flashing() || hit.element == 0) return;
    // Selecting may redraw the screen (a safe scheme shows the element
    // again); the flash starts from that drawing.
    Q_EMIT elementChosen(hit.element - 1);
    startFlash(hit);
}

void PreviewPointer::startFlash(const PreviewHit& hit)
{
    PictureBox* screen = m_controls.screens[size_t(hit.screen)];
    m_flashBackup = screen->image();
    QImage flashed = m_flashBackup.copy();
    m_hitTest.invertFlash(flashed, hit);
    m_flashScreen = hit.screen;
    screen->setImage(flashed);
    Q_EMIT zoomShown(hit.screen, flashed);
    m_controls.timer->start();
}

void PreviewPointer::endFlash()
{
    if (!flashing()) return;
    m_controls.timer->stop();
    const int s = m_flashScreen;
    m_flashScreen = -1;
    const QImage restored = std::exchange(m_flashBackup, QImage());
    m_controls.screens[size_t(s)]->setImage(restored);
    Q_EMIT zoomShown(s, restored);
}

} // namespace QIR_MODEL_NS
