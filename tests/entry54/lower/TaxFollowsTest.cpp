// A misc. receipt's taxes follow what they are derived from when it changes after the lines were
// keyed: the batch's currency (by its box, by a bank of another currency, by another workstation),
// the receipt date the limits are converted at, the group's authorities as the administrator
// changes them; and a tax whose limit cannot be compared is charged where no rate could make the
// limit matter, refused where one could. Demo SAMLTD (CAD): BC = GST 5 % + BCPST 7 %, ON = ONHST
// 13 %, GSTONLY = GST, every authority at most 999,999.99 CAD; SP rates of 30 and 7 days ago,
// yesterday and today: 1 USD is 1.335, 1.358, 1.364, 1.365 CAD (today 1 CAD is 0.7326007 USD).
// Figures worked out by hand:
//   100.00 USD with BC: GST 5.00 + BCPST 7.00; at 0.7326007 USD a CAD, 112.00 USD are 152.88 CAD,
//   the taxes 6.83 and 9.56 CAD, the line the rest, 136.49 CAD.
//   13 % of 7,000,000.00 USD is 910,000.00, above the maximum: 999,999.99 CAD are 732,600.73 USD at
//   today's 1.365, 749,063.66 USD at the 1.335 of 30 days ago.

#include "TaxFixture.h"

#include "support/StoredReceiptChecks.h"

#include <QDir>
#include <QStatusBar>

