// What Save checks on screen before the entry is posted.

#include "core/Globals.h"
#include "entry54/frmVQ54.h"
#include "entry54/lower/LowerSupport.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/KeyEvents.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>

namespace vq::entry54 {

using namespace lower;

bool frmVQ54::Check_EntryBeforeSave()
{
    // The cell being edited counts as keyed; one it refused (told in a box) stops the Save.
    const auto boxesBefore = ui::boxesShown();
    m_documentArea.takeCellBeingEdited();
    if (transType() == MiscReceipt) Hide_FloatEdit();
    return ui::boxesShown() == boxesBefore;
}

}  // namespace vq::entry54
