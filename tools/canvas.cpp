/*
 * Pixel drawing primitives and colour generators that write into RGB32 QImage scanlines. The shape
 * functions draw through one clipped setter that forces full alpha, so callers may pass shapes
 * partly or wholly off the image. Colour grids quantize each channel to evenly spaced levels,
 * 8-8-4 for 256 and 16 per channel for 4096. Gradients, hue, grey and swatch fills and area
 * scaling snap their results to these grids. Text is first rendered to a one-byte-per-pixel mask
 * from the pixel font, then stamped at the requested scale.
 */
#include "tools/canvas.h"

#include "tools/PixelFont.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qirgen {
namespace {

// The k-th of levels values evenly spaced from 0 to 255: with 8 levels, k = 3 gives round(3 * 255
// / 7) = 109. levels must be at least 2.
int levelValue(int k, int levels) { return int(std::lround(k * 255.0 / (levels - 1))); }

// Rounds v to the nearest level: v = 100 with 8 levels gives k = round(2.745) = 3, so 109.
int snapComponent(int v, int levels)
{
    const int k = int(std::lround(v * (levels - 1) / 255.0));
    return levelValue(k, levels);
}

bool componentOnGrid(int v, int levels) { return snapComponent(v, levels) == v; }

void put(QImage& image, int x, int y, QRgb colour)
{
    // Off-image coordinates are dropped silently; this is where the drawing primitives clip.
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
    reinterpret_cast<QRgb*>(image.scanLine(y))[x] = colour | 0xFF000000;
}

QRgb lerp(QRgb a, QRgb b, double t)
{
    // Channels are mixed separately and rounded; the result is opaque.
    auto mix = [t](int u, int v) { return int(std::lround(u + (v - u) * t)); };
    return qRgb(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)));
}

// Ink pixels of one text line at scale 1, relative to its top-left corner.
QImage textMask(const PixelFont& font, const QString& text, bool bold)
{
    // Bold widens each letter by one column, so the mask gets one extra column per character; qMax
    // keeps an empty text from making a zero-width image.
    const int width = font.textWidth(text) + (bold ? int(text.size()) : 0);
    QImage mask(qMax(width, 1), font.height(), QImage::Format_Grayscale8);
    mask.fill(0);
    int pen = 0;
    for (QChar c : text) {
        const Glyph* g = font.glyph(c);
        if (!g) continue;
        // Rows past the font's height are ignored, and characters without a glyph add nothing and
        // do not move the pen.
        for (int r = 0; r < g->rows.size() && r < font.height(); ++r)
            for (int col = 0; col < g->rows[r].size(); ++col)
                if (g->rows[r][col] == QLatin1Char('#')) {
                    mask.scanLine(r)[pen + col] = 1;
                    if (bold) mask.scanLine(r)[pen + col + 1] = 1;
                }
        // One blank column separates letters, two in bold since the smear takes one.
        pen += g->width + 1 + (bold ? 1 : 0);
    }
    return mask;
}

} // namespace

QRgb SnapToGrid(QRgb colour, int grid)
{
    switch (grid) {
    // 256 colours are 8 red by 8 green by 4 blue levels and 4096 are 16 per channel. Any other
    // grid, including 0, leaves the colour as is.
    case 256: return qRgb(snapComponent(qRed(colour), 8), snapComponent(qGreen(colour), 8), snapComponent(qBlue(colour), 4));
    case 4096: return qRgb(snapComponent(qRed(colour), 16), snapComponent(qGreen(colour), 16), snapComponent(qBlue(colour), 16));
    default: return colour;
    }
}

bool OnGrid(QRgb colour, int grid)
{
    switch (grid) {
    case 256: return componentOnGrid(qRed(colour), 8) && componentOnGrid(qGreen(colour), 8) && componentOnGrid(qBlue(colour), 4);
    // With 16 levels the values are exactly the multiples of 17 (255 / 15), so a remainder test
    // suffices.
    case 4096: return qRed(colour) % 17 == 0 && qGreen(colour) % 17 == 0 && qBlue(colour) % 17 == 0;
    default: return true;
    }
}

QRgb FromHsl(double hue, double saturation, double lightness)
{
    // Standard HSL to RGB: chroma c, the hue sector hp in sixths of the circle, the second
    // component x, then m lifts all channels to the requested lightness.
    const double c = (1.0 - std::fabs(2.0 * lightness - 1.0)) * saturation;
    const double hp = std::fmod(hue, 360.0) / 60.0;
    const double x = c * (1.0 - std::fabs(std::fmod(hp, 2.0) - 1.0));
    double r = 0, g = 0, b = 0;
    if (hp < 1) { r = c; g = x; }
    else if (hp < 2) { r = x; g = c; }
    else if (hp < 3) { g = c; b = x; }
    else if (hp < 4) { g = x; b = c; }
    else if (hp < 5) { r = x; b = c; }
    else { r = c; b = x; }
    const double m = lightness - c / 2.0;
    auto to8 = [m](double v) { return std::clamp(int(std::lround((v + m) * 255.0)), 0, 255); };
    return qRgb(to8(r), to8(g), to8(b));
}

