// Details held by a receipt entry header belong to the record it held them for: every move of
// the header to another record drops them, so that the header's next write stores none of them,
// neither into the entry it moved to nor into the entry it left.

#include "ReceiptRulesFixture.h"

#include "platform/xapi/engine/Sqlite.h"

using namespace vq;
using namespace vq::xapi;
using namespace vq::xapi::support;

namespace {

// The stored lines of one entry (applications, distributions, advance-credit claims), as text.
QString storedLines(const demo::DemoSite& site, const QString& batch, const QString& entry)
{
    sql::Database db(site.databasePath("SAMINC"), sql::Database::Mode::ReadWrite);
    QString out;
    for (const char* table : {"ar_receipt_details", "ar_receipt_distributions", "ar_receipt_credit_claims"}) {
        auto q = db.query(std::string("SELECT * FROM ") + table + " WHERE CNTBTCH = ? AND CNTITEM = ? ORDER BY CNTLINE");
        q.bind(1, batch.toLongLong()).bind(2, entry.toLongLong());
        out += QString("[%1]\n").arg(table);
        while (q.step()) {
            for (int c = 0; c < q.columnCount(); ++c) out += q.text(c) + QLatin1Char('|');
            out += QLatin1Char('\n');
        }
    }
    return out;
}

// Where the header is after the move: on a stored entry (then updated) or a new one (then
// inserted).
enum class Lands { OnStored, OnNew };

struct Move {
    const char* name;
    // Before anything is held (a Fetch needs its Browse first: a new Browse drops what is held).
    std::function<void(View& entries, const Keyed& other)> prepare;
    std::function<void(View& entries, const Keyed& other)> move;
    Lands lands;
    bool savedHeaderOnly;  // the move needs a stored entry
    bool removesLeft;      // the move deletes the entry it leaves
};

// The Delete goes last: it removes the saved entry the other moves start from.
const Move kMoves[] = {
    {"Read of another entry", nullptr,
     [](View& e, const Keyed& other) {
         e.put("CNTITEM", other.entry);
         ASSERT_TRUE(e.read());
     },
     Lands::OnStored, false, false},
    {"Fetch of another entry",
     [](View& e, const Keyed& other) { e.browse("CNTBTCH = " + other.batch + " AND CNTITEM = " + other.entry, true); },
     [](View& e, const Keyed&) { ASSERT_TRUE(e.fetch()); }, Lands::OnStored, false, false},
    {"Read of the same entry again", nullptr, [](View& e, const Keyed&) { ASSERT_TRUE(e.read()); }, Lands::OnStored,
     true, false},
    {"Init", nullptr, [](View& e, const Keyed&) { e.init(); }, Lands::OnNew, false, false},
    {"RecordGenerate", nullptr, [](View& e, const Keyed&) { e.recordGenerate(false); }, Lands::OnNew, false, false},
    {"RecordClear then Init", nullptr,
     [](View& e, const Keyed&) {
         e.recordClear();
         e.init();
     },
     Lands::OnNew, false, false},
    {"Delete then Init", nullptr,
     [](View& e, const Keyed&) {
         e.remove();
         e.init();
     },
     Lands::OnNew, true, true},
};

class HeldDetailsTest : public ReceiptRulesTest {
protected:
    // The first four rows of customer 1110 whose net balance takes 50.00.
    std::vector<int> payableRows()
    {
        const QStringList nets = listed("1110", 1, 1, nullptr, Value(), [](View& p) {
            return (p.get("PENDNGBAL").toDecimal() - p.get("AMTDISC").toDecimal()).toFixed(2);
        });
        std::vector<int> rows;
        for (int r = 1; r <= nets.size() && rows.size() < 4; ++r)
            if (dec(nets[r - 1]) >= dec("50.00")) rows.push_back(r);
        EXPECT_EQ(rows.size(), 4u) << nets.join(' ').toStdString();
        return rows;
    }

    // A saved receipt of customer 1110 applying 20.00 to each of `rows`.
    Keyed savedReceiptApplying(const std::vector<int>& rows)
    {
        Keyed k = keyed("1110", "300.00");
        ReceiptViews v = newReceipt(k);
        for (int row : rows) apply(v, row, "Y", "20.00");
        v.entries->insert();
        k.entry = text(*v.entries, "CNTITEM");
        return k;
    }

    void apply(ReceiptViews& v, int row, const char* yesNo, const char* amount = nullptr)
    {
        readRow(*v.apply, row);
        v.apply->put("APPLY", yesNo);
        if (amount) v.apply->putWithoutVerification("PAYMAMT", amount);
        v.apply->update();
    }

