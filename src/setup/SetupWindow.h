#pragma once
// Shared shape of the setup library's windows: fixed dialogs without minimise and maximise
// boxes, centred on the screen, laid out in twips.

#include <QString>

class QDialog;
class QWidget;

namespace vq::setup {

// Caption, window flags and the fixed outer size in twips (the caption bar and the border are
// taken off for the client area), centred on the screen.
void prepareFixedWindow(QDialog& window, const QString& caption, int widthTwips, int heightTwips);
// Places a control at left, top, width, height given in twips.
void placeTwips(QWidget& control, int left, int top, int width, int height);
// A box with the window background (enabled look) or the button-face colour (disabled look).
void setBoxBackground(QWidget& box, bool windowBackground);
// Whether the box shows the window background.
bool hasWindowBackground(const QWidget& box);
// A text with the system's CR LF line breaks, as a label shows it.
QString forDisplay(QString text);

}  // namespace vq::setup
