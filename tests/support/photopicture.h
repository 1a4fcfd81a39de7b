#pragma once

// A generated picture with what photographs have: smooth colour gradients,
// sharp edges, fine texture and a little noise. The same size and seed give
// the same pixels on every machine. Header-only, so the benchmarks use it too.

#include <QImage>

#include <cmath>

namespace qirtest {

inline QImage PhotoPicture(int width, int height, quint32 seed = 1)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 state = seed * 2654435761u + 1;
    const auto noise = [&state]() {
        state = state * 1664525u + 1013904223u;
        return int(state >> 29) - 4; // -4 to 3
    };
    const double cx = width * 0.62, cy = height * 0.45, radius = std::min(width, height) * 0.3;
    for (int y = 0; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double fy = double(y) / std::max(1, height - 1);
        for (int x = 0; x < width; ++x) {
            const double fx = double(x) / std::max(1, width - 1);
            // Sky-like gradient, a textured band and a bright disc with a hard rim.
            double r = 60 + 140 * fx, g = 90 + 100 * fy, b = 200 - 120 * fy;
            const double texture = 18 * std::sin(x * 0.21) * std::cos(y * 0.17);
            if (fy > 0.6) {
                r = 110 + texture;
                g = 120 + 0.6 * texture;
                b = 70 + 0.3 * texture;
            }
            const double dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy < radius * radius) {
                r = 240 - 30 * fy;
                g = 200 - 40 * fx;
                b = 60;
            }
            const auto clamp = [](double v) { return v < 0 ? 0 : v > 255 ? 255 : int(v); };
            // One after the other: as arguments of one call, the compiler
            // would choose their order (the recorded pictures have blue's first).
            const int blueNoise = noise();
            const int greenNoise = noise();
            const int redNoise = noise();
            row[x] = qRgb(clamp(r + redNoise), clamp(g + greenNoise), clamp(b + blueNoise));
        }
    }
    return image;
}

} // namespace qirtest