void FillRect(QImage& image, int x, int y, int w, int h, QRgb colour)
{
    // A zero or negative width or height draws nothing; each pixel is clipped on its own.
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) put(image, i, j, colour);
}

void DrawFrame(QImage& image, int x, int y, int w, int h, QRgb colour)
{
    // A frame one pixel wide or high becomes a filled line.
    if (w <= 0 || h <= 0) return;
    FillRect(image, x, y, w, 1, colour);
    FillRect(image, x, y + h - 1, w, 1, colour);
    FillRect(image, x, y, 1, h, colour);
    FillRect(image, x + w - 1, y, 1, h, colour);
}

void DrawLine(QImage& image, int x1, int y1, int x2, int y2, QRgb colour)
{
    // Integer Bresenham with one combined error term; it works in every direction and draws both
    // endpoints.
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        put(image, x1, y1, colour);
        if (x1 == x2 && y1 == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x1 += sx; }
        if (e2 <= dx) { err += dx; y1 += sy; }
    }
}

void DrawCircle(QImage& image, int cx, int cy, int r, QRgb colour, bool filled)
{
    // Pixels whose centre lies within r + 0.5 of the centre; the outline keeps
    // those with a neighbour outside.
    auto inside = [r](int dx, int dy) { return dx * dx + dy * dy <= r * r + r; };
    // r * r + r is the integer form of (r + 0.5)^2, since squared distances are whole: r = 2 keeps
    // sums up to 6, so offset (2, 1) is in and (2, 2) is out.
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            if (!inside(dx, dy)) continue;
            const bool edge = !inside(dx + 1, dy) || !inside(dx - 1, dy) || !inside(dx, dy + 1) || !inside(dx, dy - 1);
            if (filled || edge) put(image, cx + dx, cy + dy, colour);
        }
}

void FillGradient(QImage& image, int x, int y, int w, int h, bool vertical, QRgb from, QRgb to, int grid)
{
    // steps is one less than the run so the ends get exactly from and to: over 5 columns t goes 0,
    // 0.25, 0.5, 0.75, 1. A one-pixel run uses from.
    const int steps = (vertical ? h : w) - 1;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const int k = vertical ? j : i;
            put(image, x + i, y + j, SnapToGrid(lerp(from, to, steps > 0 ? double(k) / steps : 0.0), grid));
        }
}

int TextWidth(const PixelFont& font, const QString& text, const TextStyle& style)
{
    const int bold = style.bold ? text.size() : 0;
    // Bold adds one column per character before scaling; the outline adds a flat 2.
    return (font.textWidth(text) + bold) * style.scale + (style.outline ? 2 : 0);
}

void DrawText(QImage& image, int x, int y, const PixelFont& font, const QString& text, QRgb colour,
              const TextStyle& style)
{
    const QImage mask = textMask(font, text, style.bold);
    auto ink = [&mask](int i, int j) {
        return i >= 0 && j >= 0 && i < mask.width() && j < mask.height() && mask.constScanLine(j)[i] != 0;
    };
    const int s = style.scale;
    // Outline mode paints only the ring of non-ink cells that touch ink in any of the eight
    // directions; the letters' own pixels are not painted.
    if (style.outline) {
        // The outline sits one pixel outside the letters; (x, y) stays the letters' corner.
        for (int j = -1; j <= mask.height(); ++j)
            for (int i = -1; i <= mask.width(); ++i) {
                // Scanning one cell beyond the mask on each side catches the ring outside the
                // letters; each cell becomes an s by s block.
                if (ink(i, j)) continue;
                bool near = false;
                for (int dj = -1; dj <= 1 && !near; ++dj)
                    for (int di = -1; di <= 1 && !near; ++di) near = ink(i + di, j + dj);
                if (near) FillRect(image, x + i * s, y + j * s, s, s, colour);
            }
        return;
    }
    for (int j = 0; j < mask.height(); ++j)
        for (int i = 0; i < mask.width(); ++i)
            if (ink(i, j)) FillRect(image, x + i * s, y + j * s, s, s, colour);
}

