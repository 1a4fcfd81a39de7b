#pragma once

// Drawing primitives of the layout files, on 32-bit images. Every primitive
// clips to the image and draws whole pixels (no smoothing), so the pictures
// are the same on every machine.

#include <QImage>
#include <QString>

namespace qirgen {

class PixelFont;

// A colour grid of the phone displays: every component snapped to the nearest
// level. 256: red and green one of 8 levels, blue one of 4; 4096: multiples of
// 17. 0: no grid.
QRgb SnapToGrid(QRgb colour, int grid);
bool OnGrid(QRgb colour, int grid);

// Hue 0-360, saturation and lightness 0-1.
QRgb FromHsl(double hue, double saturation, double lightness);

void FillRect(QImage& image, int x, int y, int w, int h, QRgb colour);
void DrawFrame(QImage& image, int x, int y, int w, int h, QRgb colour);
void DrawLine(QImage& image, int x1, int y1, int x2, int y2, QRgb colour);
void DrawCircle(QImage& image, int cx, int cy, int r, QRgb colour, bool filled);
// Vertical: from the top row's colour to the bottom row's; else left to right.
void FillGradient(QImage& image, int x, int y, int w, int h, bool vertical, QRgb from, QRgb to, int grid);

struct TextStyle {
    int scale = 1;
    bool outline = false; // only the ring of pixels around the letters
    bool bold = false;    // every letter struck twice, one pixel apart
};
// Draws text with its top-left corner at (x, y).
void DrawText(QImage& image, int x, int y, const PixelFont& font, const QString& text, QRgb colour,
              const TextStyle& style);
int TextWidth(const PixelFont& font, const QString& text, const TextStyle& style);

// Palette pictures. Cells of cell x cell pixels.
// Hue along x (red at the left), lightness along y (white at the top, black at the bottom).
void FillHueLightness(QImage& image, int x, int y, int w, int h, int cell, int grid);
// A grey ramp from white to black.
void FillGreys(QImage& image, int x, int y, int w, int h, int cell, bool vertical, int grid);
// A chart of cols x rows swatches: one hue per column and the greys in the
// last column, from light (top) to dark (bottom).
void FillSwatchChart(QImage& image, int x, int y, int cols, int rows, int size, int grid);
// Slices through the colour cube: tile t (row by row) holds blue level t,
// red along x and green along y, each swatch one colour.
void FillCubeSlices(QImage& image, int x, int y, int tileCols, int tileRows, int swatch, int gap, int redLevels,
                    int greenLevels, int blueLevels);

// The source reduced (or enlarged) to the target's size by averaging the
// source area under each target pixel.
QImage AreaScaled(const QImage& source, int width, int height, int grid);

} // namespace qirgen
