#pragma once
// The one way the program ends: it stops the helper programs it started, drops the finder,
// closes the ERP session, closes every other window and ends the program.

class QWidget;

namespace vq::core {

// Ends the program from `window` (the window being closed or left; may be null). Every step
// goes on past a failure of the one before. The windows that are closed run their own closing;
// `window` itself is not closed first. The program ends through vq::ui::endProgram, so callers
// return at once after the call. A call made while a shutdown runs (a closing window's own
// handler) does nothing.
void Close_Program(QWidget* window);

}  // namespace vq::core
