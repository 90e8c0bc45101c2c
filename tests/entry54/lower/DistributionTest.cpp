// The distribution lines of a miscellaneous receipt: keyed in the grid (codes, accounts,
// amounts, lines added and deleted), Receipt Undistributed with the Save commands, the tax group
// and the tax and detail dialogs.

#include "LowerFixture.h"

#include "platform/ui/MessageBox.h"

namespace vq::test {

namespace {

constexpr int kLine = 0, kCode = 1, kDescription = 2, kAccount = 3, kAccountDesc = 4, kAmount = 5;

}  // namespace

class DistributionTest : public LowerTest {
protected:
    // A misc. receipt of `amount` on `company` with no customer and no tax group.
    frmVQ54& miscReceipt(const QString& amount, const QString& company = "SAMINC")
    {
        frmVQ54& w = newEntry(company, kMisc);
        w.txtPayer->setText("Service counter");
        typeAmount(w, amount);
        return w;
    }
    // The amounts of the entry's distribution lines as last committed, line 1 first.
    static std::vector<Decimal> lineAmounts()
    {
        std::vector<Decimal> amounts;
        for (int i = 1; i <= keyed().lineCount && i < int(keyed().lines.size()); ++i)
            amounts.push_back(keyed().lines[std::size_t(i)].Amount);
        return amounts;
    }
};

TEST_F(DistributionTest, LinesAreKeyedCellByCell)
{
    frmVQ54& w = miscReceipt("300.00");
    // The first cell entered starts line 1.
    clickCell(w, 1, kCode);
    EXPECT_EQ(keyed().lineCount, 1);
    EXPECT_EQ(grid(w).Rows(), 20);
    EXPECT_EQ(rowTexts(w, 1), QStringList({"1", "", "", "", "", "0.00", ""}));
    ASSERT_TRUE(shown(w.kqeFloat));
    EXPECT_EQ(w.kqeFloat->EditType(), 9);
    EXPECT_TRUE(shown(w.picFloat));
    EXPECT_EQ(w.picFloat->toolTip(), "Distribution Code finder.");
    // A valid code brings its description, revenue account and the account's description.
    typeInEditor(w, "SERV");
    clickCell(w, 1, kAmount);
    EXPECT_EQ(rowTexts(w, 1).mid(0, 5), QStringList({"1", "SERV", "Service Contracts", "4200", "Service Revenue"}));
    typeInEditor(w, "200");
    clickCell(w, 1, 6);
    EXPECT_EQ(grid(w).TextMatrix(1, kAmount), "200.00");
    EXPECT_EQ(keyed().linesTotal(), Decimal(200));
    EXPECT_EQ(w.lblDistribution->text(), "100.00");
    EXPECT_FALSE(w.twbSave->isEnabled());
    // Insert adds a line at the end and moves to its code.
    editorKey(w, controls::key::Insert);
    EXPECT_EQ(keyed().lineCount, 2);
    EXPECT_EQ(grid(w).Row(), 2);
    EXPECT_EQ(grid(w).Col(), kCode);
    // An unknown code is refused and the editor comes back to it; the cell shows the line's code
    // (none yet).
    typeInEditor(w, "NOPE");
    clickCell(w, 2, kAmount);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Invalid Entry");
    EXPECT_EQ(grid(w).Col(), kCode);
    EXPECT_EQ(grid(w).TextMatrix(2, kCode), "");
    EXPECT_EQ(keyed().lines[2].DistCode, "");
    clearBoxes();
    // An account typed without its separator is shown as the ERP formats it.
    typeInEditor(w, "");
    clickCell(w, 2, kAccount);
    EXPECT_EQ(w.picFloat->toolTip(), "GL Account finder.");
    typeInEditor(w, "4000200");
    clickCell(w, 2, kAmount);
    EXPECT_EQ(rowTexts(w, 2).mid(kAccount, 2), QStringList({"4000-200", "Sales - Western Region"}));
    // An amount that takes the lines past the receipt amount is refused.
    typeInEditor(w, "150");
    clickCell(w, 2, 6);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Warning - Invalid Input");
    EXPECT_EQ(boxes()[0].text, "The Amount you entered is greater than the Undistributed Amount.\r\n"
                               "Enter an Amount less than the Undistributed Amount.");
    EXPECT_EQ(grid(w).TextMatrix(2, kAmount), "0");
    EXPECT_EQ(grid(w).Col(), kAmount);
    EXPECT_EQ(lineAmounts(), std::vector<Decimal>({Decimal(200), Decimal()}));
    // One that brings them exactly to the receipt amount is taken, and the receipt can be saved.
    typeInEditor(w, "100");
    clickCell(w, 2, 6);
    EXPECT_EQ(w.lblDistribution->text(), "0.00");
    EXPECT_TRUE(w.twbSave->isEnabled());
    EXPECT_TRUE(w.mnuFileSave->isEnabled());
    // Rows past the last line take no input.
    clickCell(w, 5, kCode);
    EXPECT_FALSE(shown(w.kqeFloat));
    EXPECT_EQ(keyed().lineCount, 2);
}

TEST_F(DistributionTest, AnAccountIsCheckedWhenItsCellIsLeft)
{
    frmVQ54& w = miscReceipt("300.00");
    keyDistributionLines(w, {{"SERV", "100"}});
    // A fresh invalid account is refused and the editor comes back; the row shows the account
    // the line holds, which is what Save stores.
    enterValue(w, 1, kAccount, "9999", 1, kAmount);
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(rowTexts(w, 1).mid(kAccount, 2), QStringList({"4200", "Service Revenue"}));
    EXPECT_EQ(grid(w).Col(), kAccount);
    // Left again, it holds the line's account: nothing is asked.
    clearBoxes();
    clickCell(w, 1, kAmount);
    EXPECT_TRUE(boxes().empty()) << shownBoxes();
    EXPECT_EQ(grid(w).Col(), kAmount);
    // An emptied account empties its description.
    enterValue(w, 1, kAccount, "4200", 1, kAmount);
    EXPECT_EQ(grid(w).TextMatrix(1, kAccountDesc), "Service Revenue");
    enterValue(w, 1, kAccount, "", 1, kAmount);
    EXPECT_EQ(grid(w).TextMatrix(1, kAccountDesc), "");
}

TEST_F(DistributionTest, DeletingALineRenumbersTheRestAndTakesItsAmountAndTaxAway)
{
    frmVQ54& w = miscReceipt("1,000.00");
    keyDistributionLines(w, {{"SERV", "100"}, {"CONSLT", "200"}, {"FREIGH", "300"}, {"MISC", "400"}});
    w.kqeTaxGroup->setText("CA");
    bool cancel = false;
    w.kqeTaxGroup_Validate(cancel);
    EXPECT_EQ(w.lblTotTax->text(), "72.50");
    // The tax is part of what the lines leave undistributed at once.
    EXPECT_EQ(w.lblDistribution->text(), "-72.50");
    clickCell(w, 2, kDescription);
    editorKey(w, controls::key::Delete);
    EXPECT_EQ(keyed().lineCount, 3);
    EXPECT_EQ(column(w, kLine).mid(0, 4), QStringList({"1", "2", "3", ""}));
    EXPECT_EQ(column(w, kCode).mid(0, 3), QStringList({"SERV", "FREIGH", "MISC"}));
    EXPECT_EQ(lineAmounts(), std::vector<Decimal>({Decimal(100), Decimal(300), Decimal(400)}));
    EXPECT_EQ(keyed().linesTotal(), Decimal(800));
    EXPECT_EQ(w.lblTotTax->text(), "58.00");
    EXPECT_EQ(w.lblDistribution->text(), "142.00");
    EXPECT_EQ(grid(w).Row(), 0);
    EXPECT_FALSE(shown(w.kqeFloat));
    EXPECT_FALSE(w.m_bolDeletingLine);
    EXPECT_FALSE(w.m_bolLineKeyPending);
    // Deleting the only line leaves none.
    for (int i = 0; i < 3; ++i) {
        clickCell(w, 1, kCode);
        editorKey(w, controls::key::Delete);
    }
    EXPECT_EQ(keyed().lineCount, 0);
    EXPECT_TRUE(lineAmounts().empty());
    EXPECT_EQ(w.lblDistribution->text(), "1,000.00");
    EXPECT_TRUE(boxes().empty()) << shownBoxes();
}

// Escape in a line's cell gives up what was typed there: the cell and its editor show the line
// again, and leaving the cell keeps the line as it was.
TEST_F(DistributionTest, EscapeGivesUpWhatWasTypedInALineCell)
{
    frmVQ54& w = miscReceipt("100.00");
    keyDistributionLines(w, {{"SERV", "100"}});
    const QString description = keyed().lines[1].Description;
    ASSERT_FALSE(description.isEmpty());
    for (const int col : {kDescription, kAmount}) {
        SCOPED_TRACE(col);
        clickCell(w, 1, col);
        typeInEditor(w, "7");
        QTest::keyClick(w.kqeFloat, Qt::Key_Escape);
        EXPECT_TRUE(shown(w.kqeFloat));
        EXPECT_EQ(w.kqeFloat->text(), grid(w).TextMatrix(1, col));
        clickCell(w, 1, kCode);
        EXPECT_EQ(keyed().lines[1].Description, description);
        EXPECT_EQ(lineAmounts(), std::vector<Decimal>{Decimal(100)});
        EXPECT_EQ(grid(w).TextMatrix(1, kDescription), description);
        EXPECT_EQ(grid(w).TextMatrix(1, kAmount), "100.00");
    }
    EXPECT_TRUE(boxes().empty()) << shownBoxes();
}

TEST_F(DistributionTest, ReceiptUndistributedDecidesWhetherTheReceiptCanBeSaved)
{
    struct Case {
        const char* amount;
        QStringList lines;
        const char* tax;
        const char* undistributed;
        bool saveOn;
    };
    const Case cases[] = {
        {"100.00", {"60.00", "40.00"}, "", "0.00", true},
        {"100.00", {"99.99"}, "", "0.01", false},
        {"100.00", {"50.00", "49.99"}, "", "0.01", false},
        {"100.00", {}, "", "100.00", false},
        {"0.00", {}, "", "0.00", false},
        {"100.00", {"90.00"}, "10.00", "0.00", true},
        {"100.00", {"90.00"}, "0.00", "10.00", false},
        // Lines and tax beyond the receipt amount cannot be saved, however they got there.
        {"100.00", {"90.00"}, "15.00", "-5.00", false},
        {"100.00", {"90.00", "20.00"}, "", "-10.00", false},
    };
    frmVQ54& w = miscReceipt("0.00");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " " << c.lines.join("+").toStdString() << " tax " << c.tax);
        w.kqeAmount->setText(c.amount);
        keyed().lineCount = std::int16_t(c.lines.size());
        keyed().lines.assign(std::size_t(c.lines.size()) + 1, core::MiscLineRecord{});
        // The tax, carried by the first line.
        if (*c.tax) keyed().lines[1].Taxes[0] = *Decimal::parse(QString::fromLatin1(c.tax));
        grid(w).setRows(10);
        for (int i = 0; i < c.lines.size(); ++i) {
            grid(w).setTextMatrix(i + 1, kAmount, c.lines[i]);
            keyed().lines[std::size_t(i) + 1].Amount = *Decimal::parse(c.lines[i]);
        }
        w.Update_Undistributed();
        EXPECT_EQ(w.lblDistribution->text(), c.undistributed);
        EXPECT_EQ(w.twbSave->isEnabled(), c.saveOn);
        EXPECT_EQ(w.mnuPopupSave->isEnabled(), c.saveOn);
    }
}

