#pragma once
// The frame both receipt-entry windows start from: the window's name (the label its error
// boxes carry), deleted when it closes, the title "Vequant - Receipt Entry" until it loads, the
// program's icon, and the client area that holds the controls, named after the window
// ("frmVQForm"), in the window's small dialog font.

#include <QFont>
#include <functional>

class QMainWindow;
class QWidget;

namespace vq::entryparts {

// Sets `window` up as a receipt-entry window named `name` and returns its client area, whose
// font `smallFont` turns into the window's dialog font.
QWidget* setUpEntryWindow(QMainWindow& window, const char* name, const std::function<void(QFont&)>& smallFont);

}  // namespace vq::entryparts
