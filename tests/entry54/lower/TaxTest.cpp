// The taxes of a miscellaneous receipt, keyed in the window the way the clerk keys it: the figures
// the window's Total Tax shows, the tax dialogs show, the saved header and lines carry and the
// printed receipt lists, for the demo companies' tax groups (CAD: BC = GST 5 % + BCPST 7 %,
// ON = ONHST 13 %, GSTONLY = GST, EXPORT = GST not taxable; USD: NY = NYSTATE 4 % + NYCITY 4.5 %,
// CA = CASTATE 7.25 %; every group by summary, every authority at most 999,999.99) and their
// customers' tax classes (class 2 is exempt: 1110, 1125, 1215 for GST, 1155 for ONHST, each in
// its own group).

#include "TaxFixture.h"

namespace vq::test {

// Misc. receipts keyed as the clerk keys them, against figures worked out by hand from the demo's
// tax tables: the window's Total Tax, Document Taxes, Account/Tax, the stored header and lines and
// the printed receipt agree to the cent (and the lines add up to the header), whatever the
// group's method, the line amounts, the customer's classes, a class given and the group then
// changed, the authorities' limits, the Calculate Tax option and its buttons, or the customer's
// currency.
TEST_F(TaxTest, AMiscReceiptsTaxesAreTheTablesEverywhere)
{
    using Kind = Step::Kind;
    const Step toOnByBox{Kind::GroupBox, "ON"};
    const Step gstExempt{Kind::DocClass, "2", 1};
    const Case cases[] = {
        // By summary: 5 % and 7 % of 33.59 are 1.6795 and 2.3513: 1.68 and 2.35, spread by amount
        // (only 33.33's shares, 1.6670 and 2.3318, reach a cent), the last line taking the rest.
        {"BC, small lines", "SAMLTD", "1100",
         {{"SERV", "0.07"}, {"CONSLT", "0.07"}, {"SERV", "33.33"}, {"CONSLT", "0.05"}, {"SERV", "0.07"}}, {}, "37.62",
         {{"0.00", "0.00"}, {"0.00", "0.00"}, {"1.67", "2.33"}, {"0.00", "0.00"}, {"0.01", "0.02"}}, "4.03"},
        // 7.25 % of 33.59 is 2.4353: 2.44 (each 0.07's share 0.0051 rounds to a cent; 33.33 takes
        // the 2.41 left).
        {"CA, small lines", "SAMINC", "1105",
         {{"SERV", "0.07"}, {"SERV", "0.07"}, {"FREIGH", "0.07"}, {"SERV", "33.33"}, {"SERV", "0.05"}}, {}, "36.03",
         {{"0.01", "0.00"}, {"0.01", "0.00"}, {"0.01", "0.00"}, {"2.41", "0.00"}, {"0.00", "0.00"}}, "2.44"},
        // 4 % and 4.5 % of 45.88: 1.8352 and 2.0646, 1.84 + 2.06.
        {"NY", "SAMINC", "1210", {{"SERV", "0.05"}, {"SERV", "12.50"}, {"FREIGH", "33.33"}}, {}, "49.78",
         {{"0.00", "0.00"}, {"0.50", "0.56"}, {"1.34", "1.50"}}, "3.90"},
        // 5 % of 0.21 is 0.0105: one cent, where each line alone carries none.
        {"three lines of 0.07", "SAMLTD", "1120", {{"SERV", "0.07"}, {"SERV", "0.07"}, {"SERV", "0.07"}}, {}, "0.22",
         {{"0.00", "0.00"}, {"0.00", "0.00"}, {"0.01", "0.00"}}, "0.01"},
        // 1110 is exempt from GST in its own group BC; it holds no class for ONHST: 13 %.
        {"1110 on ON by the window's box", "SAMLTD", "1110", {{"SERV", "100"}}, {toOnByBox}, "113.00",
         {{"13.00", "0.00"}}, "13.00"},
        // 1155 is exempt from ONHST in its group ON; it holds no class for GST or BCPST.
        {"1155 on BC by the window's finder", "SAMLTD", "1155", {{"SERV", "100"}}, {{Kind::GroupFinder, "", 1}},
         "112.00", {{"5.00", "7.00"}}, "12.00"},
        // GST's class given (exempt) goes with GST when the group changes to ON, however it changes.
        {"class given, then ON by the window's box", "SAMLTD", "1100", {{"SERV", "100"}}, {gstExempt, toOnByBox},
         "113.00", {{"13.00", "0.00"}}, "13.00"},
        {"class given, then ON by the window's finder", "SAMLTD", "1100", {{"SERV", "100"}},
         {gstExempt, {Kind::GroupFinder, "", 4}}, "113.00", {{"13.00", "0.00"}}, "13.00"},
        {"class given, then ON in Document Taxes' box", "SAMLTD", "1100", {{"SERV", "100"}},
         {gstExempt, {Kind::DocGroupBox, "ON"}}, "113.00", {{"13.00", "0.00"}}, "13.00"},
        {"class given, then ON by Document Taxes' finder", "SAMLTD", "1100", {{"SERV", "100"}},
         {gstExempt, {Kind::DocGroupFinder, "", 4}}, "113.00", {{"13.00", "0.00"}}, "13.00"},
        // ... and stays with GST in another group that holds it, at its position there.
        {"class given, then GSTONLY", "SAMLTD", "1100", {{"SERV", "100"}}, {gstExempt, {Kind::GroupBox, "GSTONLY"}},
         "100.00", {{"0.00", "0.00"}}, "0.00", "2|0"},
        {"class given by the mouse, then PSTGST (GST second)", "SAMLTD", "1100", {{"SERV", "100"}},
         {{Kind::DocClassByMouse, "2", 1}, {Kind::GroupBox, "PSTGST"}}, "107.00", {{"7.00", "0.00"}}, "7.00", "0|2",
         {"INSERT INTO tx_groups (GROUPID, TTYPE, \"DESC\", SRCCURN, CALCMETHOD, AUTHORITY1, TAXABLE1, AUTHORITY2, "
          "TAXABLE2) VALUES ('PSTGST', 1, 'PST then GST', 'CAD', 1, 'BCPST', 1, 'GST', 1)",
          "DELETE FROM tx_groups WHERE GROUPID = 'PSTGST'"}},
        // ONHST's Max. Tax Allowable: 13 % of 10,000,000.00 is 1,300,000.00; 999,999.99 is charged.
        {"ON, the maximum", "SAMLTD", "1100", {{"SERV", "10000000"}}, {toOnByBox}, "10999999.99",
         {{"999999.99", "0.00"}}, "999999.99"},
        // With a Min. Tax Allowable of 1.00, 13 % of 5.00 (0.65) is not charged.
        {"ON, below the minimum", "SAMLTD", "1100", {{"SERV", "5"}}, {toOnByBox}, "5.00", {{"0.00", "0.00"}}, "0.00", "0|0",
         {"UPDATE tx_authorities SET MINTAX = 1000 WHERE AUTHORITY = 'ONHST'",
          "UPDATE tx_authorities SET MINTAX = 0 WHERE AUTHORITY = 'ONHST'"}},
        // By detail: each line rounded alone, 1.6665 and 2.3331 on 33.33, nothing on the others.
        {"BC by detail", "SAMLTD", "1100",
         {{"SERV", "0.07"}, {"CONSLT", "0.07"}, {"SERV", "33.33"}, {"CONSLT", "0.05"}, {"SERV", "0.07"}}, {}, "37.59",
         {{"0.00", "0.00"}, {"0.00", "0.00"}, {"1.67", "2.33"}, {"0.00", "0.00"}, {"0.00", "0.00"}}, "4.00", "0|0",
         {"UPDATE tx_groups SET CALCMETHOD = 2 WHERE GROUPID = 'BC'", "UPDATE tx_groups SET CALCMETHOD = 1 WHERE GROUPID = 'BC'"}},
        // The option off: nothing until Calculate Taxes; Distribute Taxes makes Account/Tax compute
        // the lines it saves (100.00 + 60.00: 8.00 and 11.20, spread 5.00 | 7.00 and 3.00 | 4.20).
        {"option off", "SAMLTD", "1100", {{"SERV", "100"}, {"CONSLT", "50"}}, {}, "150.00",
         {{"0.00", "0.00"}, {"0.00", "0.00"}}, "0.00", "0|0", {}, false},
        {"option off, Calculate Taxes", "SAMLTD", "1100", {{"SERV", "100"}, {"CONSLT", "50"}}, {{Kind::Calculate}},
         "168.00", {{"5.00", "7.00"}, {"2.50", "3.50"}}, "18.00", "0|0", {}, false},
        {"option off, Calculate and Distribute Taxes, a line changed", "SAMLTD", "1100",
         {{"SERV", "100"}, {"CONSLT", "50"}}, {{Kind::CalculateAndDistribute}, {Kind::LineAmount, "60", 2}}, "179.20",
         {{"5.00", "7.00"}, {"3.00", "4.20"}}, "19.20", "0|0", {}, false},
        // Once calculated, the taxes follow every change as with the option on (60.00 is charged
        // 3.00 and 4.20).
        {"option off, Calculate Taxes, a line changed", "SAMLTD", "1100", {{"SERV", "100"}, {"CONSLT", "50"}},
         {{Kind::Calculate}, {Kind::LineAmount, "60", 2}}, "179.20", {{"5.00", "7.00"}, {"3.00", "4.20"}}, "19.20", "0|0",
         {}, false},
        {"option off, Calculate Taxes, a line added in the grid", "SAMLTD", "1100", {{"SERV", "50"}},
         {{Kind::Calculate}, {Kind::GridLine, "10"}}, "67.20", {{"2.50", "3.50"}, {"0.50", "0.70"}}, "7.20", "0|0", {},
         false},
        {"option off, Calculate Taxes, then ON in Document Taxes", "SAMLTD", "1100", {{"SERV", "100"}},
         {{Kind::Calculate}, {Kind::DocGroupBox, "ON"}}, "113.00", {{"13.00", "0.00"}}, "13.00", "0|0", {}, false},
        // A customer paying in US dollars into the Canadian-dollar batch (1.365), exempt from GST
        // in its own group EXPORT: 107.00 is 78.39; the line and its taxes in US dollars are what
        // the running total comes to at the rate (100.00: 73.26; 100.00: 73.26; 107.00: 78.39), so
        // they add up to the customer amount.
        {"a customer in US dollars", "SAMLTD", "1215", {{"SERV", "100"}}, {{Kind::GroupBox, "BC"}}, "107.00",
         {{"0.00", "7.00"}}, "7.00", "0|0", {}, true, {"78.39", "1.365", {"73.26|0.00|5.13"}, "5.13"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCalculateTax(c.calculateTax);
        if (!c.tables.first.isEmpty()) runSql(c.company, c.tables.first);
        frmVQ54& w = keyedReceipt(c.company, c.customer, c.amount, c.lines);
        for (const Step& step : c.steps) take(w, step);
        expectAgreement(w, c);
        closeWindow();
        if (!c.tables.second.isEmpty()) runSql(c.company, c.tables.second);
    }
}

// The other way round: a customer paying in Canadian dollars into a US-dollar batch of the same
// company. At the rate the window uses (0.7326007 US dollars a Canadian dollar), the 56.00 US
// dollars received are 76.44 Canadian dollars; the line (50.00: 68.25) and its taxes (52.50:
// 71.66; 56.00: 76.44) in Canadian dollars add up to it.
TEST_F(TaxTest, AMiscReceiptFromACustomerInTheBatchsOtherCurrency)
{
    runSql("SAMLTD", "UPDATE ar_receipt_batches SET IDBANK = 'USD', CODECURN = 'USD' WHERE BATCHDESC = 'Receipts - new'");
    setCalculateTax(true);
    const Case c{"a customer in Canadian dollars", "SAMLTD", "1100", {{"SERV", "50"}}, {}, "56.00",
                 {{"2.50", "3.50"}}, "6.00", "0|0", {}, true, {"76.44", "0.7326007", {"68.25|3.41|4.78"}, "8.19"}};
    frmVQ54& w = keyedReceipt(c.company, c.customer, c.amount, c.lines);
    ASSERT_EQ(w.currentBatch().Currency, "USD");
    expectAgreement(w, c);
}

// Account/Tax after Delete shows the line it moves to with the taxes it carries: GSTONLY, lines
// 10.00 and 0.50 (5 % of 10.50 is 0.525: 0.53); line 1 deleted, 0.50 is charged 0.025: 0.03.
TEST_F(TaxTest, AccountTaxShowsTheLineLeftAfterADeleteWithItsTax)
{
    frmVQ54& w = keyedReceipt("SAMLTD", "1120", "11.03", {{"SERV", "10"}, {"SERV", "0.50"}});
    EXPECT_EQ(w.lblTotTax->text(), "0.53");
    inAccountTax(w, [](dialogs::frmAcctTaxes& d) {
        keys::click(d.twbDelete);
        EXPECT_EQ(d.kqeAmount->text(), "0.50");
        EXPECT_EQ(d.flgTax->grid().TextMatrix(1, 5), "0.50");
        EXPECT_EQ(d.flgTax->grid().TextMatrix(1, 6), "0.03");
        EXPECT_EQ(d.lblTotalTax->text(), "0.03");
    });
    EXPECT_EQ(w.lblTotTax->text(), "0.03");
    EXPECT_EQ(w.lblDistribution->text(), "10.50");
}

// The clerk changes the group in Document Taxes and leaves by Escape or Close: the receipt keeps
// that group and its tax, and Receipt Undistributed follows at once.
TEST_F(TaxTest, DocumentTaxesLeavesTheGroupItKeepsWithItsTax)
{
    for (const bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Escape" : "Close");
        setCalculateTax(true);
        // BC charges 120.00 on the line; ON 130.00.
        frmVQ54& w = keyedReceipt("SAMLTD", "1100", "1,130.00", {{"SERV", "1,000"}});
        EXPECT_EQ(w.lblTotTax->text(), "120.00");
        EXPECT_EQ(w.lblDistribution->text(), "10.00");
        const Shown shown = documentTaxes(w, [byEscape](dialogs::frmDocTaxes& d) {
            keys::click(d.kqeTaxGroup);
            keys::press(Qt::Key_End);
            keys::press(Qt::Key_Backspace);
            keys::press(Qt::Key_Backspace);
            keys::type("ON");
            keys::press(Qt::Key_Tab);
            if (!byEscape) {
                const QString total = d.lblTotalTax->text();
                keys::click(d.twbClose);
                EXPECT_EQ(total, "130.00");
            }
        });
        if (byEscape) {
            EXPECT_EQ(shown.total, "130.00");
        }
        EXPECT_EQ(keyed().taxGroup, "ON");
        EXPECT_EQ(w.kqeTaxGroup->text(), "ON");
        EXPECT_EQ(w.lblTotTax->text(), "130.00");
        EXPECT_EQ(w.lblDistribution->text(), "0.00");
        clickButton(w, w.twbSave);
        ASSERT_TRUE(boxes().empty()) << shownBoxes();
        EXPECT_EQ(storedHeader("CODETAXGRP").toString().trimmed(), "ON");
        EXPECT_EQ(storedHeader("TXTOTTC").toDecimal(), Decimal(130));
        EXPECT_EQ(storedLines("AR0043", {"TXAMT1TC", "TXAMT2TC"}), QStringList({"130.00|0.00"}));
        closeWindow();
    }
}

// Ctrl+S pressed with the cursor in the unchanged Customer Number box of a misc. receipt whose
// group the clerk changed: saved with that group, and the saved receipt is then shown as saved
// (its group, its tax, nothing undistributed), not with the customer's own group; an eight-digit
// tax shows with its separators.
TEST_F(TaxTest, ASavedMiscReceiptIsShownWithTheGroupItWasSavedWith)
{
    struct Case {
        const char* line;
        const char* amount;
        const char* tax;
    };
    for (const Case& c : {Case{"100", "113.00", "13.00"}, Case{"7692307.69", "8,692,307.68", "999,999.99"}}) {
        SCOPED_TRACE(c.line);
        frmVQ54& w = keyedReceipt("SAMLTD", "1100", c.amount, {{"SERV", c.line}});
        take(w, Step{Step::Kind::GroupBox, "ON"});
        ASSERT_EQ(keyed().taxGroup, "ON");
        ASSERT_EQ(w.lblTotTax->text(), c.tax);
        dropFocus();
        keys::showActive(w);
        keys::click(w.txtCustomer);
        ASSERT_EQ(keys::focusedName(), "txtCustomer");
        keys::press(Qt::Key_S, Qt::ControlModifier);
        keys::settle();
        ASSERT_TRUE(boxes().empty()) << shownBoxes();
        ASSERT_EQ(ctl().state(), receipts::EntryState::Saved);
        EXPECT_EQ(storedHeader("CODETAXGRP").toString().trimmed(), "ON");
        EXPECT_EQ(storedHeader("TXTOTTC").toDecimal().format(2), c.tax);
        // Whatever the focus does next, the saved receipt stays as saved.
        keys::press(Qt::Key_Tab);
        EXPECT_EQ(keyed().taxGroup, "ON");
        EXPECT_EQ(w.kqeTaxGroup->text(), "ON");
        EXPECT_EQ(w.lblTotTax->text(), c.tax);
        EXPECT_EQ(w.lblDistribution->text(), "0.00");
        EXPECT_EQ(w.txtCustomer->text(), "1100");
        closeWindow();
    }
}

// The tax group box emptied after the lines were keyed: nothing is charged, on screen, in the
// saved receipt or on the printed one, and Receipt Undistributed follows.
TEST_F(TaxTest, AnEmptiedTaxGroupChargesNoTax)
{
    frmVQ54& w = keyedReceipt("SAMINC", "1105", "100.00", {{"SERV", "100"}});
    EXPECT_EQ(w.lblTotTax->text(), "7.25");
    EXPECT_EQ(w.lblDistribution->text(), "-7.25");
    dropFocus();
    keys::showActive(w);
    keys::click(w.kqeTaxGroup);
    keys::press(Qt::Key_End);
    keys::press(Qt::Key_Backspace);
    keys::press(Qt::Key_Backspace);
    keys::press(Qt::Key_Tab);
    EXPECT_EQ(keyed().taxGroup, "");
    EXPECT_EQ(w.lblTotTax->text(), "0.00");
    EXPECT_EQ(w.lblDistribution->text(), "0.00");
    clickButton(w, w.twbSave);
    ASSERT_TRUE(boxes().empty()) << shownBoxes();
    EXPECT_EQ(storedHeader("CODETAXGRP").toString().trimmed(), "");
    EXPECT_EQ(storedHeader("TXTOTTC").toDecimal(), Decimal());
    EXPECT_EQ(storedLines("AR0043", {"TXAMT1TC"}), QStringList({"0.00"}));
    const Printed printed = printedReceipt();
    ASSERT_EQ(printed.lineTaxes.size(), 1u);
    EXPECT_EQ(printed.lineTaxes[0], (std::array<Decimal, kPositions>{}));
    EXPECT_EQ(printed.received, Decimal(100));
}

// The tax classes shown and charged are the customer's own: an exempt class for one customer is
// not kept for the next, and a class the customer has no class in is the default class 1.
TEST_F(TaxTest, TheTaxClassesAreTheCustomersOwn)
{
    struct Case {
        const char* customer;
        const char* amount;
        QStringList classes;  // GST, BCPST: class and description
        QStringList amounts;
    };
    // One after the other in the same window, each saved.
    const Case cases[] = {
        {"1110", "1,070.00", {"2", "Tax Exempt", "1", "Taxable"}, {"0.00", "70.00"}},
        {"1100", "1,120.00", {"1", "Taxable", "1", "Taxable"}, {"50.00", "70.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customer);
        frmVQ54& w = keyedReceipt("SAMLTD", c.customer, c.amount, {{"SERV", "1,000"}});
        QStringList classes;
        const Shown shown = documentTaxes(w, [&classes](dialogs::frmDocTaxes& d) {
            for (int r = 1; r <= 2; ++r) classes << d.flgTax->grid().TextMatrix(r, 2) << d.flgTax->grid().TextMatrix(r, 3);
        });
        EXPECT_EQ(classes, c.classes);
        EXPECT_EQ(shown.amounts, c.amounts);
        clickButton(w, w.twbSave);
        ASSERT_TRUE(boxes().empty()) << shownBoxes();
        EXPECT_EQ(storedLines("AR0043", {"TXAMT1TC", "TXAMT2TC"}),
                  QStringList({c.amounts.join("|")}));
    }
}

// Account/Tax refuses a negative line amount: no negative line, no negative tax.
TEST_F(TaxTest, AccountTaxRefusesANegativeLineAmount)
{
    frmVQ54& w = keyedReceipt("SAMLTD", "1100", "112.00", {{"SERV", "100"}});
    ui::queueModalScript([](QWidget& window) {
        auto& d = dynamic_cast<dialogs::frmAcctTaxes&>(window);
        keys::click(d.kqeAmount);
        keys::press(Qt::Key_End);
        for (int i = 0; i < 8; ++i) keys::press(Qt::Key_Backspace);
        keys::type("-50");
        keys::click(d.twbSave);
        EXPECT_EQ(boxTitles(), QStringList({"Invalid Amount"}));
        EXPECT_EQ(keyed().lines[1].Amount, Decimal(100));
        for (int i = 0; i < 8; ++i) keys::press(Qt::Key_Backspace);
        keys::type("50");
        keys::click(d.twbSave);
        EXPECT_EQ(d.lblTotalTax->text(), "6.00");
        keys::click(d.twbClose);
    });
    clickButton(w, w.twbAcctTax);
    EXPECT_EQ(keyed().lines[1].Amount, Decimal(50));
    EXPECT_EQ(w.lblTotTax->text(), "6.00");
    EXPECT_EQ(w.lblDistribution->text(), "56.00");
}

}  // namespace vq::test
