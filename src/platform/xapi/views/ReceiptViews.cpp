// Accounts Receivable receipts: batches, entries and their details (applied documents and the
// prepayment or unapplied-cash line, miscellaneous distributions, advance-credit claims), the
// apply-document process, and two companion views that keep no records of their own.

#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/receipts/ReceiptRules.h"
#include "platform/xapi/views/Views.h"

namespace vq::xapi::views {

using engine::ViewDef;

namespace {

// Entry header key fields -> detail key fields.
const std::vector<std::pair<QString, QString>> kEntryKey = {
    {"CODEPAYM", "CODEPYMTYP"}, {"CNTBTCH", "CNTBTCH"}, {"CNTITEM", "CNTITEM"}};

// The key of a detail of an entry: batch type, batch, entry, line.
void detailKey(ViewDef& v)
{
    v.text("CODEPAYM", 2, "Payment Type").defaults(Value("CA"));
    v.longInt("CNTBTCH", "Batch Number");
    v.longInt("CNTITEM", "Entry Number");
    v.longInt("CNTLINE", "Line Number");
}

void heldUnderEntry(ViewDef& v)
{
    v.order(0, {"CODEPAYM", "CNTBTCH", "CNTITEM", "CNTLINE"});
    v.link("AR0042", kEntryKey).holdUntilHeaderStored = true;
}

void addBatches(engine::Catalog& catalog)
{
    ViewDef b("AR0041", "Receipt Batches", "ar_receipt_batches");
    b.text("CODEPYMTYP", 2, "Payment Type").defaults(Value("CA"));
    b.longInt("CNTBTCH", "Batch Number");
    b.date("DATEBTCH", "Batch Date");
    b.text("BATCHDESC", 60, "Description");
    b.integer("BATCHTYPE", "Batch Type")
        .list({{1, "Entered"}, {2, "Imported"}, {3, "Generated"}, {4, "Recurring"}, {5, "External"}})
        .defaults(Value(1));
    b.integer("BATCHSTAT", "Batch Status")
        .list({{1, "Open"}, {2, "Deleted"}, {3, "Posted"}, {4, "Post in Progress"}, {7, "Ready To Post"}})
        .defaults(Value(1));
    b.text("IDBANK", 8, "Bank Code").references("BK0001");
    b.text("CODECURN", 3, "Bank Currency");
    b.longInt("DEPSEQ", "Deposit Number");
    b.longInt("CNTENTER", "Number of Entries");
    b.amount("AMTENTER", "Batch Total");
    b.longInt("CNTLASTITM", "Last Entry Number");
    b.integer("PROCESSCMD", "Process Command").list({{0, "Check Batch"}, {2, "Open Batch for Entries"}});
    b.order(0, {"CODEPYMTYP", "CNTBTCH"});
    b.setRules(receipts::batchRules);
    catalog.add(std::move(b));
}

void addEntries(engine::Catalog& catalog)
{
    ViewDef e("AR0042", "Receipt Entries", "ar_receipt_entries");
    e.text("CODEPYMTYP", 2, "Payment Type").defaults(Value("CA"));
    e.longInt("CNTBTCH", "Batch Number");
    e.longInt("CNTITEM", "Entry Number");
    e.integer("RMITTYPE", "Transaction Type")
        .list({{1, "Receipt"}, {2, "Prepayment"}, {3, "Unapplied Cash"}, {4, "Apply Document"}, {5, "Miscellaneous Receipt"}})
        .defaults(Value(1));
    e.text("IDCUST", 12, "Customer Number").references("AR0024");
    e.text("IDRMIT", 24, "Check/Receipt No.");
    e.date("DATERMIT", "Receipt Date");
    e.date("DATEBUS", "Posting Date");
    e.text("FISCYR", 4, "Year");
    e.text("FISCPER", 2, "Period");
    e.text("TEXTRMIT", 60, "Entry Description");
    e.text("TXTRMITREF", 60, "Entry Reference");
    e.text("TEXTPAYOR", 60, "Payer");
    e.text("CODEPAYM", 12, "Payment Code").references("AR0012");
    // The rate the entry is converted into its customer's currency at, and the date of that rate
    // (put without a rate: the date a rate is wanted for).
    e.rate("RATEEXCHTC", "Receipt Exchange Rate");
    e.date("RATEDATE", "Rate Date");
    e.amount("AMTRMIT", "Bank Receipt Amount");
    e.amount("AMTRMITTC", "Customer Receipt Amount");
    e.amount("AMTPAYMTC", "Total Applied Amount");
    e.amount("AMTDISCTC", "Total Discount Taken");
    e.amount("REMUNAPL", "Bank Unapplied Amount");
    e.amount("REMUNAPLTC", "Customer Unapplied Amount");
    e.text("DOCNBR", 22, "Document Number");
    e.integer("DOCTYPE", "Document Type");
    e.text("IDINVCMTCH", 22, "Apply To Document");
    e.text("CODETAXGRP", 12, "Tax Group").references("TX0003", {{"GROUPID", QString()}});
    e.amount("TXTOTTC", "Total Tax");
    // The customer's tax class per authority position of the group; 0: the customer's own.
    for (int i = 1; i <= 5; ++i) e.integer(QString("TAXCLASS%1").arg(i), QString("Tax Class %1").arg(i));
    // The authority each position's taxes were charged for, as the group held them then.
    for (int i = 1; i <= 5; ++i) e.text(QString("AUTHORITY%1").arg(i), 12, QString("Tax Authority %1").arg(i));
    // On: the ERP charges a miscellaneous receipt's lines the taxes of its group; off: they keep
    // the taxes put.
    e.flag("SWCALCTX", "Calculate Tax", "No", "Yes").defaults(Value(true));
    e.integer("PROCESSCMD", "Process Command").list({{0, "Compute Totals"}});
    e.order(0, {"CODEPYMTYP", "CNTBTCH", "CNTITEM"});
    e.order(1, {"IDRMIT"});
    e.order(2, {"DOCNBR"});
    e.link("AR0041", {{"CODEPYMTYP", "CODEPYMTYP"}, {"CNTBTCH", "CNTBTCH"}});
    e.setRules(receipts::entryRules);
    catalog.add(std::move(e));
}

void addDetails(engine::Catalog& catalog)
{
    ViewDef m("AR0043", "Receipt Miscellaneous Distributions", "ar_receipt_distributions");
    detailKey(m);
    m.text("IDDISTCODE", 6, "Distribution Code").references("AR0015", {{"IDDIST", QString()}});
    m.text("IDACCT", 45, "G/L Account").references("GL0001");
    m.text("GLDESC", 60, "G/L Description");
    m.text("GLREF", 60, "G/L Reference");
    m.amount("AMTDIST", "Distribution Amount");
    m.amount("AMTDISTTC", "Customer Distribution Amount");
    for (int i = 1; i <= 5; ++i) m.amount(QString("TXAMT%1TC").arg(i), QString("Tax Amount %1").arg(i));
    // The same taxes in the bank's currency, as AMTDIST is the line's amount.
    for (int i = 1; i <= 5; ++i) m.amount(QString("TXAMT%1").arg(i), QString("Bank Tax Amount %1").arg(i));
    heldUnderEntry(m);
    m.setRules(receipts::distributionRules);
    catalog.add(std::move(m));

    ViewDef d("AR0044", "Receipt Details", "ar_receipt_details");
    detailKey(d);
    d.text("IDCUST", 12, "Customer Number").references("AR0024");
    d.text("IDINVC", 22, "Document Number");
    d.integer("CNTPAYM", "Payment Number");
    d.integer("TRXTYPE", "Transaction Type");
    d.integer("CDAPPLYTO", "Apply To");
    d.text("IDDOCMTCH", 22, "Apply To Document");
    d.amount("AMTPAYM", "Applied Amount");
    d.amount("AMTERNDISC", "Discount Taken");
    d.amount("AMTADJTOT", "Adjustment Amount");
    d.amount("OBSNETBAL", "Net Balance");
    d.amount("OBSPAYMAMT", "Current Balance");
    d.amount("OBSDISCAMT", "Discount Available");
    heldUnderEntry(d);
    d.order(1, {"IDCUST", "IDINVC", "CNTPAYM"});
    d.setRules(receipts::detailRules);
    catalog.add(std::move(d));

    ViewDef a("AR0045", "Receipt Detail Adjustments", QString());
    detailKey(a);
    a.longInt("CNTSEQ", "Adjustment Number");
    a.text("IDDISTCODE", 6, "Distribution Code");
    a.amount("AMTDIST", "Adjustment Amount");
    a.order(0, {"CODEPAYM", "CNTBTCH", "CNTITEM", "CNTLINE", "CNTSEQ"});
    a.setRules(receipts::emptyViewRules);
    catalog.add(std::move(a));

    ViewDef c("AR0170", "Receipt Advance Credit Claims", "ar_receipt_credit_claims");
    detailKey(c);
    c.text("DOCNUM", 22, "Advance Credit Document").references("AR0036", {{"IDINVC", QString()}});
    c.text("TEXTDESC", 60, "Description");
    c.text("TEXTREF", 60, "Reference");
    c.amount("AMTACCTC", "Claim Amount");
    heldUnderEntry(c);
    c.setRules(receipts::claimRules);
    catalog.add(std::move(c));

    ViewDef o("AR0406", "Receipt Entry Optional Fields", QString());
    o.text("CODEPYMTYP", 2, "Payment Type").defaults(Value("CA"));
    o.longInt("CNTBTCH", "Batch Number");
    o.longInt("CNTITEM", "Entry Number");
    o.text("OPTFIELD", 12, "Optional Field");
    o.text("VALUE", 60, "Value");
    o.order(0, {"CODEPYMTYP", "CNTBTCH", "CNTITEM", "OPTFIELD"});
    o.setRules(receipts::emptyViewRules);
    catalog.add(std::move(o));
}

void addApplyProcess(engine::Catalog& catalog)
{
    ViewDef p("AR0061", "Receipt Apply Documents", QString());
    // What the process lists: filled in before Process.
    p.text("PAYMTYPE", 2, "Payment Type").defaults(Value("CA"));
    p.longInt("CNTBTCH", "Batch Number");
    p.longInt("CNTITEM", "Entry Number");
    p.text("IDCUST", 12, "Customer Number").references("AR0024");
    p.integer("PROTYPE", "Process Type");
    p.integer("SHOWTYPE", "Document Type Shown")
        .list({{1, "All"}, {2, "Invoices"}, {3, "Debit Notes"}, {4, "Credit Notes"}});
    p.integer("ORDERBY", "Order By")
        .list({{1, "Document Number"}, {2, "PO Number"}, {3, "Due Date"}, {4, "Order Number"}, {5, "Document Date"},
               {6, "Current Balance"}});
    p.text("STDOCSTR", 22, "Starting Document Number");
    p.date("STDOCDTE", "Starting Date");
    p.amount("STDOCAMT", "Starting Balance");
    // The receipt's date, which decides the discounts still offered; the composed entry's when it
    // holds one.
    p.date("DATERMIT", "Receipt Date");
    // One listed document: its key -1, -2, ... and its figures (customer currency).
    p.longInt("CNTKEY", "Document Key");
    p.text("APPLY", 1, "Apply");
    p.integer("TRXTYPE", "Document Type").list(arDocumentTypes());
    p.text("IDINVC", 22, "Document Number");
    p.integer("CNTPAYM", "Payment Number");
    p.text("CUSTPO", 22, "PO Number");
    p.text("ORDRNBR", 22, "Order Number");
    p.date("DATEINVC", "Document Date");
    p.date("DATEDUE", "Due Date");
    p.date("DATEDISC", "Discount Date");
    p.amount("ORGDOCAMT", "Original Amount");
    p.amount("AMTDUE", "Current Balance");
    p.amount("PNDPAYTOT", "Pending Payment Total");
    p.amount("PNDDSCTOT", "Pending Discount Amount");
    p.amount("PNDADJTOT", "Pending Adjustment Total");
    p.amount("PENDNGBAL", "Pending Balance");
    p.amount("AMTDISC", "Discount Available");
    p.amount("OBSDISC", "Original Discount Available");
    // Before Process the receipt amount; on a listed document what this entry applies to it.
    p.amount("AMTRMIT", "Applied Amount");
    p.amount("DISCAMT", "Discount Taken");
    p.amount("ADJAMT", "Adjustment Amount");
    p.amount("AMTNET", "Net Balance");
    p.amount("PAYMAMT", "Payment Amount");
    p.order(0, {"CNTKEY"});
    p.setRules(receipts::applyProcessRules);
    catalog.add(std::move(p));
}

}  // namespace

void addReceiptViews(engine::Catalog& catalog)
{
    addBatches(catalog);
    addEntries(catalog);
    addDetails(catalog);
    addApplyProcess(catalog);
}

}  // namespace vq::xapi::views