namespace vq::test {

class TaxFollowsTest : public TaxTest {
protected:
    // The batch "Receipts - new" made a US-dollar one before the receipt is keyed.
    void inUsDollars()
    {
        runSql("SAMLTD", "UPDATE ar_receipt_batches SET IDBANK = 'USD', CODECURN = 'USD' WHERE BATCHDESC = 'Receipts - new'");
    }
    // The demo site as delivered, the batch "Receipts - new" empty and in Canadian dollars (a
    // batch with entries keeps its bank and currency).
    void freshSite()
    {
        QDir(site->folder()).removeRecursively();
        site.reset();
        site.emplace(xapi::demo::DemoSite::create());
    }
};

TEST_F(TaxFollowsTest, TheTaxesFollowTheBatchsCurrencyAndTheReceiptDateChangedAfterTheLines)
{
    using Kind = Step::Kind;
    const InCustomerCurrency cadInUsd{"152.88", "0.7326007", {"136.49|6.83|9.56"}, "16.39"};
    struct Followed {
        Case c;
        bool usDollarBatch;  // the batch in US dollars before the receipt is keyed
        const char* rateShown;  // the window's rate after the change, "" for none shown
        const char* authorities;  // AUTHORITY1|AUTHORITY2 stored
    };
    const Followed cases[] = {
        {{"the batch's currency by its box", "SAMLTD", "1100", {{"SERV", "100"}}, {{Kind::BatchCurrency, "USD"}},
          "112.00", {{"5.00", "7.00"}}, "12.00", "0|0", {}, true, cadInUsd},
         false, "0.7326007", "GST|BCPST"},
        {{"a bank of another currency by its box", "SAMLTD", "1100", {{"SERV", "100"}}, {{Kind::BatchBank, "USD"}},
          "112.00", {{"5.00", "7.00"}}, "12.00", "0|0", {}, true, cadInUsd},
         false, "0.7326007", "GST|BCPST"},
        {{"another workstation", "SAMLTD", "1100", {{"SERV", "100"}}, {{Kind::OtherWorkstation, "USD"}}, "112.00",
          {{"5.00", "7.00"}}, "12.00", "0|0", {}, true, cadInUsd},
         false, "0.7326007", "GST|BCPST"},
        // Calculate Tax off: the taxes the clerk leaves at 0.00 are inputs and stay as they are,
        // whatever else changes; only the authorities follow the group. 100.00 USD are 136.50 CAD.
        {{"option off, the batch's currency by its box", "SAMLTD", "1100", {{"SERV", "100"}},
          {{Kind::BatchCurrency, "USD"}}, "100.00", {{"0.00", "0.00"}}, "0.00", "0|0", {}, false,
          {"136.50", "0.7326007", {"136.50|0.00|0.00"}, "0.00"}},
         false, "0.7326007", "GST|BCPST"},
        {{"option off, another group in the window's box", "SAMLTD", "1100", {{"SERV", "100"}}, {{Kind::GroupBox, "ON"}},
          "100.00", {{"0.00", "0.00"}}, "0.00", "0|0", {}, false},
         false, "", "ONHST|"},
        {{"option off, another group in Document Taxes", "SAMLTD", "1100", {{"SERV", "100"}},
          {{Kind::DocGroupBox, "GSTONLY"}}, "100.00", {{"0.00", "0.00"}}, "0.00", "0|0", {}, false},
         false, "", "GST|"},
        {{"option off, the receipt date", "SAMLTD", "1215", {{"SERV", "7,000,000"}},
          {{Kind::GroupBox, "ON"}, {Kind::EntryDate, "", -30}}, "7,000,000.00", {{"0.00", "0.00"}}, "0.00", "0|0", {},
          false},
         true, "", "ONHST|"},
        // Once the clerk had them calculated they are the tables' again, and follow.
        {{"option off, calculated, then the batch's currency", "SAMLTD", "1100", {{"SERV", "100"}},
          {{Kind::Calculate}, {Kind::BatchCurrency, "USD"}}, "112.00", {{"5.00", "7.00"}}, "12.00", "0|0", {}, false,
          cadInUsd},
         false, "0.7326007", "GST|BCPST"},
        // The maximum converted at the rate of the receipt's date, whenever the date was typed.
        {{"the receipt date", "SAMLTD", "1215", {{"SERV", "7,000,000"}},
          {{Kind::GroupBox, "ON"}, {Kind::EntryDate, "", -30}}, "7,749,063.66", {{"749063.66", "0.00"}}, "749063.66"},
         true, "", "ONHST|"},
        // Before the first rate between US and Canadian dollars no rate of the table could bring
        // 13.00 USD to the maximum, and there is no minimum: the tax is charged.
        {{"a limit no rate could make matter", "SAMLTD", "1215", {{"SERV", "100"}},
          {{Kind::GroupBox, "ON"}, {Kind::EntryDate, "", -31}}, "113.00", {{"13.00", "0.00"}}, "13.00"},
         true, "", "ONHST|"},
    };
    for (const Followed& f : cases) {
        const Case& c = f.c;
        SCOPED_TRACE(c.name);
        setCalculateTax(c.calculateTax);
        freshSite();
        if (f.usDollarBatch) inUsDollars();
        frmVQ54& w = keyedReceipt(c.company, c.customer, c.amount, c.lines);
        for (const Step& step : c.steps) take(w, step);
        EXPECT_TRUE(boxes().empty()) << shownBoxes();
        if (*f.rateShown) {
            EXPECT_EQ(w.currentBatch().Currency, "USD");
            EXPECT_EQ(w.lblRate->text(), QString("Rate %1 of %2").arg(f.rateShown, vb::ShortDate(site->today())));
        }
        expectAgreement(w, c);
        EXPECT_EQ(storedHeader("AMTRMIT").toDecimal(), money(c.amount));
        EXPECT_EQ(storedHeader("AUTHORITY1").toString().trimmed() + "|" + storedHeader("AUTHORITY2").toString().trimmed(),
                  f.authorities);
        expectStoredReceiptsConsistent(*site, "SAMLTD");
        closeWindow();
    }
}

// 13 % of 7,000,000.00 USD dated before the first rate between US and Canadian dollars: at the
// rates the table holds the maximum of 999,999.99 CAD would hold it, and no rate is in effect to
// say which: the tax cannot be worked out, and the receipt keyed without it is not saved with a
// tax of 0.00.
TEST_F(TaxFollowsTest, ATaxALimitCouldChangeIsNotSavedWhenTheLimitCannotBeCompared)
{
    setCalculateTax(true);
    inUsDollars();
    frmVQ54& w = keyedReceipt("SAMLTD", "1215", "7,000,000.00", {{"SERV", "7,000,000"}});
    take(w, {Step::Kind::EntryDate, "", -31});
    clearBoxes();
    take(w, {Step::Kind::GroupBox, "ON"});
    ASSERT_FALSE(boxes().empty()) << "the limit that cannot be compared is told";
    EXPECT_TRUE(boxes().front().text.contains("cannot be compared")) << shownBoxes();
    clearBoxes();
    // Save is greyed, the status line says why, and Ctrl+S stores nothing.
    EXPECT_EQ(w.lblTotTax->text(), "0.00");
    EXPECT_FALSE(w.twbSave->isEnabled());
    EXPECT_EQ(ctl().saveRefusal(), "The taxes of the receipt cannot be worked out:\r\n" + keyed().taxFailure);
    EXPECT_TRUE(keyed().taxFailure.contains("The limits of tax authority ONHST (in CAD) cannot be compared with a tax in USD."));
    dropFocus();
    keys::showActive(w);
    keys::click(w.kqeAmount);
    keys::press(Qt::Key_S, Qt::ControlModifier);
    keys::settle();
    EXPECT_TRUE(w.statusBar()->currentMessage().contains("The taxes of the receipt cannot be worked out"))
        << w.statusBar()->currentMessage().toStdString();
    EXPECT_NE(ctl().state(), receipts::EntryState::Saved);
    EXPECT_TRUE(storedHeader("AMTRMIT").isEmpty()) << "nothing stored";
}

// The administrator changes the group's authorities (or an authority's rate, or the customer's
// class) while the receipt is keyed: the Save works
// the taxes out again inside the ERP's transaction, stores nothing, and tells what changed with
// the figures before and after; the window shows them as they are now. The next Save stores each
// tax under the authority it is charged for.
TEST_F(TaxFollowsTest, TheGroupsAuthoritiesChangedMeanwhileAreNamedAndSavedAsTheyAre)
{
    struct Changed {
        const char* name;
        const char* group;
        const char* amount;
        const char* change;   // the administrator's
        const char* putBack;
        QStringList told;     // in the box
        const char* retyped;  // the amount the clerk types after the box ("" none)
        QStringList stored;   // AUTHORITY1|AUTHORITY2 then each line's TXAMT1|TXAMT2
        bool calculateTax = true;
        bool calculated = false;  // with the option off, Calculate Taxes clicked before the change
    };
    const char* kReorderBc = "UPDATE tx_groups SET AUTHORITY1 = 'BCPST', AUTHORITY2 = 'GST' WHERE GROUPID = 'BC'";
    const char* kPutBackBc = "UPDATE tx_groups SET AUTHORITY1 = 'GST', AUTHORITY2 = 'BCPST' WHERE GROUPID = 'BC'";
    const char* kReplaceGst = "UPDATE tx_groups SET AUTHORITY1 = 'ONHST' WHERE GROUPID = 'GSTONLY'";
    const char* kPutBackGst = "UPDATE tx_groups SET AUTHORITY1 = 'GST' WHERE GROUPID = 'GSTONLY'";
    const char* kBcpstAt8 = "UPDATE tx_rates SET ITEMRATE1 = 800000 WHERE AUTHORITY = 'BCPST' AND BUYERCLASS = 1";
    const char* kBcpstAt7 = "UPDATE tx_rates SET ITEMRATE1 = 700000 WHERE AUTHORITY = 'BCPST' AND BUYERCLASS = 1";
    const char* kExempt = "UPDATE ar_customers SET TAXSTTS2 = 2 WHERE IDCUST = '1100'";
    const char* kNotExempt = "UPDATE ar_customers SET TAXSTTS2 = 1 WHERE IDCUST = '1100'";
    const Changed cases[] = {
        {"reordered", "BC", "112.00", kReorderBc, kPutBackBc,
         {"Authorities of tax group BC: GST, BCPST are now BCPST, GST", "Tax 1: GST 5.00 CAD is now BCPST 7.00 CAD",
          "Tax 2: BCPST 7.00 CAD is now GST 5.00 CAD"},
         "", {"BCPST|GST", "7.00|5.00"}},
        {"replaced", "GSTONLY", "105.00", kReplaceGst, kPutBackGst,
         {"Authorities of tax group GSTONLY: GST are now ONHST", "Tax 1: GST 5.00 CAD is now ONHST 13.00 CAD"}, "113.00",
         {"ONHST|", "13.00|0.00"}},
        // Calculate Tax off: the taxes left at 0.00 are the clerk's and stay so; the authorities
        // they belong to are the group's as it is now.
        {"option off, reordered", "BC", "100.00", kReorderBc, kPutBackBc,
         {"Authorities of tax group BC: GST, BCPST are now BCPST, GST", "Tax 1: GST 0.00 CAD is now BCPST 0.00 CAD",
          "Tax 2: BCPST 0.00 CAD is now GST 0.00 CAD"},
         "", {"BCPST|GST", "0.00|0.00"}, false},
        {"option off, replaced", "GSTONLY", "100.00", kReplaceGst, kPutBackGst,
         {"Authorities of tax group GSTONLY: GST are now ONHST", "Tax 1: GST 0.00 CAD is now ONHST 0.00 CAD"}, "",
         {"ONHST|", "0.00|0.00"}, false},
        // Calculated, they are the tables' again: worked out anew for the authorities as they are.
        {"option off, calculated, replaced", "GSTONLY", "105.00", kReplaceGst, kPutBackGst,
         {"Authorities of tax group GSTONLY: GST are now ONHST", "Tax 1: GST 5.00 CAD is now ONHST 13.00 CAD"}, "113.00",
         {"ONHST|", "13.00|0.00"}, false, true},
        // The tables the taxes are charged from besides the group: an authority's rate, the
        // customer's class.
        {"BCPST's rate made 8 %", "BC", "112.00", kBcpstAt8, kBcpstAt7, {"Tax 2: BCPST 7.00 CAD is now BCPST 8.00 CAD"},
         "113.00", {"GST|BCPST", "5.00|8.00"}},
        {"the customer made exempt from BCPST", "BC", "112.00", kExempt, kNotExempt,
         {"Tax 2: BCPST 7.00 CAD is now BCPST 0.00 CAD"}, "105.00", {"GST|BCPST", "5.00|0.00"}},
        // Taxes left at 0.00 are not charged from the rates: nothing to tell, saved at once.
        {"option off, BCPST's rate made 8 %", "BC", "100.00", kBcpstAt8, kBcpstAt7, {}, "", {"GST|BCPST", "0.00|0.00"},
         false},
    };
    for (const Changed& c : cases) {
        SCOPED_TRACE(c.name);
        setCalculateTax(c.calculateTax);
        frmVQ54& w = keyedReceipt("SAMLTD", "1100", c.amount, {{"SERV", "100"}});
        take(w, {Step::Kind::GroupBox, c.group});
        if (c.calculated) take(w, {Step::Kind::Calculate});
        clearBoxes();
        runSql("SAMLTD", c.change);
        if (!c.told.isEmpty()) {
            clickButton(w, w.twbSave);
            ASSERT_EQ(boxes().size(), 1u) << shownBoxes();
            EXPECT_EQ(boxes().front().title, "Receipt Not Saved");
            for (const QString& line : c.told) EXPECT_TRUE(boxes().front().text.contains(line)) << shownBoxes();
            clearBoxes();
            EXPECT_TRUE(storedHeader("AMTRMIT").isEmpty()) << "nothing stored";
            EXPECT_EQ(keyed().taxAuthorities[1].Authority, c.stored[0].section('|', 0, 0));
        }
        if (*c.retyped) typeAmount(w, c.retyped);
        EXPECT_EQ(w.lblDistribution->text(), "0.00");
        clickButton(w, w.twbSave);
        ASSERT_TRUE(boxes().empty()) << shownBoxes();
        ASSERT_EQ(ctl().state(), receipts::EntryState::Saved);
        EXPECT_EQ(storedHeader("AUTHORITY1").toString().trimmed() + "|" + storedHeader("AUTHORITY2").toString().trimmed(),
                  c.stored[0]);
        EXPECT_EQ(storedMoney(storedLines("AR0043", {"TXAMT1", "TXAMT2"})), c.stored.mid(1));
        expectStoredReceiptsConsistent(*site, "SAMLTD");
        closeWindow();
        runSql("SAMLTD", c.putBack);
    }
}

}  // namespace vq::test
