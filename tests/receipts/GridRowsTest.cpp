// The row writers: the cells of one row by transaction type, layout and payment-number flag, and
// how the grid grows.

#include "ProcedureFixture.h"

using namespace vq;
using namespace vq::test;
using vq::receipts::RowValues;

namespace {

class GridRowsTest : public ::testing::Test {
protected:
    GridRowsTest()
    {
        for (auto* grid : {&w54.grid, &wVQ.grid}) {
            grid->setRows(10);
            grid->setCols(16);
        }
    }
    FakeWindow54 w54;
    FakeWindowVQ wVQ;
};

// Element k for column k - 1: text with blanks, numbers, a payment number, a date.
RowValues sampleRow()
{
    RowValues values(17);
    values[1] = QStringLiteral("  Yes ");
    values[2] = dec("1234.5");
    values[3] = dec("1234.5");
    values[4] = 7;
    for (int column = 4; column <= 13; ++column) values[std::size_t(column) + 1] = dec("-12.345");
    values[15] = dec("1234.5");
    values[16] = QDate(2024, 3, 5);
    return values;
}

TEST_F(GridRowsTest, CellsFollowTypeLayoutAndPaymentFlag)
{
    const QString amounts = QStringList(10, "-12.35").join('|');
    struct Case {
        TransType type;
        std::int16_t layout;
        bool paymentNumber;
        QString row;
    };
    const Case cases[] = {
        {Receipt, receipts::DocumentListLayout, false, "Yes|1234.5|1234.5|7.00|" + amounts + "|1234.5|3/5/2024"},
        {Receipt, receipts::DocumentListLayout, true, "Yes|1234.5|1234.5|7|" + amounts + "|1234.5|3/5/2024"},
        {Receipt, receipts::AppliedDocumentsLayout, false,
         "Yes|1234.5|1,234.50|7.00|" + amounts + "|1,234.50|3/5/2024"},
        {Prepayment, receipts::DocumentListLayout, false,
         "  Yes |1234.5|1234.5|7|" + QStringList(10, "-12.345").join('|') + "|1234.5|3/5/2024"},
        {MiscReceipt, receipts::DocumentListLayout, true,
         "  Yes |1234.5|1234.5|7|" + QStringList(10, "-12.345").join('|') + "|1234.5|3/5/2024"},
        {UnappliedCash, receipts::DocumentListLayout, false, QStringList(16, "").join('|')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " layout " << c.layout << " flag " << c.paymentNumber);
        w54.grid.Clear();
        w54.grid.setCol(1);
        w54.transType.setCurrentIndex(c.type);
        receipts::Fill_GridRow54(sampleRow(), 2, 16, c.layout, c.paymentNumber);
        EXPECT_EQ(gridRow(w54.grid, 2), c.row);
        EXPECT_EQ(w54.grid.Row(), 2);
        EXPECT_EQ(w54.grid.Col(), c.type == Receipt ? 15 : 1) << "only a Receipt moves the current column";
    }
}

TEST_F(GridRowsTest, OlderWindowsWriterFillsItsOwnGrid)
{
    wVQ.transType.setCurrentIndex(Receipt);
    w54.transType.setCurrentIndex(Receipt);
    receipts::Fill_GridRow(sampleRow(), 1, 4, receipts::DocumentListLayout);
    EXPECT_EQ(wVQ.grid.TextMatrix(1, 0), "Yes");
    EXPECT_EQ(wVQ.grid.TextMatrix(1, 3), "7.00") << "no payment-number flag in the older window";
    EXPECT_EQ(wVQ.grid.TextMatrix(1, 4), "");
    EXPECT_EQ(w54.grid.TextMatrix(1, 0), "");
}

TEST_F(GridRowsTest, GridGrowsToTheRowAndNeverShrinks)
{
    w54.transType.setCurrentIndex(UnappliedCash);
    receipts::Fill_GridRow54(sampleRow(), 12, 16, receipts::DocumentListLayout, false);
    EXPECT_EQ(w54.grid.Rows(), 13);
    EXPECT_EQ(w54.grid.Row(), 12) << "the current row moves even when nothing is written";
    w54.transType.setCurrentIndex(Receipt);
    receipts::Fill_GridRow54(sampleRow(), 3, 2, receipts::DocumentListLayout, false);
    EXPECT_EQ(w54.grid.Rows(), 13);
    EXPECT_EQ(gridRow(w54.grid, 3).left(12), "Yes|1234.5||");
}

TEST_F(GridRowsTest, ShortRowRaisesSubscriptErrorAfterTheColumnsItHolds)
{
    w54.transType.setCurrentIndex(Prepayment);
    RowValues values = {{}, QStringLiteral("A"), QStringLiteral("B")};
    try {
        receipts::Fill_GridRow54(values, 1, 5, receipts::DocumentListLayout, false);
        ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), err::SubscriptOutOfRange);
    }
    EXPECT_EQ(w54.grid.TextMatrix(1, 1), "B");
}

}  // namespace