void FillHueLightness(QImage& image, int x, int y, int w, int h, int cell, int grid)
{
    // Integer division drops leftover pixels at the right and bottom. Hue spans 0 up to, but not
    // including, 360 across the columns.
    const int cols = w / cell, rows = h / cell;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const double hue = 360.0 * c / cols;
            // Rows run from near white to near black, full colour in the middle.
            const double lightness = 1.0 - (r + 0.5) / rows;
            // With 4 rows lightness is 0.875, 0.625, 0.375 and 0.125, the centres of equal bands.
            FillRect(image, x + c * cell, y + r * cell, cell, cell, SnapToGrid(FromHsl(hue, 1.0, lightness), grid));
        }
}

void FillGreys(QImage& image, int x, int y, int w, int h, int cell, bool vertical, int grid)
{
    const int count = (vertical ? h : w) / cell;
    for (int k = 0; k < count; ++k) {
        // Bands go from white to black: 3 bands give 255, 128 (127.5 rounded), 0; a single band is
        // white. cell must be at least 1.
        const int v = count > 1 ? int(std::lround(255.0 * (count - 1 - k) / (count - 1))) : 255;
        const QRgb grey = SnapToGrid(qRgb(v, v, v), grid);
        if (vertical)
            FillRect(image, x, y + k * cell, w, cell, grey);
        else
            FillRect(image, x + k * cell, y, cell, h, grey);
    }
}

void FillSwatchChart(QImage& image, int x, int y, int cols, int rows, int size, int grid)
{
    // rows and cols must be at least 2, since each is divided by one less than itself.
    for (int r = 0; r < rows; ++r) {
        // From a pale tint through the full colour to a deep shade.
        const double lightness = 0.92 - 0.84 * r / (rows - 1);
        for (int c = 0; c < cols; ++c) {
            QRgb colour;
            // The last column is a grey ramp, white at the top to black at the bottom; the others
            // spread hue from 0 toward 360 in cols - 1 steps.
            if (c == cols - 1) {
                const int v = int(std::lround(255.0 * (rows - 1 - r) / (rows - 1)));
                colour = qRgb(v, v, v);
            } else {
                colour = FromHsl(360.0 * c / (cols - 1), 1.0, lightness);
            }
            FillRect(image, x + c * size, y + r * size, size, size, SnapToGrid(colour, grid));
        }
    }
}

void FillCubeSlices(QImage& image, int x, int y, int tileCols, int tileRows, int swatch, int gap, int redLevels,
                    int greenLevels, int blueLevels)
{
    // One tile per blue level, left to right then down; blue levels beyond tileCols * tileRows are
    // not drawn. Within a tile red runs across and green down, and these colours are not snapped
    // to a grid.
    for (int t = 0; t < tileCols * tileRows && t < blueLevels; ++t) {
        const int tx = x + (t % tileCols) * (redLevels * swatch + gap);
        const int ty = y + (t / tileCols) * (greenLevels * swatch + gap);
        for (int g = 0; g < greenLevels; ++g)
            for (int r = 0; r < redLevels; ++r)
                FillRect(image, tx + r * swatch, ty + g * swatch, swatch, swatch,
                         qRgb(levelValue(r, redLevels), levelValue(g, greenLevels), levelValue(t, blueLevels)));
    }
}

QImage AreaScaled(const QImage& source, int width, int height, int grid)
{
    // Converting first lets the loop read every source line as QRgb.
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    QImage out(width, height, QImage::Format_RGB32);
    // Each target pixel covers an fx by fy box of the source, and each source pixel is weighted by
    // its share inside the box. Scaling 4 columns to 3 gives fx = 4/3: target 0 takes all of
    // column 0 and a third of column 1.
    const double fx = double(src.width()) / width, fy = double(src.height()) / height;
    for (int ty = 0; ty < height; ++ty)
        for (int tx = 0; tx < width; ++tx) {
            const double x0 = tx * fx, x1 = x0 + fx, y0 = ty * fy, y1 = y0 + fy;
            double r = 0, g = 0, b = 0, area = 0;
            for (int sy = int(y0); sy < int(std::ceil(y1)) && sy < src.height(); ++sy) {
                const double wy = std::min(y1, sy + 1.0) - std::max(y0, double(sy));
                const auto* row = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
                for (int sx = int(x0); sx < int(std::ceil(x1)) && sx < src.width(); ++sx) {
                    const double wgt = wy * (std::min(x1, sx + 1.0) - std::max(x0, double(sx)));
                    r += qRed(row[sx]) * wgt;
                    g += qGreen(row[sx]) * wgt;
                    b += qBlue(row[sx]) * wgt;
                    area += wgt;
                }
            }
            // Dividing by the summed weight turns the sum into an average, which is then snapped
            // to the grid.
            const QRgb c = qRgb(int(std::lround(r / area)), int(std::lround(g / area)), int(std::lround(b / area)));
            reinterpret_cast<QRgb*>(out.scanLine(ty))[tx] = SnapToGrid(c, grid);
        }
    return out;
}

} // namespace qirgen
