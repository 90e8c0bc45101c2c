// The document grid's layouts per transaction type, Select Mode, and the grid's editable and
// grey looks.

#include "LowerFixture.h"

#include "platform/ui/Twips.h"

namespace vq::test {

namespace {

// Round-trips a twips width through pixels and back, so an expected width is compared as the grid
// holds it after pixel rounding rather than as written in the table.
int snapped(int twipsWidth) { return twips::fromPixelsX(twips::toPixelsX(twipsWidth)); }

}  // namespace

// Each case picks a type and Select Mode, leaves text and a back colour in row 1, column 1, and
// then requires Clear_TheGrid to rebuild the whole layout: column count, ten rows, no text or
// colour left over, and the captions, widths and alignments of the leading columns.
TEST_F(LowerTest, EachTransactionTypeLaysTheGridOut)
{
    using controls::align::CenterCenter;
    using controls::align::LeftCenter;
    using controls::align::RightCenter;
    struct Case {
        const char* name;
        int type;
        bool selectMode;
        int cols, top;  // the grid reaches down to the command row whatever its top
        QStringList firstCaptions;
        std::vector<int> widths;      // of the first columns
        std::vector<int> alignments;  // of the first columns
    };
    // The prepayment case has a top of -1, which skips both position checks because no top is
    // fixed for its grid; its caption row is checked like the others.
    const Case cases[] = {
        {"receipt keyed by number", kReceipt, false, 11, 5280,
         {"Document Number", "Payment Number", "Current Balance", "Net Balance", "Discount Available", "Applied Amount"},
         {2200, 1500, 1500, 1500, 1500, 1500},
         {LeftCenter, LeftCenter, RightCenter, RightCenter, RightCenter, RightCenter}},
        {"receipt in Select Mode", kReceipt, true, 20, 5640,
         {"Apply", "Document Type", "Document Number", "Payment Number", "Pending Balance", "Applied Amount"},
         {600, 1500, 1500, 1500, 1500, 1500},
         {CenterCenter, LeftCenter, LeftCenter, RightCenter, RightCenter, RightCenter}},
        {"prepayment", kPrepayment, false, 13, -1,
         {"Document Number", "Check/Receipt No.", "Sales Order No", "PO Number", "Due Date", "Transaction Type"},
         {2000, 2000, 2000, 2000, 1500, 2000},
         {LeftCenter, LeftCenter, LeftCenter, LeftCenter, LeftCenter, LeftCenter}},
        {"misc. receipt", kMisc, false, 7, 5040,
         {"Line Number", "Distribution Code", "Description", "Account", "Account Description", "Amount"},
         {1080, 1600, 3500, 1600, 3500, 2100},
         {controls::align::General, LeftCenter, LeftCenter, LeftCenter, LeftCenter, RightCenter}},
    };
    frmVQ54& w = newEntry("SAMINC", kReceipt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The type is set before Select Mode, since the same grid takes a different layout for
        // each combination of the two.
        w.Select_TransType(c.type);
        w.chkMode->setChecked(c.selectMode);
        // Whatever was in the grid goes.
        grid(w).setTextMatrix(1, 1, "left over");
        grid(w).setRow(1);
        grid(w).setCol(1);
        // The colour goes on the current cell, row 1, column 1, as set by setRow and setCol, so
        // the check below proves the clear drops per-cell colour as well as text.
        grid(w).setCellBackColor(8117497);
        w.Clear_TheGrid();
        EXPECT_EQ(grid(w).Cols(), c.cols);
        // The row count is the same ten rows for every layout, whatever the column count.
        EXPECT_EQ(grid(w).Rows(), 10);
        EXPECT_EQ(grid(w).TextMatrix(1, 1), "");
        EXPECT_FALSE(grid(w).cellBackColorAt(1, 1).has_value());
        EXPECT_EQ(captions(w).mid(0, c.firstCaptions.size()), c.firstCaptions);
        for (std::size_t i = 0; i < c.widths.size(); ++i) {
            EXPECT_EQ(grid(w).ColWidth(int(i)), snapped(c.widths[i])) << i;
            EXPECT_EQ(grid(w).ColAlignment(int(i)), c.alignments[i]) << i;
        }
        if (c.top >= 0) {
            EXPECT_EQ(top(w.msfgVQ), c.top);
            // The grid always ends 120 twips above the Exit button; for a receipt keyed by number,
            // 5280 plus the grid's height equals Exit's top minus 120.
            EXPECT_EQ(top(w.msfgVQ) + controls::heightTwips(*w.msfgVQ), top(w.twbExit) - 120);
        }
        // The clear also scrolls the grid back to its first column.
        EXPECT_EQ(grid(w).LeftCol(), 0);
    }
    // Unapplied Cash keeps the columns it finds and only empties the rows.
    w.Select_TransType(kUnappliedCash);
    // The column count is taken before clearing, so the test shows Unapplied Cash keeps it rather
    // than matching a fixed layout.
    const int cols = grid(w).Cols();
    grid(w).setTextMatrix(2, 3, "left over");
    w.Clear_TheGrid();
    EXPECT_EQ(grid(w).Cols(), cols);
    EXPECT_EQ(grid(w).TextMatrix(2, 3), "");
}

// A new receipt starts in Select Mode, and toggling off, on and off checks each switch both ways:
// 11 or 20 columns, top 5280 or 5640, and the three search controls shown only in Select Mode.
TEST_F(LowerTest, SelectModeSwitchesBetweenTheTwoReceiptLayouts)
{
    frmVQ54& w = newEntry("SAMINC", kReceipt);
    typeCustomer(w, "1120");
    ASSERT_TRUE(w.chkMode->isChecked());
    for (bool select : {false, true, false}) {
        SCOPED_TRACE(select);
        w.chkMode->setChecked(select);
        EXPECT_EQ(grid(w).Cols(), select ? 20 : 11);
        EXPECT_EQ(top(w.msfgVQ), select ? 5640 : 5280);
        EXPECT_EQ(shown(w.chkApply), select);
        EXPECT_EQ(shown(w.twbGo), select);
        EXPECT_EQ(shown(w.cboOrderBy), select);
        // Select Mode greys the grid until a search fills it.
        EXPECT_EQ(w.msfgVQ->isEnabled(), !select);
        EXPECT_EQ(w.Grid_IsGrey(), select);
    }
    // For another type the box only commits the cell and follows the type.
    w.Select_TransType(kMisc);
    // The text is keyed before the toggle so that, if it survives, the grid was not rebuilt for
    // the misc. type.
    grid(w).setTextMatrix(1, 2, "kept");
    w.chkMode->setChecked(true);
    EXPECT_EQ(w.transType(), kMisc);
    EXPECT_EQ(grid(w).Cols(), 7);
    EXPECT_EQ(grid(w).TextMatrix(1, 2), "kept");
}

TEST_F(LowerTest, APrepaymentGridIsHiddenOnlyForASavedEntry)
{
    frmVQ54& w = newEntry("SAMINC", kPrepayment);
    w.msfgVQ->show();
    w.Clear_TheGrid();
    EXPECT_TRUE(shown(w.msfgVQ));
    // The entry's life is set directly to Saved; the second clear then hides the grid but still
    // lays out all 13 prepayment columns, and shows no box.
    ctl().entry().life = receipts::ReceiptEntry::Life::Saved;
    w.Clear_TheGrid();
    EXPECT_FALSE(shown(w.msfgVQ));
    EXPECT_EQ(grid(w).Cols(), 13);
    EXPECT_TRUE(boxes().empty()) << shownBoxes();
}

// A receipt being keyed gets dark text and an active selection, and a saved receipt or misc.
// receipt goes grey with none; a prepayment keeps the keyed look even when saved.
TEST_F(LowerTest, FormatGridColoursBeingKeyedAndSavedEntries)
{
    using namespace controls::syscolor;
    struct Case {
        int type;
        bool dirty;
        controls::OleColor captions, cells;
        int selectionMode, highLight;
    };
    const Case cases[] = {
        {kReceipt, true, WindowText, ButtonText, 1, 2},  {kReceipt, false, GrayText, GrayText, 0, 0},
        {kPrepayment, true, WindowText, ButtonText, 1, 2}, {kPrepayment, false, WindowText, ButtonText, 1, 2},
        {kMisc, false, GrayText, GrayText, 0, 0},
    };
    frmVQ54& w = newEntry("SAMINC", kReceipt);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.dirty);
        w.Select_TransType(c.type);
        w.chkMode->setChecked(false);
        // The selection mode is preset to the opposite of the expected one, so the check proves
        // Format_Grid set it.
        grid(w).setSelectionMode(c.selectionMode == 1 ? 0 : 1);
        ctl().entry().life = c.dirty ? receipts::ReceiptEntry::Life::New : receipts::ReceiptEntry::Life::Saved;
        w.Format_Grid(c.type);
        EXPECT_EQ(grid(w).ForeColorFixed(), c.captions);
        // The colour is read from the last row's last column, the corner farthest from the
        // captions.
        EXPECT_EQ(grid(w).cellForeColorAt(grid(w).Rows() - 1, grid(w).Cols() - 1), c.cells);
        EXPECT_EQ(grid(w).SelectionMode(), c.selectionMode);
        EXPECT_EQ(grid(w).HighLight(), c.highLight);
    }
    // A misc. receipt being keyed only gets its text colours.
    w.Select_TransType(kMisc);
    // Mode 0 is preset and stays 0, showing a misc. receipt being keyed has only its colours
    // changed.
    grid(w).setSelectionMode(0);
    ctl().entry().life = receipts::ReceiptEntry::Life::New;
    w.Format_Grid(kMisc);
    EXPECT_EQ(grid(w).ForeColorFixed(), WindowText);
    EXPECT_EQ(grid(w).cellForeColorAt(1, 0), ButtonText);
    EXPECT_EQ(grid(w).SelectionMode(), 0);
    // A grid of the caption row alone is left as it is.
    grid(w).setRows(1);
    grid(w).setForeColorFixed(GrayText);
    w.Format_Grid(kMisc);
    EXPECT_EQ(grid(w).ForeColorFixed(), GrayText);
}

}  // namespace vq::test
