// What the ERP refuses whoever calls it, with the message the clerk is shown: amounts of zero or
// below, inactive customers and distribution codes, advance-credit claims on another
// customer's document or beyond what the credit holds, an Update that leaves a receipt applied
// beyond its amount, a prepayment applied to no document of its customer, and a new bank or
// currency for a batch that holds receipts. Each refusal writes nothing.

#include "ReceiptRulesFixture.h"

#include "platform/runtime/VbError.h"

#include <QRegularExpression>

using namespace vq;
using namespace vq::xapi;
using namespace vq::xapi::support;

namespace {

class ReceiptRefusalsTest : public ReceiptRulesTest {
protected:
    // The message of the refusal `step` meets (the one entry it adds to the error list), or ""
    // when it is not refused.
    QString refusal(const std::function<void()>& step)
    {
        session->errors().clear();
        try {
            step();
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), ErpRefusal) << e.description().toStdString();
            EXPECT_EQ(session->errors().count(), 1);
            const QString message = session->errors().count() ? session->errors().item(0).description : QString();
            session->errors().clear();
            return message;
        }
        return QString();
    }

    // Expects `step` refused with a message that holds every one of `parts`, and nothing stored.
    void expectRefused(const std::function<void()>& step, const QStringList& parts, const QString& company = "SAMINC")
    {
        const QString before = receiptTables(site, company);
        const QString message = refusal(step);
        EXPECT_FALSE(message.isEmpty()) << "not refused";
        for (const QString& part : parts) EXPECT_TRUE(message.contains(part)) << message.toStdString();
        EXPECT_EQ(receiptTables(site, company), before) << message.toStdString();
    }

    // A new receipt of the customer holding one advance-credit claim, inserted.
    void insertWithClaim(const QString& customer, const QString& document, const char* amount)
    {
        Keyed k = keyed(customer, "100.00");
        ReceiptViews v = newReceipt(k);
        v.claims->init();
        if (!document.isEmpty()) v.claims->put("DOCNUM", document);
        v.claims->put("AMTACCTC", amount);
        v.claims->insert();
        v.entries->insert();
    }

    // The customer's first document of a type (AR0036 TRXTYPETXT: 1 invoice, 3 credit note).
    QString firstDocument(const QString& customer, int type, const char* field = "IDINVC")
    {
        auto d = session->openView("AR0036", "AR");
        d->browse(QString("IDCUST = \"%1\" AND TRXTYPETXT = %2 AND AMTDUETC <> 0").arg(customer).arg(type), true);
        return d->fetch() ? text(*d, field) : QString();
    }
};

TEST_F(ReceiptRefusalsTest, AmountsOfZeroOrBelowAreRefusedForEveryType)
{
    open("SAMINC");
    using Post = bool (*)(Session&, Keyed&, Steps&);
    struct Case {
        const char* type;
        Post post;
    };
    const Case cases[] = {{"Receipt", postReceipts54},
                          {"Prepayment", postPrePay54},
                          {"Unapplied Cash", postUnappliedCash54},
                          {"Misc. Receipt", postMiscReceipts54}};
    for (const Case& c : cases) {
        for (const char* amount : {"0.00", "-50.00"}) {
            SCOPED_TRACE(std::string(c.type) + " of " + amount);
            Keyed k = keyed("1140", amount);
            k.grid = {{"1", "SERV", "Service", "4200", "", amount, ""}};
            Steps steps;
            expectRefused([&] { c.post(*session, k, steps); },
                          {"The receipt amount must be greater than zero", QString("%1 cannot be saved").arg(amount)});
        }
    }

    // A stored entry keeps an amount above zero, and so does its customer's amount.
    Keyed k = keyed("1140", "40.00");
    Steps steps;
    ASSERT_TRUE(postUnappliedCash54(*session, k, steps));
    auto e = storedEntry(k);
    e->put("AMTRMIT", "-50.00");
    expectRefused([&] { e->update(); }, {"The receipt amount must be greater than zero", "-50.00 cannot be saved"});
    auto line = session->openView("AR0044", "AR");
    line->browse("CNTBTCH = " + k.batch + " AND CNTITEM = " + k.entry, true);
    ASSERT_TRUE(line->fetch());
    line->put("AMTPAYM", "-10.00");
    expectRefused([&] { line->update(); },
                  {"The receipt amount in the customer's currency must be greater than zero", "-10.00 cannot be saved"});
}

