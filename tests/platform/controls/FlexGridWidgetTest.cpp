// The flex grid widget on the offscreen screen: real clicks and keys reach the model's events,
// the caption row is drawn as the table's header, and the model's cell geometry lands a floating
// editor exactly on the drawn cell.

#include "platform/controls/FlexGrid.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace vq::controls;

namespace {

struct Shown {
    QWidget window;
    FlexGrid* grid = new FlexGrid(&window);
    FlexGridModel& g = grid->grid();

    Shown()
    {
        window.resize(700, 400);
        setTwipsGeometry(*grid, 120, 1560, 9255, 3300);
        g.setFixedCols(0);
        g.setCols(3);
        g.setRows(1);
        g.setTextMatrix(0, 0, QStringLiteral("Code"));
        g.setTextMatrix(0, 1, QStringLiteral("Name"));
        for (int c = 0; c < 3; ++c) g.setColWidth(c, 2000);
        for (int i = 1; i <= 40; ++i) g.AddItem(QStringLiteral("C%1\tCustomer %1\t%1.00").arg(i, 3, 10, QLatin1Char('0')));
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QRect cellRect(int row, int col) const
    {
        const QRect r = grid->visualRect(grid->model()->index(row - g.FixedRows(), col - g.FixedCols()));
        return QRect(grid->viewport()->mapTo(&window, r.topLeft()), r.size());
    }
};

TEST(FlexGridWidget, ClicksKeysAndCaptionsReachTheModel)
{
    Shown s;
    EXPECT_EQ(s.grid->model()->rowCount(), 40);  // the caption row is the header
    EXPECT_EQ(s.grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));

    QStringList events;
    QObject::connect(&s.g, &FlexGridModel::EnterCell, [&] { events << QStringLiteral("Enter %1,%2").arg(s.g.Row()).arg(s.g.Col()); });
    QObject::connect(&s.g, &FlexGridModel::Click, [&] { events << QStringLiteral("Click"); });
    QObject::connect(&s.g, &FlexGridModel::DblClick, [&] { events << QStringLiteral("DblClick %1,%2").arg(s.g.MouseRow()).arg(s.g.MouseCol()); });

    const QRect cell = s.grid->visualRect(s.grid->model()->index(2, 1));
    QTest::mouseClick(s.grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(s.g.Row(), 3);
    EXPECT_EQ(s.g.Col(), 1);

    QTest::keyClick(s.grid, Qt::Key_Down);
    EXPECT_EQ(s.g.Row(), 4);

    QHeaderView* header = s.grid->horizontalHeader();
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(2) + 5, 5));
    EXPECT_EQ(events, (QStringList{"Enter 3,1", "Click", "Enter 4,1", "DblClick 0,2"}));
    EXPECT_EQ(s.g.Row(), 4);  // the caption keeps the current cell
}

// Home and End go along the row; with Ctrl to the grid's first and last cell (the last row: the
// last document of a listing), the view scrolled there.
TEST(FlexGridWidget, HomeAndEndGoAlongTheRowAndWithCtrlToTheFirstAndLastCell)
{
    Shown s;
    s.grid->setFocus();
    s.g.setRow(5);
    s.g.setCol(1);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row, col;
    };
    const Case cases[] = {
        {Qt::Key_End, Qt::NoModifier, 5, 2},
        {Qt::Key_Home, Qt::NoModifier, 5, 0},
        {Qt::Key_End, Qt::ControlModifier, 40, 2},
        {Qt::Key_Home, Qt::ControlModifier, 1, 0},
    };
    for (const Case& c : cases) {
        QTest::keyClick(s.grid, c.key, c.modifiers);
        EXPECT_EQ(std::pair(s.g.Row(), s.g.Col()), std::pair(c.row, c.col)) << c.key << " " << int(c.modifiers);
        EXPECT_TRUE(s.grid->viewport()->rect().intersects(s.cellRect(c.row, c.col).translated(
            -s.grid->viewport()->mapTo(&s.window, QPoint(0, 0)))));
    }
}

TEST(FlexGridWidget, CellGeometryPlacesAnEditorOnTheDrawnCell)
{
    Shown s;
    QLineEdit editor(&s.window);
    auto place = [&] {
        setTwipsGeometry(editor, leftTwips(*s.grid) + s.g.CellLeft(), topTwips(*s.grid) + s.g.CellTop(), s.g.CellWidth(),
                         s.g.CellHeight());
    };
    auto expectOnCell = [&](const char* when) {
        const QRect cell = s.cellRect(s.g.Row(), s.g.Col());
        EXPECT_EQ(editor.pos(), cell.topLeft()) << when;
        EXPECT_NEAR(editor.width(), cell.width(), 1) << when;
        EXPECT_NEAR(editor.height(), cell.height(), 1) << when;
    };

    s.g.setRow(5);
    s.g.setCol(2);
    place();
    expectOnCell("unscrolled");

    // Scrolled by code, and by the user's scroll bar.
    s.g.setTopRow(10);
    s.g.setRow(12);
    s.g.setCol(1);
    place();
    expectOnCell("scrolled by code");
    EXPECT_EQ(s.grid->verticalScrollBar()->value(), 9);

    int scrolls = 0;
    QObject::connect(&s.g, &FlexGridModel::Scroll, [&] { ++scrolls; });
    s.grid->verticalScrollBar()->setValue(4);
    EXPECT_EQ(s.g.TopRow(), 5);
    EXPECT_EQ(scrolls, 1);
    s.g.setRow(7);
    place();
    expectOnCell("scrolled by the user");
    EXPECT_EQ(widthTwips(*s.grid), s.g.Width());
}

TEST(FlexGridWidget, AFillIsDrawnWhenItEnds)
{
    Shown s;
    const int rows = 3000;
    {
        FlexGridModel::Fill fill(s.g);
        s.g.setRows(1);
        for (int r = 1; r <= rows; ++r) s.g.AddItem(QStringLiteral("D%1\tDocument %1\t%1.00").arg(r));
        s.g.setRowHeight(7, 480);
        // The table still shows the rows from before the fill.
        EXPECT_EQ(s.grid->verticalHeader()->count(), 40);
    }
    EXPECT_EQ(s.grid->verticalHeader()->count(), rows);
    EXPECT_EQ(s.grid->model()->data(s.grid->model()->index(rows - 1, 1)).toString(), QStringLiteral("Document %1").arg(rows));
    EXPECT_EQ(s.grid->rowHeight(6), vq::twips::toPixelsY(480));
    EXPECT_EQ(s.grid->rowHeight(5), vq::twips::toPixelsY(FlexGridModel::DefaultRowHeight));

    // A click after the fill lands on the cell drawn there.
    s.g.setTopRow(2000);
    QCoreApplication::processEvents();
    const QRect cell = s.grid->visualRect(s.grid->model()->index(2000, 0));
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(s.grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(s.g.Row(), 2001);
    EXPECT_EQ(s.g.TextMatrix(s.g.Row(), 0), QStringLiteral("D2001"));
}

}  // namespace
