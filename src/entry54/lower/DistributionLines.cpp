// The distribution lines of a Misc. Receipt: Receipt Undistributed with the Save commands that
// depend on it (each line's amount is taken by entryparts::takeLineAmount).

#include "entry54/frmVQ54.h"

namespace vq::entry54 {

void DocumentArea::Update_Undistributed()
{
    // The receipt can be saved once its lines and tax make up exactly its amount (the entry's
    // state decides it with the window's other commands).
    w_.showFigures();
    w_.showCommands();
}

}  // namespace vq::entry54