TEST_F(DistributionTest, TheLinesTravelToTheAccountTaxDialogAndBack)
{
    frmVQ54& w = miscReceipt("400.00");
    keyDistributionLines(w, {{"SERV", "200"}, {"FREIGH", "100"}});
    w.kqeTaxGroup->setText("CA");
    w.takeTaxGroup("CA");
    // The dialog, closed at once, keeps the lines and totals their taxes.
    w.twbAcctTax_Click();
    EXPECT_EQ(keyed().lines.size(), 3u);
    EXPECT_EQ(column(w, kCode).mid(0, 3), QStringList({"SERV", "FREIGH", ""}));
    EXPECT_EQ(column(w, kAmount).mid(0, 2), QStringList({"200.00", "100.00"}));
    EXPECT_EQ(keyed().lineCount, 2);
    EXPECT_EQ(lineAmounts(), std::vector<Decimal>({Decimal(200), Decimal(100)}));
    EXPECT_EQ(w.lblTotTax->text(), "21.75");
    EXPECT_EQ(w.lblDistribution->text(), "78.25");
    EXPECT_FALSE(w.twbSave->isEnabled());
    EXPECT_FALSE(keyed().taxesToDistribute);
    // Twelve lines come back into a grid of ten rows.
    keyed().lines.assign(13, core::MiscLineRecord{});
    for (int i = 1; i <= 12; ++i) keyed().lines[std::size_t(i)] = {std::int16_t(i), "MISC", "Line", "4500", "", Decimal(i), "", {}};
    keyed().lineCount = 12;
    w.Clear_TheGrid();
    w.showLines();
    EXPECT_EQ(grid(w).Rows(), 14);
    EXPECT_EQ(grid(w).TextMatrix(12, kAmount), "12.00");
    EXPECT_EQ(rowTexts(w, 5), QStringList({"5", "MISC", "Line", "4500", "", "5.00", ""}));
}

