// The receipt views with many records: a long list of documents comes in the same order page
// after page whichever keys are read, and the batch counters follow every entry write (and no
// refused one) without being counted again.

#include "ReceiptRulesFixture.h"

#include "vqadmin/demo/DemoData.h"

#include <functional>
#include <tuple>

using namespace vq;
using namespace vq::xapi;
using namespace vq::xapi::support;

namespace {

TEST_F(ReceiptRulesTest, ALongListComesInTheSameOrderWhicheverKeysAreRead)
{
    // Several pages of documents whose order fields tie often, so that ties straddle the pages.
    const QString customer = "1110";
    const QString path = site.databasePath("SAMINC");
    demo::addDocuments(path, customer, 700, site.today());
    {
        sql::Database db(path, sql::Database::Mode::ReadWrite);
        db.exec("UPDATE ar_scheduled_payments SET IDCUSTPO = 'PO' || (CAST(substr(IDINVC, 2) AS INTEGER) % 37), "
                "IDORDRNBR = 'SO' || (CAST(substr(IDINVC, 2) AS INTEGER) % 11) WHERE IDINVC LIKE 'D%'");
    }
    // What each order lists: every open document of the customer sorted on the order's field,
    // then by document and payment number.
    struct Doc {
        QString number, po, order;
        std::int64_t payment, type, due, date, balance;
        QString id() const { return number + "/" + QString::number(payment); }
    };
    std::vector<Doc> docs;
    {
        sql::Database db(path, sql::Database::Mode::ReadWrite);
        auto q = db.query("SELECT IDINVC, CNTPAYM, TXTTRXTYPE, IDCUSTPO, IDORDRNBR, DATEDUE, DATEINVC, AMTPYMRMTC "
                          "FROM ar_scheduled_payments WHERE IDCUST = ? AND AMTPYMRMTC <> 0 ORDER BY IDINVC, CNTPAYM");
        q.bind(1, customer);
        while (q.step())
            docs.push_back({q.text(0), q.text(3), q.text(4), q.integer(1), q.integer(2), q.integer(5), q.integer(6),
                            q.integer(7)});
    }
    ASSERT_GT(docs.size(), 700u);
    const auto sortedBy = [&](auto key) {
        std::vector<Doc> out = docs;
        std::stable_sort(out.begin(), out.end(), [&](const Doc& a, const Doc& b) { return key(a) < key(b); });
        QStringList ids;
        for (const Doc& d : out) ids << d.id();
        return ids;
    };
    open("SAMINC");
    const auto id = [](View& p) { return text(p, "IDINVC") + "/" + text(p, "CNTPAYM"); };
    const auto ids = [&](short showType, short orderBy, const char* startField = nullptr, const Value& start = Value()) {
        return listed(customer, showType, orderBy, startField, start, id);
    };
    struct Case {
        short orderBy;
        QStringList expected;
    };
    const Case cases[] = {
        {1, sortedBy([](const Doc& d) { return std::tuple(d.number, d.payment); })},
        {2, sortedBy([](const Doc& d) { return std::tuple(d.po, d.number, d.payment); })},
        {3, sortedBy([](const Doc& d) { return std::tuple(d.due, d.number, d.payment); })},
        {4, sortedBy([](const Doc& d) { return std::tuple(d.order, d.number, d.payment); })},
        {5, sortedBy([](const Doc& d) { return std::tuple(d.date, d.number, d.payment); })},
        {6, sortedBy([](const Doc& d) { return std::tuple(d.balance, d.number, d.payment); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orderBy);
        EXPECT_EQ(ids(1, c.orderBy), c.expected);
    }

    // A type and a starting value narrow the same order.
    QStringList invoicesFromPo20;
    for (const QString& listedId : cases[1].expected) {
        const Doc& d = *std::find_if(docs.begin(), docs.end(), [&](const Doc& x) { return x.id() == listedId; });
        if (d.type == 1 && d.po >= "PO20") invoicesFromPo20 << listedId;
    }
    ASSERT_GT(invoicesFromPo20.size(), 200);
    EXPECT_EQ(ids(2, 2, "CUSTPO", Value("PO20")), invoicesFromPo20);

    // Each order's starting value lists from there on, wherever it falls among the pages.
    const Doc& middle = docs[docs.size() / 2];
    const auto date = [](std::int64_t stored) { return QDate(int(stored / 10000), int(stored / 100 % 100), int(stored % 100)); };
    struct Start {
        const char* field;
        Value start;
        std::function<bool(const Doc&)> listed;
    };
    const Start starts[] = {
        {"STDOCSTR", Value(middle.number), [&](const Doc& d) { return d.number >= middle.number; }},
        {"CUSTPO", Value(middle.po), [&](const Doc& d) { return d.po >= middle.po; }},
        {"STDOCDTE", Value(date(middle.due)), [&](const Doc& d) { return d.due >= middle.due; }},
        {"ORDRNBR", Value(middle.order), [&](const Doc& d) { return d.order >= middle.order; }},
        {"STDOCDTE", Value(date(middle.date)), [&](const Doc& d) { return d.date >= middle.date; }},
        {"STDOCAMT", Value(Decimal::fromUnits(middle.balance, 3)), [&](const Doc& d) { return d.balance >= middle.balance; }},
    };
    for (std::size_t i = 0; i < std::size(starts); ++i) {
        SCOPED_TRACE(cases[i].orderBy);
        QStringList expected;
        for (const QString& listedId : cases[i].expected)
            if (starts[i].listed(*std::find_if(docs.begin(), docs.end(), [&](const Doc& d) { return d.id() == listedId; })))
                expected << listedId;
        ASSERT_GT(expected.size(), 64);
        ASSERT_LT(expected.size(), cases[i].expected.size());
        EXPECT_EQ(ids(1, cases[i].orderBy, starts[i].field, starts[i].start), expected);
    }

    // Keys read out of turn, far ahead and back, and a Browse of the whole list.
    auto p = session->openView("AR0061", "AR");
    p->put("IDCUST", customer);
    p->put("ORDERBY", short(2));
    p->process();
    const QStringList& byPo = cases[1].expected;
    for (int key : {650, 1, 649, 700, 2, 651}) {
        SCOPED_TRACE(key);
        p->putWithoutVerification("CNTKEY", -key);
        ASSERT_TRUE(p->read());
        EXPECT_EQ(id(*p), byPo[key - 1]);
    }
    p->putWithoutVerification("CNTKEY", -(int(byPo.size()) + 1));
    EXPECT_FALSE(p->read());
    p->browse("", true);
    QStringList browsed;
    while (p->fetch()) browsed << id(*p);
    EXPECT_EQ(browsed.size(), byPo.size());
}

// Rows read anywhere in a long list show what this receipt and the other entries apply as it
// stands: a row applied since it was listed, the row read next (its entry detail keeps nothing of
// the one before), and, listed again, another clerk's application saved meanwhile.
TEST_F(ReceiptRulesTest, EveryPageShowsWhatThisReceiptAndOtherClerksApply)
{
    const QString customer = "1110";
    demo::addDocuments(site.databasePath("SAMINC"), customer, 400, site.today());
    open("SAMINC");
    Keyed k = keyed(customer, "1000.00");
    ReceiptViews v = newReceipt(k);
    // Apply, document, pending balance, applied, net balance, pending payments; the detail's
    // document and applied amount.
    const auto row = [&](int n) {
        readRow(*v.apply, n);
        View& p = *v.apply;
        return QStringList{text(p, "APPLY"), text(p, "IDINVC"), money(p, "PENDNGBAL"), money(p, "AMTRMIT"),
                           money(p, "AMTNET"), money(p, "PNDPAYTOT"), text(*v.details, "IDINVC"),
                           money(*v.details, "AMTPAYM")};
    };
    // Row 300 lies beyond the first pages; 301 is its neighbour.
    const QStringList before = row(300);
    const QString document = before[1], balance = before[2];
    EXPECT_EQ(before, QStringList({"N", document, balance, "0.00", balance, "0.00", document, "0.00"}));
    const QString net = (dec(balance) - dec("10.00")).toFixed(2);
    v.apply->put("APPLY", "Y");
    v.apply->put("PAYMAMT", "10.00");
    v.apply->update();
    EXPECT_EQ(row(300), QStringList({"Y", document, balance, "10.00", net, "0.00", document, "10.00"}));
    const QStringList next = row(301);
    EXPECT_EQ(next, QStringList({"N", next[1], next[2], "0.00", next[2], "0.00", next[1], "0.00"}));
    EXPECT_EQ(row(300), QStringList({"Y", document, balance, "10.00", net, "0.00", document, "10.00"}));

    // Another clerk saves a receipt that pays 5.00 of row 301's document.
    {
        std::shared_ptr<Session> other = site.open("SAMINC");
        ReceiptViews o = ReceiptViews::open(*other, true, true);
        o.batches->browse("CNTBTCH = " + k.batch, true);
        ASSERT_TRUE(o.batches->fetch());
        o.entries->init();
        o.entries->put("IDCUST", customer);
        o.entries->put("AMTRMIT", "5.00");
        o.apply->put("IDCUST", customer);
        o.apply->put("CNTBTCH", k.batch);
        o.apply->process();
        readRow(*o.apply, 301);
        ASSERT_EQ(text(*o.apply, "IDINVC"), next[1]);
        o.apply->put("APPLY", "Y");
        o.apply->update();
        o.entries->insert();
    }
    v.apply->process();
    const QString left = (dec(next[2]) - dec("5.00")).toFixed(2);
    EXPECT_EQ(row(301), QStringList({"X", next[1], left, "0.00", left, "5.00", next[1], "0.00"}));
    EXPECT_EQ(row(300), QStringList({"Y", document, balance, "10.00", net, "0.00", document, "10.00"}));

    // Saved, the receipt's own application shows from the stored entry.
    v.entries->insert();
    k.entry = text(*v.entries, "CNTITEM");
    v = savedReceipt(k);
    EXPECT_EQ(row(300), QStringList({"Y", document, balance, "10.00", net, "0.00", document, "10.00"}));
    EXPECT_EQ(row(301), QStringList({"X", next[1], left, "0.00", left, "5.00", next[1], "0.00"}));
}

TEST_F(ReceiptRulesTest, BatchCountersFollowEachWriteAndNoRefusedOne)
{
    open("SAMINC");
    Keyed k = keyed("1110", "40.00");
    const auto counters = [&] {
        auto b = storedBatch(k.batch);
        return QStringLiteral("%1 %2").arg(b->get("CNTENTER").toInt()).arg(money(*b, "AMTENTER"));
    };
    const QString empty = counters();
    Steps steps;
    QStringList entries;
    for (const char* amount : {"40.00", "12.50", "7.25"}) {
        k.amount = dec(amount);
        k.entry = nextEntry(k.batch);
        ASSERT_TRUE(postUnappliedCash54(*session, k, steps));
        entries << k.entry;
    }
    EXPECT_EQ(counters(), "3 59.75");

    // Refused writes leave the counters as they were: an entry of no known type, a receipt
    // whose held application takes a document past its balance.
    k.entry = entries[1];
    auto e = storedEntry(k);
    e->put("AMTRMIT", "100.00");
    e->putWithoutVerification("RMITTYPE", "9");
    expectRefusal(*session, [&] { e->update(); }, "an entry of no known type");
    EXPECT_EQ(counters(), "3 59.75");
    Keyed big = keyed("1110", "100000.00");
    ReceiptViews other = newReceipt(big);
    readRow(*other.apply, 1);
    other.apply->put("APPLY", "Y");
    other.apply->update();
    ReceiptViews v = newReceipt(keyed("1110", "100000.00"));
    v.entries->put("CNTITEM", QString::number(big.entry.toInt() + 1));
    readRow(*v.apply, 1);
    v.apply->put("APPLY", "Y");
    v.apply->update();
    other.entries->insert();
    EXPECT_EQ(counters(), QStringLiteral("4 %1").arg((dec("59.75") + dec("100000.00")).toFixed(2)));
    expectRefusal(*session, [&] { v.entries->insert(); }, "the document's balance is taken");
    EXPECT_EQ(counters(), QStringLiteral("4 %1").arg((dec("59.75") + dec("100000.00")).toFixed(2)));

    // A changed amount and deleted entries move them; deleting every entry empties them again.
    e = storedEntry(k);
    e->put("AMTRMIT", "2.50");
    e->update();
    EXPECT_EQ(counters(), QStringLiteral("4 %1").arg((dec("49.75") + dec("100000.00")).toFixed(2)));
    big.batch = k.batch;
    storedEntry(big)->remove();
    EXPECT_EQ(counters(), "3 49.75");
    for (const QString& entry : entries) {
        k.entry = entry;
        storedEntry(k)->remove();
    }
    EXPECT_EQ(counters(), empty);
    EXPECT_EQ(text(*storedBatch(k.batch), "CNTLASTITM"), QString::number(big.entry.toInt()))
        << "the last entry number stays";
}

// Rows and application counts are 32-bit: applications to a customer's 70,000th and 40,000th
// open documents are stored against those documents and no other, and the saved entry shows
// them on their own rows.
TEST_F(ReceiptRulesTest, ApplicationsBeyondThe32767thDocumentGoToTheDocumentsChosen)
{
    const QString path = site.databasePath("SAMINC");
    const QString customer = QString("C%1").arg(demo::addCustomers(path, 1, site.today()), 7, 10, QLatin1Char('0'));
    {
        // The open scheduled payments D0000001 .. D0070000 of 100.00 each, written straight in
        // (the apply process lists nothing else).
        sql::Database db(path, sql::Database::Mode::ReadWrite);
        auto q = db.query("INSERT INTO ar_scheduled_payments (IDCUST, IDINVC, CNTPAYM, DATEINVC, DATEDUE, TXTTRXTYPE, "
                          "CODECURN, AMTDUETC, AMTPYMRMTC) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                          "WHERE i < 70000) SELECT ?, printf('D%07d', i), 1, 20260101, 20260131, 1, 'USD', 100000, 100000 "
                          "FROM n");
        q.bind(1, customer);
        q.run();
    }
    open("SAMINC");
    const auto document = [](int n) { return QString("D%1").arg(n, 7, 10, QLatin1Char('0')); };
    Keyed k = keyed(customer, "10000.00");
    ReceiptViews v = newReceipt(k);
    for (int row : {70000, 40000}) {
        readRow(*v.apply, row);
        EXPECT_EQ(text(*v.apply, "IDINVC"), document(row));
        v.apply->put("APPLY", "Y");
        v.apply->update();
    }
    v.entries->insert();
    auto d = session->openView("AR0044", "AR");
    EXPECT_EQ(fetchAll(*d, "IDINVC", "CNTBTCH = " + k.batch + " AND CNTITEM = " + k.entry),
              QStringList({document(70000), document(40000)}));
    ReceiptViews saved = savedReceipt(k);
    for (const auto& [row, apply] : {std::pair{70000, "Y"}, {40000, "Y"}, {4464, "N"}, {70000 - 65536, "N"}}) {
        readRow(*saved.apply, row);
        EXPECT_EQ(text(*saved.apply, "IDINVC") + " " + text(*saved.apply, "APPLY"), document(row) + " " + apply);
    }
}

}  // namespace
