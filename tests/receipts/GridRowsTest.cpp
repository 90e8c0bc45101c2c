// The row writers: the cells of one row of a window's grid by transaction type, layout and
// payment-number flag, and how the grid grows.

#include "ProcedureFixture.h"

#include <limits>

using namespace vq;
using namespace vq::test;
using vq::receipts::RowValues;

namespace {

// The document grids of the two windows.
class GridRowsTest : public ::testing::Test {
protected:
    // Both grids start with 10 rows and 16 columns, one column for each value that sampleRow
    // fills.
    GridRowsTest()
    {
        for (auto* grid : {&grid54, &gridVQ}) {
            grid->setRows(10);
            grid->setCols(16);
        }
    }
    controls::FlexGridModel grid54;
    controls::FlexGridModel gridVQ;
};

// Element k for column k - 1: text with blanks, numbers, a payment number, a date.
RowValues sampleRow()
{
    // Holds 17 elements because element 0 is unused: column c is written from element c + 1, so
    // the loop fills elements 5 to 14 for the ten amount columns 4 to 13.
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

// A Receipt trims text and writes amounts at two places, so -12.345 becomes -12.35. Column 3 shows
// 7.00 unless the payment-number flag keeps it as 7. The applied-documents layout also formats
// columns 2 and 14 with grouping. Prepayment and Misc. Receipt write every value as it is, blanks
// kept, while Unapplied Cash writes no cell.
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
        grid54.Clear();
        grid54.setCol(1);
        // After the values come the row, the count of columns written from column 0, the layout
        // and the flag; the current row moves to 2 whatever the type.
        receipts::Fill_GridRow54(grid54, c.type, sampleRow(), 2, 16, c.layout, c.paymentNumber);
        EXPECT_EQ(gridRow(grid54, 2), c.row);
        EXPECT_EQ(grid54.Row(), 2);
        EXPECT_EQ(grid54.Col(), c.type == Receipt ? 15 : 1) << "only a Receipt moves the current column";
    }
}

// An amount column of a Receipt listing: numbers and number texts at two places, rounded half
// away from zero and grouped by thousands; nil in all its forms as "0.00"; other texts trimmed.
TEST(GridAmountCells, AmountsShowAtTwoPlacesHalvesAwayFromZero)
{
    // Numbers, number texts and booleans are rounded half away from zero to two places and
    // grouped. For example, 2.345 gives 2.35, 999.995 gives 1,000.00, -0.004 and "-0.00" give 0.00
    // with no sign, and true gives 1.00. Other texts are trimmed, an empty text and an empty Value
    // give an empty cell, and a date shows as month/day/year.
    const struct {
        xapi::Value value;
        const char* text;
    } cases[] = {
        {dec("0"), "0.00"},
        {dec("0.000"), "0.00"},
        {dec("-0.004"), "0.00"},
        {dec("0.004"), "0.00"},
        {dec("0.005"), "0.01"},
        {dec("-0.005"), "-0.01"},
        {dec("2.345"), "2.35"},
        {dec("-2.345"), "-2.35"},
        {dec("2.355"), "2.36"},
        {dec("0.1"), "0.10"},
        {dec("-12.3"), "-12.30"},
        {dec("999.995"), "1,000.00"},
        {dec("-999.995"), "-1,000.00"},
        {dec("1234567.885"), "1,234,567.89"},
        {dec("-1234567.884"), "-1,234,567.88"},
        {dec("99999999999.995"), "100,000,000,000.00"},
        {Decimal::fromUnits(std::numeric_limits<std::int64_t>::max(), 3), "9,223,372,036,854,775.81"},
        {Decimal::fromUnits(-std::numeric_limits<std::int64_t>::max(), 3), "-9,223,372,036,854,775.81"},
        {Decimal::fromUnits(std::numeric_limits<std::int64_t>::max() - 6, 3), "9,223,372,036,854,775.80"},
        {xapi::Value(0), "0.00"},
        {xapi::Value(-7), "-7.00"},
        {xapi::Value(1234), "1,234.00"},
        {xapi::Value(true), "1.00"},
        {xapi::Value(false), "0.00"},
        {QStringLiteral(" 12.5 "), "12.50"},
        {QStringLiteral("0"), "0.00"},
        {QStringLiteral("-0.00"), "0.00"},
        {QStringLiteral("1234.565"), "1,234.57"},
        {QStringLiteral(""), ""},
        {QStringLiteral(" Pend "), "Pend"},
        {xapi::Value(), ""},
        {QDate(2024, 3, 5), "3/5/2024"},
    };
    // The 64-bit cases reach the top of the range. The largest count of thousandths,
    // 9,223,372,036,854,775.807, still rounds up to .81, and six thousandths less (.801) rounds
    // down to .80. Each value is checked in column 5 of the document list and in column 2 of the
    // applied-documents layout.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(receipts::gridCellText(Receipt, c.value, 5, receipts::DocumentListLayout, false),
                  QString::fromLatin1(c.text));
        EXPECT_EQ(receipts::gridCellText(Receipt, c.value, 2, receipts::AppliedDocumentsLayout, false),
                  QString::fromLatin1(c.text));
    }
}

