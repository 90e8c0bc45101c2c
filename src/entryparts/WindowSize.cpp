// The entry windows' controls that follow the window's size.

#include "entryparts/WindowSize.h"

#include "core/Globals.h"
#include "platform/controls/TwipsGeometry.h"

#include <QWidget>

namespace vq::entryparts {

using namespace controls;

int designedWindowHeight() { return core::g_bolWinXP ? 8370 : 8265; }

void followWindowSize(const SizeFollowers& f, const WindowTwips& size)
{
    if (!f.grid || !f.exitButton) return;
    if (size.height >= designedWindowHeight()) {
        const int buttonHeight = heightTwips(*f.exitButton);
        const int top = size.clientHeight - buttonHeight - 120;
        for (QWidget* b : f.commandRow) setTopTwips(*b, top);
        setHeightTwips(*f.grid, size.clientHeight - topTwips(*f.grid) - buttonHeight - 240);
    }
    if (size.width >= kDesignedWindowWidth) {
        if (f.topLine) setWidthTwips(*f.topLine, size.width);
        if (f.bandLine) setWidthTwips(*f.bandLine, size.clientWidth - 120 - leftTwips(*f.bandLine));
        setWidthTwips(*f.grid, size.clientWidth - 240);
        for (QWidget* b : {f.goButton, f.exitButton})
            if (b) setLeftTwips(*b, size.clientWidth - widthTwips(*b) - 120);
    }
}

}  // namespace vq::entryparts
