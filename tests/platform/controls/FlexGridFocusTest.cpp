// The flex grid in a window's tab order, as the clerk reaches it by keys: the current cell shows
// while the grid has the focus, and Tab and Shift+Tab leave the grid for the next and previous
// control without moving its cell or scrolling, passing over the editor laid over its cells.

#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/KeyEvents.h"
#include "support/ClerkKeys.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace vq::controls;
namespace k = vq::test::keys;

namespace {

// A window in the entry windows' order: a box, the grid (wider than it shows), an editor made
// after the grid (so next in Qt's chain) to lay over its cells, and a button.
struct TabWindow {
    QWidget window;
    EditBox* before = new EditBox(&window);
    FlexGrid* grid = new FlexGrid(&window);
    EditBox* editor = new EditBox(&window);
    QPushButton* after = new QPushButton(QStringLiteral("Save"), &window);
    FlexGridModel& g = grid->grid();

    TabWindow()
    {
        before->setObjectName(QStringLiteral("before"));
        grid->setObjectName(QStringLiteral("grid"));
        editor->setObjectName(QStringLiteral("editor"));
        after->setObjectName(QStringLiteral("after"));
        window.resize(520, 260);
        before->setGeometry(10, 10, 120, 24);
        grid->setGeometry(10, 44, 480, 150);
        after->setGeometry(10, 210, 80, 30);
        editor->hide();
        g.setFixedCols(0);
        g.setCols(20);
        g.setRows(1);
        for (int c = 0; c < 20; ++c) g.setTextMatrix(0, c, QStringLiteral("Column %1").arg(c));
        for (int r = 1; r <= 30; ++r) {
            QStringList cells;
            for (int c = 0; c < 20; ++c) cells << QStringLiteral("%1.%2").arg(r).arg(c);
            g.AddItem(cells.join(QLatin1Char('\t')));
        }
        g.setRow(1);
        g.setCol(0);
        k::showActive(window);
    }
};

// The grid's picture of `area` (in the grid's coordinates).
QImage pictureOf(FlexGrid& grid, const QRect& area)
{
    k::settle();
    return grid.grab(area).toImage();
}

TEST(FlexGridFocus, TabAndShiftTabLeaveTheGridWhereItStands)
{
    TabWindow w;
    k::click(w.before);
    k::press(Qt::Key_Tab);
    ASSERT_EQ(k::focusedName(), "grid");
    // Along the row to a column that is scrolled into view.
    for (int i = 0; i < 9; ++i) k::press(Qt::Key_Right);
    const int row = w.g.Row(), col = w.g.Col(), left = w.g.LeftCol();
    const int bar = w.grid->horizontalScrollBar()->value();
    ASSERT_EQ(row, 1);
    ASSERT_EQ(col, 9);
    ASSERT_GT(left, 0);

    k::press(Qt::Key_Tab);
    EXPECT_EQ(k::focusedName(), "after");
    k::press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(k::focusedName(), "grid");
    k::press(Qt::Key_Backtab, Qt::ShiftModifier);  // as a keyboard sends Shift+Tab
    EXPECT_EQ(k::focusedName(), "before");
    EXPECT_EQ(w.g.Row(), row);
    EXPECT_EQ(w.g.Col(), col);
    EXPECT_EQ(w.g.LeftCol(), left);
    EXPECT_EQ(w.grid->horizontalScrollBar()->value(), bar);

    // The editor laid over the current cell is not a stop of its own: Tab from the grid passes
    // it, and the editor's own Tab (a window's KeyDown handler) leaves the grid both ways.
    w.grid->placeOverCurrentCell(*w.editor);
    w.editor->raise();
    w.editor->show();
    k::click(w.before);
    k::press(Qt::Key_Tab);
    ASSERT_EQ(k::focusedName(), "grid");
    k::press(Qt::Key_Tab);
    EXPECT_EQ(k::focusedName(), "after");
    QObject::connect(w.editor, &EditBox::KeyDown, w.grid, [&w](int& code, int shiftState) {
        if (code != key::Tab) return;
        code = 0;
        w.grid->tabOut(shiftState == shift::Shift);
    });
    for (const bool back : {false, true}) {
        k::click(w.editor);
        ASSERT_EQ(k::focusedName(), "editor");
        k::press(Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(k::focusedName(), back ? "before" : "after");
    }

    // A window that walks the cells with Tab (its KeyDown takes the key) keeps doing so.
    QObject::connect(&w.g, &FlexGridModel::KeyDown, w.grid, [&w](int& code, int) {
        if (code != key::Tab) return;
        code = 0;
        w.g.setCol(w.g.Col() + 1);
    });
    k::click(w.before);
    k::press(Qt::Key_Tab);
    k::press(Qt::Key_Tab);
    EXPECT_EQ(k::focusedName(), "grid");
    EXPECT_EQ(w.g.Col(), col + 1);
}

// The current cell's place differs on screen with the focus and without it, whatever the grid's
// highlight and focus rectangle are set to, and also when code put the current cell on the
// caption row (as a window does when the grid is left).
TEST(FlexGridFocus, TheCurrentCellShowsWhileTheGridHasTheFocus)
{
    struct Case {
        const char* what;
        int row;
        int focusRect;
        int highLight;
    };
    const Case cases[] = {
        {"data cell, light focus rectangle", 2, 1, 1},
        {"data cell, no focus rectangle, no highlight", 2, 0, 0},
        {"data cell, heavy focus rectangle", 2, 2, 2},
        {"caption row", 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TabWindow w;
        w.g.setFocusRect(c.focusRect);
        w.g.setHighLight(c.highLight);
        w.g.setRow(c.row);
        w.g.setCol(1);
        QRect area;
        if (c.row == 0) {
            QHeaderView* header = w.grid->horizontalHeader();
            area = QRect(header->mapTo(w.grid, QPoint(header->sectionViewportPosition(1), 0)),
                         QSize(header->sectionSize(1), header->height()));
        } else {
            const QRect cell = w.grid->visualRect(w.grid->model()->index(c.row - 1, 1));
            area = QRect(w.grid->viewport()->mapTo(w.grid, cell.topLeft()), cell.size());
        }
        k::click(w.before);
        const QImage without = pictureOf(*w.grid, area);
        k::press(Qt::Key_Tab);
        ASSERT_EQ(k::focusedName(), "grid");
        const QImage with = pictureOf(*w.grid, area);
        EXPECT_NE(with, without);
        EXPECT_EQ(w.g.Row(), c.row);  // shown where it is: the focus moves no cell
        k::press(Qt::Key_Tab);
        EXPECT_EQ(pictureOf(*w.grid, area), without);
    }
}

}  // namespace
