// The ways a clerk passes through the taxes of a misc. receipt without changing them (a box or a
// cell left as it was, a command given from it), what the tax dialogs show of taxes the option
// left uncalculated, and the authorities' limits for a batch in another currency than theirs.
// Demo SAMLTD (CAD): BC = GST 5 % + BCPST 7 %, ON = ONHST 13 %, every authority at most
// 999,999.99 CAD; 1 US dollar is 1.365 CAD today (1 CAD: 0.7326007 USD).

#include "TaxFixture.h"

#include "support/StoredReceiptChecks.h"

namespace vq::test {

namespace {

std::array<QString, kPositions> noClassGiven() { return {}; }

}  // namespace

// With Calculate Tax unticked after a line was charged 12.00, the clerk passes through what the
// tax depends on without changing it: Ctrl+S in the unchanged Tax Group box, a Tab through it, a
// Tab through Document Taxes' unchanged Tax Class cell, the group finder picking the group the
// receipt has. No tax the window shows is dropped or changed, no class is given, and the
// receipt keyed with its tax is stored with the taxes shown, under their authorities.
TEST_F(TaxTest, PassingThroughWhatTheTaxDependsOnChangesNoTaxShown)
{
    enum class Way { CtrlSInTheGroupBox, TabThroughTheGroupBox, TabThroughTheClassCell, TheSameGroupPicked };
    struct Case {
        const char* name;
        Way way;
    };
    const Case cases[] = {
        {"Ctrl+S in the unchanged Tax Group box", Way::CtrlSInTheGroupBox},
        {"Tab through the Tax Group box", Way::TabThroughTheGroupBox},
        {"Tab through Document Taxes' Tax Class cell", Way::TabThroughTheClassCell},
        {"the finder picking the receipt's group", Way::TheSameGroupPicked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCalculateTax(true);
        frmVQ54& w = keyedReceipt("SAMLTD", "1100", "100.00", {{"SERV", "100"}});
        ASSERT_EQ(w.lblTotTax->text(), "12.00");
        inDocumentTaxes(w, [](dialogs::frmDocTaxes& d) {
            keys::click(d.chkCalculate);
            ASSERT_FALSE(d.chkCalculate->isChecked());
            EXPECT_EQ(d.lblTotalTax->text(), "12.00");
            keys::click(d.twbClose);
        });
        // The clerk keyed the amount without its tax: Save is greyed.
        ASSERT_EQ(w.lblTotTax->text(), "12.00");
        ASSERT_EQ(w.lblDistribution->text(), "-12.00");
        ASSERT_FALSE(w.twbSave->isEnabled());

        switch (c.way) {
        case Way::CtrlSInTheGroupBox:
        case Way::TabThroughTheGroupBox:
            dropFocus();
            keys::showActive(w);
            keys::click(w.kqeTaxGroup);
            ASSERT_EQ(keys::focusedName(), "kqeTaxGroup");
            keys::press(c.way == Way::TabThroughTheGroupBox ? Qt::Key_Tab : Qt::Key_S,
                        c.way == Way::TabThroughTheGroupBox ? Qt::NoModifier : Qt::ControlModifier);
            keys::settle();
            EXPECT_NE(ctl().state(), receipts::EntryState::Saved) << "not saved untaxed";
            clearBoxes();
            break;
        case Way::TabThroughTheClassCell:
            inDocumentTaxes(w, [](dialogs::frmDocTaxes& d) {
                keys::click(d.flgTax->viewport(), cellCentre(*d.flgTax, 1, 2));
                ASSERT_EQ(keys::focusedName(), "kqeFloat");
                keys::press(Qt::Key_Tab);
                EXPECT_EQ(d.flgTax->grid().Col(), 3) << "the grid moves on";
                EXPECT_EQ(d.flgTax->grid().TextMatrix(1, 2), "1");
                EXPECT_EQ(d.flgTax->grid().TextMatrix(1, 5), "5.00");
                EXPECT_EQ(d.flgTax->grid().TextMatrix(2, 5), "7.00");
                EXPECT_EQ(d.lblTotalTax->text(), "12.00");
            });
            break;
        case Way::TheSameGroupPicked:
            lookupPicks(1);  // BC
            clickButton(w, w.twbTaxGroup);
            break;
        }
        EXPECT_TRUE(boxes().empty()) << shownBoxes();
        EXPECT_EQ(w.kqeTaxGroup->text(), "BC");
        EXPECT_EQ(w.lblTotTax->text(), "12.00");
        EXPECT_EQ(w.lblDistribution->text(), "-12.00");
        EXPECT_EQ(keyed().customerTaxClasses, noClassGiven());

        // Keyed with its tax, the receipt is stored with the taxes shown.
        typeAmount(w, "112.00");
        clickButton(w, w.twbSave);
        ASSERT_TRUE(boxes().empty()) << shownBoxes();
        ASSERT_EQ(ctl().state(), receipts::EntryState::Saved);
        EXPECT_EQ(storedHeader("TXTOTTC").toDecimal(), Decimal(12));
        EXPECT_EQ(storedLines("AR0043", {"TXAMT1TC", "TXAMT2TC"}), QStringList({"5.00|7.00"}));
        EXPECT_EQ(storedHeader("TAXCLASS1").toString() + "|" + storedHeader("TAXCLASS2").toString(), "0|0")
            << "no class stored that the clerk never gave";
        EXPECT_EQ(storedHeader("AUTHORITY1").toString().trimmed() + "|" + storedHeader("AUTHORITY2").toString().trimmed(),
                  "GST|BCPST");
        closeWindow();
    }
}

// A group the tables do not hold, typed into the window's box: the check says so and the receipt
// keeps the group it has, which the box shows again; Document Taxes shows that group's
// authorities with the taxes the receipt carries, never a total without its rows.
TEST_F(TaxTest, AGroupNotFoundLeavesTheReceiptOnTheGroupItHas)
{
    setCalculateTax(true);
    frmVQ54& w = keyedReceipt("SAMLTD", "1100", "112.00", {{"SERV", "100"}});
    ASSERT_EQ(w.lblTotTax->text(), "12.00");
    dropFocus();
    keys::showActive(w);
    retype(w.kqeTaxGroup, "NOSUCH");
    keys::press(Qt::Key_Tab);
    EXPECT_EQ(boxTitles(), QStringList({"Invalid Entry"}));
    clearBoxes();
    EXPECT_EQ(w.kqeTaxGroup->text(), "BC");
    EXPECT_EQ(keyed().taxGroup, "BC");
    EXPECT_EQ(w.lblTotTax->text(), "12.00");
    QStringList rows;
    const Shown shown = documentTaxes(w, [&rows](dialogs::frmDocTaxes& d) {
        for (int r = 1; r <= 3; ++r) rows << d.flgTax->grid().TextMatrix(r, 0);
        EXPECT_EQ(d.kqeTaxGroup->text(), "BC");
    });
    EXPECT_EQ(rows, QStringList({"GST", "BCPST", ""}));
    EXPECT_EQ(shown.amounts, QStringList({"5.00", "7.00"}));
    EXPECT_EQ(shown.total, "12.00");
    clickButton(w, w.twbSave);
    ASSERT_TRUE(boxes().empty()) << shownBoxes();
    EXPECT_EQ(storedHeader("CODETAXGRP").toString().trimmed(), "BC");
    EXPECT_EQ(storedHeader("TXTOTTC").toDecimal(), Decimal(12));
}

// The option off: Document Taxes shows no base beside the taxes not worked out yet, then both
// once Calculate Taxes charged the lines (60.00: 3.00 and 4.20). Its group box emptied and the
// dialog closed, the receipt is given back as it came (BC, no tax, not calculated) and the window
// shows just that: a later line charges nothing (calculated, 70.00 would be charged 8.40).
TEST_F(TaxTest, DocumentTaxesEmptiedAndClosedGivesTheReceiptBackAsItCame)
{
    setCalculateTax(false);
    frmVQ54& w = keyedReceipt("SAMLTD", "1100", "70.00", {{"SERV", "60"}});
    ASSERT_EQ(w.lblTotTax->text(), "0.00");
    inDocumentTaxes(w, [](dialogs::frmDocTaxes& d) {
        const controls::FlexGridModel& g = d.flgTax->grid();
        EXPECT_EQ(QStringList({g.TextMatrix(1, 4), g.TextMatrix(1, 5)}), QStringList({"0.00", "0.00"}));
        keys::click(d.twbCalcTaxes);
        EXPECT_EQ(QStringList({g.TextMatrix(1, 4), g.TextMatrix(1, 5), g.TextMatrix(2, 5)}),
                  QStringList({"60.00", "3.00", "4.20"}));
        EXPECT_EQ(d.lblTotalTax->text(), "7.20");
        retype(d.kqeTaxGroup, "");
        keys::press(Qt::Key_Tab);
        keys::click(d.twbClose);
    });
    EXPECT_EQ(w.kqeTaxGroup->text(), "BC");
    EXPECT_EQ(keyed().taxGroup, "BC");
    EXPECT_EQ(w.lblTotTax->text(), "0.00");
    EXPECT_EQ(w.lblDistribution->text(), "10.00");
    EXPECT_FALSE(keyed().taxesCalculated) << "the window shows what the receipt holds";
    take(w, Step{Step::Kind::GridLine, "10"});
    EXPECT_EQ(keyed().lineCount, 2);
    EXPECT_EQ(w.lblTotTax->text(), "0.00");
    EXPECT_EQ(w.lblDistribution->text(), "0.00");
}

// Account/Tax's Amount box shows the line as saved, as every amount shows.
TEST_F(TaxTest, AccountTaxShowsTheAmountAsSaved)
{
    setCalculateTax(true);
    frmVQ54& w = keyedReceipt("SAMLTD", "1100", "112.00", {{"SERV", "100"}});
    inAccountTax(w, [](dialogs::frmAcctTaxes& d) {
        for (const char* typed : {"50", "0"}) {
            retype(d.kqeAmount, typed);
            keys::click(d.twbSave);
            EXPECT_EQ(d.kqeAmount->text(), QString(typed) + ".00");
        }
    });
    EXPECT_EQ(keyed().lines[1].Amount, Decimal());
}

// A batch in US dollars, the authorities' limits in Canadian dollars: a tax is compared with each
// limit in dollars, at the rate the receipt converts at (a customer in Canadian dollars: 999,999.99
// CAD are 732,600.69 USD, 1.00 CAD are 0.73 USD), else at the rate in effect (a customer in US
// dollars: 999,999.99 CAD are 732,600.73 USD); by summary and by detail. What the window shows is
// stored and printed. In the customer's currency a tax held to the maximum is the maximum itself,
// 999,999.99 CAD (732,600.69 USD converted back would be 999,999.98), and the line takes what is
// left of the customer amount the running total comes to at the rate.
TEST_F(TaxTest, TheLimitsInABatchInAnotherCurrencyThanTheAuthoritys)
{
    runSql("SAMLTD", "UPDATE ar_receipt_batches SET IDBANK = 'USD', CODECURN = 'USD' WHERE BATCHDESC = 'Receipts - new'");
    const std::pair<QString, QString> minimum{"UPDATE tx_authorities SET MINTAX = 1000 WHERE AUTHORITY = 'ONHST'",
                                              "UPDATE tx_authorities SET MINTAX = 0 WHERE AUTHORITY = 'ONHST'"};
    const std::pair<QString, QString> byDetail{"UPDATE tx_groups SET CALCMETHOD = 2 WHERE GROUPID = 'BC'",
                                               "UPDATE tx_groups SET CALCMETHOD = 1 WHERE GROUPID = 'BC'"};
    const Step toOn{Step::Kind::GroupBox, "ON"};
    const Case cases[] = {
        {"a customer in Canadian dollars, the maximum", "SAMLTD", "1100", {{"SERV", "7,000,000"}}, {toOn},
         "7,732,600.69", {{"732600.69", "0.00"}}, "732600.69", "0|0", {}, true,
         {"10,555,000.41", "0.7326007", {"9,555,000.42|999,999.99|0.00"}, "999999.99"}},
        {"a customer in US dollars, the maximum", "SAMLTD", "1215", {{"SERV", "7,000,000"}}, {toOn}, "7,732,600.73",
         {{"732600.73", "0.00"}}, "732600.73"},
        // 13 % of 7.00 is 0.91 USD (1.24 CAD): charged; of 5.00, 0.65 USD (0.89 CAD): not.
        {"above the minimum", "SAMLTD", "1100", {{"SERV", "7"}}, {toOn}, "7.91", {{"0.91", "0.00"}}, "0.91", "0|0",
         minimum, true, {"10.80", "0.7326007", {"9.56|1.24|0.00"}, "1.24"}},
        {"below the minimum", "SAMLTD", "1100", {{"SERV", "5"}}, {toOn}, "5.00", {{"0.00", "0.00"}}, "0.00", "0|0",
         minimum, true, {"6.83", "0.7326007", {"6.83|0.00|0.00"}, "0.00"}},
        // By detail each line is taxed alone: 500,000.00 and 700,000.00 USD a line, each
        // authority held to 732,600.69 USD and that spread over the lines.
        {"by detail", "SAMLTD", "1100", {{"SERV", "10,000,000"}, {"SERV", "10,000,000"}}, {}, "21,465,201.38",
         {{"366300.35", "366300.35"}, {"366300.34", "366300.34"}}, "1465201.38", "0|0", byDetail, true,
         {"29,300,001.19", "0.7326007", {"13,650,000.61|500,000.00|500,000.00", "13,650,000.60|499,999.99|499,999.99"},
          "1999999.98"}},
    };
    setCalculateTax(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.tables.first.isEmpty()) runSql(c.company, c.tables.first);
        frmVQ54& w = keyedReceipt(c.company, c.customer, c.amount, c.lines);
        ASSERT_EQ(w.currentBatch().Currency, "USD");
        for (const Step& step : c.steps) take(w, step);
        expectAgreement(w, c);
        closeWindow();
        if (!c.tables.second.isEmpty()) runSql(c.company, c.tables.second);
    }
}

// The largest amounts the boxes take (14 digits before the point), keyed into a misc. receipt
// with group BC: the line is charged, shown, saved and read back to the cent, as the tables have
// it (each authority held to 999,999.99) and without any maximum (5 % and 7 % of
// 88,888,888,888,888.88 are 4,444,444,444,444.444 and 6,222,222,222,222.2216).
TEST_F(TaxTest, TheLargestAmountsAreChargedShownAndSaved)
{
    struct Case {
        const char* name;
        bool maximum;
        const char* line;
        const char* amount;  // the line and its tax
        const char* tax;
        const char* stored;  // AMTDIST|TXAMT1|TXAMT2
    };
    const Case cases[] = {
        {"held to the maximum", true, "98,765,432,109,876.54", "98,765,434,109,876.52", "1,999,999.98",
         "98765432109876.54|999999.99|999999.99"},
        {"without a maximum", false, "88,888,888,888,888.88", "99,555,555,555,555.54", "10,666,666,666,666.66",
         "88888888888888.88|4444444444444.44|6222222222222.22"},
    };
    setCalculateTax(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runSql("SAMLTD", QStringLiteral("UPDATE tx_authorities SET MAXTAX = %1").arg(c.maximum ? "999999990" : "0"));
        frmVQ54& w = keyedReceipt("SAMLTD", "1100", c.amount, {{"SERV", c.line}});
        ASSERT_TRUE(boxes().empty()) << shownBoxes();
        EXPECT_EQ(keyed().lines[1].Amount, money(c.line));
        EXPECT_EQ(w.lblTotTax->text(), c.tax);
        EXPECT_EQ(w.lblDistribution->text(), "0.00");
        clickButton(w, w.twbSave);
        ASSERT_TRUE(boxes().empty()) << shownBoxes();
        ASSERT_EQ(ctl().state(), receipts::EntryState::Saved);
        EXPECT_EQ(storedHeader("AMTRMIT").toDecimal(), money(c.amount));
        EXPECT_EQ(storedHeader("TXTOTTC").toDecimal(), money(c.tax));
        const QStringList stored = storedLines("AR0043", {"AMTDIST", "TXAMT1", "TXAMT2"});
        ASSERT_EQ(stored.size(), 1);
        QStringList figures;
        for (const QString& figure : stored.front().split('|')) figures << money(figure).toFixed(2);
        EXPECT_EQ(figures.join('|'), c.stored);
        expectStoredReceiptsConsistent(*site, "SAMLTD");
        // Set up for the next case: the receipt deleted through the ERP, so that the batch can
        // take another amount as large.
        auto entries = core::vqSession->openView("AR0042", "AR");
        entries->browse(xapi::FilterText::allOf(xapi::FilterText::condition("CNTBTCH", "=", keyed().batchNumber),
                                                xapi::FilterText::condition("CNTITEM", "=", keyed().entryNumber)),
                        true);
        ASSERT_TRUE(entries->fetch());
        entries->remove();
        closeWindow();
    }
}

}  // namespace vq::test
