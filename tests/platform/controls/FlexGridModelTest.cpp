// The flex grid's model without a widget: fixed rows counted, rows added and removed, the cell
// events that code and the user raise, widths and geometry in twips, colours kept as set.

#include "platform/controls/FlexGridModel.h"
#include "platform/controls/KeyEvents.h"
#include "platform/runtime/VbError.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace vq::controls;

namespace {

// Records the grid's events as "Leave r,c" / "Enter r,c" / "Click" ... with the current cell at
// the moment each fires.
struct EventLog {
    explicit EventLog(FlexGridModel& g) : grid(g)
    {
        QObject::connect(&g, &FlexGridModel::LeaveCell, [this] { add("Leave"); });
        QObject::connect(&g, &FlexGridModel::EnterCell, [this] { add("Enter"); });
        QObject::connect(&g, &FlexGridModel::Click, [this] { add("Click"); });
        QObject::connect(&g, &FlexGridModel::DblClick, [this] { add("DblClick"); });
        QObject::connect(&g, &FlexGridModel::Scroll, [this] { events << QStringLiteral("Scroll"); });
    }
    void add(const char* what) { events << QStringLiteral("%1 %2,%3").arg(QLatin1String(what)).arg(grid.Row()).arg(grid.Col()); }
    FlexGridModel& grid;
    QStringList events;
};

// A grid as the windows set one up: one fixed row, no fixed column.
void setUp(FlexGridModel& g, int rows, int cols)
{
    g.setFixedCols(0);
    g.setCols(cols);
    g.setRows(rows);
}

QStringList column(const FlexGridModel& g, int col)
{
    QStringList out;
    for (int r = 0; r < g.Rows(); ++r) out << g.TextMatrix(r, col);
    return out;
}

TEST(FlexGridModel, FixedRowIsCountedAndRowsComeAndGo)
{
    FlexGridModel g;
    setUp(g, 2, 3);
    g.setTextMatrix(0, 0, QStringLiteral("Bank"));
    EXPECT_EQ(g.Rows(), 2);  // the caption row and one empty data row

    g.AddItem(QStringLiteral("B1\tFirst\t100.00"));
    g.AddItem(QStringLiteral("B3\tThird"));
    g.AddItem(QStringLiteral("B2\tSecond\t200.00\textra cell dropped"), 3);
    EXPECT_EQ(g.Rows(), 5);
    EXPECT_EQ(column(g, 0), (QStringList{"Bank", "", "B1", "B2", "B3"}));
    EXPECT_EQ(g.TextMatrix(4, 2), QString());  // fewer texts than columns leave the rest empty
    EXPECT_EQ(g.TextMatrix(3, 2), QStringLiteral("200.00"));

    g.RemoveItem(1);
    EXPECT_EQ(column(g, 0), (QStringList{"Bank", "B1", "B2", "B3"}));

    // Shrinking keeps the rows that stay; growing adds empty ones.
    g.setRows(3);
    g.setRows(4);
    EXPECT_EQ(column(g, 0), (QStringList{"Bank", "B1", "B2", ""}));

    // The last non-fixed row stays, and indexes outside the grid are refused.
    g.setRows(2);
    try {
        g.RemoveItem(1);
        FAIL() << "removing the last data row must fail";
    } catch (const vq::VbError& e) {
        EXPECT_EQ(e.number(), griderr::CannotRemoveLastRow);
    }
    EXPECT_THROW(g.RemoveItem(0), vq::VbError);   // the caption row
    EXPECT_THROW(g.TextMatrix(2, 0), vq::VbError);
    EXPECT_THROW(g.AddItem(QStringLiteral("x"), 5), vq::VbError);
    EXPECT_EQ(g.Rows(), 2);

    // Clear empties every cell, caption included, and keeps the shape.
    g.Clear();
    EXPECT_EQ(g.TextMatrix(0, 0), QString());
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 3);
}

