// qirpreview --out <folder> <layout files...>
// A drawing aid for the layout files: composes the ten screens the way the
// editor does, with the colours of the blue template, and writes enlarged
// PNG sheets to look at: screens.png, one sheet per element with only that
// element in a bright colour (elements/NN.png), the icons, palettes, logo and
// display picture.

#include "plugin/layertable.h"
#include "plugin/modelassets.h"
#include "tools/generator.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QTextStream>

#include <array>

namespace {

// Blue template: red, green, blue per element 1 to 60; the flag 0 elements are 35 and 45.
const int kBlue[60][3] = {
    {0, 0, 128}, {255, 255, 255}, {255, 255, 255}, {0, 0, 192}, {255, 255, 255}, {255, 255, 255}, {0, 0, 192},
    {64, 64, 64}, {255, 255, 255}, {160, 0, 0}, {0, 0, 0}, {32, 160, 192}, {0, 0, 0}, {32, 0, 192}, {0, 0, 0},
    {255, 255, 255}, {0, 0, 128}, {0, 0, 64}, {0, 32, 128}, {0, 0, 0}, {255, 255, 255}, {64, 192, 192},
    {32, 32, 192}, {96, 224, 0}, {0, 0, 0}, {192, 128, 0}, {0, 0, 128}, {32, 0, 192}, {64, 192, 192}, {0, 0, 0},
    {255, 255, 255}, {255, 255, 255}, {0, 0, 128}, {0, 32, 128}, {192, 0, 0}, {255, 255, 255}, {0, 0, 192},
    {0, 32, 128}, {64, 192, 192}, {0, 0, 128}, {255, 255, 255}, {0, 0, 0}, {255, 255, 255}, {0, 32, 128},
    {192, 0, 0}, {0, 160, 192}, {0, 0, 192}, {224, 128, 0}, {255, 255, 255}, {255, 255, 255}, {0, 192, 192},
    {0, 0, 0}, {0, 0, 0}, {0, 32, 192}, {0, 0, 0}, {0, 32, 128}, {0, 0, 0}, {255, 255, 255}, {0, 0, 0}, {0, 0, 0},
};

// Builds the screen-sized background: 8 x 8 squares alternating light grey and white. (x/8 + y/8)
// even gives grey, so (9,0) is white and (16,0) is grey. It shows wherever no layer covers.
QImage checkerboard()
{
    QImage picture(qir::kScreenWidth, qir::kScreenHeight, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, ((x / 8 + y / 8) % 2 == 0) ? qRgb(204, 204, 204) : qRgb(255, 255, 255));
    return picture;
}

// Paints the screen's layers in table order, each later layer over the earlier ones. Layers
// missing from the layout are skipped, so a preview still comes out when the checks fail. Colours
// and shown flags are indexed by element number, and index 0 is unused.
QImage compose(const qirgen::Layout& layout, int screen, const std::array<QRgb, 61>& colours,
               const std::array<bool, 61>& shown)
{
    QImage out = checkerboard();
    const qir::ScreenDef& def = qir::LayerTable()[screen];
    for (int l = 1; l <= def.count; ++l) {
        const qir::LayerDef& layer = def.layers[l - 1];
        const qirgen::Picture* found = layout.findLayer(screen, l);
        if (!found) continue;
        const QImage& pic = found->image;
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x) {
                const QRgb p = pic.pixel(x, y) | 0xFF000000;
                switch (layer.kind) {
                case qir::LayerKind::ElementMask:
                    // A mask paints the element's colour on its black pixels, and only while the
                    // element is shown.
                    if (shown[layer.element] && p == 0xFF000000) out.setPixel(x, y, colours[layer.element]);
                    break;
                case qir::LayerKind::InverseMask:
                    // An inverse mask paints the complement of the colour, so 0x0000C0 becomes
                    // 0xFFFF3F.
                    if (shown[layer.element] && p == 0xFF000000) out.setPixel(x, y, 0xFFFFFF - (colours[layer.element] & 0xFFFFFF));
                    break;
                case qir::LayerKind::FlagPicture:
                    // Flag and plain pictures copy their own pixels except the magenta key. A flag
                    // picture does so only while its element is shown; a plain picture always
                    // does.
                    if (shown[layer.element] && p != 0xFFFF00FF) out.setPixel(x, y, p);
                    break;
                case qir::LayerKind::PlainPicture:
                    if (p != 0xFFFF00FF) out.setPixel(x, y, p);
                    break;
                }
            }
    }
    return out;
}

