#pragma once
// A control's place and size in twips, as the windows read and set them (Left, Top, Width,
// Height), for any widget.

class QWidget;

namespace vq::controls {

int leftTwips(const QWidget& w);
int topTwips(const QWidget& w);
int widthTwips(const QWidget& w);
int heightTwips(const QWidget& w);
void setLeftTwips(QWidget& w, int twips);
void setTopTwips(QWidget& w, int twips);
void setWidthTwips(QWidget& w, int twips);
void setHeightTwips(QWidget& w, int twips);
void setTwipsGeometry(QWidget& w, int left, int top, int width, int height);

}  // namespace vq::controls
