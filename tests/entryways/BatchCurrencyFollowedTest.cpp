// A receipt keyed into a new batch whose currency then changes (by its Currency box, by a bank of
// another currency, by another workstation) is converted at the rate of the batch's new currency:
// the window shows that rate with its date, and the stored amount in the customer's currency is
// the amount at it, never at the rate of the currency the batch had. The 5.5 window on SAMLTD
// (CAD; SP rates of today: 1 CAD is 0.7326007 USD, 1 GBP is 1.2600733 USD), figures by hand:
//   500.00 USD from customer 1100 (CAD): 500.00 / 0.7326007 = 682.50 CAD.
//   113.00 USD from customer 1245 (GBP): 113.00 / 1.2600733 = 89.68 GBP (65.70 at the CAD rate 1.72).

#include "entryways/OtherClerk.h"

#include "platform/runtime/Decimal.h"
#include "platform/runtime/VbConvert.h"
#include "support/StoredReceiptChecks.h"

namespace vq::test {

TEST_F(BatchHeaderTest, AReceiptIsConvertedAtTheRateOfTheCurrencyItsBatchTakesAfterItWasKeyed)
{
    enum class By { CurrencyBox, BankBox, OtherWorkstation };
    struct Case {
        const char* name;
        By by;
        int type;  // the key of the type: U (Unapplied Cash), R (Receipt)
        const char* customer;
        const char* amount;
        const char* rate;            // the rate shown
        const char* customerAmount;  // AMTRMITTC
        const char* unapplied;       // REMUNAPLTC (unapplied cash: its line takes it all)
    };
    const Case cases[] = {
        {"unapplied cash, the currency box", By::CurrencyBox, Qt::Key_U, "1100", "500.00", "0.7326007", "682.50", "0.00"},
        {"unapplied cash, a bank in US dollars", By::BankBox, Qt::Key_U, "1100", "500.00", "0.7326007", "682.50", "0.00"},
        {"unapplied cash, another workstation", By::OtherWorkstation, Qt::Key_U, "1100", "500.00", "0.7326007", "682.50",
         "0.00"},
        {"a customer in pounds", By::CurrencyBox, Qt::Key_U, "1245", "113.00", "1.2600733", "89.68", "0.00"},
        // 500.00 CAD applied while the batch was in Canadian dollars; the 182.50 CAD the US dollars
        // come to beyond that stay unapplied.
        {"a receipt applied", By::CurrencyBox, Qt::Key_R, "1100", "500.00", "0.7326007", "682.50", "182.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(window55());
        const QString batch = newBatch();
        ASSERT_EQ(storedBank(batch), "CHQ/CAD");
        keys::click(w().entryRow().txtEntDesc);
        keys::press(Qt::Key(c.type), Qt::ControlModifier);
        typeCustomer(c.customer);
        typeAmount(c.amount);
        if (c.type == Qt::Key_R) {
            ASSERT_GT(applyDocuments(), 0);
        }
        takeBoxTitles();
        switch (c.by) {
        case By::CurrencyBox: typeIn(w().batchRow().txtCurrency, "USD"); break;
        case By::BankBox: typeIn(w().batchRow().txtBaBankCode, "USD"); break;
        case By::OtherWorkstation:
            otherClerkChangesBank(batch, "USD", "USD");
            clickSave();
            EXPECT_EQ(takeBoxTitles(), QStringList{"Receipt Not Saved"});
            EXPECT_TRUE(storedEntries(batch).isEmpty());
            break;
        }
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        ASSERT_EQ(storedBank(batch).section('/', 1), "USD");
        EXPECT_EQ(w().entry().customer.sngExchangeRate.format(7), c.rate);
        EXPECT_EQ(w().entry().customer.rateDate, site->today());

        clickSave();
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        ASSERT_EQ(storedEntries(batch).size(), 1);
        const QStringList stored = storedEntry(batch, "1", {"AMTRMIT", "AMTRMITTC", "REMUNAPLTC"});
        ASSERT_EQ(stored.size(), 3);
        EXPECT_EQ(Decimal::parse(stored[0]), Decimal::parse(QString(c.amount)));
        EXPECT_EQ(Decimal::parse(stored[1]), Decimal::parse(QString(c.customerAmount))) << stored.join('|').toStdString();
        EXPECT_EQ(Decimal::parse(stored[2]), Decimal::parse(QString(c.unapplied))) << stored.join('|').toStdString();
        expectStoredReceiptsConsistent(*site, "SAMLTD");
        close();
    }
}

}  // namespace vq::test