// Lays out the images in a grid, each scaled by drawing it into its target rectangle. All images
// take the size of the first, so the list must not be empty. Ten images in 5 columns make 2 rows.
// A 100-pixel-wide image at scale 4 with gap 8 gives a sheet 5 * 408 + 8 = 2048 wide.
QImage sheet(const QVector<QImage>& images, int columns, int scale, int gap, QColor background)
{
    const int w = images.first().width() * scale, h = images.first().height() * scale;
    const int rows = (images.size() + columns - 1) / columns;
    QImage out(columns * (w + gap) + gap, rows * (h + gap) + gap, QImage::Format_RGB32);
    out.fill(background);
    QPainter painter(&out);
    for (int i = 0; i < images.size(); ++i)
        painter.drawImage(QRect(gap + (i % columns) * (w + gap), gap + (i / columns) * (h + gap), w, h), images[i]);
    return out;
}

// Replaces magenta key pixels with a flat background so that keyed areas are visible.
QImage keyed(const QImage& image, QRgb background)
{
    QImage out = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if ((out.pixel(x, y) | 0xFF000000) == 0xFFFF00FF) out.setPixel(x, y, background);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    // Needs --out, a folder and at least one layout file, in that order.
    if (args.size() < 3 || args[0] != QLatin1String("--out")) {
        err << "usage: qirpreview --out <folder> <layout files...>\n";
        return 2;
    }
    const QDir out(args[1]);
    QDir().mkpath(out.filePath(QStringLiteral("elements")));
    qirgen::Layout layout;
    // Faults are printed, but the sheets are still drawn from whatever was read; the exit code
    // reports them at the end.
    const QStringList faults = qirgen::ReadAndCheck(args.mid(2), layout);
    for (const QString& f : faults) err << f << '\n';
    std::array<QRgb, 61> colours{};
    std::array<bool, 61> shown{};
    for (int n = 1; n <= 60; ++n) {
        colours[n] = qRgb(kBlue[n - 1][0], kBlue[n - 1][1], kBlue[n - 1][2]);
        // Elements 35 and 45 start hidden; every other element is shown.
        shown[n] = n != 35 && n != 45;
    }
    auto screens = [&](const std::array<QRgb, 61>& c, const std::array<bool, 61>& v) {
        QVector<QImage> all;
        for (int s = 0; s < qir::kScreenCount; ++s) all << compose(layout, s, c, v);
        return all;
    };
    // The same screens are drawn twice, enlarged 4 times and at full size.
    sheet(screens(colours, shown), 5, 4, 8, QColor(60, 60, 60)).save(out.filePath(QStringLiteral("screens.png")));
    sheet(screens(colours, shown), 5, 1, 2, QColor(60, 60, 60)).save(out.filePath(QStringLiteral("screens-1x.png")));

    // One element at a time: bright green on a grey version of the template.
    for (int n = 1; n <= 60; ++n) {
        std::array<QRgb, 61> c{};
        std::array<bool, 61> v = shown;
        for (int k = 1; k <= 60; ++k) {
            // Every element becomes a grey taken from its template colour, qGray/2 + 100, so white
            // gives 227 and black gives 100. The element under test then overrides its grey with
            // green.
            const int g = qGray(colours[k]) / 2 + 100;
            c[k] = qRgb(g, g, g);
        }
        c[n] = qRgb(0, 255, 0);
        // The element under test is forced visible even when the template hides it. Its sheet is
        // named with two digits, so element 7 writes 07.png.
        v[n] = true;
        sheet(screens(c, v), 5, 3, 6, QColor(60, 60, 60))
            .save(out.filePath(QStringLiteral("elements/%1.png").arg(n, 2, 10, QLatin1Char('0'))));
    }

    QVector<QImage> icons;
    for (const QString& key : qir::MenuIconKeys())
        if (const qirgen::Picture* p = layout.find(qirgen::PictureRole::Icon, key)) icons << keyed(p->image, qRgb(247, 247, 247));
    if (!icons.isEmpty()) {
        sheet(icons, 7, 8, 8, QColor(200, 200, 200)).save(out.filePath(QStringLiteral("icons-8x.png")));
        sheet(icons, 14, 1, 4, QColor(247, 247, 247)).save(out.filePath(QStringLiteral("icons-1x.png")));
    }
    for (const qirgen::Picture& p : layout.pictures())
        if (p.role == qirgen::PictureRole::Free) {
            // Pictures one pixel high stay at full size, those wider than 120 are doubled, and the
            // rest are enlarged 4 times.
            const int scale = p.image.height() == 1 ? 1 : (p.image.width() > 120 ? 2 : 4);
            sheet({keyed(p.image, qRgb(247, 247, 247))}, 1, scale, 4, QColor(200, 200, 200))
                .save(out.filePath(p.name + QLatin1String(".png")));
        }
    return faults.isEmpty() ? 0 : 1;
}
