// The receipt views' own rules: batch numbering and statuses, the batch counters, the
// apply-document list and its applications, details held by a new entry, and the AR versions'
// dates and periods.

#include "ReceiptRulesFixture.h"

using namespace vq;
using namespace vq::xapi;
using namespace vq::xapi::support;

namespace {

TEST_F(ReceiptRulesTest, InitNumbersABatchAndTheUpdateAfterItStoresIt)
{
    open("SAMINC");
    const int before = batchCount();
    auto b = session->openView("AR0041", "AR");
    b->putWithoutVerification("CODEPYMTYP", "CA");
    b->putWithoutVerification("CNTBTCH", "0");
    b->init();
    const auto number = b->get("CNTBTCH").toInt();
    EXPECT_EQ(number, before + 1);
    // A second Init elsewhere meanwhile proposes the same number and stores first.
    auto other = session->openView("AR0041", "AR");
    other->init();
    other->update();
    EXPECT_EQ(other->get("CNTBTCH").toInt(), number);
    b->put("BATCHDESC", "Sorbex - today");
    b->put("DATEBTCH", site.today());
    b->update();
    EXPECT_EQ(b->get("CNTBTCH").toInt(), number + 1);
    auto stored = storedBatch(QString::number(number + 1));
    ASSERT_TRUE(stored);
    EXPECT_EQ(text(*stored, "BATCHDESC"), "Sorbex - today");
    EXPECT_EQ(text(*stored, "IDBANK"), "CHQ");
    EXPECT_EQ(text(*stored, "CODECURN"), "USD");
    EXPECT_EQ(stored->get("BATCHSTAT"), Value(1LL));
    EXPECT_EQ(stored->get("CNTENTER"), Value(0LL));
    EXPECT_EQ(money(*stored, "AMTENTER"), "0.00");

    // A stray Init or RecordGenerate stores nothing; an Update after RecordGenerate is refused.
    auto stray = session->openView("AR0041", "AR");
    stray->init();
    stray->recordClear();
    stray->recordGenerate(false);
    expectRefusal(*session, [&] { stray->update(); }, "update of a generated batch");
    stray.reset();
    EXPECT_EQ(batchCount(), before + 2);
}

// A deleted batch's number is not given again, whichever session makes the next batch, nor taken
// when a caller puts it: the company's last batch number only grows, as a batch's last entry
// number does. A batch stored under a number of its own raises it too.
TEST_F(ReceiptRulesTest, ADeletedBatchsNumberIsNotGivenAgain)
{
    struct Case {
        const char* company;
        int deleted;    // the newest batches deleted, newest first
        bool ownNumber; // the first new batch stored under a number put by the caller
    };
    const Case cases[] = {
        {"SAMLTD", 1, false},
        {"SAMINC", 2, false},
        {"OLDLTD", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.company);
        open(c.company);
        const auto makeBatch = [&](Session& s, std::int64_t number = 0) {
            auto b = s.openView("AR0041", "AR");
            b->init();
            if (number != 0) b->put("CNTBTCH", number);
            b->update();
            return b->get("CNTBTCH").toInt();
        };
        std::vector<std::int64_t> made;
        made.push_back(makeBatch(*session, c.ownNumber ? 40000 : 0));
        for (int i = 1; i < c.deleted; ++i) made.push_back(makeBatch(*session));
        if (c.ownNumber) {
            EXPECT_EQ(made.front(), 40000);
        }
        // Deleted by another workstation, the newest first.
        {
            auto other = site.open(c.company);
            for (auto it = made.rbegin(); it != made.rend(); ++it) {
                auto b = other->openView("AR0041", "AR");
                b->browse("CNTBTCH = " + QString::number(*it), true);
                ASSERT_TRUE(b->fetch());
                b->remove();
            }
        }
        ASSERT_FALSE(storedBatch(QString::number(made.back())));
        const std::int64_t next = makeBatch(*session);
        EXPECT_EQ(next, made.back() + 1) << "the deleted batch's number is not given again";
        auto other = site.open(c.company);
        EXPECT_EQ(makeBatch(*other), next + 1);
        // Nor is it taken when put: the batch is refused and nothing is stored under it.
        expectRefusal(*other, [&] { makeBatch(*other, made.back()); }, "a deleted batch's number put");
        EXPECT_FALSE(storedBatch(QString::number(made.back())));
        session.reset();
    }
}

TEST_F(ReceiptRulesTest, BatchesThatAreNotOpenOrReadyRefuseEveryWrite)
{
    open("SAMINC");
    const QString posted = demoBatch("Receipts - posted");
    const QString before = receiptTables(site, "SAMINC");
    auto b = storedBatch(posted);
    b->put("BATCHDESC", "Changed");
    expectRefusal(*session, [&] { b->update(); }, "posted batch update");
    b->putWithoutVerification("PROCESSCMD", "2");
    expectRefusal(*session, [&] { b->process(); }, "posted batch opened for entries");

    Keyed k = keyed("1140", "10.00");
    k.batch = posted;
    k.entry = nextEntry(posted);
    Steps steps;
    expectRefusal(*session, [&] { postUnappliedCash(*session, k, steps); }, "entry into a posted batch");
    // A detail of an entry already in the posted batch.
    ReceiptViews v = ReceiptViews::open(*session, false, false);
    v.batches->browse("CNTBTCH = " + posted, true);
    ASSERT_TRUE(v.batches->fetch());
    v.entries->browse("CNTBTCH = " + posted, true);
    ASSERT_TRUE(v.entries->fetch());
    expectRefusal(*session, [&] { v.entries->remove(); }, "entry deleted from a posted batch");
    v.lines->init();
    v.lines->put("IDACCT", "4500");
    v.lines->put("AMTDIST", "1.00");
    expectRefusal(*session, [&] { v.lines->insert(); }, "line added to a posted batch");
    EXPECT_EQ(receiptTables(site, "SAMINC"), before);

    // A batch ready to post still takes entries; a batch command other than 0 and 2 is refused.
    k.batch = demoBatch("Receipts - ready to post");
    k.entry = nextEntry(k.batch);
    ASSERT_TRUE(postUnappliedCash54(*session, k, steps));
    auto ready = storedBatch(k.batch);
    for (const char* command : {"0", "2"}) {
        ready->putWithoutVerification("PROCESSCMD", command);
        ready->process();
    }
    ready->putWithoutVerification("PROCESSCMD", "5");
    expectRefusal(*session, [&] { ready->process(); }, "unknown batch command");
}

TEST_F(ReceiptRulesTest, BatchCountersFollowTheEntriesWhateverIsPut)
{
    open("SAMINC");
    Keyed k = keyed("1100", "40.00");
    auto stale = storedBatch(k.batch);  // read before the entries exist
    Steps steps;
    ASSERT_TRUE(postUnappliedCash54(*session, k, steps));
    const QString first = k.entry;
    k.entry = nextEntry(k.batch);
    ASSERT_TRUE(postUnappliedCash54(*session, k, steps));
    stale->put("CNTLASTITM", "1");
    stale->put("BATCHDESC", "Renamed");
    stale->update();
    EXPECT_EQ(stale->get("CNTENTER"), Value(2LL));
    EXPECT_EQ(money(*stale, "AMTENTER"), "80.00");
    EXPECT_EQ(text(*stale, "CNTLASTITM"), k.entry) << "the last entry number never goes down";

    // Changing an entry's amount and deleting an entry keep the totals.
    auto e = storedEntry(k);
    e->put("AMTRMIT", "15.00");
    e->update();
    EXPECT_EQ(money(*storedBatch(k.batch), "AMTENTER"), "55.00");
    k.entry = first;
    storedEntry(k)->remove();
    auto b = storedBatch(k.batch);
    EXPECT_EQ(b->get("CNTENTER"), Value(1LL));
    EXPECT_EQ(money(*b, "AMTENTER"), "15.00");
    auto d = session->openView("AR0044", "AR");
    EXPECT_TRUE(fetchAll(*d, "CNTLINE", "CNTBTCH = " + k.batch + " AND CNTITEM = " + first).isEmpty());
}

TEST_F(ReceiptRulesTest, TheProcessListsByTypeAndOrderFromTheStartingValue)
{
    open("SAMINC");
    const QStringList all = listing("1110", 1, 1);
    ASSERT_GE(all.size(), 3);
    QStringList sorted = all;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(all, sorted) << "by document number";
    const QStringList credits = listing("1110", 4, 1);
    ASSERT_FALSE(credits.isEmpty());
    for (const QString& r : credits) EXPECT_EQ(cell(r, 1), "3");
    EXPECT_EQ(listing("1110", 2, 1).size() + listing("1110", 3, 1).size() + credits.size(), all.size());

    const QDate from = QDate::fromString(cell(all[1], 2), Qt::ISODate);
    const QStringList byDue = listing("1110", 1, 3, "STDOCDTE", from);
    ASSERT_FALSE(byDue.isEmpty());
    for (int i = 0; i < byDue.size(); ++i) {
        EXPECT_GE(cell(byDue[i], 2), from.toString(Qt::ISODate));
        if (i) {
            EXPECT_LE(cell(byDue[i - 1], 2), cell(byDue[i], 2));
        }
    }
    const QStringList byBalance = listing("1110", 1, 6, "STDOCAMT", Value("100.00"));
    for (const QString& r : byBalance) EXPECT_GE(dec(cell(r, 3)), Decimal(100));
    const QString last = cell(all.last(), 0);
    QStringList fromLast;
    for (const QString& r : all)
        if (cell(r, 0) == last) fromLast << r;
    EXPECT_EQ(listing("1110", 1, 1, "STDOCSTR", Value(last)), fromLast);
}

TEST_F(ReceiptRulesTest, OtherUnpostedEntriesShowAsPending)
{
    open("SAMINC");
    // The demo's open batch applies 1120's first two documents.
    Keyed k = keyed("1120", "10.00");
    const QStringList docs = documents(k);
    ASSERT_GE(docs.size(), 2);
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(cell(docs[r], 0), "Pend");
        EXPECT_NE(cell(docs[r], 6), "0.00");
        EXPECT_EQ(dec(cell(docs[r], 3)), dec(cell(docs[r], 5)) - dec(cell(docs[r], 6)));
    }
    // Seen from that entry itself, its documents are applied.
    Keyed own = k;
    own.batch = demoBatch("Receipts - open");
    own.entry = "1";
    EXPECT_EQ(cell(savedReceiptDocuments(*session, own).value(0), 0), cell(docs[0], 1));
}