TEST_F(ReceiptRefusalsTest, InactiveCustomersAndDistributionCodesAreRefusedLikeUnknownOnes)
{
    open("SAMINC");
    Steps steps;
    const QStringList closed = {"Customer 1250 (Closed Account Ltd.) is inactive"};
    for (const char* customer : {"1250", "9999"}) {
        SCOPED_TRACE(customer);
        const QStringList reason = QString(customer) == "1250" ? closed : QStringList{"Customer Number 9999 does not exist"};
        Keyed k = keyed(customer, "25.00");
        expectRefused([&] { postUnappliedCash54(*session, k, steps); }, reason);
        expectRefused([&] { postReceipts54(*session, k, steps); }, reason);
        // Put without verification, the customer is refused by the Insert.
        ReceiptViews v = newReceipt(keyed("1140", "25.00"));
        v.entries->putWithoutVerification("IDCUST", customer);
        expectRefused([&] { v.entries->insert(); }, reason);
    }
    // An entry moved to the inactive customer.
    Keyed k = keyed("1140", "25.00");
    ASSERT_TRUE(postUnappliedCash54(*session, k, steps));
    auto e = storedEntry(k);
    e->putWithoutVerification("IDCUST", "1250");
    expectRefused([&] { e->update(); }, closed);

    const QStringList discontinued = {"Distribution code OLD (Discontinued Code) is inactive"};
    Keyed misc = keyed("", "30.00");
    misc.grid = {{"1", "OLD", "Old code", "", "", "30.00", ""}};
    expectRefused([&] { postMiscReceipts54(*session, misc, steps); }, discontinued);
    ReceiptViews v = ReceiptViews::open(*session, true, false);
    v.batches->browse("CNTBTCH = " + misc.batch, true);
    ASSERT_TRUE(v.batches->fetch());
    v.entries->init();
    v.entries->put("RMITTYPE", 5);
    v.entries->put("AMTRMIT", "30.00");
    v.lines->init();
    v.lines->putWithoutVerification("IDDISTCODE", "OLD");
    v.lines->put("AMTDISTTC", "30.00");
    v.lines->insert();
    expectRefused([&] { v.entries->insert(); }, discontinued);
}

// What a claim may name is what a finder over AR0036 lists with the customer and a credit
// balance; what it may claim is that credit less what other unposted entries claim or apply.
TEST_F(ReceiptRefusalsTest, AClaimNamesOneOfTheCustomersAdvanceCreditsForNoMoreThanItHolds)
{
    open("SAMINC");
    const QStringList credits = advanceCredits("1110");
    ASSERT_FALSE(credits.isEmpty());
    for (const QString& c : credits) EXPECT_TRUE(dec(cell(c, 1)).isNegative()) << c.toStdString();
    const QString credit = cell(credits[0], 0);
    const Decimal holds = -dec(cell(credits[0], 1));
    const QString invoice = firstDocument("1110", 1);
    ASSERT_FALSE(invoice.isEmpty());
    EXPECT_TRUE(advanceCredits("1120").filter(credit).isEmpty()) << "another customer's finder does not list it";

    struct Case {
        const char* what;
        const char* customer;
        QString document;
        QString amount;
        QStringList message;
    };
    const Case refused[] = {
        {"another customer's credit", "1120", credit, "15.00",
         {QString("Document %1 is not a document of customer 1120").arg(credit)}},
        {"more than it holds", "1110", credit, (holds + dec("0.01")).toFixed(2),
         {QString("is more than the %1 that advance credit %2 holds").arg(holds.format(2), credit)}},
        {"an invoice", "1110", invoice, "1.00", {QString("Document %1 of customer 1110 is not an advance credit").arg(invoice)}},
        {"a negative claim", "1110", credit, "-1.00", {"cannot be negative"}},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        expectRefused([&] { insertWithClaim(c.customer, c.document, qPrintable(c.amount)); }, c.message);
    }

    // The whole credit, and a new advance credit of any amount (no document number).
    insertWithClaim("1110", credit, qPrintable(holds.toFixed(2)));
    insertWithClaim("1110", QString(), "500.00");
    // Nothing is left for another entry to claim or apply.
    expectRefused([&] { insertWithClaim("1110", credit, "0.01"); },
                  {QString("is more than the 0.00 left on advance credit %1").arg(credit), "other entries claim or apply"});
    // The claimed credit is listed as pending with nothing left, and is not applied.
    Keyed k = keyed("1110", "100.00");
    const int row = int(documents(k).indexOf(QRegularExpression("^[^|]*\\|" + credit + "\\|.*"))) + 1;
    ASSERT_GT(row, 0);
    ReceiptViews v = newReceipt(k);
    readRow(*v.apply, row);
    EXPECT_EQ(text(*v.apply, "APPLY"), "X");
    EXPECT_EQ(v.apply->get("PENDNGBAL").toDecimal(), Decimal());
    EXPECT_EQ(v.apply->get("PNDPAYTOT").toDecimal(), -holds);
    v.apply->put("APPLY", "Y");
    expectRefused([&] { v.apply->update(); }, {QString("Document %1 has no balance left to apply").arg(credit)});
    // Written without the process, the application is refused by the write.
    v.details->init();
    v.details->put("IDINVC", credit);
    v.details->put("CNTPAYM", 1);
    v.details->put("AMTPAYM", "-1.00");
    v.details->insert();
    expectRefused([&] { v.entries->insert(); }, {QString("document %1 would take its balance").arg(credit)});
}

