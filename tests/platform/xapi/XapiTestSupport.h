#pragma once
// Helpers shared by the emulated ERP's tests: the demo site with a signed-on session, the
// trimmed values of one field over a browse, the refusal check, and two small test views (a
// batch header and its entries) whose rules number records and keep a batch total.

#include "platform/xapi/Session.h"
#include "support/DemoSite.h"

#include <QStringList>
#include <functional>
#include <ostream>
#include <gtest/gtest.h>

namespace vq::xapi {
// Readable values in test failures.
inline void PrintTo(const Value& value, std::ostream* out)
{
    *out << value.typeName().toStdString() << "(" << value.toString().toStdString() << ")";
}
}  // namespace vq::xapi

namespace vq::xapi::support {

// Browses with `filter` and returns the trimmed text of `field` of every fetched record.
QStringList fetchAll(View& view, const QString& field, const QString& filter = QString(), bool ascending = true);

// Runs `step`, expects it to raise ErpRefusal and to add exactly one entry to the session's
// error list; clears the list afterwards.
void expectRefusal(Session& session, const std::function<void()>& step, const char* what = "");

// The test views "AR9041" (batches: CODEPYMTYP, CNTBTCH, BATCHDESC, BATCHSTAT, AMTENTER,
// DATEBTCH; a batch number of 0 is numbered on insert; the description "REFUSE" is refused) and
// "AR9042" (entries: CODEPYMTYP, CNTBTCH, CNTITEM, IDCUST (a customer), CODEPAYM, AMTRMIT;
// keyed under the composed batch and held until it is stored; numbered on insert; a negative
// amount is refused; every insert adds its amount to the batch's AMTENTER). Added to the
// catalogue before the first session opens.
void addTestViews();

// Batches of payment type "CA" numbered 1, 2, 3, 9, 12, 13, 15, 20 with statuses 1, 3, 7, 1, 1,
// 3, 2, 7, one "CK" batch 12, and entries 1..3 in CA batch 12 for customers 1100, 1105, 1100.
void loadTestBatches(Session& session);

}  // namespace vq::xapi::support