TEST(FlexGridModel, CodeMovesRaiseLeaveThenEnterAndCollapseTheSelection)
{
    FlexGridModel g;
    setUp(g, 5, 3);
    EventLog log(g);
    g.setRow(3);
    g.setCol(2);
    g.setCol(2);  // no move, no events
    EXPECT_EQ(log.events, (QStringList{"Leave 1,0", "Enter 3,0", "Leave 3,0", "Enter 3,2"}));

    // The selection collapses onto the new cell; setting its far corner raises nothing.
    log.events.clear();
    g.setRowSel(4);
    g.setColSel(0);
    EXPECT_TRUE(g.isSelected(4, 1));
    g.setRow(1);
    EXPECT_EQ(g.RowSel(), 1);
    EXPECT_EQ(g.ColSel(), 2);
    EXPECT_EQ(log.events, (QStringList{"Leave 3,2", "Enter 1,2"}));

    // Code may move onto the caption row.
    g.setRow(0);
    EXPECT_EQ(g.Row(), 0);

    // Structural changes keep the row number, clamped, without events.
    g.setRow(4);
    log.events.clear();
    g.RemoveItem(1);
    EXPECT_EQ(g.Row(), 3);
    g.AddItem(QStringLiteral("new"), 1);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_TRUE(log.events.isEmpty());

    // A handler that moves the grid again inside EnterCell sees its own nested events.
    QObject::connect(&g, &FlexGridModel::EnterCell, &g, [&g] {
        if (g.Row() == 2) g.setCol(0);
    });
    g.setRow(2);
    EXPECT_EQ(log.events, (QStringList{"Leave 3,2", "Enter 2,2", "Leave 2,2", "Enter 2,0"}));
}

TEST(FlexGridModel, UserClicksKeysAndCaptions)
{
    FlexGridModel g;
    setUp(g, 6, 3);
    EventLog log(g);

    g.clickCell(2, 1);
    EXPECT_EQ(log.events, (QStringList{"Leave 1,0", "Enter 2,1", "Click 2,1"}));

    // A click on the caption row reports the row under the mouse and keeps the cell.
    log.events.clear();
    g.doubleClickAt(0, 2);
    g.clickCell(0, 2);
    EXPECT_EQ(g.MouseRow(), 0);
    EXPECT_EQ(g.MouseCol(), 2);
    EXPECT_EQ(log.events, (QStringList{"DblClick 2,1", "Click 2,1"}));

    // Shift+click extends the selection from the current cell.
    g.mouseDownAt(4, 2, 1, shift::Shift, 0, 0);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.RowSel(), 4);
    EXPECT_TRUE(g.isSelected(3, 2));
    EXPECT_FALSE(g.isSelected(3, 0));
    g.setSelectionMode(1);  // by row: whole rows are selected
    EXPECT_TRUE(g.isSelected(3, 0));

    // Arrow keys move the cell with its events; a KeyDown handler that clears the code keeps it.
    log.events.clear();
    EXPECT_FALSE(g.pressKey(key::Down, 0, 0));
    EXPECT_EQ(log.events, (QStringList{"Leave 2,1", "Enter 3,1"}));
    auto swallowDown = QObject::connect(&g, &FlexGridModel::KeyDown, [](int& code, int) {
        if (code == key::Down) code = 0;
    });
    g.pressKey(key::Down, 0, 0);
    EXPECT_EQ(g.Row(), 3);
    QObject::disconnect(swallowDown);
    g.pressKey(key::Up, 0, 0);
    g.pressKey(key::Up, 0, 0);
    g.pressKey(key::Up, 0, 0);  // stops at the first data row
    EXPECT_EQ(g.Row(), 1);

    // Tab is left to the widget (the focus moves on), and so is Escape (on to the window) unless
    // a handler takes it; Enter reaches KeyPress as 13.
    int pressed = 0;
    QObject::connect(&g, &FlexGridModel::KeyPress, [&pressed](int& ascii) { pressed = ascii; });
    EXPECT_TRUE(g.pressKey(key::Tab, 0, key::Tab));
    EXPECT_TRUE(g.pressKey(key::Escape, 0, key::Escape));
    EXPECT_FALSE(g.pressKey(key::Return, 0, key::Return));
    EXPECT_EQ(pressed, key::Return);
    auto takeEscape = QObject::connect(&g, &FlexGridModel::KeyDown, [](int& code, int) {
        if (code == key::Escape) code = 0;
    });
    EXPECT_FALSE(g.pressKey(key::Escape, 0, key::Escape));
    QObject::disconnect(takeEscape);
}