// A refusal over an advance credit counts as other entries' only what other entries claim or
// apply of it, and names what the entry being written takes of it itself.
TEST_F(ReceiptRefusalsTest, ACreditRefusalTellsOtherEntriesFromTheEntryItself)
{
    // The 5.4 demo company, whose customer 1110 holds credit note CN000001 of 130.56.
    open("SAMLTD");
    Steps steps;
    const auto expectRefused = [&](const std::function<void()>& step, const QString& message) {
        ReceiptRefusalsTest::expectRefused(step, {message}, "SAMLTD");
    };
    // A receipt of the customer saved as the 5.4 window saves it, its credit note (row 1 of the
    // list by document number) applied when `applyCredit` (by Auto Apply: whole), with `claims`
    // to claim.
    const auto receipt = [&](const QString& customer, bool applyCredit, std::vector<Keyed::Claim> claims) {
        Keyed k = keyed(customer, "100.00");
        if (applyCredit) k.applyRows = {1};
        EXPECT_TRUE(postReceipts54(*session, k, steps));
        k.claims = std::move(claims);
        return k;
    };

    // Auto Apply applies the credit note whole; the entry's own claim finds nothing left, and
    // no other entry is to blame.
    ASSERT_EQ(advanceCredits("1110").value(0), "CN000001|-130.56");
    Keyed whole = receipt("1110", true, {{"CN000001", "", "", "0.01"}});
    expectRefused([&] { postAdvanceCreditToEntry(*session, whole, steps); },
                  "A claim of 0.01 is more than the 0.00 left on advance credit CN000001 (130.56, of which this entry "
                  "itself applies 130.56).");
    // Another entry's claim: the first receipt is the other entry now.
    Keyed other = receipt("1110", false, {{"CN000001", "", "", "0.01"}});
    expectRefused([&] { postAdvanceCreditToEntry(*session, other, steps); },
                  "A claim of 0.01 is more than the 0.00 left on advance credit CN000001 (130.56, of which other "
                  "entries claim or apply 130.56).");

    // Another entry's claim, the entry's application and its earlier claim, each named.
    const QString credit = cell(advanceCredits("1130").value(0), 0);
    const Decimal holds = -dec(cell(advanceCredits("1130").value(0), 1));
    ASSERT_GT(holds, Decimal(40));
    Keyed claimant = receipt("1130", false, {{credit, "", "", "5.00"}});
    ASSERT_TRUE(postAdvanceCreditToEntry(*session, claimant, steps));
    Keyed both = keyed("1130", "100.00");
    {
        ReceiptViews v = newReceipt(both);
        readRow(*v.apply, 1);
        ASSERT_EQ(text(*v.apply, "IDINVC"), credit);
        v.apply->put("APPLY", "Y");
        v.apply->put("PAYMAMT", "-10.00");
        v.apply->update();
        v.entries->insert();
    }
    both.claims = {{credit, "", "", "20.00"}};
    ASSERT_TRUE(postAdvanceCreditToEntry(*session, both, steps));
    const Decimal left = holds - dec("35.00");
    both.claims = {{credit, "", "", (left + dec("0.01")).toFixed(2)}};
    expectRefused([&] { postAdvanceCreditToEntry(*session, both, steps); },
                  QString("A claim of %1 is more than the %2 left on advance credit %3 (%4, of which other entries "
                           "claim or apply 5.00, this entry itself applies 10.00 and this entry's other claims take "
                           "20.00).")
                       .arg((left + dec("0.01")).format(2), left.format(2), credit, holds.format(2)));

    // The saved receipt's listing counts the claims (its own among them) as taken: applied
    // further, the credit offers what they leave.
    ReceiptViews v = savedReceipt(both);
    readRow(*v.apply, 1);
    ASSERT_EQ(text(*v.apply, "IDINVC"), credit);
    EXPECT_EQ(v.apply->get("PENDNGBAL").toDecimal(), -(holds - dec("25.00")));
    v.apply->put("APPLY", "Y");
    v.apply->put("PAYMAMT", "-" + (holds - dec("5.00")).toFixed(2));
    expectRefused([&] { v.apply->update(); },
                  QString("cannot be applied to document %1, whose pending balance is %2.")
                      .arg(credit, (-(holds - dec("25.00"))).format(2)));
    // A line written into the saved receipt without the process: the refusal names the entry's
    // own claim.
    v.details->init();
    v.details->put("IDINVC", credit);
    v.details->put("CNTPAYM", 1);
    v.details->put("AMTPAYM", "-" + (holds - dec("15.00")).toFixed(2));
    expectRefused([&] { v.details->insert(); },
                  QString("would take its balance of %1 past zero (-5.00 is applied or claimed by other entries, "
                           "this entry itself claims 20.00 and this entry's other lines apply -10.00).")
                       .arg((-holds).format(2)));
}

