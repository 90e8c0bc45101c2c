// What a save can rely on from the ERP, whoever calls it: one unit of work that keeps every write
// of the save or none; a check or receipt number entered once for a customer in a batch; no
// amount beyond what the ERP's fields hold, batch totals exact; an early-payment discount only up
// to its date by the receipt's date; the rate a prepayment or unapplied cash was converted at;
// advance-credit claims refused when they are put, and counted as taken in the documents' list.

#include "ReceiptRulesFixture.h"

#include "platform/xapi/UnitOfWork.h"
#include "platform/xapi/engine/Sqlite.h"

using namespace vq;
using namespace vq::xapi;
using namespace vq::xapi::support;

namespace {

class SaveRulesTest : public ReceiptRulesTest {
protected:
    // The description of the refusal `step` meets ("" when it is not refused); nothing of the
    // company's receipt records changes.
    QString refusalOf(const std::function<void()>& step)
    {
        const QString before = receiptTables(site, session->companyId());
        QString message;
        try {
            step();
        } catch (const VbError& e) {
            message = e.description();
        }
        session->errors().clear();
        EXPECT_EQ(receiptTables(site, session->companyId()), before) << message.toStdString();
        return message;
    }
};

TEST_F(SaveRulesTest, AUnitOfWorkKeepsTheWholeSaveOrNothing)
{
    open("SAMINC");
    auto other = site.open("SAMINC");
    const QString before = receiptTables(site, "SAMINC");
    const auto storedForOther = [&](const Keyed& k) {
        auto e = other->openView("AR0042", "AR");
        e->browse("CNTBTCH = " + k.batch + " AND CNTITEM = " + k.entry, true);
        return e->fetch();
    };

    // Dropped: the entry, its line, its numbers and the batch's counters all go.
    Keyed dropped = keyed("1140", "40.00");
    {
        UnitOfWork work(*session);
        Steps steps;
        ASSERT_TRUE(postUnappliedCash54(*session, dropped, steps));
        EXPECT_TRUE(storedEntry(dropped)) << "the session reads what its unit wrote";
        EXPECT_FALSE(storedForOther(dropped)) << "another session does not, until it is kept";
    }
    EXPECT_EQ(receiptTables(site, "SAMINC"), before);

    // Kept: a write refused inside the unit undoes only itself.
    Keyed kept = keyed("1140", "40.00");
    Keyed refused = keyed("1140", "0.00");
    {
        UnitOfWork work(*session);
        Steps steps;
        ASSERT_TRUE(postUnappliedCash54(*session, kept, steps));
        refused.entry = QString::number(kept.entry.toInt() + 1);
        expectRefusal(*session, [&] { postUnappliedCash54(*session, refused, steps); }, "an amount of zero");
        expectRefusal(*session, [&] { UnitOfWork second(*session); }, "a second unit inside the first");
        work.commit();
    }
    EXPECT_TRUE(storedForOther(kept));
    EXPECT_FALSE(storedEntry(refused));
    EXPECT_EQ(storedBatch(kept.batch)->get("CNTENTER"), Value(1LL));
}

TEST_F(SaveRulesTest, ACheckNumberIsEnteredOnceForACustomerInABatch)
{
    open("SAMINC");
    Steps steps;
    Keyed first = keyed("1140", "40.00");
    first.receiptNumber = "CHK-100";
    ASSERT_TRUE(postUnappliedCash54(*session, first, steps));

    Keyed again = keyed("1140", "25.00");
    again.receiptNumber = "CHK-100";
    const QString told = QString("Check/receipt number CHK-100 is already on entry %1 of batch %2 for customer 1140; "
                                 "type the number of this check or receipt.")
                             .arg(first.entry, first.batch);
    EXPECT_EQ(refusalOf([&] { postUnappliedCash54(*session, again, steps); }), told);
    again.applyRows = {1};
    EXPECT_EQ(refusalOf([&] { postReceipts54(*session, again, steps); }), told);

    // Another customer's check may carry the number; a stored entry cannot take it over.
    Keyed otherCustomer = keyed("1130", "25.00");
    otherCustomer.receiptNumber = "CHK-100";
    ASSERT_TRUE(postUnappliedCash54(*session, otherCustomer, steps));
    Keyed second = keyed("1140", "30.00");
    second.receiptNumber = "CHK-101";
    ASSERT_TRUE(postUnappliedCash54(*session, second, steps));
    auto e = storedEntry(second);
    e->put("IDRMIT", "CHK-100");
    EXPECT_TRUE(refusalOf([&] { e->update(); }).startsWith("Check/receipt number CHK-100 is already on entry"));
}

TEST_F(SaveRulesTest, AmountsBeyondTheErpsFieldsAreRefusedAndBatchTotalsStayExact)
{
    open("SAMINC");
    const QString largest = "99,999,999,999,999.99";
    auto entries = session->openView("AR0042", "AR");
    for (const char* amount : {"999,999,999,999,999.99", "100,000,000,000,000.00", "-100,000,000,000,000.00"}) {
        SCOPED_TRACE(amount);
        for (bool verify : {true, false}) {
            session->errors().clear();
            try {
                entries->put("AMTRMIT", amount, verify);
                ADD_FAILURE() << "taken";
            } catch (const VbError& e) {
                EXPECT_EQ(e.description(),
                          QString("Bank Receipt Amount %1 is more than the ERP holds (at most 14 digits before the "
                                  "decimal point).")
                              .arg(amount));
            }
        }
    }

    Steps steps;
    Keyed k = keyed("1140", "0");
    k.amount = dec(largest);
    ASSERT_TRUE(postUnappliedCash54(*session, k, steps));
    Keyed more = keyed("1140", "0.01");
    EXPECT_EQ(refusalOf([&] { postUnappliedCash54(*session, more, steps); }),
              QString("With this entry batch %1 would total 100,000,000,000,000.00, more than the ERP holds (at most 14 "
                      "digits before the decimal point); enter it into another batch.")
                  .arg(k.batch));

    // The total is stored as an exact number of thousandths.
    sql::Database db(site.databasePath("SAMINC"), sql::Database::Mode::ReadWrite);
    auto q = db.query("SELECT typeof(AMTENTER), AMTENTER FROM ar_receipt_batches WHERE CNTBTCH = ?");
    q.bind(1, k.batch.toLongLong());
    ASSERT_TRUE(q.step());
    EXPECT_EQ(q.text(0), "integer");
    EXPECT_EQ(q.integer(1), 99'999'999'999'999'990LL);
}

TEST_F(SaveRulesTest, AnEarlyPaymentDiscountIsOfferedUpToItsDateByTheReceiptsDate)
{
    open("SAMINC");
    // A customer's first document with a discount on offer today.
    auto schedules = session->openView("AR0037", "AR");
    schedules->browse("AMTDSCRMTC > 0", true);
    ASSERT_TRUE(schedules->fetch());
    Keyed k = keyed(text(*schedules, "IDCUST"), "5000.00");
    int row = 0;
    QDate discountDate;
    Decimal discount, balance;
    {
        ReceiptViews v = newReceipt(k);
        for (int r = 1; !row; ++r) {
            v.apply->putWithoutVerification("CNTKEY", -r);
            ASSERT_TRUE(v.apply->read()) << "no document with a discount";
            if (v.apply->get("AMTDISC").toDecimal().isZero()) continue;
            row = r;
            discountDate = v.apply->get("DATEDISC").toDate();
            discount = v.apply->get("AMTDISC").toDecimal();
            balance = v.apply->get("PENDNGBAL").toDecimal();
        }
    }
    ASSERT_TRUE(discountDate.isValid());

    // The receipt's date decides: put into the process, or the composed entry's.
    struct Case {
        QDate received;
        bool offered;
    };
    for (const Case& c : {Case{discountDate, true}, Case{discountDate.addDays(1), false}}) {
        SCOPED_TRACE(c.received.toString(Qt::ISODate).toStdString());
        auto p = session->openView("AR0061", "AR");
        p->put("IDCUST", k.customer);
        p->put("DATERMIT", c.received);
        p->process();
        readRow(*p, row);
        EXPECT_EQ(p->get("AMTDISC").toDecimal(), c.offered ? discount : Decimal());
        // The discount the document offers up to its date, whatever the receipt's date.
        EXPECT_EQ(p->get("OBSDISC").toDecimal(), discount);

        ReceiptViews v = ReceiptViews::open(*session, true, true);
        v.batches->browse("CNTBTCH = " + k.batch, true);
        ASSERT_TRUE(v.batches->fetch());
        v.entries->init();
        v.entries->put("IDCUST", k.customer);
        v.entries->put("DATERMIT", c.received);
        v.entries->put("AMTRMIT", k.amount);
        v.apply->put("IDCUST", k.customer);
        v.apply->process();
        readRow(*v.apply, row);
        v.apply->put("APPLY", "Y");
        v.apply->put("PAYMAMT", balance - discount);
        v.apply->put("DISCAMT", discount);
        if (c.offered) {
            v.apply->update();
            v.entries->cancel();
            continue;
        }
        expectRefusal(*session, [&] { v.apply->update(); }, "a discount after its date");
        // The default application takes none; a line written without the process is refused.
        readRow(*v.apply, row);
        v.apply->put("APPLY", "Y");
        v.apply->update();
        EXPECT_EQ(v.apply->get("DISCAMT").toDecimal(), Decimal());
        v.details->init();
        v.details->put("IDINVC", v.apply->get("IDINVC"));
        v.details->put("CNTPAYM", v.apply->get("CNTPAYM"));
        v.details->put("AMTPAYM", "1.00");
        v.details->put("AMTERNDISC", "0.01");
        v.details->insert();
        const QString message = refusalOf([&] { v.entries->insert(); });
        EXPECT_TRUE(message.contains(QString("offers its discount up to %1; a receipt dated %2 takes none")
                                         .arg(discountDate.toString(Qt::ISODate), c.received.toString(Qt::ISODate))))
            << message.toStdString();
    }
}

// A document another entry paid all but its discount of is closed by the discount alone: a payment
// of zero with the discount of what is left; a zero payment with less discount is refused.
TEST_F(SaveRulesTest, ADocumentWhoseDiscountIsAllThatIsLeftIsClosedByItAlone)
{
    open("SAMINC");
    auto schedules = session->openView("AR0037", "AR");
    schedules->browse("AMTDSCRMTC > 0", true);
    ASSERT_TRUE(schedules->fetch());
    const QString customer = text(*schedules, "IDCUST");
    const QString document = text(*schedules, "IDINVC");
    const Decimal discount = schedules->get("AMTDSCRMTC").toDecimal();
    const auto rowOf = [&](View& apply) {
        for (int r = 1;; ++r) {
            apply.putWithoutVerification("CNTKEY", -r);
            if (!apply.read()) return 0;
            if (text(apply, "IDINVC") == document) return r;
        }
    };
    // Another entry pays the balance less the discount, and takes none.
    Keyed first = keyed(customer, "5000.00");
    {
        ReceiptViews v = newReceipt(first);
        const int row = rowOf(*v.apply);
        ASSERT_GT(row, 0);
        const Decimal balance = v.apply->get("PENDNGBAL").toDecimal();
        v.apply->put("APPLY", "Y");
        v.apply->put("PAYMAMT", balance - discount);
        v.apply->put("DISCAMT", Decimal());
        v.apply->update();
        v.entries->insert();
    }
    Keyed second = keyed(customer, "5000.00");
    ReceiptViews v = newReceipt(second);
    const int row = rowOf(*v.apply);
    ASSERT_GT(row, 0);
    ASSERT_EQ(v.apply->get("PENDNGBAL").toDecimal(), discount);
    ASSERT_EQ(v.apply->get("AMTDISC").toDecimal(), discount);
    readRow(*v.apply, row);
    v.apply->put("APPLY", "Y");
    v.apply->put("PAYMAMT", Decimal());
    v.apply->put("DISCAMT", discount - Decimal::fromUnits(1, 2));
    expectRefusal(*session, [&] { v.apply->update(); }, "a zero payment that leaves something");
    readRow(*v.apply, row);
    v.apply->put("APPLY", "Y");
    v.apply->put("PAYMAMT", Decimal());
    v.apply->put("DISCAMT", discount);
    v.apply->update();
    v.entries->insert();
    auto details = session->openView("AR0044", "AR");
    details->browse("CNTBTCH = " + second.batch + " AND CNTITEM = " + second.entry, true);
    ASSERT_TRUE(details->fetch());
    EXPECT_EQ(text(*details, "IDINVC"), document);
    EXPECT_TRUE(details->get("AMTPAYM").toDecimal().isZero());
    EXPECT_EQ(details->get("AMTERNDISC").toDecimal(), discount);
}

// 100.00 received for a customer whose currency it is converted into at 1.48: 67.57.
TEST_F(SaveRulesTest, PrepaymentsAndUnappliedCashKeepTheRateTheyWereConvertedAt)
{
    open("SAMINC");
    struct Case {
        const char* rate;  // put, or nullptr
        const char* stored;
    };
    for (const Case& c : {Case{"1.4800000", "1.4800000"}, Case{nullptr, "1.4799467"}}) {
        SCOPED_TRACE(c.rate ? c.rate : "no rate put");
        ReceiptViews v = ReceiptViews::open(*session, false, false);
        v.batches->browse("CNTBTCH = " + demoBatch("Receipts - new"), true);
        ASSERT_TRUE(v.batches->fetch());
        v.entries->init();
        v.entries->put("RMITTYPE", 3);
        v.entries->put("IDCUST", "1140");
        v.entries->put("AMTRMIT", "100.00");
        if (c.rate) v.entries->put("RATEEXCHTC", c.rate);
        v.details->init();
        v.details->put("AMTPAYM", "67.57");
        v.details->insert();
        v.entries->insert();
        EXPECT_EQ(v.entries->get("RATEEXCHTC").toDecimal().toFixed(7), c.stored);
        EXPECT_EQ(money(*v.entries, "AMTRMITTC"), "67.57");
    }
}

TEST_F(SaveRulesTest, AClaimIsRefusedWhenPutAsItsWriteWouldBe)
{
    open("SAMINC");
    const QString credit = cell(advanceCredits("1110").value(0), 0);
    const Decimal holds = -dec(cell(advanceCredits("1110").value(0), 1));
    ASSERT_FALSE(credit.isEmpty());
    const auto expectPutRefused = [&](View& claims, const char* field, const Value& value, const QString& message) {
        session->errors().clear();
        try {
            claims.put(field, value);
            ADD_FAILURE() << field << " taken";
        } catch (const VbError& e) {
            EXPECT_TRUE(e.description().contains(message)) << e.description().toStdString();
        }
    };

    // Another customer's receipt cannot name the credit.
    {
        ReceiptViews v = newReceipt(keyed("1120", "100.00"));
        v.claims->init();
        expectPutRefused(*v.claims, "DOCNUM", credit, QString("Document %1 is not a document of customer 1120").arg(credit));
    }
    // The customer's own receipt claims no more than is left, its claims held so far counted.
    const Keyed k = keyed("1110", "100.00");
    ReceiptViews v = newReceipt(k);
    v.claims->init();
    v.claims->put("DOCNUM", credit);
    expectPutRefused(*v.claims, "AMTACCTC", holds + dec("0.01"),
                     QString("is more than the %1 that advance credit %2 holds").arg(holds.format(2), credit));
    v.claims->put("AMTACCTC", holds - dec("10.00"));
    v.claims->insert();
    v.claims->init();
    v.claims->put("DOCNUM", credit);
    expectPutRefused(*v.claims, "AMTACCTC", dec("10.01"), "this entry's other claims take");
    v.claims->put("AMTACCTC", dec("10.00"));
    v.claims->insert();

    // The documents listed for the receipt take its held claims as taken: nothing is left to apply.
    v.apply->process();
    const QStringList rows = listed("1110", 1, 1, nullptr, Value(), [](View& p) { return text(p, "IDINVC"); });
    const int row = int(rows.indexOf(credit)) + 1;
    ASSERT_GT(row, 0);
    readRow(*v.apply, row);
    EXPECT_EQ(text(*v.apply, "APPLY"), "X");
    EXPECT_EQ(v.apply->get("PENDNGBAL").toDecimal(), Decimal());
    v.entries->insert();
    EXPECT_EQ(advanceCreditTotal(*session, k), holds.format(2));
}

}  // namespace
