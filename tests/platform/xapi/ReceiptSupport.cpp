/*
 * Opens the receipt views and composes them with one another, dumps every stored receipt table as
 * text, and hands the after-sequence consistency check to the stored-receipt checks. All views are
 * opened before any is composed, because each composition takes views that must already exist.
 */
#include "ReceiptSupport.h"

#include "platform/xapi/engine/Sqlite.h"
#include "support/StoredReceiptChecks.h"

namespace vq::xapi::support {

ReceiptViews ReceiptViews::open(Session& session, bool fullSet, bool detailWithApply)
{
    ReceiptViews v;
    v.batches = session.openView("AR0041", "AR");
    v.entries = session.openView("AR0042", "AR");
    v.details = session.openView("AR0044", "AR");
    v.adjustments = session.openView("AR0045", "AR");
    v.lines = session.openView("AR0043", "AR");
    v.apply = session.openView("AR0061", "AR");
    // Without the full set, optional and claims stay empty, so the entry header is composed
    // without them below.
    if (fullSet) {
        v.optional = session.openView("AR0406", "AR");
        v.claims = session.openView("AR0170", "AR");
    }
    v.batches->compose({v.entries});
    if (fullSet) v.entries->compose({v.batches, v.lines, v.details, v.optional, v.claims});
    else v.entries->compose({v.batches, v.lines, v.details});
    // Only when asked does the detail view also see the apply view.
    if (detailWithApply) v.details->compose({v.entries, v.adjustments, v.apply});
    else v.details->compose({v.entries, v.adjustments});
    v.adjustments->compose({v.details});
    v.lines->compose({v.entries});
    v.apply->compose({v.batches, v.entries, v.lines, v.details, v.adjustments});
    if (fullSet) {
        v.optional->compose({v.entries});
        v.claims->compose({v.entries});
    }
    return v;
}

QString receiptTables(const demo::DemoSite& site, const QString& company)
{
    sql::Database db(site.databasePath(company), sql::Database::Mode::ReadWrite);
    QString out;
    // A fixed table order keeps two dumps comparable line by line. A table with no rows
    // contributes just its "[name]" header.
    for (const char* table : {"ar_receipt_batches", "ar_receipt_entries", "ar_receipt_details", "ar_receipt_distributions",
                              "ar_receipt_credit_claims", "ar_numbering"}) {
        auto q = db.query(std::string("SELECT * FROM ") + table);
        out += QString("[%1]\n").arg(table);
        while (q.step()) {
            // Every cell, the last included, is followed by "|", so a row of three columns reads
            // "a|b|c|".
            for (int c = 0; c < q.columnCount(); ++c) out += q.text(c) + QLatin1Char('|');
            out += QLatin1Char('\n');
        }
    }
    return out;
}

void expectConsistent(const demo::DemoSite& site, const QString& company)
{
    test::expectStoredReceiptsConsistent(site, company);
}

}  // namespace vq::xapi::support