// A payment the document's pending balance cannot hold is named in the refusal with the discount
// put with it, and what they come to together; without a discount, the payment alone.
TEST_F(ReceiptRefusalsTest, APaymentBeyondThePendingBalanceIsNamedWithItsDiscount)
{
    open("SAMINC");
    for (const char* discountPut : {"52.83", ""}) {
        SCOPED_TRACE(discountPut);
        Keyed k = keyed("1110", "90000.00");
        const QStringList docs = documents(k);
        int row = 0;
        for (int r = 1; r <= docs.size() && !row; ++r)
            if (dec(cell(docs[r - 1], 3)).sign() > 0) row = r;
        ASSERT_GT(row, 0);
        ReceiptViews v = newReceipt(k);
        readRow(*v.apply, row);
        const QString document = text(*v.apply, "IDINVC");
        const Decimal balance = v.apply->get("PENDNGBAL").toDecimal();
        ASSERT_GT(balance.sign(), 0);
        const Decimal payment = balance + Decimal(1000);
        v.apply->put("APPLY", "Y");
        v.apply->putWithoutVerification("PAYMAMT", payment.toFixed(2));
        QString words = QString("%1 cannot be applied to document %2, whose pending balance is %3.")
                            .arg(payment.format(2), document, balance.format(2));
        if (*discountPut) {
            v.apply->putWithoutVerification("DISCAMT", discountPut);
            words = QString("%1 with a discount of %2 (%3 in all) cannot be applied to document %4, whose pending "
                            "balance is %5.")
                        .arg(payment.format(2), dec(discountPut).format(2), (payment + dec(discountPut)).format(2),
                             document, balance.format(2));
        }
        expectRefused([&] { v.apply->update(); }, {words});
    }
}

TEST_F(ReceiptRefusalsTest, AnUpdateCannotLeaveAReceiptAppliedBeyondItsAmount)
{
    struct Case {
        const char* company;
        const char* customer;
        Decimal rate;  // of a receipt in another currency than the customer's
    };
    // SAMLTD's customer 1200 pays in US dollars into a Canadian-dollar batch.
    for (const Case& c : {Case{"SAMINC", "1110", Decimal(1)}, Case{"SAMLTD", "1200", dec("1.3650000")}}) {
        SCOPED_TRACE(c.company);
        open(c.company);
        Keyed k = keyed(c.customer, "50.00");
        k.rate = c.rate;
        // The first invoice whose net balance takes the whole receipt.
        const QStringList docs = documents(k);
        for (int r = 1; r <= docs.size() && k.applyRows.empty(); ++r)
            if (dec(cell(docs[r - 1], 3)) - dec(cell(docs[r - 1], 4)) >= Decimal(50)) k.applyRows = {r};
        ASSERT_FALSE(k.applyRows.empty());
        Steps steps;
        ASSERT_TRUE(postReceipts54(*session, k, steps));
        auto e = storedEntry(k);
        const Decimal applied = e->get("AMTPAYMTC").toDecimal();
        ASSERT_FALSE(applied.isZero());
        e->put("AMTRMIT", "1.00");
        expectRefused([&] { e->update(); },
                      {QString("applies %1 to documents, more than its receipt amount of").arg(applied.format(2))},
                      c.company);
        e = storedEntry(k);
        e->put("AMTRMIT", "100.00");
        e->update();
        e = storedEntry(k);
        const Decimal customerAmount = (Decimal(100).divide(c.rate, 2, Rounding::HalfAwayFromZero));
        EXPECT_EQ(money(*e, "AMTRMITTC"), customerAmount.toFixed(2)) << "recomputed at the entry's rate";
        EXPECT_EQ(money(*e, "REMUNAPLTC"), (customerAmount - applied).toFixed(2));
        EXPECT_EQ(money(*storedBatch(k.batch), "AMTENTER"), "100.00");
    }
}

