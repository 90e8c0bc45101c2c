/*
 * Opens one company's database and runs four queries, each checking one rule over every stored
 * row, with each break reported as a gtest failure naming the company and the batch, entry or
 * document. A failure does not stop the checks, so one call reports every inconsistency at once.
 */
#include "support/StoredReceiptChecks.h"

#include "platform/xapi/engine/Sqlite.h"

#include <gtest/gtest.h>

namespace vq::test {

void expectStoredReceiptsConsistent(const xapi::demo::DemoSite& site, const QString& company)
{
    xapi::sql::Database db(site.databasePath(company), xapi::sql::Database::Mode::ReadWrite);
    {
        // The LEFT JOIN keeps batches that have no entries, with COUNT 0 and COALESCE turning the
        // missing sums into 0. So an empty batch must store a CNTENTER and AMTENTER of 0.
        auto q = db.query(
            "SELECT b.CNTBTCH, b.CNTENTER, COUNT(e.CNTITEM), b.AMTENTER, COALESCE(SUM(e.AMTRMIT), 0), b.CNTLASTITM, "
            "COALESCE(MAX(e.CNTITEM), 0) FROM ar_receipt_batches b LEFT JOIN ar_receipt_entries e "
            "ON e.CODEPYMTYP = b.CODEPYMTYP AND e.CNTBTCH = b.CNTBTCH GROUP BY b.CODEPYMTYP, b.CNTBTCH");
        while (q.step()) {
            const auto batch = q.integer(0);
            EXPECT_EQ(q.integer(1), q.integer(2)) << company.toStdString() << " batch " << batch << ": entry count";
            EXPECT_EQ(q.integer(3), q.integer(4)) << company.toStdString() << " batch " << batch << ": batch total";
            // With stored entries 1, 2 and 4, the highest entry is 4, so a CNTLASTITM of 3 fails
            // while 4 or more passes.
            EXPECT_GE(q.integer(5), q.integer(6)) << company.toStdString() << " batch " << batch << ": last entry";
        }
    }
    {
        // The correlated subquery totals AMTPAYM over each entry's detail lines; an entry with no
        // lines gets 0.
        auto q = db.query(
            "SELECT e.CNTBTCH, e.CNTITEM, e.RMITTYPE, e.AMTRMITTC, e.AMTPAYMTC, e.REMUNAPLTC, "
            "(SELECT COALESCE(SUM(d.AMTPAYM), 0) FROM ar_receipt_details d WHERE d.CODEPAYM = e.CODEPYMTYP "
            "AND d.CNTBTCH = e.CNTBTCH AND d.CNTITEM = e.CNTITEM), e.AMTRMIT, e.REMUNAPL FROM ar_receipt_entries e");
        while (q.step()) {
            const std::string where = company.toStdString() + " entry " + std::to_string(q.integer(0)) + "-"
                + std::to_string(q.integer(1));
            EXPECT_EQ(q.integer(4), q.integer(6)) << where << ": applied total is the sum of its lines";
            // Entries whose RMITTYPE is 5 are checked only for their lines' total; the checks
            // below are skipped for them.
            if (q.integer(2) == 5) continue;
            EXPECT_EQ(q.integer(4) + q.integer(5), q.integer(3)) << where << ": applied + unapplied = receipt amount";
            if (q.integer(2) == 1) {
                // The unapplied amount must be zero or share the receipt's sign. A receipt of -100
                // with 20 unapplied gives -20 and fails. A zero receipt takes the factor 1.
                EXPECT_GE(q.integer(5) * (q.integer(3) < 0 ? -1 : 1), 0) << where << ": over-applied";
            }
            // Only when the whole receipt is unapplied must REMUNAPL equal AMTRMIT.
            if (q.integer(5) == q.integer(3)) {
                EXPECT_EQ(q.integer(8), q.integer(7)) << where << ": unapplied in the bank currency";
            }
        }
    }
    {
        // For each scheduled payment, payment, discount and adjustment are summed over details in
        // batches whose BATCHSTAT is neither 2 nor 3; details with CNTPAYM 0 are left out.
        auto q = db.query(
            "SELECT s.IDINVC, s.CNTPAYM, s.AMTPYMRMTC, SUM(d.AMTPAYM + d.AMTERNDISC + d.AMTADJTOT) "
            "FROM ar_receipt_details d JOIN ar_receipt_batches b ON b.CODEPYMTYP = d.CODEPAYM AND b.CNTBTCH = d.CNTBTCH "
            "JOIN ar_scheduled_payments s ON s.IDCUST = d.IDCUST AND s.IDINVC = d.IDINVC AND s.CNTPAYM = d.CNTPAYM "
            "WHERE d.CNTPAYM > 0 AND b.BATCHSTAT NOT IN (2, 3) GROUP BY s.IDCUST, s.IDINVC, s.CNTPAYM");
        while (q.step()) {
            const auto balance = q.integer(2), applied = q.integer(3);
            // The applied sum must lie between zero and the balance, on the balance's side. A
            // balance of -50 takes -30 but not 10 or -60.
            EXPECT_TRUE(balance >= 0 ? applied >= 0 && applied <= balance : applied <= 0 && applied >= balance)
                << company.toStdString() << " document " << q.text(0).toStdString() << ": balance " << balance
                << " applied " << applied;
        }
    }
    {
        auto q = db.query(
            "SELECT c.CNTBTCH, c.CNTITEM FROM ar_receipt_credit_claims c WHERE NOT EXISTS (SELECT 1 FROM ar_receipt_entries e "
            "WHERE e.CODEPYMTYP = c.CODEPAYM AND e.CNTBTCH = c.CNTBTCH AND e.CNTITEM = c.CNTITEM)");
        // Each orphan claim is its own failure, so all of them are listed.
        while (q.step())
            ADD_FAILURE() << company.toStdString() << " claim of entry " << q.integer(0) << "-" << q.integer(1)
                          << " belongs to no stored entry";
    }
}

}  // namespace vq::test
