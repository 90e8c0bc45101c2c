// Posting a Receipt from either window and AR version, and its advance-credit claims: the stored
// entry, the documents it applies, the batch's totals and numbers, and what the window shows.

#include "ProcedureFixture.h"

#include "platform/runtime/VbConvert.h"

#include <QRegularExpression>

using namespace vq;
using namespace vq::test;
using vq::xapi::support::money;
using vq::xapi::support::text;

namespace {

using ReceiptPostingTest = ReceiptProcedureTest;

// Rows are numbered from 1 in the grid, so applying rows {2, 1} applies listed[1] and then
// listed[0]; the stored lines are expected in that applied order, not in listing order.
TEST_F(ReceiptPostingTest, Receipt54AppliesTheShownDocumentsWithTheClerksAmounts)
{
    signOn("SAMINC");
    keyEntry("1140", "1000.00", Receipt);
    const QStringList listed = processListing("1140");
    ASSERT_GE(listed.size(), 2);
    showInGrid(listed);
    applyRows({2, 1}, {"60.00", "40.00"});
    // With this setting at False, the test expects Save to store a made number starting with "RN"
    // and the window to show that same number read back from the entry.
    setSetting("ConnectInfo", "ReceiptNumber", "False");

    const receipts::PostingResult posted = receipts::PostReceipts54(record(), context());
    ASSERT_TRUE(posted.saved);

    EXPECT_TRUE(shownTitles().isEmpty());
    auto e = storedEntry();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->get("RMITTYPE"), xapi::Value(1LL));
    EXPECT_EQ(text(*e, "TEXTRMIT"), "Test entry");
    EXPECT_EQ(text(*e, "TXTRMITREF"), "REF-1") << "the receipt keeps its reference";
    EXPECT_EQ(text(*e, "CODEPAYM"), "CHECK");
    EXPECT_EQ(text(*e, "TEXTPAYOR"), "Prairie Grain Co-op");
    EXPECT_EQ(text(*e, "FISCPER"), entry.fiscalPeriod);
    EXPECT_EQ(text(*e, "FISCYR"), entry.fiscalYear);
    EXPECT_TRUE(text(*e, "IDRMIT").startsWith("RN"));
    EXPECT_EQ(shownReceiptNumber(posted), text(*e, "IDRMIT")) << "the ERP's number read back";
    // The documents in the order applied, with the amounts the clerk applied.
    EXPECT_EQ(entryColumn("AR0044", "IDINVC"), QStringList({listed[1].section('|', 0, 0), listed[0].section('|', 0, 0)}));
    // The applied amounts come back as stored values without trailing zeros, so 60.00 is read as
    // "60".
    EXPECT_EQ(entryColumn("AR0044", "AMTPAYM"), QStringList({"60", "40"}));
    // Of the 1000.00 keyed, 60.00 + 40.00 is applied, which leaves 1000 − 100 = 900.00 unapplied.
    EXPECT_EQ(money(*e, "REMUNAPLTC"), "900.00");
    auto b = storedBatch();
    EXPECT_EQ(b->get("CNTENTER"), xapi::Value(1LL));
    EXPECT_EQ(money(*b, "AMTENTER"), "1000.00");
    // The batch's last entry number must equal the entry number the posting reports, which shows
    // the batch numbering moved on to this entry.
    EXPECT_EQ(text(*b, "CNTLASTITM"), posted.entryNumber);
}

