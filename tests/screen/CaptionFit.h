#pragma once
// Whether a window's captions fit their places: every shown label, check box, option button and
// push button of the window, the caption row of its grids and the caption column of its lists,
// measured with the font the control draws with against the part of the control that can be
// seen (inside its parents and the window, and not under a control stacked over it). A caption
// that needs more room than that is cut off on the screen. A label whose text ends in "…" was
// shortened on purpose (so is an option or check box caption); grid cells other than the
// captions are not measured. A message box's title must fit the box's width too: the window
// system shortens a title that does not. A figure (an amount such as "-9,999,999,999,999.99") in
// a shown text box must fit the box's text area whole, as in a label.

#include <QString>
#include <QStringList>

class QWidget;

namespace vq::test {

// One line per caption that does not fit: "name: "text" needs WxH, has WxH".
QStringList captionsCutOff(QWidget& window);

}  // namespace vq::test
