#pragma once
// The keys a user presses to close a window that stands on its own beside the program's dialogs
// (the receipt preview, the help viewer).

#include <Qt>

namespace vq::test {

struct KeyPress {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

inline const KeyPress kUsualCloseKeys[] = {
    {"Escape", Qt::Key_Escape, Qt::NoModifier},
    {"Ctrl+W", Qt::Key_W, Qt::ControlModifier},
    {"Ctrl+Q", Qt::Key_Q, Qt::ControlModifier},
};

}  // namespace vq::test
