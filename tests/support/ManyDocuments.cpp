/*
 * Writes a generated demo customer and its open scheduled payments straight into the company's
 * SQLite database, all documents in one recursive INSERT rather than one statement per row, and
 * answers the customer's number.
 */
#include "support/ManyDocuments.h"

#include "platform/xapi/engine/Sqlite.h"
#include "vqadmin/demo/DemoData.h"

namespace vq::test {

QString addCustomerWithDocuments(const xapi::demo::DemoSite& site, const QString& company, int count,
                                 const QString& currency, bool debitNotesBetween)
{
    const QString path = site.databasePath(company);
    const QString customer =
        QStringLiteral("C%1").arg(xapi::demo::addCustomers(path, 1, site.today()), 7, 10, QLatin1Char('0'));
    xapi::sql::Database db(path, xapi::sql::Database::Mode::ReadWrite);
    db.query("UPDATE ar_customers SET CODECURN = ? WHERE IDCUST = ?").bind(1, currency).bind(2, customer).run();
    // The recursive n counts i from 1 to the bound count; each i becomes document D plus i padded
    // to seven digits, and with debitNotesBetween set even i get type 2, odd i type 1 (D0000001
    // type 1, D0000002 type 2).
    auto q = db.query("INSERT INTO ar_scheduled_payments (IDCUST, IDINVC, CNTPAYM, DATEINVC, DATEDUE, TXTTRXTYPE, "
                      "CODECURN, AMTDUETC, AMTPYMRMTC) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                      "WHERE i < ?) SELECT ?, printf('D%07d', i), 1, 20260101, 20260131, CASE WHEN ? AND i % 2 = 0 THEN 2 "
                      "ELSE 1 END, ?, 100000, 100000 FROM n");
    q.bind(1, std::int64_t(count));
    q.bind(2, customer);
    q.bind(3, std::int64_t(debitNotesBetween));
    q.bind(4, currency);
    q.run();
    return customer;
}

// Pads as printf('D%07d') does in the insert, so 70000 gives D0070000 and matches the stored
// number.
QString manyDocumentsNumber(int n) { return QStringLiteral("D%1").arg(n, 7, 10, QLatin1Char('0')); }

}  // namespace vq::test