TEST_F(ReceiptRefusalsTest, APrepaymentIsAppliedToADocumentOfItsCustomer)
{
    using Post = bool (*)(Session&, Keyed&, Steps&);
    struct Case {
        const char* company;
        Post post;
    };
    // The 5.4 window on 54A and the older window on 53A put the Apply To document on the header.
    for (const Case& c : {Case{"SAMINC", postPrePay54}, Case{"OLDLTD", postPrePay}}) {
        SCOPED_TRACE(c.company);
        open(c.company);
        const QString order = firstDocument("1120", 1, "IDORDERNBR");
        const QString foreign = firstDocument("1110", 1);
        ASSERT_TRUE(order.startsWith("ORD"));
        for (const QString& applyTo : {order, foreign, QString("NOSUCH")}) {
            SCOPED_TRACE(applyTo.toStdString());
            Keyed k = keyed("1120", "75.00");
            k.applyTo = applyTo;
            Steps steps;
            expectRefused([&] { c.post(*session, k, steps); },
                          {QString("There is no document %1 of customer 1120 to apply the prepayment to").arg(applyTo)},
                          c.company);
        }
        Keyed k = keyed("1120", "75.00");
        k.applyTo = firstDocument("1120", 1);
        Steps steps;
        ASSERT_TRUE(c.post(*session, k, steps));
        k.entry = nextEntry(k.batch);
        k.applyTo.clear();  // a prepayment not yet tied to a document
        ASSERT_TRUE(c.post(*session, k, steps));
    }
}

// Two clerks on one empty batch: B saves a receipt into it, while A still shows it empty with
// its header open to change.
TEST_F(ReceiptRefusalsTest, ABatchThatHoldsEntriesKeepsItsBankCurrencyAndDate)
{
    open("SAMLTD");
    Keyed k = keyed("1100", "70.00");
    auto clerkA = storedBatch(k.batch);
    ASSERT_EQ(text(*clerkA, "IDBANK"), "CHQ");
    ASSERT_EQ(text(*clerkA, "CODECURN"), "CAD");
    // While the batch is empty its bank and date may change (and back).
    const QDate dated = clerkA->get("DATEBTCH").toDate();
    clerkA->put("IDBANK", "USD");
    clerkA->put("CODECURN", "USD");
    clerkA->put("DATEBTCH", dated.addDays(-3));
    clerkA->update();
    EXPECT_EQ(storedBatch(k.batch)->get("DATEBTCH").toDate(), dated.addDays(-3));
    clerkA->put("IDBANK", "CHQ");
    clerkA->put("CODECURN", "CAD");
    clerkA->put("DATEBTCH", dated);
    clerkA->update();
    Steps steps;
    ASSERT_TRUE(postUnappliedCash54(*session, k, steps));  // clerk B

    const QString holds = QString("Batch %1 already holds receipts entered for bank CHQ in CAD").arg(k.batch);
    expectRefused([&] { clerkA->put("IDBANK", "USD"); }, {holds, "its bank can no longer be changed"}, "SAMLTD");
    expectRefused([&] { clerkA->put("CODECURN", "USD"); }, {holds, "its currency can no longer be changed"}, "SAMLTD");
    expectRefused([&] { clerkA->put("DATEBTCH", dated.addDays(1)); }, {holds, "its date can no longer be changed"},
                  "SAMLTD");
    for (const char* bank : {"USD", "PETTY"}) {
        SCOPED_TRACE(bank);
        auto stale = storedBatch(k.batch);
        stale->putWithoutVerification("IDBANK", bank);
        expectRefused([&] { stale->update(); }, {holds}, "SAMLTD");
    }
    {
        auto stale = storedBatch(k.batch);
        stale->putWithoutVerification("DATEBTCH", dated.addDays(1));
        expectRefused([&] { stale->update(); }, {holds, "its date"}, "SAMLTD");
    }
    EXPECT_EQ(storedBatch(k.batch)->get("DATEBTCH").toDate(), dated);
    clerkA->put("IDBANK", "CHQ");  // the same bank and date are no change
    clerkA->put("DATEBTCH", dated);
    clerkA->put("BATCHDESC", "Counter receipts");
    clerkA->update();
    auto b = storedBatch(k.batch);
    EXPECT_EQ(text(*b, "IDBANK") + "/" + text(*b, "CODECURN"), "CHQ/CAD");
    EXPECT_EQ(text(*b, "BATCHDESC"), "Counter receipts");
}

}  // namespace
