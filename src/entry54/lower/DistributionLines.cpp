// The distribution lines of a Misc. Receipt: each line's amount checked against the receipt
// amount, and Receipt Undistributed with the Save commands that depend on it.

#include "entry54/frmVQ54.h"
#include "entryparts/DistributionLines.h"
#include "platform/controls/FlexGrid.h"

namespace vq::entry54 {

void DocumentArea::Update_Undistributed()
{
    // The receipt can be saved once its lines and tax make up exactly its amount (the entry's
    // state decides it with the window's other commands).
    w_.showFigures();
    w_.showCommands();
}

bool DocumentArea::Check_DistributionTotal(const Decimal& amount)
{
    return entryparts::linesWithinReceipt(entry(), msfgVQ->grid().Row(), amount);
}

}  // namespace vq::entry54
