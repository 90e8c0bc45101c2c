// Switching a command's button and menu items together.

#include "entryparts/CommandEnabling.h"

#include "platform/controls/ArrowButton.h"

#include <QAction>
#include <array>
#include <utility>

namespace vq::entryparts {

// Every control passed must exist. The button follows `button`, and both menu items follow
// `menuItems`.
void enableSaveCommands(const CommandControls& commands, const EntryMenus& menus, bool button, bool menuItems)
{
    commands.twbSave->setEnabled(button);
    menus.mnuFileSave->setEnabled(menuItems);
    menus.mnuPopupSave->setEnabled(menuItems);
}

void enableCancelCommands(const CommandControls& commands, const EntryMenus& menus, bool on)
{
    commands.twbCancel->setEnabled(on);
    menus.mnuFileCancel->setEnabled(on);
    menus.mnuPopupCancel->setEnabled(on);
}

void enableNewEntryCommands(const EntryHeaderControls& entry, const EntryMenus& menus, bool on)
{
    entry.twbEnNew->setEnabled(on);
    menus.mnuEntryNew->setEnabled(on);
    menus.mnuPopupNewEntry->setEnabled(on);
}

namespace {

// The first and previous moves on or off together, and the next and last moves.
void enableMoves(const std::array<controls::ArrowButton*, 4>& buttons, std::array<QAction*, 4> items,
                 bool firstPrevious, bool nextLast)
{
    for (std::size_t i = 0; i < 4; ++i) {
        // Indices 0 and 1 follow firstPrevious; 2 and 3 follow nextLast.
        const bool on = i < 2 ? firstPrevious : nextLast;
        buttons[i]->setEnabled(on);
        items[i]->setEnabled(on);
    }
}

}  // namespace

void enableBatchMoves(const BatchRowControls& batch, const EntryMenus& menus, bool firstPrevious, bool nextLast)
{
    // buttons[i] is paired with items[i], so twbBaMove is taken in the order First, Previous,
    // Next, Last.
    enableMoves(batch.twbBaMove, {menus.mnuBatchFirst, menus.mnuBatchPrevious, menus.mnuBatchNext, menus.mnuBatchLast},
                firstPrevious, nextLast);
}

void enableEntryMoves(const EntryHeaderControls& entry, const EntryMenus& menus, bool firstPrevious, bool nextLast)
{
    enableMoves(entry.twbEnMove, {menus.mnuEntryFirst, menus.mnuEntryPrevious, menus.mnuEntryNext, menus.mnuEntryLast},
                firstPrevious, nextLast);
}

std::int32_t menuReceiptStyle(const EntryMenus& menus)
{
    // Items are checked in this list order, not by style number: with 2 panel and Custom 1 both
    // ticked, the result is 0.
    const std::pair<QAction*, std::int32_t> order[] = {{menus.mnuFileReceipt3V, 1},
                                                       {menus.mnuFileReceipt2V, 0},
                                                       {menus.mnuFileReceipt4I, 2},
                                                       {menus.mnuFileReceiptC1, 3},
                                                       {menus.mnuFileReceiptC2, 4}};
    for (const auto& [item, style] : order)
        if (item->isChecked()) return style;
    return 5;
}

}  // namespace vq::entryparts
