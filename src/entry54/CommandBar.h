#pragma once
// The command buttons of the 5.4 window under the document grid: Save, Cancel, Print and Exit.
// The window runs their commands (and the menus' commands).

#include "entryparts/EntryControls.h"

class QWidget;

namespace vq::entry54 {

class CommandBar : public entryparts::CommandControls {
public:
    // Creates the part's controls on the window's client area in their designed places (twips),
    // in the window's tab order.
    void build(QWidget& form);
};

}  // namespace vq::entry54