TEST_F(ReceiptRulesTest, ApplicationsStayWithinTheBalanceAndTheUnappliedAmount)
{
    open("SAMINC");
    Keyed k = keyed("1110", "100.00");
    // A first invoice above the receipt, a second invoice and a credit note.
    const QStringList docs = documents(k);
    int first = 0, invoice = 0, credit = 0;
    for (int r = 1; r <= docs.size(); ++r) {
        const Decimal balance = dec(cell(docs[r - 1], 3));
        if (balance.isNegative()) credit = r;
        else if (!first && balance > Decimal(100)) first = r;
        else if (!invoice) invoice = r;
    }
    ASSERT_TRUE(first && invoice && credit);
    ReceiptViews v = newReceipt(k);
    View& p = *v.apply;
    expectRefusal(*session, [&] { p.put("APPLY", "Y"); }, "apply before any Read");
    readRow(p, first);
    expectRefusal(*session, [&] { p.put("APPLY", "Z"); }, "apply Z");
    p.put("APPLY", "Y");
    p.putWithoutVerification("PAYMAMT", "100.01");
    expectRefusal(*session, [&] { p.update(); }, "more than the receipt");
    readRow(p, first);
    p.put("APPLY", "Y");
    p.putWithoutVerification("PAYMAMT", "-5.00");
    expectRefusal(*session, [&] { p.update(); }, "the wrong sign");
    readRow(p, first);
    p.put("APPLY", "Y");
    p.update();
    EXPECT_EQ(text(p, "APPLY"), "Y");
    EXPECT_EQ(money(p, "AMTRMIT"), "100.00");
    // Nothing left for a second invoice; a credit note is applied whole and leaves more.
    readRow(p, invoice);
    p.put("APPLY", "Y");
    expectRefusal(*session, [&] { p.update(); }, "nothing left to apply");
    readRow(p, credit);
    p.put("APPLY", "Y");
    p.update();
    const Decimal creditAmount = p.get("AMTRMIT").toDecimal();
    EXPECT_EQ(creditAmount, p.get("AMTDUE").toDecimal());
    readRow(p, invoice);
    p.put("APPLY", "Y");
    p.update();
    const Decimal net = dec(cell(docs[invoice - 1], 3)) - dec(cell(docs[invoice - 1], 4));
    EXPECT_EQ(p.get("AMTRMIT").toDecimal(), net >= -creditAmount ? -creditAmount : net) << "what the credit note freed";
    // Taken back, and applied again with an amount of its own.
    p.put("APPLY", "N");
    p.update();
    EXPECT_EQ(text(p, "APPLY"), "N");
    p.put("APPLY", "Y");
    p.putWithoutVerification("PAYMAMT", "1.50");
    p.update();
    v.entries->insert();
    auto e = storedEntry(k);
    EXPECT_EQ(money(*e, "AMTPAYMTC"), (Decimal(100) + creditAmount + dec("1.50")).toFixed(2));
    EXPECT_EQ(money(*e, "REMUNAPLTC"), (-creditAmount - dec("1.50")).toFixed(2));
}