TEST_F(DistributionTest, TheTaxGroupFinderTotalsTheLinesTaxes)
{
    frmVQ54& w = miscReceipt("1,232.00", "SAMLTD");
    keyDistributionLines(w, {{"SERV", "100"}, {"CONSLT", "1,000"}});
    // The group BC: 5 % and 7 % of each line.
    lookupPicks(1);
    w.twbTaxGroup_Click();
    EXPECT_EQ(w.kqeTaxGroup->text(), "BC");
    EXPECT_EQ(keyed().taxAuthorityCount, 2);
    EXPECT_EQ(w.lblTotTax->text(), "132.00");
    // The Document Taxes dialog (closed at once) takes the lines as its base.
    w.twbDocTax_Click();
    EXPECT_EQ(keyed().linesTotal(), Decimal(1100));
    EXPECT_EQ(w.lblDistribution->text(), "0.00");
    EXPECT_TRUE(w.twbSave->isEnabled());
    // An unknown group is refused and leaves the authorities and the total.
    w.kqeTaxGroup->setText("NOGROUP");
    bool cancel = false;
    w.kqeTaxGroup_Validate(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(boxTitles(), QStringList({"Invalid Entry"}));
    EXPECT_EQ(keyed().taxAuthorityCount, 2);
    EXPECT_EQ(w.lblTotTax->text(), "132.00");
}

// What can be applied to a receipt is its amount: the claims are shown on their own and leave
// Receipt Unapplied as it is.
TEST_F(DistributionTest, AdvanceCreditsAreShownApartFromTheUnappliedAmount)
{
    frmVQ54& w = newEntry("SAMINC", kReceipt);
    typeCustomer(w, "1120");
    typeAmount(w, "300.00");
    ASSERT_EQ(w.lblUnapplied->text(), "300.00");
    w.twbAdvCrDetails_Click();
    EXPECT_EQ(w.lblAdvCredit->text(), "0.00");
    EXPECT_EQ(w.lblUnapplied->text(), "300.00");
    keyed().advanceCredits = {{"***NEW***", "REF", "Claim", Decimal(1200)}};
    w.twbAdvCrDetails_Click();
    EXPECT_EQ(w.lblAdvCredit->text(), "1,200.00");
    EXPECT_EQ(w.lblUnapplied->text(), "300.00");
}

TEST_F(DistributionTest, APrepaymentsDocumentComesFromTheFinderByTheApplyByChoice)
{
    frmVQ54& w = newEntry("SAMINC", kPrepayment);
    // Without a customer no finder opens.
    w.twbApplyTo_Click();
    EXPECT_EQ(boxTitles(), QStringList({"Cannot Display Finder"}));
    EXPECT_EQ(boxes()[0].text, "A Customer Number is required before you may access the finder details.");
    EXPECT_EQ(ui::modalLog().size(), 0);
    clearBoxes();
    typeCustomer(w, "1120");
    struct Case {
        int applyBy;
        int pick;
        const char* expected;
    };
    // Looked up by PO number (PO-1120-1) or order number (ORD5015), the box shows the number of
    // the document picked: that is what the prepayment applies to.
    const Case cases[] = {{0, 2, "IN001015"}, {1, 2, "IN001015"}, {2, 2, "IN001015"}, {0, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.applyBy);
        w.kqeTaxGroup->setText("something");
        w.cboApplyBy->setCurrentIndex(c.applyBy);
        lookupPicks(c.pick);
        w.twbApplyTo_Click();
        EXPECT_EQ(w.kqeTaxGroup->text(), c.expected);
    }
    // Another Apply By choice empties the box.
    w.kqeTaxGroup->setText("IN001015");
    w.cboApplyBy->setCurrentIndex(1);
    EXPECT_EQ(w.kqeTaxGroup->text(), "");
    EXPECT_EQ(w.mousePointer(), 0);
}

}  // namespace vq::test
