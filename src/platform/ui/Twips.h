#pragma once
// Window geometry is given in twips (1440 to the inch). One pixel is 1440 / dpi twips, 15 at the
// usual 96 dpi, read from the screen's logical resolution.

#include <QRect>

namespace vq::twips {

int perPixelX();
int perPixelY();
int toPixelsX(int twips);
int toPixelsY(int twips);
int fromPixelsX(int pixels);
int fromPixelsY(int pixels);
// left, top, width, height in twips to a pixel rectangle.
QRect toPixels(int left, int top, int width, int height);

}  // namespace vq::twips
