#pragma once
// Where the clerk reads why an edit box refused a keystroke or an amount: on the status line of
// the window they work in (a dialog's: the status line of the main window that opened it).

class QWidget;

namespace vq::controls {

// Every edit box of `window` (built by now, the floating editors included) shows its refusals'
// reasons on the status line of `window`'s main window. Nothing when there is none.
void showRefusalsOnStatusLine(QWidget& window);

}  // namespace vq::controls
