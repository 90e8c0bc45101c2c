// The command buttons in their designed places, and the menus.

#include "entry54/CommandBar.h"

#include "entry54/FormBuilder.h"
#include "entry54/frmVQ54.h"
#include "entryparts/GridKeys.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"

namespace vq::entry54 {

using controls::ArrowButton;

void CommandBar::build(QWidget& form)
{
    // Places are in twips. The four buttons share one row at 7440, with Exit set apart at the
    // right edge.
    twbSave = build::button(&form, "twbSave", QStringLiteral("&Save"), QStringLiteral("Save current Receipt"), 120, 7440);
    twbCancel = build::button(&form, "twbCancel", QStringLiteral("Cancel"), QStringLiteral("Cancel the current Receipt"), 1200, 7440);
    twbPrint = build::button(&form, "twbPrint", QStringLiteral("&Print"), QStringLiteral("Print the current Receipt"), 2280, 7440);
    twbExit = build::button(&form, "twbExit", QStringLiteral("E&xit"), QStringLiteral("Exit Vequant"), 9360, 7440);
    // Hovering shows green on Save and Print and red on Cancel and Exit.
    for (ArrowButton* b : {twbSave, twbPrint}) b->setMouseOver(controls::rgbColor(0, 128, 0));
    for (ArrowButton* b : {twbCancel, twbExit}) b->setMouseOver(controls::rgbColor(192, 0, 0));
}

void CommandBar::buildMenus(QMainWindow& window)
{
    fh4 = entryparts::buildEntryMenus(window, *this, {"fh4", QStringLiteral("Verify Receipt Style")});
    // This dereferences the document grid and its floating editor, so the document area must be
    // built before the menus.
    entryparts::openContextMenuByKeys(*mnuPopup, *w_.msfgVQ, *w_.kqeFloat);
}

}  // namespace vq::entry54