TEST(FlexGridModel, WidthsAlignmentsAndFormatString)
{
    FlexGridModel g;
    setUp(g, 2, 2);
    g.setColWidth(0, 1500);
    g.setColWidth(1, 1507);  // read back in whole pixels (15 twips at 96 dpi)
    EXPECT_EQ(g.ColWidth(0), 1500);
    EXPECT_EQ(g.ColWidth(1), 1500);
    g.setColWidth(1, -1);
    EXPECT_EQ(g.ColWidth(1), FlexGridModel::DefaultColWidth);

    g.setFormatString(QStringLiteral("<Document|^Date|>Amount  |Plain"));
    EXPECT_EQ(g.Cols(), 4);
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("Document"));
    EXPECT_EQ(g.TextMatrix(0, 2), QStringLiteral("Amount  "));
    EXPECT_EQ(g.ColAlignment(0), align::LeftCenter);
    EXPECT_EQ(g.ColAlignment(1), align::CenterCenter);
    EXPECT_EQ(g.ColAlignment(2), align::RightCenter);
    EXPECT_EQ(g.ColAlignment(3), align::General);  // no sign keeps the default
    // Widths follow the captions' lengths.
    EXPECT_LT(g.ColWidth(1), g.ColWidth(0));
    EXPECT_EQ(g.ColWidth(1) % 15, 0);
}

TEST(FlexGridModel, CellGeometryFollowsWidthsHeightsAndScrolling)
{
    FlexGridModel g;
    setUp(g, 30, 4);
    g.setSize(4000, 3000);
    for (int c = 0; c < 4; ++c) g.setColWidth(c, 1500);
    const int border = g.borderTwips();
    const int row = FlexGridModel::DefaultRowHeight;

    g.setRow(3);
    g.setCol(2);
    EXPECT_EQ(g.CellLeft(), border + 3000);
    EXPECT_EQ(g.CellTop(), border + row /*caption*/ + 2 * row);
    EXPECT_EQ(g.CellWidth(), 1500);
    EXPECT_EQ(g.CellHeight(), row);

    // Scrolled down by five rows and one column, the same cell sits higher and further left.
    EventLog log(g);
    g.setTopRow(6);
    g.setLeftCol(1);
    EXPECT_EQ(log.events, (QStringList{"Scroll", "Scroll"}));
    EXPECT_EQ(g.CellTop(), border + row - 3 * row);
    EXPECT_EQ(g.CellLeft(), border + 1500);
    // The caption row stays in place.
    g.setRow(0);
    EXPECT_EQ(g.CellTop(), border);

    // TopRow cannot scroll past the last full page.
    const int shown = g.visibleRowCount();
    g.setTopRow(29);
    EXPECT_EQ(g.TopRow(), 30 - shown);

    // Keys scroll the grid so that the current cell shows.
    g.setTopRow(1);
    g.setRow(1);
    for (int i = 0; i < shown + 2; ++i) g.pressKey(key::Down, 0, 0);
    EXPECT_EQ(g.Row(), shown + 3);
    EXPECT_EQ(g.TopRow(), g.Row() - shown + 1);
}

