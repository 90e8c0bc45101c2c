#pragma once
// Where an entry window was left, kept in the program's settings for each kind of window (under
// "Software\Sorbex\Vequant\Windows\" and the window's name, "frmVQ54" or "frmVQ"): its place and
// size when it is not maximised, in pixels of the inner window as the window system places it
// ("Left", "Top", "Width", "Height"), and whether it was maximised ("Maximized", "True" or
// "False"). The window opens there again; a place that no screen shows any more, or a size
// larger than the screen, is brought onto the screen that shows most of it (the main screen when
// none does).

class QWidget;

namespace vq::entryparts {

// Stores where `window` is now. Raises VbError 75 when the settings store cannot be written.
void saveWindowPlacement(const QWidget& window);
// Puts `window` where it was left and maximises it when it was; false when nothing is stored
// for its kind (the window keeps the place it has).
bool restoreWindowPlacement(QWidget& window);

}  // namespace vq::entryparts
