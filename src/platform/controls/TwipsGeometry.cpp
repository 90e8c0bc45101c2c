/*
 * Converts a widget's position and size between pixels and twips through the shared twips scale,
 * each value on its own axis.
 */
#include "platform/controls/TwipsGeometry.h"

#include "platform/ui/Twips.h"

#include <QWidget>

namespace vq::controls {

int leftTwips(const QWidget& w) { return twips::fromPixelsX(w.x()); }
int topTwips(const QWidget& w) { return twips::fromPixelsY(w.y()); }
int widthTwips(const QWidget& w) { return twips::fromPixelsX(w.width()); }
int heightTwips(const QWidget& w) { return twips::fromPixelsY(w.height()); }
void setLeftTwips(QWidget& w, int t) { w.move(twips::toPixelsX(t), w.y()); }
void setTopTwips(QWidget& w, int t) { w.move(w.x(), twips::toPixelsY(t)); }
// Negative widths and heights become a zero pixel size; left and top may still go negative.
void setWidthTwips(QWidget& w, int t) { w.resize(std::max(0, twips::toPixelsX(t)), w.height()); }
void setHeightTwips(QWidget& w, int t) { w.resize(w.width(), std::max(0, twips::toPixelsY(t))); }

void setTwipsGeometry(QWidget& w, int left, int top, int width, int height)
{
    w.setGeometry(twips::toPixels(left, top, std::max(0, width), std::max(0, height)));
}

}  // namespace vq::controls