TEST(FlexGridModel, ColoursAreKeptAsSetAndFillTheSelection)
{
    FlexGridModel g;
    setUp(g, 4, 3);
    g.setForeColorFixed(syscolor::GrayText);
    EXPECT_EQ(g.ForeColorFixed(), 0x80000011u);  // read back for the read-only test

    g.setRow(1);
    g.setCol(1);
    g.setCellBackColor(8117497);
    EXPECT_EQ(g.CellBackColor(), 8117497u);
    g.setCol(2);
    EXPECT_EQ(g.CellBackColor(), 0u);  // a cell without its own colour

    // FillStyle 1: a cell property set now applies to every selected cell.
    g.setRow(1);
    g.setCol(0);
    g.setRowSel(3);
    g.setColSel(2);
    g.setFillStyle(1);
    g.setCellForeColor(syscolor::GrayText);
    g.setText(QStringLiteral("x"));
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c <= 2; ++c) {
            EXPECT_EQ(g.cellForeColorAt(r, c), syscolor::GrayText);
            EXPECT_EQ(g.TextMatrix(r, c), QStringLiteral("x"));
        }
    EXPECT_FALSE(g.cellForeColorAt(0, 0).has_value());

    g.Clear();
    EXPECT_FALSE(g.cellBackColorAt(1, 1).has_value());
}

TEST(FlexGridModel, AFillRaisesTheCellEventsAndTellsTheDrawingOnceAtItsEnd)
{
    FlexGridModel g;
    setUp(g, 2, 3);
    EventLog log(g);
    int structures = 0;
    int looks = 0;
    QObject::connect(&g, &FlexGridModel::structureChanged, [&] { ++structures; });
    QObject::connect(&g, &FlexGridModel::lookChanged, [&] { ++looks; });
    QObject::connect(&g, &FlexGridModel::cellsChanged, [&] { ++looks; });

    const int rows = 5000;  // well past the first few doublings of the storage
    {
        FlexGridModel::Fill outer(g);
        {
            FlexGridModel::Fill inner(g);  // a nested fill ends with the outer one
            for (int r = 1; r <= rows; ++r) {
                if (r >= g.Rows()) g.setRows(r + 1);
                g.setRow(r);
                for (int c = 0; c < 3; ++c) {
                    g.setCol(c);
                    g.setTextMatrix(r, c, QStringLiteral("%1.%2").arg(r).arg(c));
                }
            }
        }
        EXPECT_TRUE(g.filling());
        EXPECT_EQ(structures + looks, 0);
    }
    EXPECT_FALSE(g.filling());
    EXPECT_EQ(structures, 1);
    EXPECT_EQ(looks, 0);

    // Every row holds its own texts after the storage grew, and the events came as they do
    // outside a fill: leave the old cell, enter the new one.
    EXPECT_EQ(g.Rows(), rows + 1);
    for (int r : {1, 2, 1024, 1025, rows})
        for (int c = 0; c < 3; ++c) EXPECT_EQ(g.TextMatrix(r, c), QStringLiteral("%1.%2").arg(r).arg(c));
    EXPECT_EQ(log.events.mid(0, 4), (QStringList{"Leave 1,0", "Enter 1,1", "Leave 1,1", "Enter 1,2"}));
    EXPECT_EQ(log.events.last(), QStringLiteral("Enter %1,2").arg(rows));
    EXPECT_EQ(g.Row(), rows);
    EXPECT_EQ(g.Col(), 2);

    // Texts only: the drawing is told of new looks, not of a new structure.
    {
        FlexGridModel::Fill fill(g);
        g.setTextMatrix(1, 0, QStringLiteral("changed"));
    }
    EXPECT_EQ(structures, 1);
    EXPECT_EQ(looks, 1);

    // Shrinking and growing again inside a fill keeps the rows that stay and empties the new.
    {
        FlexGridModel::Fill fill(g);
        g.setRows(3);
        g.setRows(6);
    }
    EXPECT_EQ(column(g, 0), (QStringList{"", "changed", "2.0", "", "", ""}));
}

}  // namespace