TEST_F(ReceiptPostingTest, OlderWindowsReceiptKeepsItsPayerAndReceiptNumber)
{
    signOn("OLDLTD");
    keyEntry("1140", "50.00", Receipt);
    entry.payer = "Someone else";
    // The padded number shows that the stored IDRMIT is trimmed to "CHK-77" while the number shown
    // keeps its blanks.
    entry.receiptNumber = "  CHK-77 ";
    applyRows({1});
    // The first listed document is read after row 1 is applied, and the stored line is checked
    // against it.
    const QString first = processListing("1140").value(0).section('|', 0, 0);
    const receipts::PostingResult posted = receipts::PostReceipts(record(), context());
    ASSERT_TRUE(posted.saved);
    auto e = storedEntry();
    ASSERT_TRUE(e);
    EXPECT_EQ(text(*e, "TEXTPAYOR"), "Someone else");
    EXPECT_EQ(text(*e, "IDRMIT"), "CHK-77");
    EXPECT_EQ(shownReceiptNumber(posted), "  CHK-77 ") << "the program numbers receipts: the box is left";
    EXPECT_EQ(text(*e, "FISCYR"), entry.fiscalYear);
    EXPECT_EQ(entryColumn("AR0044", "IDINVC"), QStringList({first})) << "row 1 is the document of key -1";
    // Row 1 is applied without an amount, and the test expects nothing of the 50.00 to be left
    // unapplied.
    EXPECT_EQ(money(*e, "REMUNAPLTC"), "0.00");
}

TEST_F(ReceiptPostingTest, BlankPaymentCodeTakesTheDefaultIn54)
{
    signOn("SAMINC");
    keyEntry("1100", "25.00", Receipt);
    // A payment code of blanks is added to the global list under the name "None", so the entry
    // carries a blank code; the stored CODEPAYM is expected to be "CHECK" instead.
    core::g_arrPaymentCodes.push_back({"      ", "None", 0});
    entry.paymentCode = paymentCode("None");
    ASSERT_TRUE(receipts::PostReceipts54(record(), context()).saved);
    EXPECT_EQ(text(*storedEntry(), "CODEPAYM"), "CHECK");
}

// A US-dollar customer paying into a Canadian-dollar batch on AR 5.5A: the header keeps what
// the clerk keyed, the documents get the applied amounts, and the batch numbering goes on.
TEST_F(ReceiptPostingTest, Receipt55KeepsTheKeyedHeaderAndAppliedAmounts)
{
    signOn("SAMLTD");
    keyEntry("1200", "100.00", Receipt);
    // The customer must be in another currency than the batch, or the rate below would not be
    // used.
    ASSERT_NE(entry.customer.strCustCurrency, batchCurrency());
    entry.customer.sngExchangeRate = dec("0.8");
    rateAsShown();
    entry.receiptNumber = "R-55";
    entry.paymentCode = paymentCode("Visa");
    // A posting date of yesterday makes the DATEBUS check tell the keyed date apart from today.
    entry.postingDate = vb::ShortDate(site->today().addDays(-1));
    const QStringList listed = processListing("1200");
    showInGrid(listed);
    applyRows({1, 2}, {"50.00", "25.00"});
    setSetting("ConnectInfo", "ReceiptNumber", "False");

    const receipts::PostingResult posted = receipts::PostReceipts54(record(), context());
    ASSERT_TRUE(posted.saved);

    EXPECT_TRUE(shownTitles().isEmpty());
    auto e = storedEntry();
    ASSERT_TRUE(e) << "stored under the number the window shows";
    EXPECT_EQ(e->get("RMITTYPE"), xapi::Value(1LL));
    EXPECT_EQ(text(*e, "TEXTRMIT"), "Test entry");
    EXPECT_EQ(text(*e, "TXTRMITREF"), "REF-1");
    EXPECT_EQ(text(*e, "IDRMIT"), "R-55");
    EXPECT_EQ(text(*e, "CODEPAYM"), "VISA");
    EXPECT_EQ(e->get("DATEBUS").toDate(), site->today().addDays(-1));
    EXPECT_EQ(e->get("RATEEXCHTC").toDecimal(), dec("0.8"));
    // 100.00 at a rate of 0.8 gives 100 / 0.8 = 125.00 in the customer's currency.
    EXPECT_EQ(money(*e, "AMTRMITTC"), "125.00");
    EXPECT_EQ(entryColumn("AR0044", "AMTPAYM"), QStringList({"50", "25"}));
    // The applied amounts count against the converted 125.00: 125 − (50 + 25) = 50.00 unapplied.
    EXPECT_EQ(money(*e, "REMUNAPLTC"), "50.00");
    EXPECT_EQ(shownReceiptNumber(posted), "R-55");
    EXPECT_EQ(text(*storedBatch(), "CNTLASTITM"), posted.entryNumber);
}

