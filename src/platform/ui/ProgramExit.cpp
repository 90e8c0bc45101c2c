/*
 * Marks the program as ending, then either hands the exit code to a test hook, or closes every
 * window and leaves the event loop.
 */
#include "platform/ui/ProgramExit.h"

#include <QApplication>
#include <QWidget>

namespace vq::ui {

namespace {
ExitHook g_hook;
bool g_ending = false;
}  // namespace

void endProgram(int code)
{
    // Set before the hook runs, so the hook already sees programEnding() as true.
    g_ending = true;
    if (g_hook) {
        g_hook(code);
        return;
    }
    QApplication::closeAllWindows();
    QCoreApplication::exit(code);
}

bool programEnding() { return g_ending; }
void setExitHook(ExitHook hook) { g_hook = std::move(hook); }
void resetProgramEnding() { g_ending = false; }

}  // namespace vq::ui
