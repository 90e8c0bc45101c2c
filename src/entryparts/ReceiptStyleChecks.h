#pragma once
// The check marks of the entry windows' File menu that the ReceiptStyle settings keep: the
// receipt styles (2 panel, 3 panel, 4-inch roll, Custom 1 to 3), Skip Invoice Description and
// Verify Receipt Style, read and written in one order with their defaults (only 3 panel is
// ticked when nothing is stored, and when no style is ticked: one style always shows as the one
// that prints).

#include "entryparts/EntryMenus.h"

namespace vq::entryparts {

// What a stored mark that is no yes or no does when it is read.
enum class UnreadableCheck {
    Unticked,  // the item is left unticked and the reading goes on
    Raises,    // the error goes to the caller and the reading ends
};

void loadStyleChecks(const EntryMenus& menus, UnreadableCheck unreadable);
// Ticks the 3-panel voucher when no receipt style is ticked: the style that prints always shows
// its tick.
void tickDefaultStyleIfNone(const EntryMenus& menus);
void saveStyleChecks(const EntryMenus& menus);

}  // namespace vq::entryparts
