#pragma once
// How an entry window's controls follow the window's size, alike in both windows: from the
// designed height on, the command row keeps to the bottom edge and the document grid (the
// distribution lines in a Misc. Receipt) fills the height between its top and that row; from the
// designed width on, the grid and the two lines run across the window and the buttons at the
// right edge keep to it. Below those sizes nothing moves. The upper half keeps its places.

#include <vector>

class QWidget;

namespace vq::entryparts {

// The designed outer size of both entry windows, in twips: the size from which the window's
// controls follow it.
inline constexpr int kDesignedWindowWidth = 10455;
int designedWindowHeight();  // 8370 with the XP look, else 8265

// How much larger than its designed size an entry window opens, in twips: enough for the
// document grid to show its columns through Discount Taken and Net Balance (in Select Mode too)
// and a dozen rows, as far as the available area of the screen the window is on allows (nothing
// on a screen no larger than the designed size).
struct OpeningGrowth {
    int width = 0;
    int height = 0;
};
OpeningGrowth openingGrowth(const QWidget& window);

// The window's size in twips: outer (frame and title bar included, the status line not) and
// inner (the client area that holds the controls).
struct WindowTwips {
    int width = 0;
    int height = 0;
    int clientWidth = 0;
    int clientHeight = 0;
};

// The controls that follow the window's size.
struct SizeFollowers {
    QWidget* grid = nullptr;
    std::vector<QWidget*> commandRow;  // Save, Cancel, Print, Exit: they share Exit's top
    QWidget* exitButton = nullptr;     // the command row's height, kept at the right edge
    QWidget* goButton = nullptr;       // the document search's button, kept at the right edge
    QWidget* topLine = nullptr;        // runs the window's whole width
    QWidget* bandLine = nullptr;       // ends 120 twips before the right edge
};

// Places the followers for the window's size.
void followWindowSize(const SizeFollowers& followers, const WindowTwips& size);

}  // namespace vq::entryparts
