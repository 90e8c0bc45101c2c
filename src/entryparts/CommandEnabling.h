#pragma once
// Switching the commands of a receipt-entry window on and off together: each command's button
// with its menu items (the menu bar's and the context menu's), and the style the Receipt Style
// menu chooses. Both windows pass their control groups.

#include "entryparts/EntryControls.h"
#include "entryparts/EntryMenus.h"

#include <cstdint>

namespace vq::entryparts {

// Save: the button and the menu items are switched apart.
void enableSaveCommands(const CommandControls& commands, const EntryMenus& menus, bool button, bool menuItems);
void enableCancelCommands(const CommandControls& commands, const EntryMenus& menus, bool on);
void enableNewEntryCommands(const EntryHeaderControls& entry, const EntryMenus& menus, bool on);
// The batch moves: First and Previous, Next and Last.
void enableBatchMoves(const BatchRowControls& batch, const EntryMenus& menus, bool firstPrevious, bool nextLast);
// The entry moves: First and Previous, Next and Last.
void enableEntryMoves(const EntryHeaderControls& entry, const EntryMenus& menus, bool firstPrevious, bool nextLast);

// The style the Receipt Style menu chooses: the first ticked of 3 panel (1), 2 panel (0), 4-inch
// roll (2), Custom 1 (3), Custom 2 (4); 5 (Custom 3) when none of them is ticked.
std::int32_t menuReceiptStyle(const EntryMenus& menus);

}  // namespace vq::entryparts
