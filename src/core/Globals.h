#pragma once
// The program's shared state, read and written by all its windows and modules.

namespace vq::core {

// True when the system reports exactly "Windows XP": selects the XP look of the buttons and the
// XP window heights, and is handed to both libraries as pWinXP. Written only by start-up.
extern bool g_bolWinXP;

}  // namespace vq::core
