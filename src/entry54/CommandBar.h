#pragma once
// The commands of the 5.4 window: the buttons under the document grid (Save, Cancel, Print and
// Exit), the menu bar and the context menu. The window runs their commands.

#include "entryparts/EntryControls.h"
#include "entryparts/EntryMenus.h"

class QAction;
class QMainWindow;
class QWidget;

namespace vq::entry54 {

class frmVQ54;

class CommandBar : public entryparts::CommandControls, public entryparts::EntryMenus {
public:
    // The command bar of `window`, whose procedures and state its procedures use besides its own.
    explicit CommandBar(frmVQ54& window) : w_(window) {}

    // Creates the part's controls on the window's client area in their designed places (twips),
    // in the window's tab order.
    void build(QWidget& form);
    // Builds the menus on the window's menu bar (the context menu owned by the window).
    void buildMenus(QMainWindow& window);

    // The separator before the custom receipt styles in the File menu's Receipt Style menu.
    QAction* fh4 = nullptr;

private:
    frmVQ54& w_;
};

}  // namespace vq::entry54
