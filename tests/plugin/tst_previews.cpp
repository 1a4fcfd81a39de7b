/*
 * Drives the full editor window through frmMain::loadInstance and checks which preview surfaces it
 * redraws and what they show. Redraws are observed through image cache keys and the renderer's
 * per-screen drawCount. onlyLayerOne finds the pixels of a screen that only its first layer covers
 * by scanning the real layer pictures from ModelData. cleanup closes and deletes the window and
 * resets the forced screen depth after each test, so the next loadInstance starts afresh.
 */
#include "plugin/ModelData.h"
#include "plugin/preview/PictureBox.h"
#include "plugin/PluginObject.h"
#include "plugin/preview/PreviewRenderer.h"
#include "plugin/preview/ScreenDepth.h"
#include "plugin/window/frmMain.h"
#include "plugin/EditorGlobals.h"
#include "tests/support/ScriptedServices.h"
#include "tests/plugin/EditorFixture.h"
#include "tests/support/testmain.h"

#include <QCheckBox>
#include <QListWidget>
#include <QToolButton>

using namespace editor;

using editortest::ui;

namespace {

void closeEditor()
{
    // instance() can be null when a test failed before a window was loaded.
    if (frmMain* w = frmMain::instance()) {
        w->close();
        delete w;
    }
}

// Pixels of a screen that no layer but the first one can cover.
QVector<QPoint> onlyLayerOne(int screen)
{
    // The scan starts at layer 2 because layer 1 is the one whose pixels are sought.
    const int count = qir::LayerTable()[screen].count;
    QVector<QImage> layers;
    for (int l = 2; l <= count; ++l) layers.append(ModelData::LayerPicture(screen, l).convertToFormat(QImage::Format_RGB32));
    QVector<QPoint> points;
    for (int y = 0; y < qir::kScreenHeight; ++y)
        for (int x = 0; x < qir::kScreenWidth; ++x) {
            bool covered = false;
            // OR-ing in full alpha compares only RGB with magenta. A pixel counts as covered if
            // any upper layer is anything but magenta there.
            for (const QImage& l : layers) covered = covered || (l.pixel(x, y) | 0xFF000000u) != 0xFFFF00FFu;
            if (!covered) points.append(QPoint(x, y));
        }
    return points;
}

} // namespace

class PreviewsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        closeEditor();
        SetScreenDepthForTesting(0);
    }

    void shouldRefreshOnlyZoomForAnUntaggedElement()
    {
        frmMain* w = frmMain::loadInstance();
        w->DrawPreviews(PreviewsToDraw::All());
        std::array<qint64, 10> keys{};
        // cacheKey changes when an image is replaced, so equal keys afterwards mean the screen was
        // not redrawn.
        for (int s = 0; s < 10; ++s) keys[s] = ui(w).picPrev[s]->image().cacheKey();
        // Clearing the zoom view first proves that the Of(27) call set it again.
        ui(w).imgMap->setImage(QImage());
        w->DrawPreviews(PreviewsToDraw::Of(27));
        for (int s = 0; s < 10; ++s) QCOMPARE(ui(w).picPrev[s]->image().cacheKey(), keys[s]);
        // The zoom view must then equal the renderer's surface for the zoomed screen.
        QVERIFY(PicturesEqual(ui(w).imgMap->image(), w->renderer()->surface(w->zoomScreen())));
    }

    void shouldDrawNothingForAnElementWithoutAutoRedraw()
    {
        frmMain* w = frmMain::loadInstance();
        // With auto redraw off, an explicit request for element 2 is expected to change neither
        // the preview nor the zoom view.
        ui(w).chkAuto->setChecked(false);
        const qint64 before = ui(w).picPrev[0]->image().cacheKey();
        ui(w).imgMap->setImage(QImage());
        w->document().ElementColors[2] = 0x123456;
        w->DrawPreviews(PreviewsToDraw::Of(2));
        QCOMPARE(ui(w).picPrev[0]->image().cacheKey(), before);
        QVERIFY(ui(w).imgMap->image().isNull());
        // Ticking it again redraws everything.
        ui(w).chkAuto->setChecked(true);
        // Re-ticking alone must have filled the cleared zoom view.
        QVERIFY(!ui(w).imgMap->image().isNull());
    }

    // The element list asks, the window draws: a tick redraws only the
    // screens of its element, the operator names once, a safe scheme all.
    void shouldRedrawWhatTheElementListAsksFor()
    {
        frmMain* w = frmMain::loadInstance();
        std::array<int, 10> before{};
        for (int s = 0; s < 10; ++s) before[s] = w->renderer()->drawCount(s);
        // The list is zero-based, so item 3 is element 4.
        ui(w).lstItem->item(3)->setCheckState(Qt::Unchecked); // element 4: screens 1 to 7 and 9
        // Every screen but 0 and 8 gains exactly one draw.
        for (int s = 0; s < 10; ++s) QCOMPARE(w->renderer()->drawCount(s), before[s] + (s == 0 || s == 8 ? 0 : 1));
        ui(w).chkOP->click();
        // The operator-name box redraws screens 0 and 1 once each.
        QCOMPARE(w->renderer()->drawCount(0), before[0] + 1);
        QCOMPARE(w->renderer()->drawCount(1), before[1] + 1);
        for (int s = 0; s < 10; ++s) before[s] = w->renderer()->drawCount(s);
        QVERIFY(!ui(w).chkSecure->isChecked());
        ui(w).chkSecure->click(); // every element it keeps shown is shown already
        for (int s = 0; s < 10; ++s) QCOMPARE(w->renderer()->drawCount(s), before[s] + 1);
    }

    void shouldShowStockWhereHiddenBackgroundElementWas_data()
    {
        QTest::addColumn<int>("depth");
        QTest::newRow("32 bpp") << 32;
        QTest::newRow("16 bpp") << 16;
    }
    void shouldShowStockWhereHiddenBackgroundElementWas()
    {
        QFETCH(int, depth);
        // The depth is forced before loadInstance, so the window's renderer is built at that
        // depth.
        SetScreenDepthForTesting(depth);
        frmMain* w = frmMain::loadInstance();
        // One colour for every element makes a drawn background distinguishable from the stock
        // picture.
        for (int n = 1; n <= 60; ++n) w->document().ElementColors[n] = 0x3366CC;
        ui(w).lstItem->item(1)->setCheckState(Qt::Unchecked); // element 2
        w->DrawPreviews(PreviewsToDraw::All());
        // Sending the stock picture through the renderer's format first applies the same 16-bit
        // rounding as the drawn surfaces.
        const QImage stock = frmMain::StockPicture().convertToFormat(w->renderer()->format()).convertToFormat(QImage::Format_RGB32);
        // These screens take their background from element 2. Screen 1 is checked separately
        // below.
        for (int s : {0, 5, 6, 7, 8, 9}) {
            const QImage shown = ui(w).picPrev[s]->image().convertToFormat(QImage::Format_RGB32);
            const QVector<QPoint> points = onlyLayerOne(s);
            QVERIFY2(!points.isEmpty(), "some background shows on every screen");
            for (const QPoint& p : points) QCOMPARE(shown.pixel(p), stock.pixel(p));
        }
        // Screen 1's background is element 58, still shown.
        const QVector<QPoint> points = onlyLayerOne(1);
        QVERIFY(!points.isEmpty());
        const QImage screen1 = ui(w).picPrev[1]->image().convertToFormat(QImage::Format_RGB32);
        // On screen 1 the first background-only pixel must differ from the stock picture.
        QCOMPARE(screen1.pixel(points.first()) == stock.pixel(points.first()), false);
    }

    void shouldRedrawOnRefreshAndDisplayColours()
    {
        frmMain* w = frmMain::loadInstance();
        w->document().ElementColors[58] = 0x000000;
        w->DrawPreviews(PreviewsToDraw::All());
        const QPoint p = onlyLayerOne(1).first();
        // p lies where only element 58's layer shows.
        QCOMPARE(QColor(ui(w).picPrev[1]->image().pixel(p)), QColor(0, 0, 0));
        ui(w).chkLCD->setChecked(true);
        // Toggling chkLCD redraws at once. The colour matches DisplayColour's expected value for
        // black in the renderer test.
        QCOMPARE(QColor(ui(w).picPrev[1]->image().pixel(p)), QColor(81, 25, 95));
        ui(w).chkLCD->setChecked(false);
        w->document().ElementColors[58] = 0xFFFFFF;
        // Refresh must pick up the colour changed after the last draw.
        ui(w).cmdRefresh->click();
        QCOMPARE(QColor(ui(w).picPrev[1]->image().pixel(p)), QColor(255, 255, 255));
    }

    void shouldFailTheLoadOnTooFewColours()
    {
        qirtest::ScriptedServices dialogs;
        // An 8-bit depth fails the load, and clearing the language makes the message appear in the
        // Czech texts checked below.
        SetScreenDepthForTesting(8);
        Globals().CurrentLanguage.clear();
        PluginObject object;
        QObject* host = nullptr;
        QString path;
        // The load draws the previews, so it fails and Run says why.
        QVERIFY(!object.Run(host, path).isEmpty());
        // The failed load leaves no window instance behind.
        QVERIFY(!frmMain::instance());
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.messages().first().title, QStringLiteral("Chyba"));
        QVERIFY(dialogs.messages().first().text.startsWith(QStringLiteral("Barevné rozlišení musí být nejméně 16 bitů")));
    }

    // The ten screens of the blue template as they were approved: any change
    // to the pictures, the layer order or the fills shows here. After a
    // deliberate change, redraw the picture with
    // build/tools/qirshowcase_Orvo --strip --out tests/plugin/data/blue-screens-orvo.png
    void shouldDrawBlueTemplateAsApproved()
    {
        SetScreenDepthForTesting(32);
        frmMain* w = frmMain::loadInstance();
        // The approved strip holds ten 101 by 80 screens side by side.
        const QImage approved(QStringLiteral(QIR_TEST_DATA_DIR "/blue-screens-orvo.png"));
        QCOMPARE(approved.size(), QSize(1010, 80));
        for (int s = 0; s < 10; ++s) {
            const QImage drawn = ui(w).picPrev[s]->image().convertToFormat(QImage::Format_RGB32);
            // Screen s occupies columns s * 101 to s * 101 + 100, so screen 3 starts at x = 303.
            const QImage expected = approved.copy(s * 101, 0, 101, 80).convertToFormat(QImage::Format_RGB32);
            QVERIFY2(drawn == expected, qPrintable(QStringLiteral("screen %1 differs").arg(s)));
        }
    }
};

QIR_TEST_MAIN(PreviewsTest)
#include "tst_previews.moc"
