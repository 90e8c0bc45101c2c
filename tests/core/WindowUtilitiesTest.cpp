/*
 * Tests the window helpers that lay a floating edit box and a finder button over a grid's current
 * cell, and the helper that restyles a window's arrow buttons. Geometry compares positions in
 * twips. The fixture builds a shown window with a 4-by-3 grid whose current cell is row 2, column
 * 1. Each test calls a helper and compares the box and button with the cell. The button-style test
 * switches the global XP flag and sets it back afterwards.
 */
#include "QStringPrinter.h"
#include "core/Globals.h"
#include "core/utilities/WindowUtilities.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/TwipsGeometry.h"

#include "support/TestEnvironment.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace vq::core;
using namespace vq::controls;

namespace {

struct Geometry {
    int left, top, width, height;
};
Geometry twipsOf(const QWidget& w) { return {leftTwips(w), topTwips(w), widthTwips(w), heightTwips(w)}; }
bool operator==(const Geometry& a, const Geometry& b)
{
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}
// gtest uses this to print a Geometry in failure messages, as "left,top widthxheight".
void PrintTo(const Geometry& g, std::ostream* os) { *os << g.left << "," << g.top << " " << g.width << "x" << g.height; }

// A window with a grid whose current cell is row 2, column 1, and a hidden floating edit box and
// finder button beside it.
class FloatingEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Globals are reset in both SetUp and TearDown, so a flag set by one test does not leak
        // into another.
        resetGlobals();
        setTwipsGeometry(window, 0, 0, 9000, 6000);
        setTwipsGeometry(grid, 300, 600, 7500, 4500);
        FlexGridModel& cells = grid.grid();
        cells.setRows(4);
        cells.setCols(3);
        cells.setColWidth(0, 1500);
        cells.setColWidth(1, 2400);
        cells.setRowHeight(1, 300);
        cells.setRowHeight(2, 300);
        cells.setTextMatrix(2, 1, "4000-100");
        cells.setRow(2);
        cells.setCol(1);
        setTwipsGeometry(picture, 0, 0, 240, 240);
        box.hide();
        picture.hide();
        window.show();
        // The window is made active and the focus placed on another control, so a test can see the
        // helper move the focus to the box.
        QApplication::setActiveWindow(&window);
        other.setFocus();
    }
    void TearDown() override { resetGlobals(); }

    Geometry cell() const
    {
        const FlexGridModel& cells = grid.grid();
        // The cell's left and top are relative to the grid, so the grid's own position (300, 600)
        // is added to get window twips.
        return {leftTwips(grid) + cells.CellLeft(), topTwips(grid) + cells.CellTop(), cells.CellWidth(), cells.CellHeight()};
    }

    QWidget window;
    FlexGrid grid{&window};
    EditBox box{&window};
    QLabel picture{&window};
    QLineEdit other{&window};
};

TEST_F(FloatingEditor, EditBoxCoversTheCurrentCellAndTakesTheFocus)
{
    Position_EditBox(grid, box);
    EXPECT_EQ(box.text(), "4000-100");
    EXPECT_EQ(twipsOf(box), cell());
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(box.hasFocus());
}

TEST_F(FloatingEditor, DisabledEditBoxIsShownWithoutTheFocus)
{
    box.setEnabled(false);
    Position_EditBox(grid, box);
    EXPECT_EQ(box.text(), "4000-100");
    EXPECT_TRUE(box.isVisible());
    EXPECT_FALSE(box.hasFocus());
    EXPECT_TRUE(vq::test::messageBoxes().shown.empty());
}

TEST_F(FloatingEditor, FinderButtonSitsAtTheCellsRightEnd)
{
    // The button must take the box's back colour. The number is only passed through toQColor for
    // the comparison.
    box.setBackColor(8117497);
    Position_EditBoxFinder(grid, box, picture);
    const Geometry c = cell();
    // The box leaves room for the button's previous width; the button becomes a square of the
    // cell's height at the cell's right end, inside the cell.
    EXPECT_EQ(twipsOf(box), (Geometry{c.left, c.top, c.width - 240, c.height}));
    EXPECT_EQ(twipsOf(picture), (Geometry{c.left + c.width - c.height, c.top, c.height, c.height}));
    EXPECT_TRUE(picture.isVisible());
    EXPECT_EQ(picture.palette().color(QPalette::Window), toQColor(8117497));
    EXPECT_TRUE(box.hasFocus());
}

// A cell out of sight is scrolled into view before the box is laid over it, and the box moves
// with its cell while the cells scroll.
TEST_F(FloatingEditor, ACellOutOfSightIsScrolledIntoViewAndTheBoxFollowsIt)
{
    FlexGridModel& cells = grid.grid();
    // Eleven columns of 1800 and forty rows lie far outside the 7500-by-4500 grid, so the helper
    // has to scroll before it places the box.
    cells.setRows(40);
    cells.setCols(12);
    for (int c = 1; c < 12; ++c) cells.setColWidth(c, 1800);
    cells.setTextMatrix(30, 10, "far");
    cells.setRow(30);
    cells.setCol(10);
    Position_EditBox(grid, box);
    const QRect cell = grid.currentCellRect(window);
    ASSERT_FALSE(cell.isEmpty());
    EXPECT_EQ(box.geometry(), cell);
    EXPECT_EQ(box.text(), "far");
    const QRect inView = grid.visualRect(grid.model()->index(29, 9));
    EXPECT_TRUE(grid.viewport()->rect().contains(inView.topLeft()));
    EXPECT_TRUE(grid.viewport()->rect().contains(inView.bottomRight()));

    // One column further left: the box moves right with its cell.
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->value() - 1);
    EXPECT_EQ(box.geometry(), grid.currentCellRect(window));
    EXPECT_GT(box.x(), cell.x());
}

// With the flag off, OK keeps type 2 and Exit keeps 7. With it on, type 2 becomes 3 with the
// button-text colour on mouse over, 7 becomes 9, and 9 stays 9. A window with no buttons is
// accepted. The flag is cleared at the end for later tests.
TEST(SetButtonStyle, GivesTheXpLookOnlyOnXp)
{
    QWidget window;
    ArrowButton ok("O&K", &window), exit("E&xit", &window), flat("Flat", &window);
    exit.setButtonType(7);
    flat.setButtonType(9);
    QWidget empty;

    g_bolWinXP = false;
    Set_ButtonStyle(window);
    EXPECT_EQ(ok.ButtonType(), 2);
    EXPECT_EQ(exit.ButtonType(), 7);

    g_bolWinXP = true;
    Set_ButtonStyle(empty);
    Set_ButtonStyle(window);
    EXPECT_EQ(ok.ButtonType(), 3);
    EXPECT_EQ(ok.MouseOver(), syscolor::ButtonText);
    EXPECT_EQ(exit.ButtonType(), 9);
    EXPECT_EQ(flat.ButtonType(), 9);
    g_bolWinXP = false;
}

}  // namespace
