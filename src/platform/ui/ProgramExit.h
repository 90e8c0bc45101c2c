#pragma once
// Ending the program. Production closes every window and leaves the event loop; tests install a
// hook that records the call instead. Code that ends the program returns right after the call.

#include <functional>

namespace vq::ui {

void endProgram(int code = 0);
// True once endProgram was called (until reset by tests).
bool programEnding();

using ExitHook = std::function<void(int code)>;
// nullptr restores the production behaviour.
void setExitHook(ExitHook hook);
void resetProgramEnding();

}  // namespace vq::ui
