// The apply-document process's field positions, each looked up on first use.

#include "platform/xapi/receipts/ApplyProcessFields.h"

#include "platform/xapi/engine/Catalog.h"

namespace vq::xapi::receipts::applyprocess {

using engine::ViewDef;

// Looks each field's position up in the given view definition once, so the listed rows can read
// and write by position without searching by name.
Fields::Fields(const ViewDef& d)
{
    auto at = [&](const char* name) { return d.indexOf(QLatin1String(name)); };
    cntbtch = at("CNTBTCH"), cntitem = at("CNTITEM"), paymtype = at("PAYMTYPE"), idcust = at("IDCUST");
    showtype = at("SHOWTYPE"), orderby = at("ORDERBY"), stdocstr = at("STDOCSTR"), stdocdte = at("STDOCDTE");
    stdocamt = at("STDOCAMT"), cntkey = at("CNTKEY"), apply = at("APPLY"), trxtype = at("TRXTYPE");
    idinvc = at("IDINVC"), cntpaym = at("CNTPAYM"), custpo = at("CUSTPO"), ordrnbr = at("ORDRNBR");
    dateinvc = at("DATEINVC"), datedue = at("DATEDUE"), datedisc = at("DATEDISC"), orgdocamt = at("ORGDOCAMT");
    amtdue = at("AMTDUE"), pndpaytot = at("PNDPAYTOT"), pnddsctot = at("PNDDSCTOT"), pndadjtot = at("PNDADJTOT");
    pendngbal = at("PENDNGBAL"), amtdisc = at("AMTDISC"), obsdisc = at("OBSDISC"), amtrmit = at("AMTRMIT");
    discamt = at("DISCAMT"), adjamt = at("ADJAMT"), amtnet = at("AMTNET"), paymamt = at("PAYMAMT");
    datermit = at("DATERMIT");
}

// Each call finds the AR0044 definition in the catalog again. DetailFields calls it once, in its
// constructor.
const ViewDef& detailDef() { return *engine::Catalog::instance().find("AR0044"); }

DetailFields::DetailFields()
{
    const ViewDef& d = detailDef();
    idinvc = d.indexOf("IDINVC");
    cntpaym = d.indexOf("CNTPAYM");
    amtpaym = d.indexOf("AMTPAYM");
    amterndisc = d.indexOf("AMTERNDISC");
    codepaym = d.indexOf("CODEPAYM");
    cntbtch = d.indexOf("CNTBTCH");
    cntitem = d.indexOf("CNTITEM");
    cntline = d.indexOf("CNTLINE");
    idcust = d.indexOf("IDCUST");
}

const DetailFields& detailFields()
{
    // The function-local static is built on the first call only. Later calls reuse its positions,
    // and C++ makes that first construction thread-safe.
    static const DetailFields f;
    return f;
}

bool appliesTo(const Record& line, const QString& number, int payment)
{
    const DetailFields& f = detailFields();
    // A line applies the document only when both its payment counter and its invoice number match.
    // For example, a line with CNTPAYM 2 and IDINVC "IN100" matches ("IN100", 2) but not ("IN100",
    // 1).
    return line[size_t(f.cntpaym)].toInt() == payment && line[size_t(f.idinvc)].toString() == number;
}

EntryKey keyOf(const engine::ViewImpl& header)
{
    // Every listed row asks for it: the key fields' positions are looked up once.
    struct Positions {
        int type, batch, entry;
    };
    // The positions come from the definition of the first header passed. Later calls reuse them,
    // so every header must share that definition.
    static const Positions at = [&] {
        const auto& d = header.def();
        return Positions{d.indexOf("CODEPYMTYP"), d.indexOf("CNTBTCH"), d.indexOf("CNTITEM")};
    }();
    const Record& r = header.record();
    // Builds the key from the payment type, the batch number and the entry number, in that order.
    return {r[size_t(at.type)].toString(), r[size_t(at.batch)].toInt(), r[size_t(at.entry)].toInt()};
}

}  // namespace vq::xapi::receipts::applyprocess