TEST_F(ReceiptRulesTest, TwoEntriesCannotTogetherPayMoreThanADocumentsBalance)
{
    open("SAMINC");
    Keyed k = keyed("1110", "100000.00");
    ReceiptViews first = newReceipt(k);
    readRow(*first.apply, 1);
    first.apply->put("APPLY", "Y");
    first.apply->update();
    const QString before = receiptTables(site, "SAMINC");
    // Another entry (numbered `offset` after the first) applies the document of `row` whole, and
    // is saved first.
    const auto savedFirst = [&](int offset, int row) {
        Keyed other = k;
        other.entry = QString::number(k.entry.toInt() + offset);
        ReceiptViews v = newReceipt(other);
        readRow(*v.apply, row);
        v.apply->put("APPLY", "Y");
        v.apply->update();
        v.entries->insert();
    };
    savedFirst(1, 1);
    const QString afterSecond = receiptTables(site, "SAMINC");
    EXPECT_NE(afterSecond, before);
    expectRefusal(*session, [&] { first.entries->insert(); }, "the document's balance is taken");
    EXPECT_EQ(receiptTables(site, "SAMINC"), afterSecond);

    // The same for applications held by a saved entry: its Update writes none of them.
    Keyed k3 = k;
    k3.entry = QString::number(k.entry.toInt() + 2);
    ReceiptViews third = newReceipt(k3);
    third.entries->insert();
    for (int row : {2, 3}) {
        readRow(*third.apply, row);
        third.apply->put("APPLY", "Y");
        third.apply->update();
    }
    savedFirst(3, 3);
    const QString afterFourth = receiptTables(site, "SAMINC");
    expectRefusal(*session, [&] { third.entries->update(); }, "the document's balance is taken");
    EXPECT_EQ(receiptTables(site, "SAMINC"), afterFourth);
    expectConsistent(site, "SAMINC");
}