TEST_F(GridRowsTest, OlderWindowsWriterFillsItsOwnGrid)
{
    // Fill_GridRow takes no payment-number flag, so column 3 is formatted as an amount. The count
    // 4 stops it after column 3, and grid54 stays untouched.
    receipts::Fill_GridRow(gridVQ, Receipt, sampleRow(), 1, 4, receipts::DocumentListLayout);
    EXPECT_EQ(gridVQ.TextMatrix(1, 0), "Yes");
    EXPECT_EQ(gridVQ.TextMatrix(1, 3), "7.00") << "no payment-number flag in the older window";
    EXPECT_EQ(gridVQ.TextMatrix(1, 4), "");
    EXPECT_EQ(grid54.TextMatrix(1, 0), "");
}

TEST_F(GridRowsTest, GridGrowsToTheRowAndNeverShrinks)
{
    // Row 12 of a 10-row grid grows it to 13 rows, even though Unapplied Cash writes no cell.
    receipts::Fill_GridRow54(grid54, UnappliedCash, sampleRow(), 12, 16, receipts::DocumentListLayout, false);
    EXPECT_EQ(grid54.Rows(), 13);
    EXPECT_EQ(grid54.Row(), 12) << "the current row moves even when nothing is written";
    // A lower row leaves 13 rows in place, and the count 2 writes only columns 0 and 1.
    receipts::Fill_GridRow54(grid54, Receipt, sampleRow(), 3, 2, receipts::DocumentListLayout, false);
    EXPECT_EQ(grid54.Rows(), 13);
    EXPECT_EQ(gridRow(grid54, 3).left(12), "Yes|1234.5||");
}

// A listing of many rows writes every row as the one-row writer does, but moves the current
// cell once, to where the last row's write leaves it: a grid's cell events are not raised per
// cell. A short row stops the listing there, with that row current.
TEST_F(GridRowsTest, RowsWrittenWithOneMoveOfTheCurrentCell)
{
    struct Case {
        TransType type;
        int endCol;
    };
    // endCol is where the one-row writer leaves the current column: 15 after a Receipt, and the
    // starting 1 otherwise.
    for (const Case c : {Case{Receipt, 15}, Case{Prepayment, 1}, Case{UnappliedCash, 1}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        controls::FlexGridModel one, many;
        for (auto* grid : {&one, &many}) {
            grid->setRows(2);
            grid->setCols(16);
            grid->setCol(1);
        }
        receipts::GridRowValues rows(3, sampleRow());
        // Marks the second row, so a listing that mixed its rows up would not match the one-row
        // writes.
        rows[1][3] = QStringLiteral("second");
        for (int row = 1; row <= 3; ++row)
            receipts::Fill_GridRow54(one, c.type, rows[std::size_t(row) - 1], row, 16, receipts::DocumentListLayout, false);
        int moves = 0;
        // Counts the cells entered while the listing is written.
        QObject::connect(&many, &controls::FlexGridModel::EnterCell, [&] { ++moves; });
        receipts::Fill_GridRows(many, c.type, rows, 16, receipts::DocumentListLayout);
        // The grid grows from 2 rows to 4: the title row plus the three written.
        EXPECT_EQ(many.Rows(), 4);
        for (int row = 1; row <= 3; ++row) EXPECT_EQ(gridRow(many, row), gridRow(one, row)) << row;
        EXPECT_EQ(many.Row(), 3);
        EXPECT_EQ(many.Col(), c.endCol);
        EXPECT_LE(moves, 2) << "the row, then the column";
    }

    receipts::GridRowValues rows(3, sampleRow());
    // The second row keeps elements 0 to 3, so columns 0 to 2 are written, and reaching element 4
    // raises the subscript error.
    rows[1].resize(4);
    grid54.setCol(1);
    try {
        receipts::Fill_GridRows(grid54, Receipt, rows, 16, receipts::DocumentListLayout);
        ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), err::SubscriptOutOfRange);
    }
    // The error leaves row 2 current at its last written column, and row 3 is never reached.
    EXPECT_EQ(grid54.Row(), 2);
    EXPECT_EQ(grid54.Col(), 2) << "the last column the short row held";
    EXPECT_EQ(gridRow(grid54, 2).left(22), "Yes|1234.5|1234.5|||||");
    EXPECT_EQ(grid54.TextMatrix(3, 0), "") << "the rows after it are not written";
}

TEST_F(GridRowsTest, ShortRowRaisesSubscriptErrorAfterTheColumnsItHolds)
{
    // Element 1 goes to column 0 and element 2 to column 1; element 3, for column 2 of five, is
    // missing and raises the error after B is written.
    RowValues values = {{}, QStringLiteral("A"), QStringLiteral("B")};
    try {
        receipts::Fill_GridRow54(grid54, Prepayment, values, 1, 5, receipts::DocumentListLayout, false);
        ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), err::SubscriptOutOfRange);
    }
    EXPECT_EQ(grid54.TextMatrix(1, 1), "B");
}

}  // namespace