    // After the move the header is written as a clerk would go on: the entry it moved to is
    // updated, a new one inserted. Answers the number of the entry written.
    static QString writeAfterMove(ReceiptViews& v, Lands lands)
    {
        if (lands == Lands::OnStored) {
            v.entries->update();
        } else {
            v.entries->put("IDCUST", "1110");
            v.entries->put("AMTRMIT", "75.00");
            v.entries->insert();
        }
        return text(*v.entries, "CNTITEM");
    }
};

// A new header holding an application, a distribution line and an advance-credit claim, or a
// saved one holding a changed, a taken-back and a new application, moves to another record:
// what it held is dropped. The entry it moved to keeps its own stored lines, the one it left
// keeps its own (but for a Delete), and a new entry has none.
TEST_F(HeldDetailsTest, EveryMoveOfTheHeaderDropsWhatItHeld)
{
    open("SAMINC");
    const QString noLines = storedLines(site, "0", "0");
    const std::vector<int> rows = payableRows();
    ASSERT_EQ(rows.size(), 4u);
    const Keyed other = savedReceiptApplying({rows[3]});
    const Keyed left = savedReceiptApplying({rows[0], rows[1]});
    for (const bool storedHeader : {false, true}) {
        for (const Move& m : kMoves) {
            if (m.savedHeaderOnly && !storedHeader) continue;
            SCOPED_TRACE(std::string(storedHeader ? "saved entry: " : "new entry: ") + m.name);
            const QString otherLines = storedLines(site, other.batch, other.entry);
            const QString leftLines = storedLines(site, left.batch, left.entry);
            const Keyed fresh = keyed("1110", "75.00");
            ReceiptViews v = storedHeader ? savedReceipt(left) : newReceipt(fresh);
            if (m.prepare) m.prepare(*v.entries, other);
            if (storedHeader) {
                apply(v, rows[0], "Y", "30.00");  // held to update the stored line
                apply(v, rows[1], "N");           // held to delete it
                apply(v, rows[2], "Y", "10.00");  // held to insert a line
            } else {
                apply(v, rows[2], "Y", "10.00");
                holdLineAndClaim(v);
            }
            EXPECT_EQ(storedLines(site, left.batch, left.entry), leftLines) << "nothing is stored before the header's write";
            m.move(*v.entries, other);
            const QString written = writeAfterMove(v, m.lands);

            EXPECT_EQ(storedLines(site, other.batch, other.entry), otherLines);
            EXPECT_EQ(storedLines(site, left.batch, left.entry), m.removesLeft ? noLines : leftLines);
            if (m.lands == Lands::OnNew) {
                Keyed stored = fresh;
                stored.entry = written;
                EXPECT_EQ(storedLines(site, stored.batch, stored.entry), noLines) << "entry " << written.toStdString();
                auto header = storedEntry(stored);
                ASSERT_TRUE(header);
                EXPECT_EQ(money(*header, "AMTPAYMTC"), "0.00");
            }
            expectConsistent(site, "SAMINC");
        }
    }
}

// The header keeps what it holds while it stays on its new record: a Read that finds nothing
// leaves it there; after a move, what is held for the record moved to is written with it.
TEST_F(HeldDetailsTest, WhatIsHeldForTheRecordTheHeaderHoldsIsWrittenWithIt)
{
    open("SAMINC");
    const std::vector<int> rows = payableRows();
    ASSERT_EQ(rows.size(), 4u);
    struct Case {
        const char* name;
        std::function<void(ReceiptViews& v, Keyed& k)> beforeInsert;
    };
    const Case cases[] = {
        {"a Read of an entry not stored",
         [](ReceiptViews& v, Keyed& k) {
             k.entry = QString::number(k.entry.toInt() + 50);
             v.entries->put("CNTITEM", k.entry);
             EXPECT_FALSE(v.entries->read());
         }},
        {"an Init, then the application held again",
         [this, &rows](ReceiptViews& v, Keyed&) {
             v.entries->init();
             v.entries->put("IDCUST", "1110");
             v.entries->put("AMTRMIT", "75.00");
             apply(v, rows[2], "Y", "10.00");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Keyed k = keyed("1110", "75.00");
        ReceiptViews v = newReceipt(k);
        apply(v, rows[2], "Y", "10.00");
        c.beforeInsert(v, k);
        v.entries->insert();
        k.entry = text(*v.entries, "CNTITEM");
        auto header = storedEntry(k);
        ASSERT_TRUE(header);
        EXPECT_EQ(money(*header, "AMTPAYMTC"), "10.00");
        const QStringList shown = showReceipts(*session, k);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].contains("10.00")) << shown[0].toStdString();
        expectConsistent(site, "SAMINC");
    }
}

}  // namespace
