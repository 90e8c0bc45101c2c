#pragma once
// Typing into the setup windows' text boxes: letters a to z arrive as capitals, every other
// character passes unchanged (text pasted or dropped into a box is taken as it is: passwords are
// folded to one case where they are hashed and compared, see core/passwords/StoredPassword.h).
// After each typed character, Enter and Backspace included, the box's key handler runs with the
// character's code (13 for Enter); Enter itself never reaches the box. Text pasted or dropped
// runs the handler with code 0.

#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

namespace vq::setup {

using KeyHandler = std::function<void(int keyAscii)>;

void typeCapitals(QLineEdit& box, KeyHandler afterKey = {});

// A text box that shows "*" for each character.
void showAsStars(QLineEdit& box);

}  // namespace vq::setup
