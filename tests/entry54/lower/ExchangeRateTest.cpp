// A customer paying in another currency than the batch's (SAMLTD's customer 1245 pays in pounds,
// the batch "Receipts - new" is in Canadian dollars; the demo holds GBP rates of rate type SP
// dated 30 and 7 days ago, yesterday (1.719) and today (1.720)): the window takes the rate in
// effect today, shows it with its date, and the receipt is stored at it; with no rate in effect
// at all the box says so, nothing can be applied and the receipt is not saved, nor stored at a
// rate nobody gave.

#include "LowerFixture.h"

#include "support/ClerkKeys.h"

#include <QStatusBar>

namespace vq::test {

class ExchangeRateTest : public LowerTest {
protected:
    // Removes SAMLTD's SP rates from pounds into Canadian dollars: dated today, or all of them.
    void removeGbpRates(bool all)
    {
        runSql("SAMLTD", QStringLiteral("DELETE FROM cs_currency_rates WHERE HOMECUR = 'CAD' AND SOURCECUR = 'GBP' AND "
                                        "RATETYPE = 'SP'") +
                             (all ? QString() : QStringLiteral(" AND RATEDATE = ") + site->today().toString("yyyyMMdd")));
    }
    static void pressCtrlS(frmVQ54& w)
    {
        dropFocus();
        keys::showActive(w);
        keys::click(w.kqeAmount);
        keys::press(Qt::Key_S, Qt::ControlModifier);
        keys::settle();
    }
};

TEST_F(ExchangeRateTest, UnappliedCashIsConvertedAtTheRateInEffect)
{
    struct Case {
        const char* name;
        int removed;  // 0: none, 1: today's rates, 2: all of them
        int rateDaysFromToday;
        const char* rate;
        const char* customerAmount;  // 100.00 CAD in pounds
    };
    const Case cases[] = {
        {"a rate of today", 0, 0, "1.7200000", "58.14"},
        {"rates of yesterday only", 1, -1, "1.7190000", "58.17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.removed) removeGbpRates(c.removed == 2);
        frmVQ54& w = newEntry("SAMLTD", kUnappliedCash);
        typeCustomer(w, "1245");
        EXPECT_TRUE(boxes().empty()) << shownBoxes();
        typeAmount(w, "100.00");
        const QDate rateDate = site->today().addDays(c.rateDaysFromToday);
        EXPECT_TRUE(w.lblRate->isVisible());
        EXPECT_EQ(w.lblRate->text(), QString("Rate %1 of %2").arg(c.rate, vb::ShortDate(rateDate)));
        pressCtrlS(w);
        ASSERT_TRUE(boxes().empty()) << shownBoxes();
        ASSERT_EQ(ctl().state(), receipts::EntryState::Saved);
        EXPECT_EQ(storedHeader("RATEEXCHTC").toDecimal().format(7), c.rate);
        EXPECT_EQ(storedHeader("RATEDATE").toDate(), rateDate);
        EXPECT_EQ(storedHeader("AMTRMITTC").toDecimal().format(2), c.customerAmount);
        EXPECT_EQ(storedLines("AR0044", {"AMTPAYM"}), QStringList({c.customerAmount}));
        // Shown again as saved: the rate and its date it was stored with.
        EXPECT_EQ(w.lblRate->text(), QString("Rate %1 of %2").arg(c.rate, vb::ShortDate(rateDate)));
        closeWindow();
    }
}

// No rate in effect at all: the box in its own words, the window says there is no rate, a
// receipt applies nothing, and neither type is saved (Save greyed, the status line saying why,
// Ctrl+S too); nothing is stored.
TEST_F(ExchangeRateTest, WithNoRateInEffectNothingIsAppliedOrSaved)
{
    removeGbpRates(true);
    for (const int type : {kUnappliedCash, kReceipt}) {
        SCOPED_TRACE(type);
        frmVQ54& w = newEntry("SAMLTD", type);
        const QString entryNumber = keyed().entryNumber;
        typeCustomer(w, "1245");
        ASSERT_EQ(boxes().size(), 1u) << shownBoxes();
        EXPECT_EQ(boxes()[0].title, "Exchange Rate Not Found");
        EXPECT_EQ(boxes()[0].text, "The Currrency Exchange rate could not be found.");
        clearBoxes();
        EXPECT_EQ(keyed().customer.strCustID, "1245");
        EXPECT_TRUE(keyed().customer.sngExchangeRate.isZero());
        typeAmount(w, "100.00");
        EXPECT_EQ(w.lblRate->text(), "No exchange rate from GBP");
        EXPECT_EQ(w.lblCustAmt->text(), "");
        const QString why = "No exchange rate from GBP into CAD is in effect: what the receipt comes to in GBP is not "
                            "known, so nothing can be applied and the entry cannot be saved.";
        if (type == kReceipt) {
            w.chkApply->setChecked(true);
            dropFocus();
            keys::showActive(w);
            keys::click(w.twbGo);
            keys::settle();
            EXPECT_TRUE(keyed().applications.empty()) << "nothing applied at a rate nobody gave";
            clearBoxes();
        }
        // Save is greyed, and the status line says why, also after Ctrl+S.
        EXPECT_FALSE(w.twbSave->isEnabled());
        EXPECT_EQ(w.statusBar()->currentMessage(), why);
        pressCtrlS(w);
        clearBoxes();
        EXPECT_NE(ctl().state(), receipts::EntryState::Saved);
        EXPECT_EQ(w.statusBar()->currentMessage(), why);
        auto stored = core::vqSession->openView("AR0042", "AR");
        stored->browse(xapi::FilterText::allOf({xapi::FilterText::condition("CNTBTCH", "=", keyed().batchNumber),
                                                xapi::FilterText::condition("CNTITEM", "=", entryNumber)}),
                       true);
        EXPECT_FALSE(stored->fetch()) << "nothing is stored";
        closeWindow();
    }
}

}  // namespace vq::test
