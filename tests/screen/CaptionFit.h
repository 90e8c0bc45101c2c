#pragma once
// Whether a window's captions fit their places: every shown label, check box, option button and
// push button of the window, and the caption cells of its lists, measured with the font the
// control draws with against the part of the control that can be seen (inside its parents and
// the window). A caption that needs more room than that is cut off on the screen.

#include <QString>
#include <QStringList>

class QWidget;

namespace vq::test {

// One line per caption that does not fit: "name: "text" needs WxH, has WxH".
QStringList captionsCutOff(QWidget& window);

}  // namespace vq::test