// Applications to a saved receipt are held with its header, as a new receipt's are: nothing is
// stored before the header's Update and everything with it; the header's Cancel drops them.
TEST_F(ReceiptRulesTest, ApplicationsToAStoredReceiptAreWrittenWithItsUpdate)
{
    open("SAMINC");
    Keyed k = keyed("1110", "300.00");
    k.applyRows = {1};
    k.applyAmounts = {"100.00"};
    Steps steps;
    ASSERT_TRUE(postReceipts54(*session, k, steps));
    const QString saved = receiptTables(site, "SAMINC");
    const auto expectShown = [&](View& p, const char* first, const char* second) {
        readRow(p, 1);
        EXPECT_EQ(text(p, "APPLY"), first);
        readRow(p, 2);
        EXPECT_EQ(text(p, "APPLY"), second);
    };
    const auto changeApplications = [&](ReceiptViews& v) {
        expectShown(*v.apply, "Y", "N");
        readRow(*v.apply, 1);
        v.apply->put("APPLY", "N");
        v.apply->update();
        readRow(*v.apply, 2);
        v.apply->put("APPLY", "Y");
        v.apply->putWithoutVerification("PAYMAMT", "10.00");
        v.apply->update();
        EXPECT_EQ(money(*v.apply, "AMTRMIT"), "10.00");
        expectShown(*v.apply, "N", "Y");
        EXPECT_EQ(receiptTables(site, "SAMINC"), saved) << "nothing is stored before the header's Update";
    };
    {
        ReceiptViews v = savedReceipt(k);
        ASSERT_TRUE(v.entries->exists());
        changeApplications(v);
        v.entries->cancel();
        expectShown(*v.apply, "Y", "N");
        v.entries->update();
        EXPECT_EQ(receiptTables(site, "SAMINC"), saved) << "the Cancel dropped what was held";
    }
    ReceiptViews v = savedReceipt(k);
    changeApplications(v);
    v.entries->update();
    EXPECT_EQ(money(*storedEntry(k), "AMTPAYMTC"), "10.00");
    EXPECT_EQ(money(*v.entries, "REMUNAPLTC"), "290.00") << "the composed header shows the new totals";
    expectShown(*v.apply, "N", "Y");
    EXPECT_EQ(showReceipts(*session, k).size(), 1);
    expectConsistent(site, "SAMINC");
}

