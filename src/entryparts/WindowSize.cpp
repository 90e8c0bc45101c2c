// The entry windows' controls that follow the window's size.

#include "entryparts/WindowSize.h"

#include "core/Globals.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace vq::entryparts {

using namespace controls;

int designedWindowHeight() { return core::g_bolWinXP ? 8370 : 8265; }

OpeningGrowth openingGrowth(const QWidget& window)
{
    // The outer size wanted: the Select Mode grid's columns through Net Balance with the grid's
    // margins and scroll bar; about a dozen rows below the caption row.
    constexpr int wantedWidth = 15300;
    constexpr int wantedExtraHeight = 2400;
    // The frame, the title bar and the status line around the designed size.
    constexpr int frameWidth = 240;
    constexpr int frameHeight = 1200;
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QRect room = screen->availableGeometry();
    const int roomWidth = twips::fromPixelsX(room.width()) - frameWidth - kDesignedWindowWidth;
    const int roomHeight = twips::fromPixelsY(room.height()) - frameHeight - designedWindowHeight();
    return {std::clamp(roomWidth, 0, wantedWidth - kDesignedWindowWidth), std::clamp(roomHeight, 0, wantedExtraHeight)};
}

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
