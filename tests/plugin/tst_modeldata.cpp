/*
 * Checks the tables and pictures that ModelData builds for the current model. The per-pixel click
 * map and its tags are checked against the layer pictures and the layer table, and again as handed
 * out by PluginObject and the main window. The slots also cover the logo in each pixel depth, the
 * palettes, the menu icons and the menu strip. In layer pictures, magenta pixels take no clicks;
 * isKey tests for magenta whatever the alpha. Some expectations depend on editor::Model::word():
 * the colour grid, the swatch size and which model's stored layer shapes are compared.
 */
#include "plugin/ModelData.h"
#include "plugin/preview/ScreenDepth.h"
#include "plugin/PluginObject.h"
#include "plugin/modeldata/ClickTable.h"
#include "plugin/window/frmMain.h"
#include "plugin/EditorGlobals.h"
#include "plugin/modeldata/LayerTable.h"
#include "plugin/Model.h"
#include "plugin/modeldata/ModelAssets.h"
#include "tests/support/testmain.h"

#include <QFile>
#include <QSet>

namespace ModelData = editor::ModelData;

namespace {

// Opaque magenta, the key colour: where a layer picture is magenta, that layer takes no clicks.
constexpr QRgb kMagenta = 0xFFFF00FF;

// Forcing the alpha byte to FF makes alpha irrelevant, so 0x00FF00FF and 0xFFFF00FF both count as
// key.
bool isKey(QRgb c) { return (c | 0xFF000000) == kMagenta; }

// The model whose stored layer shapes are compared with the current one: Pelk when the current
// model is Orvo, Orvo otherwise.
QString otherModel() { return editor::Model::word() == QLatin1String("Orvo") ? QStringLiteral("Pelk") : QStringLiteral("Orvo"); }

// Colour count of the current model's grid, passed to onGrid: 256 for Orvo, 4096 for any other
// model.
int gridOf() { return editor::Model::word() == QLatin1String("Orvo") ? 256 : 4096; }

bool onGrid(QRgb c, int grid)
{
    // 4096 colours are 16 levels per channel, the multiples of 17 from 0 to 255 (255 / 17 = 15),
    // so 0x33 passes and 0x34 fails.
    if (grid == 4096) return qRed(c) % 17 == 0 && qGreen(c) % 17 == 0 && qBlue(c) % 17 == 0;
    // 256 colours are 8 red by 8 green by 4 blue levels; red and green take these eight values,
    // about 255 / 7 apart.
    static const QSet<int> rg = {0, 36, 73, 109, 146, 182, 219, 255};
    // Blue has only four levels, thirds of 255.
    static const QSet<int> b = {0, 85, 170, 255};
    return rg.contains(qRed(c)) && rg.contains(qGreen(c)) && b.contains(qBlue(c));
}

// Every block of size x size pixels from the top-left corner is one colour.
bool uniformBlocks(const QImage& image, int size)
{
    // Each pixel is compared with the top-left pixel of its block, found by rounding each
    // coordinate down to a multiple of size; with size 2, pixel (3, 5) is compared with (2, 4).
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(x - x % size, y - y % size)) return false;
    return true;
}

} // namespace

class ModelDataTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The click map holds one byte per screen, layer and pixel, indexed by qir::ClickIndex. It
    // must be 1 exactly where the layer's picture is not magenta, with the one exception handled
    // below.
    void shouldCoverExactlyWhereLayersAreNotMagenta()
    {
        const QByteArray map = ModelData::BuildClickMap();
        QCOMPARE(map.size(), qir::kClickMapSize);
        const auto& table = qir::LayerTable();
        for (int s = 0; s < qir::kScreenCount; ++s)
            for (int l = 0; l < qir::kMaxLayers; ++l) {
                const QImage picture = ModelData::LayerPicture(s, l);
                // Layer numbers start at 1: layer 0 and layers past the screen's count have no
                // picture, so all their map bytes must be 0.
                QCOMPARE(picture.isNull(), l == 0 || l > table[s].count);
                // One layer, kCoveringLayer on kCoveringScreen, also counts as covering wherever
                // the picture of kCoveredLayer is not magenta, even where its own picture is
                // magenta.
                const QImage above = (s == qir::kCoveringScreen && l == qir::kCoveringLayer)
                                         ? ModelData::LayerPicture(s, qir::kCoveredLayer) : QImage();
                for (int y = 0; y < qir::kScreenHeight; ++y)
                    for (int x = 0; x < qir::kScreenWidth; ++x) {
                        bool covered = !picture.isNull() && !isKey(picture.pixel(x, y));
                        if (!above.isNull() && !isKey(above.pixel(x, y))) covered = true;
                        // QFAIL stops the slot, so the message names the first mismatching pixel
                        // and its map byte.
                        if (map[qir::ClickIndex(s, l, x, y)] != char(covered ? 1 : 0))
                            QFAIL(qPrintable(QStringLiteral("screen %1 layer %2 at %3,%4: the click map says %5")
                                                 .arg(s).arg(l).arg(x).arg(y).arg(int(map[qir::ClickIndex(s, l, x, y)]))));
                    }
            }
    }

    // Screen 0 layer 5 is the band and layer 6 the date on it; every pixel of the date must fall
    // in the band's click area.
    void shouldLetTheDateBandCoverTheDate()
    {
        const QByteArray map = ModelData::BuildClickMap();
        const QImage band = ModelData::LayerPicture(0, 5), date = ModelData::LayerPicture(0, 6);
        int datePixels = 0, bandHoles = 0;
        for (int y = 0; y < qir::kScreenHeight; ++y)
            for (int x = 0; x < qir::kScreenWidth; ++x) {
                if (isKey(date.pixel(x, y))) continue;
                ++datePixels;
                // Counting holes shows that the band's own picture would not give those 1s; they
                // come from the covering rule checked in the first slot.
                if (isKey(band.pixel(x, y))) ++bandHoles;
                QCOMPARE(map[qir::ClickIndex(0, 5, x, y)], char(1));
            }
        // Guards against an empty date picture, which would let the equality below hold with
        // nothing checked.
        QVERIFY(datePixels > 0);
        QCOMPARE(bandHoles, datePixels); // the band's picture leaves the letters open
    }

    // Layer 1 of every screen must take clicks on every pixel.
    void shouldHaveFullScreenFirstLayers()
    {
        const QByteArray map = ModelData::BuildClickMap();
        for (int s = 0; s < qir::kScreenCount; ++s) {
            int covered = 0;
            for (int y = 0; y < qir::kScreenHeight; ++y)
                for (int x = 0; x < qir::kScreenWidth; ++x) covered += map[qir::ClickIndex(s, 1, x, y)];
            QCOMPARE(covered, qir::kScreenWidth * qir::kScreenHeight);
        }
    }

    void shouldGiveTheTagsOfTheLayerTable()
    {
        // The tag table gives a screen layer the number of the element it belongs to, with 0 for a
        // layer that has none.
        const QByteArray tags = ModelData::BuildClickTags();
        QCOMPARE(tags.size(), 510);
        // The first 20 tags are written out, so a change in them fails here even if the derived
        // table changed the same way.
        const char expected[20] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 58, 21, 21, 21, 2, 2, 2, 2, 2};
        QCOMPARE(tags.left(20), QByteArray(expected, 20));
        // ClickTagsFromLayerTable derives the tags from qir::LayerTable, tying the built bytes to
        // the layer definitions.
        QCOMPARE(tags, qir::ClickTagsFromLayerTable());
        // None of these element numbers may appear as the tag of any layer.
        for (int n : {8, 9, 10, 12, 14, 15, 27, 39, 40, 41, 47, 49, 50, 51, 53, 54, 55, 59, 60})
            QVERIFY2(!tags.contains(char(n)), qPrintable(QString::number(n)));
    }

    // The plug-in getters must return exactly the bytes ModelData builds, so the plug-in interface
    // and the editor use the same tables.
    void shouldOfferTheSameTablesThroughThePlugIn()
    {
        editor::PluginObject object;
        QCOMPARE(object.GetClickMap(), ModelData::BuildClickMap());
        QCOMPARE(object.GetClickTag(), ModelData::BuildClickTags());
    }

    void shouldBuildTheTablesWhenTheWindowLoads()
    {
        // The window's click cover, turned back into the byte form, must equal the built map; the
        // test deletes the window it loaded.
        editor::frmMain* window = editor::frmMain::loadInstance();
        QCOMPARE(window->clickCover().toClickMap(), ModelData::BuildClickMap());
        QCOMPARE(window->clickTags(), ModelData::BuildClickTags());
        delete window;
    }

    // Each element shows on every screen that carries it: its masks are black
    // on magenta, and some of its pixels stay visible under the layers above.
    void shouldShowEveryElementWhereItsMaskIs()
    {
        const auto& table = qir::LayerTable();
        for (int s = 0; s < qir::kScreenCount; ++s) {
            // Counts, per element, mask pixels left visible. operator[] inserts an element on its
            // first mask pixel even when that pixel is hidden, so an element hidden everywhere
            // stays at 0 and fails below.
            QHash<int, int> visible;
            for (int l = 1; l <= table[s].count; ++l) {
                const qir::LayerDef& def = table[s].layers[l - 1];
                const QImage mask = ModelData::LayerPicture(s, l);
                for (int y = 0; y < qir::kScreenHeight; ++y)
                    for (int x = 0; x < qir::kScreenWidth; ++x) {
                        // Alpha is forced to FF so that only the colour is compared.
                        const QRgb c = mask.pixel(x, y) | 0xFF000000;
                        if (def.kind == qir::LayerKind::ElementMask || def.kind == qir::LayerKind::InverseMask)
                            QVERIFY2(c == 0xFF000000 || c == kMagenta,
                                     qPrintable(QStringLiteral("screen %1 layer %2 at %3,%4").arg(s).arg(l).arg(x).arg(y)));
                        // Only black pixels of element masks go on to the visibility count;
                        // inverse masks are checked for colour only.
                        if (def.kind != qir::LayerKind::ElementMask || isKey(c)) continue;
                        bool hidden = false;
                        // A pixel is hidden when any higher layer's picture is not magenta there;
                        // the loop stops at the first such layer.
                        for (int m = l + 1; m <= table[s].count && !hidden; ++m)
                            hidden = !isKey(ModelData::LayerPicture(s, m).pixel(x, y));
                        visible[def.element] += hidden ? 0 : 1;
                    }
            }
            for (auto it = visible.cbegin(); it != visible.cend(); ++it)
                QVERIFY2(it.value() > 0, qPrintable(QStringLiteral("element %1 is hidden on screen %2").arg(it.key()).arg(s)));
        }
    }

    void shouldShareEveryLayerButTheIconMenuWithTheOtherModel()
    {
        // Reads the other model's layer shapes from the build directory, under the asset name from
        // qir::LayerShapesAsset.
        QFile stored(QStringLiteral(QIR_MODELS_BUILD_DIR "/%1/%2").arg(otherModel(), qir::LayerShapesAsset()));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        // The decoded shapes follow layer table order, screen by screen and layer by layer, so
        // index walks them alongside s and l.
        const QVector<qir::LayerShape> others = qir::DecodeLayerShapes(stored.readAll());
        const auto& table = qir::LayerTable();
        int index = 0;
        for (int s = 0; s < qir::kScreenCount; ++s)
            for (int l = 1; l <= table[s].count; ++l) {
                const QImage other = qir::PictureOfShape(others.at(index++));
                const bool same = other == ModelData::LayerPicture(s, l);
                // Every layer picture must equal the other model's, except screen 1 layer 6, which
                // must differ.
                QCOMPARE(same, !(s == 1 && l == 6));
            }
    }

    // rowBytes is the byte count of one logo row, 75 pixels at 2, 3 or 4 bytes each; depth 8 must
    // give no bytes.
    void shouldGiveTheLogoInTheScreensPixelFormat_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("rowBytes");
        QTest::newRow("16") << 16 << 150;
        QTest::newRow("24") << 24 << 225;
        QTest::newRow("32") << 32 << 300;
        QTest::newRow("8") << 8 << 0;
    }
    void shouldGiveTheLogoInTheScreensPixelFormat()
    {
        QFETCH(int, depth);
        QFETCH(int, rowBytes);
        const QImage logo = ModelData::Logo();
        QCOMPARE(logo.size(), qir::kLogoSize);
        const QByteArray bits = ModelData::LogoBits(depth);
        // The logo has 59 rows, so at 24 bits it takes 225 x 59 = 13275 bytes.
        QCOMPARE(bits.size(), rowBytes * 59);
        if (!rowBytes) return;
        // The last pixel of row 10.
        const QRgb c = logo.pixel(74, 10);
        // Row 10 starts at 10 * rowBytes and pixel 74 lies 74 * depth / 8 bytes into it; at 16
        // bits that is 1500 + 148 = 1648.
        const auto* p = reinterpret_cast<const unsigned char*>(bits.constData()) + 10 * rowBytes + 74 * depth / 8;
        if (depth == 16) {
            // 16 bits are RGB 565, low byte first: red's top five bits in bits 11-15, green's top
            // six in 5-10, blue's top five in 0-4.
            QCOMPARE(int(p[0] | (p[1] << 8)), ((qRed(c) >> 3) << 11) | ((qGreen(c) >> 2) << 5) | (qBlue(c) >> 3));
        } else {
            // 24 and 32 bits store blue, green and red in that byte order; 32 bits add a fourth
            // byte of 255.
            QCOMPARE(int(p[0]), qBlue(c));
            QCOMPARE(int(p[1]), qGreen(c));
            QCOMPARE(int(p[2]), qRed(c));
            if (depth == 32) QCOMPARE(int(p[3]), 255);
        }
    }

    // A 24-bit colour display keeps its pixels in 32 bits, as the host's
    // picture of the logo does.
    void shouldGiveTheLogoOfTheCurrentScreen_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("rowBytes");
        QTest::newRow("16") << 16 << 150;
        QTest::newRow("24") << 24 << 300;
        QTest::newRow("32") << 32 << 300;
    }
    // The plug-in's logo follows the screen depth set for testing; at depth 24 it still gives the
    // 300-byte rows of the 32-bit layout.
    void shouldGiveTheLogoOfTheCurrentScreen()
    {
        QFETCH(int, depth);
        QFETCH(int, rowBytes);
        editor::SetScreenDepthForTesting(depth);
        editor::PluginObject object;
        const QByteArray logo = object.GetLogo();
        // The depth is reset before any check, because a failing QCOMPARE leaves the slot at once
        // and would keep the test depth for later slots.
        editor::SetScreenDepthForTesting(0);
        QCOMPARE(logo.size(), 59 * rowBytes);
        // 150 bytes per row picks the 16-bit logo; 300 picks the 32-bit one.
        QCOMPARE(logo, ModelData::LogoBits(rowBytes == 150 ? 16 : 32));
    }

    void shouldCarryTheAboutPictures()
    {
        QCOMPARE(ModelData::DisplayPicture().size(), qir::kDisplayPictureSize);
        QCOMPARE(ModelData::Logo().size(), qir::kLogoSize);
    }

    // Palettes 2 and 3 are checked against the model's colour grid; palette 1 has a slot of its
    // own.
    void shouldKeepPalettesOnTheModelsGrid_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("Pal 2") << 2;
        QTest::newRow("Pal 3") << 3;
    }
    void shouldKeepPalettesOnTheModelsGrid()
    {
        QFETCH(int, number);
        const QImage palette = ModelData::Palette(number);
        QCOMPARE(palette.size(), qir::kPaletteSize);
        // Each colour of these palettes is drawn as a 2 by 2 block.
        QVERIFY(uniformBlocks(palette, 2));
        QSet<QRgb> colours;
        for (int y = 0; y < palette.height(); ++y)
            for (int x = 0; x < palette.width(); ++x) {
                const QRgb c = palette.pixel(x, y);
                QVERIFY2(onGrid(c, gridOf()), qPrintable(QStringLiteral("%1,%2 #%3").arg(x).arg(y).arg(c & 0xFFFFFF, 6, 16)));
                colours.insert(c);
            }
        QVERIFY(colours.size() > 100); // a palette, not a plain area
    }

    void shouldLayOutTheFirstPaletteInSwatches()
    {
        // Palette 1 is laid out in square swatches, 10 pixels wide for Orvo and 5 for other
        // models.
        const QImage palette = ModelData::Palette(1);
        QCOMPARE(palette.size(), qir::kPaletteSize);
        const bool orvo = editor::Model::word() == QLatin1String("Orvo");
        const int swatch = orvo ? 10 : 5;
        QVERIFY(uniformBlocks(palette, swatch));
        QSet<QRgb> colours;
        // Samples the top-left pixel of each swatch over 160 by 160 pixels: 16 x 16 = 256 swatches
        // at 10 pixels, 32 x 32 = 1024 at 5.
        for (int y = 0; y < 160; y += swatch)
            for (int x = 0; x < 160; x += swatch) {
                colours.insert(palette.pixel(x, y));
                // Only a palette that is not Orvo's is held to the 4096-colour grid here.
                if (!orvo) QVERIFY(onGrid(palette.pixel(x, y), 4096));
            }
        QVERIFY(colours.size() > (orvo ? 200 : 700)); // nearly every swatch its own colour
        // Numbers 0 and 4, just outside 1 to 3, give a null image.
        QVERIFY(ModelData::Palette(0).isNull());
        QVERIFY(ModelData::Palette(4).isNull());
    }

    void shouldDrawEveryMenuIcon()
    {
        // Each key from qir::MenuIconKeys must give an icon of kMenuIconSize.
        for (const QString& key : qir::MenuIconKeys()) {
            const QImage icon = ModelData::MenuIcon(key);
            QCOMPARE(icon.size(), qir::kMenuIconSize);
            int opaque = 0, clear = 0;
            // 16 by 16 is 256 pixels; an icon needs more than 40 fully opaque ones and at least
            // one that is not fully opaque.
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) (qAlpha(icon.pixel(x, y)) == 255 ? opaque : clear) += 1;
            QVERIFY2(opaque > 40 && clear > 0, qPrintable(key)); // drawn on a transparent ground
        }
        // This key gives a null image.
        QVERIFY(ModelData::MenuIcon(QStringLiteral("mnuSouborTOP")).isNull());
    }

    void shouldGiveTheMenuStrip()
    {
        const QImage strip = ModelData::MenuBackground();
        // A single row: the first 24 pixels are a darker grey than the remaining 476.
        QCOMPARE(strip.size(), QSize(500, 1));
        for (int x = 0; x < 500; ++x)
            QCOMPARE(strip.pixel(x, 0), x < 24 ? qRgb(222, 222, 214) : qRgb(247, 247, 247));
    }
};

QIR_TEST_MAIN(ModelDataTest)
#include "tst_modeldata.moc"