// A saved receipt's unapplied amount follows every application held for it, taken back or
// changed: what is left is offered by default, and no more than that is taken; the header's
// Update writes what was held.
TEST_F(ReceiptRulesTest, ASavedReceiptOffersWhatItsOtherApplicationsLeave)
{
    open("SAMINC");
    // Three rows whose net balance covers more than the whole receipt.
    std::vector<int> rows;
    const QStringList nets = listed("1110", 1, 1, nullptr, Value(), [](View& p) {
        return (p.get("PENDNGBAL").toDecimal() - p.get("AMTDISC").toDecimal()).toFixed(2);
    });
    for (int r = 1; r <= nets.size() && rows.size() < 3; ++r)
        if (dec(nets[r - 1]) >= dec("50.00")) rows.push_back(r);
    ASSERT_EQ(rows.size(), 3u) << nets.join(' ').toStdString();

    Keyed k = keyed("1110", "30.00");
    k.applyRows = {rows[0]};
    Steps posting;
    ASSERT_TRUE(postReceipts54(*session, k, posting));
    ASSERT_EQ(money(*storedEntry(k), "AMTPAYMTC"), "30.00");
    ReceiptViews v = savedReceipt(k);
    ASSERT_TRUE(v.entries->exists());

    struct Step {
        int row;
        const char* apply;
        const char* amount;   // PAYMAMT put, or nullptr for the default amount
        const char* applied;  // what the receipt applies in all after it; nullptr: refused
    };
    // What the process shows the receipt applying to the three rows.
    const auto shownApplied = [&] {
        Decimal total;
        for (int row : rows) {
            readRow(*v.apply, row);
            total += v.apply->get("AMTRMIT").toDecimal();
        }
        return total.toFixed(2);
    };
    const Step steps[] = {
        {rows[0], "N", nullptr, "0.00"},   // takes the whole receipt back
        {rows[1], "Y", "10.00", "10.00"},
        {rows[2], "Y", nullptr, "30.00"},  // the 20.00 left
        {rows[1], "Y", "10.00", "30.00"},  // its own 10.00 again: not counted twice
        {rows[0], "Y", nullptr, nullptr},  // nothing left to offer
        {rows[2], "Y", "20.01", nullptr},  // a cent more than its own 20.00 and what is left
        {rows[2], "N", nullptr, "10.00"},
        {rows[0], "Y", nullptr, "30.00"},  // the 20.00 given back
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(QString("row %1 %2 %3").arg(s.row).arg(s.apply, s.amount ? s.amount : "").toStdString());
        readRow(*v.apply, s.row);
        v.apply->put("APPLY", s.apply);
        if (s.amount) v.apply->putWithoutVerification("PAYMAMT", s.amount);
        if (!s.applied) {
            expectRefusal(*session, [&] { v.apply->update(); }, "more than the receipt has left");
            continue;
        }
        v.apply->update();
        EXPECT_EQ(shownApplied(), s.applied);
        EXPECT_EQ(money(*storedEntry(k), "AMTPAYMTC"), "30.00") << "held until the header's Update";
    }
    v.entries->update();
    EXPECT_EQ(money(*storedEntry(k), "AMTPAYMTC"), "30.00");
    EXPECT_EQ(money(*v.entries, "REMUNAPLTC"), "0.00");
    const std::pair<int, const char*> stored[] = {{rows[0], "20.00"}, {rows[1], "10.00"}, {rows[2], "0.00"}};
    for (const auto& [row, amount] : stored) {
        readRow(*v.apply, row);
        EXPECT_EQ(money(*v.apply, "AMTRMIT"), amount) << "row " << row;
    }
    expectConsistent(site, "SAMINC");
}

