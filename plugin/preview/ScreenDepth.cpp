/*
 * Gives the primary screen's depth, or one a test has set, and the bits each pixel takes in memory
 * at that depth.
 */
#include "plugin/preview/ScreenDepth.h"

#include <QGuiApplication>
#include <QScreen>

namespace QIR_MODEL_NS {
namespace {
int g_testDepth = 0;
}

int ScreenDepth()
{
    if (g_testDepth > 0) return g_testDepth;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 32;
}

int ScreenPixelBits()
{
    const int depth = ScreenDepth();
    // For example, 24 becomes 32, while 16 and 8 stay as they are.
    return depth > 16 ? 32 : depth;
}

void SetScreenDepthForTesting(int depth)
{
    g_testDepth = depth;
}

} // namespace QIR_MODEL_NS
