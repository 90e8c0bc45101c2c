// Posting an entry of each transaction type with the program's own call sequences, and what the
// ERP stores for it: the entry, its lines, applications and claims, the numbers it gives and
// the batch's totals.

#include "ReceiptFixture.h"

using namespace vq;
using namespace vq::xapi;
using namespace vq::xapi::support;

namespace {

using ReceiptPostingTest = ReceiptTest;

TEST_F(ReceiptPostingTest, Receipt54AppliesTheChosenRowsWithTheDefaultAmounts)
{
    open("SAMINC");
    Keyed k = keyed("1140", "0");
    const QStringList docs = documents(k);
    ASSERT_GE(docs.size(), 2);
    // Enough for the second document whole (less its discount) and 100.00 of the first.
    const Decimal second = dec(cell(docs[1], 3)) - dec(cell(docs[1], 4));
    // The amount is the second listed document's cell 3 less its cell 4, plus 50; with cells
    // 300.00 and 6.00 that is 294.00 + 50 = 344.00, so both applications together use the whole
    // receipt.
    k.amount = second + Decimal(50);
    // Rows are 1-based positions in the search list, given in the order to apply: row 2 first, so
    // the first stored line is docs[1] and the second is docs[0].
    k.applyRows = {2, 1};
    // The sequence is then to fill k.receiptNumber from the ERP, which the test expects to begin
    // with "RN" and to match IDRMIT.
    k.erpReceiptNumbers = true;
    Steps steps;
    ASSERT_TRUE(postReceipts54(*session, k, steps));

    EXPECT_TRUE(k.receiptNumber.startsWith("RN")) << k.receiptNumber.toStdString();
    auto e = storedEntry(k);
    ASSERT_TRUE(e);
    EXPECT_EQ(text(*e, "IDRMIT"), k.receiptNumber);
    // Transaction type as stored: 1 here, 2 for the prepayments, 3 for unapplied cash and 5 for
    // misc. receipts below.
    EXPECT_EQ(e->get("RMITTYPE"), Value(1LL));
    EXPECT_TRUE(text(*e, "DOCNBR").startsWith("RC"));
    EXPECT_EQ(money(*e, "AMTPAYMTC"), k.amount.toFixed(2));
    // Nothing is left unapplied because the amount equals the sum of the two applied amounts.
    EXPECT_EQ(money(*e, "REMUNAPLTC"), "0.00");
    // Lines in the order applied: the second document with its discount, then 100.00.
    const QStringList lines = showReceipts(*session, k);
    ASSERT_EQ(lines.size(), 2);
    // Line cells: 0 is the document, 5 the applied amount and 6 the discount taken; only the fully
    // paid document gets a discount.
    EXPECT_EQ(cell(lines[0], 0), cell(docs[1], 1));
    EXPECT_EQ(cell(lines[0], 5), second.toFixed(2));
    EXPECT_EQ(cell(lines[0], 6), cell(docs[1], 4));
    EXPECT_EQ(cell(lines[1], 0), cell(docs[0], 1));
    EXPECT_EQ(cell(lines[1], 5), "50.00");
    EXPECT_EQ(cell(lines[1], 6), "0.00");
    auto b = storedBatch(k.batch);
    // The batch counts this one entry, totals its amount, and records its number as the last
    // entry, which nextEntry will add one to.
    EXPECT_EQ(b->get("CNTENTER"), Value(1LL));
    EXPECT_EQ(money(*b, "AMTENTER"), k.amount.toFixed(2));
    EXPECT_EQ(text(*b, "CNTLASTITM"), k.entry);
    // The documents now show the entry's applications as pending.
    const QStringList after = documents(k);
    // The search rows now carry the entry: the first row's status cell reads "Pend" with 50.00
    // pending.
    EXPECT_EQ(cell(after[0], 0), "Pend");
    EXPECT_EQ(cell(after[0], 6), "50.00");
}

// The older window (OLDLTD, postReceipts) stores the typed receipt number trimmed of its spaces,
// keeps the chosen payment code, and takes the fiscal year and period keyed.
TEST_F(ReceiptPostingTest, ReceiptOfTheOlderWindowKeepsTheTypedNumberAndCode)
{
    open("OLDLTD");
    Keyed k = keyed("1140", "50.00");
    k.receiptNumber = "  CHK-77 ";
    k.paymentCode = "VISA";
    k.applyRows = {1};
    Steps steps;
    ASSERT_TRUE(postReceipts(*session, k, steps));
    auto e = storedEntry(k);
    ASSERT_TRUE(e);
    EXPECT_EQ(text(*e, "IDRMIT"), "CHK-77");
    EXPECT_EQ(text(*e, "CODEPAYM"), "VISA");
    EXPECT_EQ(text(*e, "FISCYR"), k.year);
    EXPECT_EQ(text(*e, "FISCPER"), k.period);
    EXPECT_EQ(e->get("DATEBUS").toDate(), k.entryDate);
    EXPECT_EQ(showReceipts(*session, k).size(), 1);
    EXPECT_EQ(money(*e, "REMUNAPLTC"), "0.00");
}

TEST_F(ReceiptPostingTest, Receipt55TakesTheInitDefaultsAndThePaymentAmounts)
{
    open("SAMLTD");
    // A US-dollar customer paid into a Canadian-dollar batch at 1.365.
    Keyed k = keyed("1200", "1365.00");
    ASSERT_NE(k.customerCurrency, k.batchCurrency);
    k.rate = dec("1.365");
    const QStringList docs = documents(k);
    ASSERT_GE(docs.size(), 2);
    k.applyRows = {1, 2};
    k.applyAmounts = {"150.00", "1.00"};
    Steps steps;
    // Its result is not checked; finding the stored entry below is what shows the sequence got
    // through its Insert.
    postReceipts55(*session, k, steps);

    auto e = storedEntry(k);
    ASSERT_TRUE(e) << "the entry Init numbered";
    EXPECT_EQ(e->get("RMITTYPE"), Value(1LL));
    EXPECT_EQ(text(*e, "CODEPAYM"), "CHECK");
    EXPECT_TRUE(text(*e, "IDRMIT").startsWith("RN"));
    EXPECT_EQ(e->get("DATEBUS").toDate(), k.postingDate);
    EXPECT_EQ(text(*e, "FISCYR"), k.year);
    EXPECT_EQ(text(*e, "FISCPER"), k.period);
    EXPECT_EQ(money(*e, "AMTRMITTC"), "1000.00");
    EXPECT_EQ(money(*e, "AMTPAYMTC"), "151.00");
    EXPECT_EQ(money(*e, "REMUNAPLTC"), "849.00");
    EXPECT_EQ(money(*e, "REMUNAPL"), "1158.89");
    const QStringList lines = showReceipts(*session, k);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(cell(lines[0], 5), "150.00");
    EXPECT_EQ(cell(lines[1], 5), "1.00");
    // The insert itself advanced the batch's last entry, so the next receipt gets its own.
    auto b = storedBatch(k.batch);
    EXPECT_EQ(text(*b, "CNTLASTITM"), k.entry);
    Keyed next = keyed("1100", "10.00");
    // keyed reads the batch's last entry through nextEntry, so the following entry number is one
    // more only because the insert already advanced it.
    EXPECT_EQ(next.entry.toInt(), k.entry.toInt() + 1);
    postReceipts55(*session, next, steps);
    EXPECT_TRUE(storedEntry(next));
}

TEST_F(ReceiptPostingTest, AdvanceCreditsAreClaimedOnlyForAPositionedEntry)
{
    open("SAMINC");
    Keyed k = keyed("1110", "25.00");
    Steps steps;
    ASSERT_TRUE(postReceipts54(*session, k, steps));
    // Snapshot of the receipt tables after one posted entry, to prove the refused claims change
    // nothing.
    const QString before = receiptTables(site, "SAMINC");
    const QString open = cell(advanceCredits("1110").value(0), 0);  // a credit note of the customer
    ASSERT_FALSE(open.isEmpty());
    // The first claim is for a new document, the second for the customer's credit note;
    // descriptions are padded and amounts carry three decimals.
    const std::vector<Keyed::Claim> claims = {{"***NEW***", "R1", " First ", "10.004"}, {open, "R2", "Second", "5.006"}};

    // As the window calls it, no entry is positioned: the claims have no receipt to go to.
    k.claims = claims;
    // postAdvanceCredit has no positioned entry, so the claims must be refused and the tables left
    // as they were.
    expectRefusal(*session, [&] { postAdvanceCredit(*session, k, steps); }, "claims without an entry");
    EXPECT_EQ(receiptTables(site, "SAMINC"), before);

    k.claims = claims;
    ASSERT_TRUE(postAdvanceCreditToEntry(*session, k, steps));
    // The sequence consumes the claims from k, and the amounts 10.004 and 5.006 total 15.01.
    EXPECT_TRUE(k.claims.empty());
    EXPECT_EQ(advanceCreditTotal(*session, k), "15.01");
    auto c = session->openView("AR0170", "AR");
    // The new-document claim is stored with an empty document number, the other with the credit
    // note's; descriptions are stored trimmed.
    EXPECT_EQ(fetchAll(*c, "DOCNUM", "CNTBTCH = " + k.batch + " AND CNTITEM = " + k.entry), QStringList({"", open}));
    EXPECT_EQ(fetchAll(*c, "TEXTDESC", "CNTBTCH = " + k.batch), QStringList({"First", "Second"}));

    k.claims = {{"NOSUCHDOC", "", "", "1.00"}};
    // A claim naming a document that does not exist is refused too.
    expectRefusal(*session, [&] { postAdvanceCreditToEntry(*session, k, steps); }, "unknown document");
}

// Prepayments from both windows and every AR version that reaches them.
TEST_F(ReceiptPostingTest, PrepaymentGetsItsDocumentNumberOnHeaderAndLine)
{
    struct Case {
        const char* company;
        bool window54;
    };
    for (const Case& c : {Case{"SAMINC", true}, Case{"SAMLTD", true}, Case{"OLDLTD", false}}) {
        SCOPED_TRACE(c.company);
        open(c.company);
        // The amount is then set to the plain decimal 1234.50, which the stored AMTRMIT must
        // equal.
        Keyed k = keyed("1140", "1,234.50");
        k.amount = dec("1234.50");
        // Apply to the document number in cell 1 of the first row the receipt search lists.
        k.applyTo = documents(k).value(0).split('|').value(1);
        // A posting date a day before the entry date lets the SAMLTD check tell the two dates
        // apart.
        k.postingDate = k.entryDate.addDays(-1);
        Steps steps;
        ASSERT_TRUE(c.window54 ? postPrePay54(*session, k, steps) : postPrePay(*session, k, steps));
        auto e = storedEntry(k);
        ASSERT_TRUE(e);
        const QString number = text(*e, "DOCNBR");
        EXPECT_TRUE(number.startsWith("PY")) << number.toStdString();
        EXPECT_EQ(e->get("RMITTYPE"), Value(2LL));
        EXPECT_EQ(money(*e, "AMTRMIT"), "1234.50");
        EXPECT_EQ(money(*e, "REMUNAPLTC"), "0.00");
        if (c.window54) {
            EXPECT_EQ(text(*e, "IDINVCMTCH"), k.applyTo);
        }
        if (QString(c.company) == "SAMLTD")
            EXPECT_EQ(e->get("DATEBUS").toDate(), k.postingDate) << "the posting date of 5.5A";
        else
            EXPECT_EQ(text(*e, "FISCPER"), k.period);
        auto d = session->openView("AR0044", "AR");
        // The prepayment has one detail line, carrying the header's document number and the
        // matched document.
        EXPECT_EQ(fetchAll(*d, "IDINVC", "CNTBTCH = " + k.batch + " AND CNTITEM = " + k.entry), QStringList({number}));
        EXPECT_EQ(fetchAll(*d, "IDDOCMTCH", "CNTBTCH = " + k.batch + " AND CNTITEM = " + k.entry), QStringList({k.applyTo}));
        // The looked-up prepayment number comes back with one leading space before the stored
        // number.
        EXPECT_EQ(prePayDocumentNumber(*session, k), " " + number);
        EXPECT_EQ(storedBatch(k.batch)->get("CNTENTER"), Value(1LL));
    }
}

TEST_F(ReceiptPostingTest, ForeignPrepaymentLineHoldsTheCustomerAmount)
{
    open("SAMLTD");
    Keyed k = keyed("1200", "100.00");
    // At rate 0.5, 100.00 in the batch's currency is 200.00 in the customer's, on the header and
    // as the paid amount.
    k.rate = dec("0.5");
    k.applyTo = documents(k).value(0).split('|').value(1);
    Steps steps;
    ASSERT_TRUE(postPrePay54(*session, k, steps));
    auto e = storedEntry(k);
    EXPECT_EQ(money(*e, "AMTRMIT"), "100.00");
    EXPECT_EQ(money(*e, "AMTRMITTC"), "200.00");
    EXPECT_EQ(money(*e, "AMTPAYMTC"), "200.00");
    EXPECT_EQ(money(*e, "REMUNAPLTC"), "0.00");
}

TEST_F(ReceiptPostingTest, UnappliedCashFromBothWindows)
{
    struct Case {
        const char* company;
        bool window54;
    };
    for (const Case& c : {Case{"SAMINC", true}, Case{"SAMLTD", true}, Case{"OLDLTD", false}}) {
        SCOPED_TRACE(c.company);
        open(c.company);
        Keyed k = keyed("1100", "400.00");
        k.erpReceiptNumbers = true;
        Steps steps;
        ASSERT_TRUE(c.window54 ? postUnappliedCash54(*session, k, steps) : postUnappliedCash(*session, k, steps));
        auto e = storedEntry(k);
        ASSERT_TRUE(e);
        const QString number = text(*e, "DOCNBR");
        EXPECT_TRUE(number.startsWith("UC"));
        EXPECT_EQ(e->get("RMITTYPE"), Value(3LL));
        EXPECT_EQ(money(*e, "REMUNAPLTC"), "0.00");
        // The lookup lists the document number with a leading space, then the receipt number the
        // ERP gave.
        EXPECT_EQ(unappliedCashNumbers(*session, k), QStringList({" " + number, k.receiptNumber}));
        auto d = session->openView("AR0044", "AR");
        EXPECT_EQ(fetchAll(*d, "CNTLINE", "CNTBTCH = " + k.batch + " AND CNTITEM = " + k.entry), QStringList({"1"}));
        // Unapplied cash gets exactly one detail line, number 1, with payment code "CA".
        EXPECT_EQ(fetchAll(*d, "CODEPAYM", "CNTBTCH = " + k.batch + " AND CNTITEM = " + k.entry), QStringList({"CA"}));
    }
}

TEST_F(ReceiptPostingTest, MiscReceiptLinesInGridOrder)
{
    struct Case {
        const char* company;
        bool window54;
    };
    for (const Case& c : {Case{"SAMINC", true}, Case{"SAMLTD", true}, Case{"OLDLTD", false}}) {
        SCOPED_TRACE(c.company);
        open(c.company);
        // No customer: the amount 1300.00 is the lines' 1234.50 + 50.00 plus 15.50 of tax.
        Keyed k = keyed("", "1300.00");
        k.payer = "Walk-in";
        k.taxGroup = "";
        k.totalTax = "15.50";
        k.invoiceNumber = "***NEW***";
        // The 5.4 grid has seven columns with its own line numbers (3 and 7), the older grid five;
        // both hold amounts with grouping and spaces that are stored as 1234.50 and 50.00.
        if (c.window54)
            k.grid = {{"3", "SERV", "Service call", "4200", "", "1,234.50", "REF-A"},
                      {"7", "", "Freight", "4000-200", "", " 50 ", ""}};
        else
            k.grid = {{"SERV", "4200", "1,234.50", "REF-A", "Service call"}, {"", "4000-200", " 50 ", "", "Freight"}};
        Steps steps;
        ASSERT_TRUE(c.window54 ? postMiscReceipts54(*session, k, steps) : postMiscReceipts(*session, k, steps));
        auto e = storedEntry(k);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->get("RMITTYPE"), Value(5LL));
        EXPECT_EQ(text(*e, "IDCUST"), "");
        EXPECT_TRUE(text(*e, "DOCNBR").startsWith("MR"));
        // The 5.4 window applies the tax too, leaving nothing unapplied; the older window leaves
        // the 15.50 tax unapplied.
        EXPECT_EQ(money(*e, "REMUNAPLTC"), c.window54 ? "0.00" : "15.50");
        if (c.window54) {
            EXPECT_EQ(showMiscReceipts(*session, k, true),
                      QStringList({"1|SERV|Service call|4200|1234.50|REF-A", "2||Freight|4000200|50.00|"}));
            EXPECT_EQ(text(*e, "IDINVCMTCH"), "***NEW***");
        } else {
            EXPECT_EQ(showMiscReceipts(*session, k, false),
                      QStringList({"SERV|4200|1234.50|REF-A|Service call", "|4000200|50.00||Freight"}));
        }
        EXPECT_EQ(miscReportRows(*session, k).size(), 2);
    }
}