TEST_F(ReceiptRulesTest, AReleasedEntryDropsWhatItHeldAndADetailNeedsAnEntry)
{
    open("SAMINC");
    const QString before = receiptTables(site, "SAMINC");
    Keyed k = keyed("1110", "50.00");
    {
        ReceiptViews v = newReceipt(k);
        readRow(*v.apply, 1);
        v.apply->put("APPLY", "Y");
        v.apply->update();
        holdLineAndClaim(v);
    }
    EXPECT_EQ(receiptTables(site, "SAMINC"), before);
    EXPECT_EQ(cell(documents(k).value(0), 0), "No");

    ReceiptViews v = ReceiptViews::open(*session, true, true);
    v.details->put("IDCUST", "1110");
    expectRefusal(*session, [&] { v.details->insert(); }, "a detail with no entry record");
}

TEST_F(ReceiptRulesTest, DatesAndPeriodsFollowTheArVersion)
{
    open("SAMINC");  // 54A: the period as put, the posting date from the receipt date
    Keyed k = keyed("1100", "5.00");
    ReceiptViews v = ReceiptViews::open(*session, false, false);
    v.batches->browse("CNTBTCH = " + k.batch, true);
    ASSERT_TRUE(v.batches->fetch());
    v.entries->init();
    EXPECT_EQ(text(*v.entries, "CNTITEM"), k.entry);
    EXPECT_EQ(v.entries->get("DATERMIT").toDate(), site.today());
    EXPECT_TRUE(v.entries->get("DATEBUS").isNoDate());
    EXPECT_EQ(text(*v.entries, "CODEPAYM"), "CHECK");
    expectRefusal(*session, [&] { v.entries->put("FISCPER", "14"); }, "period 14");
    v.entries->put("RMITTYPE", 3);
    v.entries->put("IDCUST", "1100");
    v.entries->put("AMTRMIT", "5.00");
    v.entries->put("DATERMIT", site.today().addDays(-3));
    v.entries->put("FISCYR", "1999");
    v.entries->put("FISCPER", "1");
    expectRefusal(*session, [&] { v.entries->insert(); }, "a year outside the calendar");
    v.entries->put("FISCYR", k.year);
    v.entries->insert();
    EXPECT_EQ(text(*v.entries, "FISCPER"), "01");
    EXPECT_EQ(v.entries->get("DATEBUS").toDate(), site.today().addDays(-3));

    open("SAMLTD");  // 55A: year and period from the posting date
    k = keyed("1100", "5.00");
    v = ReceiptViews::open(*session, false, false);
    v.batches->browse("CNTBTCH = " + k.batch, true);
    ASSERT_TRUE(v.batches->fetch());
    v.entries->init();
    EXPECT_EQ(v.entries->get("DATEBUS").toDate(), site.today());
    v.entries->put("RMITTYPE", 3);
    v.entries->put("IDCUST", "1100");
    v.entries->put("AMTRMIT", "5.00");
    v.entries->put("FISCYR", "1999");
    v.entries->put("FISCPER", "13");
    v.entries->put("DATEBUS", QDate(site.today().year() - 1, 2, 10));
    v.entries->insert();
    EXPECT_EQ(text(*v.entries, "FISCYR"), QString::number(site.today().year() - 1));
    EXPECT_EQ(text(*v.entries, "FISCPER"), "02");
    v.entries->init();
    v.entries->put("IDCUST", "1100");
    v.entries->put("AMTRMIT", "5.00");
    v.entries->put("DATEBUS", QDate(1990, 1, 1));
    expectRefusal(*session, [&] { v.entries->insert(); }, "a posting date outside the calendar");
}

