// Switching a command's button and menu items together.

#include "entryparts/CommandEnabling.h"

#include "platform/controls/ArrowButton.h"

#include <QAction>
#include <utility>

namespace vq::entryparts {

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

void enableBatchMoves(const BatchRowControls& batch, const EntryMenus& menus, bool firstPrevious, bool nextLast)
{
    for (int i : {0, 1}) batch.twbBaMove[std::size_t(i)]->setEnabled(firstPrevious);
    for (int i : {2, 3}) batch.twbBaMove[std::size_t(i)]->setEnabled(nextLast);
    menus.mnuBatchFirst->setEnabled(firstPrevious);
    menus.mnuBatchPrevious->setEnabled(firstPrevious);
    menus.mnuBatchNext->setEnabled(nextLast);
    menus.mnuBatchLast->setEnabled(nextLast);
}

void enableEntryMoves(const EntryHeaderControls& entry, const EntryMenus& menus, bool firstPrevious, bool nextLast)
{
    for (int i : {0, 1}) entry.twbEnMove[std::size_t(i)]->setEnabled(firstPrevious);
    for (int i : {2, 3}) entry.twbEnMove[std::size_t(i)]->setEnabled(nextLast);
    menus.mnuEntryFirst->setEnabled(firstPrevious);
    menus.mnuEntryPrevious->setEnabled(firstPrevious);
    menus.mnuEntryNext->setEnabled(nextLast);
    menus.mnuEntryLast->setEnabled(nextLast);
}

std::int32_t menuReceiptStyle(const EntryMenus& menus)
{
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