// Every sequence whose header is inserted last, failing at each of its calls up to that Insert.
TEST_F(ReceiptPostingTest, NothingIsWrittenWhenASequenceFailsBeforeItsHeaderInsert)
{
    using Sequence = std::function<void(Session&, Keyed&, Steps&)>;
    struct Case {
        const char* name;
        const char* company;
        Sequence run;
    };
    // Each case names a sequence and a company whose AR version reaches it.
    const std::vector<Case> cases = {
        {"PostReceipts54", "SAMINC", [](Session& s, Keyed& k, Steps& st) { postReceipts54(s, k, st); }},
        {"PostReceipts", "OLDLTD", [](Session& s, Keyed& k, Steps& st) { postReceipts(s, k, st); }},
        {"PostReceipts55", "SAMLTD", [](Session& s, Keyed& k, Steps& st) { postReceipts55(s, k, st); }},
        {"Post_PrePay", "OLDLTD", [](Session& s, Keyed& k, Steps& st) { postPrePay(s, k, st); }},
        {"Post_UnappliedCash", "OLDLTD", [](Session& s, Keyed& k, Steps& st) { postUnappliedCash(s, k, st); }},
        {"Post_MiscReceipts54", "SAMINC", [](Session& s, Keyed& k, Steps& st) { postMiscReceipts54(s, k, st); }},
        {"Post_MiscReceipts", "OLDLTD", [](Session& s, Keyed& k, Steps& st) { postMiscReceipts(s, k, st); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.company);
        const QString before = receiptTables(site, c.company);
        // A fresh Keyed for each attempt, because the sequences take it by reference and may
        // change it, and the entry number is read again from the unchanged batch.
        auto prepare = [&] {
            Keyed k = keyed("1140", "300.00");
            k.applyRows = {1};
            k.applyAmounts = {"100.00"};
            k.applyTo = documents(k).value(0).split('|').value(1);
            k.grid = {{"1", "SERV", "Service", "4200", "", "200.00", ""}, {"2", "MISC", "Other", "4500", "", "100.00", ""}};
            // The older misc. window takes the five-column grid.
            if (QString(c.name) == "Post_MiscReceipts")
                k.grid = {{"SERV", "4200", "200.00", "", "Service"}, {"MISC", "4500", "100.00", "", "Other"}};
            return k;
        };
        int failures = 0;
        // Fails at call 1, then 2, and so on; the loop ends only through a break.
        for (int failAt = 1;; ++failAt) {
            Keyed k = prepare();
            Steps steps(failAt);
            try {
                c.run(*session, k, steps);
                // A run that completes without the injected failure means failAt was beyond every
                // call before any header Insert was recorded.
                ADD_FAILURE() << "the sequence ended before its header Insert";
                break;
            } catch (const InjectedFailure&) {
                ++failures;
            }
            // Once steps records a header Insert, the failure came after it and the tables may
            // have changed, so the search ends without comparing them.
            if (steps.insertStep() != 0) break;  // failed after the Insert: done
            EXPECT_EQ(receiptTables(site, c.company), before) << "failing at call " << failAt;
        }
        // More than ten failing calls shows the sequence really runs through many steps before its
        // Insert.
        EXPECT_GT(failures, 10);
        // Run whole, the entry is there; the same number inserted again (another clerk who took
        // it too) is stored under the batch's next free number.
        Keyed k = prepare();
        Steps whole;
        c.run(*session, k, whole);
        EXPECT_TRUE(storedEntry(k));
        // Only unapplied cash can be keyed again as it was: the others' documents are paid now.
        if (QString(c.name) != "Post_UnappliedCash") continue;
        Steps again;
        c.run(*session, k, again);
        Keyed next = k;
        // The repeated run keyed the same entry number, so its entry is looked for one number
        // higher, with no errors logged.
        next.entry = QString::number(k.entry.toInt() + 1);
        EXPECT_TRUE(storedEntry(next));
        EXPECT_EQ(session->errors().count(), 0);
    }
}

}  // namespace