TEST_F(ReceiptPostingTest, CurrencyStepOfAReceiptHeader)
{
    struct Case {
        const char* customer;
        const char* amount;
        const char* rate;
        const char* customerAmount;
        const char* storedRate;
    };
    // Each customer amount is the keyed amount divided by the rate, so 1250.00 / 0.8 = 1562.50.
    // The third case keys 0.8 but stores a rate of 1 and an unchanged amount.
    const Case cases[] = {
        {"1200", "100.00", "0.8", "125.00", "0.8"},
        {"1200", "1250.00", "0.8", "1562.50", "0.8"},
        {"1100", "100.00", "0.8", "100.00", "1"},  // the batch's own currency: no conversion
    };
    signOn("SAMLTD");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        keyEntry(c.customer, c.amount, Receipt);
        entry.customer.sngExchangeRate = dec(c.rate);
        rateAsShown();
        // The 5.5 posting is called without a posting context, unlike the 5.4 calls.
        ASSERT_TRUE(receipts::PostReceipts55(record()).saved);
        auto e = storedEntry();
        ASSERT_TRUE(e);
        EXPECT_EQ(money(*e, "AMTRMITTC"), c.customerAmount);
        EXPECT_EQ(e->get("RATEEXCHTC").toDecimal(), dec(c.storedRate));
    }
}

// The grid row names the document: a search that listed the documents in another order than the
// fresh process run still applies the document the clerk picked.
TEST_F(ReceiptPostingTest, AppliedRowIsTheDocumentTheGridShows)
{
    for (const char* companyId : {"SAMINC", "SAMLTD"}) {
        SCOPED_TRACE(companyId);
        signOn(companyId);
        keyEntry("1140", "30.00", Receipt);
        const QStringList listed = processListing("1140");
        ASSERT_GE(listed.size(), 2);
        // The grid shows the listing reversed, so grid row 1 is listed[1], and that is the
        // document expected on the stored line.
        showInGrid({listed[1], listed[0]});
        applyRows({1}, {"30.00"});
        ASSERT_TRUE(receipts::PostReceipts54(record(), context()).saved);
        EXPECT_EQ(entryColumn("AR0044", "IDINVC"), QStringList({listed[1].section('|', 0, 0)}));
    }
}

// Documents listed in any order the search offers (Order By: PO number, due date, order number,
// document date, current balance) are applied as the grid shows them, the last row too.
TEST_F(ReceiptPostingTest, EachRowOfADocumentListingInAnyOrderAppliesItsDocument)
{
    for (const char* companyId : {"SAMINC", "SAMLTD"}) {
        signOn(companyId);
        for (const int order : {2, 3, 4, 5, 6}) {
            SCOPED_TRACE(std::string(companyId) + " order " + std::to_string(order));
            keyEntry("1140", "30.00", Receipt);
            // Each order value asks processListing for one Order By of the search; 2 to 6 cover
            // the five orders named above.
            const QStringList listed = processListing("1140", order);
            ASSERT_GE(listed.size(), 2);
            showInGrid(listed);
            // Row numbers are 1-based, so the last row is listed[last - 1].
            const int last = int(listed.size());
            applyRows({last, 1}, {"1.00", "2.00"});
            ASSERT_TRUE(receipts::PostReceipts54(record(), context()).saved);
            QStringList applied{listed[last - 1].section('|', 0, 0), listed[0].section('|', 0, 0)};
            QStringList stored = entryColumn("AR0044", "IDINVC");
            // Both lists are sorted because this test checks which documents are applied, not the
            // order of the stored lines.
            applied.sort();
            stored.sort();
            EXPECT_EQ(stored, applied);
        }
    }
}

