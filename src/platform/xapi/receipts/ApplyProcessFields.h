#pragma once
// The field positions the apply-document process works with, looked up once: its own view's
// (AR0061), the entry detail's (AR0044) and the entry header's key (AR0042); every listed row
// reads and writes fields by position.

#include "platform/xapi/engine/ViewDef.h"
#include "platform/xapi/engine/ViewImpl.h"
#include "platform/xapi/receipts/ReceiptData.h"

namespace vq::xapi::receipts::applyprocess {

// Positions of the process view's fields.
struct Fields {
    explicit Fields(const engine::ViewDef& d);
    int cntbtch, cntitem, paymtype, idcust, showtype, orderby, stdocstr, stdocdte, stdocamt, cntkey, apply, trxtype;
    int idinvc, cntpaym, custpo, ordrnbr, dateinvc, datedue, datedisc, orgdocamt, amtdue, pndpaytot, pnddsctot;
    int pndadjtot, pendngbal, amtdisc, obsdisc, amtrmit, discamt, adjamt, amtnet, paymamt, datermit;
};

// The entry detail view's definition, and the positions of the fields the process sets.
const engine::ViewDef& detailDef();
struct DetailFields {
    DetailFields();
    int idinvc, cntpaym, amtpaym, amterndisc, codepaym, cntbtch, cntitem, cntline, idcust;
};
const DetailFields& detailFields();

// Whether a line (AR0044 record) applies this document.
bool appliesTo(const Record& line, const QString& number, int payment);

// The key of the entry the composed header (AR0042) holds.
EntryKey keyOf(const engine::ViewImpl& header);

}  // namespace vq::xapi::receipts::applyprocess
