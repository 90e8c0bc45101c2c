/*
 * Converts between twips and pixels using the primary screen's logical dots per inch on each axis.
 * When there is no GUI application, no screen or no positive resolution, it uses 96.
 */
#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace vq::twips {

namespace {
double dpi(bool horizontal)
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (QScreen* s = app->primaryScreen()) {
            double d = horizontal ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY();
            if (d > 0) return d;
        }
    return 96.0;
}
int roundHalfEven(double v) { return int(std::nearbyint(v)); }
}  // namespace

int perPixelX() { return roundHalfEven(1440.0 / dpi(true)); }
int perPixelY() { return roundHalfEven(1440.0 / dpi(false)); }
// For example, at 96 dpi 435 twips is 435 × 96 / 1440 = 29 pixels. At 120 dpi one pixel is 1440 /
// 120 = 12 twips.
int toPixelsX(int t) { return roundHalfEven(t * dpi(true) / 1440.0); }
int toPixelsY(int t) { return roundHalfEven(t * dpi(false) / 1440.0); }
int fromPixelsX(int p) { return roundHalfEven(p * 1440.0 / dpi(true)); }
int fromPixelsY(int p) { return roundHalfEven(p * 1440.0 / dpi(false)); }

QRect toPixels(int left, int top, int width, int height)
{
    return QRect(toPixelsX(left), toPixelsY(top), toPixelsX(width), toPixelsY(height));
}

}  // namespace vq::twips
