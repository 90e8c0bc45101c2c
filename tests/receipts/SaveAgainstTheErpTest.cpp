// A Save checks the ERP as it stands when it saves: the batch the entry was keyed against (its bank
// and currency, changed meanwhile by another user), the entry number (taken meanwhile), and the
// receipt number the program made (held by another receipt of the batch). What is stored is read
// back from the company's database.

#include "ProcedureFixture.h"

#include "core/lookups/CustomerLookups.h"
#include "receipts/EntryNumber.h"

using namespace vq;
using namespace vq::test;
using vq::xapi::support::money;
using vq::xapi::support::text;

namespace {

class SaveAgainstTheErpTest : public ReceiptProcedureTest {
protected:
    // Another clerk's session on the same company.
    std::shared_ptr<xapi::Session> otherClerk() { return site->open(company); }

    // Unapplied cash of the keyed entry, as the 5.4 window saves it.
    receipts::PostingResult save() { return receipts::Post_UnappliedCash54(record(), context()); }

    // The receipt number Save makes for the entry (the controller makes it from the number shown).
    void makeReceiptNumber()
    {
        entry.receiptNumber = receipts::madeReceiptNumber(entry.batchNumber, entry.entryNumber, site->today());
        entry.receiptNumberMade = true;
    }
};

// Clerk A changes the empty batch clerk B keys a receipt into: its bank, or only its currency.
// B's Save is refused, names what changed and writes nothing; keyed against the batch as it now
// is, the receipt is saved.
TEST_F(SaveAgainstTheErpTest, ABatchChangedSinceTheEntryWasKeyedIsRefused)
{
    struct Case {
        const char* company;
        const char* bank;      // the batch's new bank, or nullptr
        const char* currency;  // its new currency, or nullptr
        const char* told;
    };
    const Case cases[] = {
        {"SAMLTD", "USD", "USD", "its bank is now USD (it was CHQ) and its currency is now USD (it was CAD)"},
        {"SAMLTD", nullptr, "EUR", "its currency is now EUR (it was CAD)"},
        {"OLDLTD", "SAV", nullptr, "its bank is now SAV (it was CHQ)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        signOn(c.company);
        // Clerk A makes an empty batch; B keys the receipt into it.
        auto other = otherClerk();
        auto batches = other->openView("AR0041", "AR");
        batches->init();
        batches->update();
        keyEntry("1100", "123.45", UnappliedCash);
        takeBatch(text(*batches, "CNTBTCH"));
        {
            batches->browse("CNTBTCH = " + entry.batchNumber, true);
            ASSERT_TRUE(batches->fetch());
            if (c.bank) batches->put("IDBANK", c.bank);
            if (c.currency) batches->put("CODECURN", c.currency);
            batches->update();
        }
        const QString before = receiptRecords();
        const receipts::PostingResult refused = QString(c.company) == "OLDLTD"
            ? receipts::Post_UnappliedCash(record(), context())
            : save();
        EXPECT_FALSE(refused.saved);
        EXPECT_TRUE(refused.batchChanged);
        EXPECT_EQ(refused.refusal, QString("Batch %1 was changed by another user while this entry was keyed: %2.\r\n"
                                           "The entry has not been saved. Check its amounts against the batch as it "
                                           "now is, then save it again.")
                                       .arg(entry.batchNumber, c.told));
        EXPECT_EQ(receiptRecords(), before);
        EXPECT_TRUE(shownTitles().isEmpty());

        // Keyed again against the batch as it is: saved.
        takeBatch(entry.batchNumber);
        core::Get_SelectedCustomer("1100", entry.batchCurrency, entry.customer);
        EXPECT_TRUE((QString(c.company) == "OLDLTD" ? receipts::Post_UnappliedCash(record(), context()) : save()).saved);
        EXPECT_EQ(text(*storedEntry(), "IDCUST"), "1100");
    }
}

// The entry number shown was taken by another clerk meanwhile: the entry is stored under the
// batch's next free number, and the receipt number made for it is made for that number in the
// same save. A made number another receipt of the batch holds already (typed there by a clerk)
// gets "-2".
TEST_F(SaveAgainstTheErpTest, TheMadeReceiptNumberIsTheStoredEntrysAndUniqueInTheBatch)
{
    signOn("SAMINC");
    keyEntry("1140", "10.00", UnappliedCash);
    const QString shown = entry.entryNumber;
    const QString next = QString::number(shown.toInt() + 1);
    // The other clerk saves entry `shown` first, typing the number Save would make for `next`.
    const QString typedElsewhere = receipts::madeReceiptNumber(entry.batchNumber, next, site->today());
    {
        auto other = otherClerk();
        auto batches = other->openView("AR0041", "AR");
        auto entries = other->openView("AR0042", "AR");
        batches->compose({entries});
        entries->compose({batches});
        batches->browse("CNTBTCH = " + entry.batchNumber, true);
        ASSERT_TRUE(batches->fetch());
        entries->init();
        entries->put("CNTITEM", shown);
        entries->put("RMITTYPE", 3);
        entries->put("IDCUST", "1130");
        entries->put("IDRMIT", typedElsewhere);
        entries->put("AMTRMIT", "5.00");
        entries->insert();
    }
    makeReceiptNumber();
    const receipts::PostingResult saved = save();
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(saved.entryNumber, next);
    EXPECT_EQ(saved.receiptNumber.value_or(""), typedElsewhere + "-2");
    entry.entryNumber = next;
    EXPECT_EQ(text(*storedEntry(), "IDRMIT"), typedElsewhere + "-2");

    // The next receipt keeps its own made number.
    keyEntry("1140", "11.00", UnappliedCash);
    makeReceiptNumber();
    const receipts::PostingResult following = save();
    ASSERT_TRUE(following.saved);
    EXPECT_EQ(following.receiptNumber.value_or(""), receipts::madeReceiptNumber(entry.batchNumber, entry.entryNumber, site->today()));
}

// A check number typed again for the same customer in the batch is refused in the ERP's words.
TEST_F(SaveAgainstTheErpTest, ACheckNumberTypedTwiceForACustomerIsRefused)
{
    signOn("SAMINC");
    keyEntry("1140", "10.00", UnappliedCash);
    entry.receiptNumber = "CHK-500";
    const receipts::PostingResult first = save();
    ASSERT_TRUE(first.saved);
    keyEntry("1140", "20.00", UnappliedCash);
    entry.receiptNumber = "CHK-500";
    const QString before = receiptRecords();
    const receipts::PostingResult again = save();
    EXPECT_FALSE(again.saved);
    EXPECT_TRUE(again.refusal.startsWith(QString("Check/receipt number CHK-500 is already on entry %1 of batch %2 for "
                                                 "customer 1140; type the number of this check or receipt.")
                                             .arg(first.entryNumber, entry.batchNumber)))
        << again.refusal.toStdString();
    EXPECT_EQ(receiptRecords(), before);
}

// Unapplied cash and a prepayment of a customer whose currency is converted keep the rate the
// amounts were converted at.
TEST_F(SaveAgainstTheErpTest, ConvertedUnappliedCashAndPrepaymentsStoreTheirRate)
{
    signOn("SAMLTD");
    for (TransType type : {UnappliedCash, Prepayment}) {
        SCOPED_TRACE(type);
        keyEntry("1200", "1,400.00", type);
        const Decimal rate = entry.customer.sngExchangeRate;
        ASSERT_FALSE(rate == Decimal(1));
        if (type == Prepayment) entry.applyTo = processListing("1200").value(0).section('|', 0, 0);
        const receipts::PostingResult saved =
            type == Prepayment ? receipts::Post_PrePay54(record(), context()) : save();
        ASSERT_TRUE(saved.saved);
        auto e = storedEntry();
        EXPECT_EQ(e->get("RATEEXCHTC").toDecimal(), rate);
        EXPECT_EQ(money(*e, "AMTRMITTC"), dec("1400.00").divide(rate, 2, Rounding::HalfAwayFromZero).toFixed(2));
    }
}

}  // namespace