TEST_F(ReceiptPostingTest, DocumentNoLongerListedIsRefusedAndNothingWritten)
{
    signOn("SAMINC");
    keyEntry("1140", "30.00", Receipt);
    // The row names document IN999999, payment 1, which the customer's listing does not hold.
    showInGrid({"IN999999|1"});
    applyRows({1}, {"30.00"});
    // The records are taken before the posting, so the check after it shows that nothing was
    // written.
    const QString before = receiptRecords();
    const receipts::PostingResult result = receipts::PostReceipts54(record(), context());
    EXPECT_FALSE(result.saved);
    // A refusal naming the document (told in a plain box), not the program's error box.
    EXPECT_FALSE(result.failure);
    EXPECT_TRUE(result.refusal.contains("Document IN999999 (payment 1) is no longer among the customer's open "
                                        "documents"))
        << result.refusal.toStdString();
    EXPECT_TRUE(messageBoxes().shown.empty());
    EXPECT_EQ(receiptRecords(), before);
}

TEST_F(ReceiptPostingTest, AdvanceCreditsAreClaimedWithTheReceipt)
{
    signOn("SAMINC");
    keyEntry("1110", "25.00", Receipt);
    // A claim names one of the customer's advance credits: its credit note.
    const QString document = processListing("1110").filter(QRegularExpression("^CN")).value(0).section('|', 0, 0);
    ASSERT_FALSE(document.isEmpty());
    // The first claim carries the new-claim mark and padded text, the second has a blank document,
    // and the third names the credit note.
    entry.advanceCredits = {{"***NEW***", " R1 ", " First ", dec("10.004")},
                               {"   ", "R2", "Second", dec("2.50")},
                               {document, "R3", "Third", dec("5")}};
    ASSERT_TRUE(receipts::PostReceipts54(record(), context()).saved) << "saved: the window empties its list of claims";
    // Both the mark and the blank document are stored as empty, so only the third claim keeps a
    // document number.
    EXPECT_EQ(entryColumn("AR0170", "DOCNUM"), QStringList({"", "", document}));
    EXPECT_EQ(entryColumn("AR0170", "TEXTDESC"), QStringList({"First", "Second", "Third"}));
    EXPECT_EQ(entryColumn("AR0170", "TEXTREF"), QStringList({"R1", "R2", "R3"}));
    // Amounts are stored as keyed, without trailing zeros: 10.004 keeps its three decimals and
    // 2.50 becomes "2.5".
    EXPECT_EQ(entryColumn("AR0170", "AMTACCTC"), QStringList({"10.004", "2.5", "5"}));
    EXPECT_TRUE(shownTitles().isEmpty());
}

TEST_F(ReceiptPostingTest, ARefusedClaimSavesNeitherTheReceiptNorAnyOfItsClaims)
{
    signOn("SAMINC");
    keyEntry("1140", "25.00", Receipt);
    const QString before = receiptRecords();
    // A blank before the new-claim mark is a document number of its own, which the ERP refuses.
    entry.advanceCredits = {{"***NEW***", "", "One", dec("1")},
                               {" ***NEW***", "", "Two", dec("2")},
                               {"***NEW***", "", "Three", dec("3")}};
    const receipts::PostingResult result = receipts::PostReceipts54(record(), context());
    EXPECT_FALSE(result.saved) << "not saved: the window keeps its claims to be mended";
    // Claims are counted from 1, so claim 2 is the one with a blank before the mark. The refusal
    // names it, and no box is shown.
    EXPECT_TRUE(result.refusal.startsWith("Advance credit claim 2 (***NEW***) was refused")) << result.refusal.toStdString();
    EXPECT_TRUE(result.refusal.endsWith("The entry has not been saved."));
    EXPECT_TRUE(messageBoxes().shown.empty());
    EXPECT_EQ(receiptRecords(), before);
}

}  // namespace