TEST_F(ReceiptRulesTest, EachReadPutsTheDetailOnTheDocumentsLineWhateverWasPutInBetween)
{
    open("SAMINC");
    Keyed k = keyed("1110", "100000.00");
    ReceiptViews v = newReceipt(k);
    View& p = *v.apply;
    View& d = *v.details;
    readRow(p, 2);
    p.put("APPLY", "Y");
    p.update();
    const QString applied = money(p, "AMTRMIT");
    ASSERT_NE(applied, "0.00");
    // Row by row, the detail names the row's document and pays what this receipt applies to it;
    // a put into the detail between two reads does not stay on the next document's line.
    const struct {
        int row;
        const char* paid;
    } reads[] = {{1, "0.00"}, {3, "0.00"}, {2, nullptr}, {3, "0.00"}, {1, "0.00"}, {2, nullptr}};
    for (const auto& r : reads) {
        SCOPED_TRACE(r.row);
        readRow(p, r.row);
        EXPECT_EQ(text(d, "IDINVC"), text(p, "IDINVC"));
        EXPECT_EQ(text(d, "CNTPAYM"), text(p, "CNTPAYM"));
        EXPECT_EQ(money(d, "AMTPAYM"), r.paid ? QString(r.paid) : applied);
        EXPECT_EQ(text(d, "IDDOCMTCH"), "");
        d.putWithoutVerification("AMTPAYM", "5.00");
        d.putWithoutVerification("IDDOCMTCH", "IN999");
    }
}

TEST_F(ReceiptRulesTest, TheDemoCompaniesHaveBatchesOfEveryStatus)
{
    for (const char* company : {"SAMLTD", "SAMINC", "OLDLTD"}) {
        SCOPED_TRACE(company);
        open(company);
        auto b = session->openView("AR0041", "AR");
        EXPECT_EQ(fetchAll(*b, "BATCHSTAT", "CODEPYMTYP = CA"), QStringList({"3", "7", "1", "1"}));
        auto e = session->openView("AR0042", "AR");
        EXPECT_EQ(fetchAll(*e, "RMITTYPE", "CNTBTCH = " + demoBatch("Receipts - open")),
                  QStringList({"1", "1", "2", "3", "5"}));
        EXPECT_EQ(fetchAll(*e, "CNTITEM", "CNTBTCH = " + demoBatch("Receipts - new")).size(), 0);
    }
}

}  // namespace
