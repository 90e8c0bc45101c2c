#include "core/Globals.h"

namespace vq::core {

bool g_bolWinXP = false;

}  // namespace vq::core
