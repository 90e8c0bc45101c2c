#include "entrycontrol/EntryController.h"

#include "core/Globals.h"

namespace vq::entrycontrol {

void EntryController::publish() const
{
    core::g_strBatchNum = entry_.strBatchNum;
    core::g_strEntryNum = entry_.strEntryNum;
}

}  // namespace vq::entrycontrol
