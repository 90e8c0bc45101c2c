// Accounts Receivable master data: options, payment codes, distribution codes, customers, the
// customers' documents and scheduled payments, and the posted invoice batches behind them.

#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/views/Views.h"

namespace vq::xapi::views {

using engine::ViewDef;

namespace {

// The tens digit of each code matches the document family codes of arDocumentTypes (1 invoice, 2
// debit note, 3 credit note, 4 interest), and the units digit says how the entry was made; for
// example, 32 is "Credit Note - Summary". Only invoices have a recurring charge (13), so 23 and 33
// have no label.
const std::vector<PresentationList::Entry> kTransactionTypes = {
    {11, "Invoice - Item"},      {12, "Invoice - Summary"},
    {13, "Invoice - Recurring Charge"}, {14, "Invoice - Summary Entered"},
    {15, "Invoice - Write-Off"}, {21, "Debit Note - Item"},
    {22, "Debit Note - Summary"}, {24, "Debit Note - Summary Entered"},
    {25, "Debit Note - Write-Off"}, {31, "Credit Note - Item"},
    {32, "Credit Note - Summary"}, {34, "Credit Note - Summary Entered"},
    {35, "Credit Note - Write-Off"}, {40, "Interest Charge"},
};

// Registers two single-record views: the document numbering counters (AR0002) and the A/R options
// (AR0003).
void addOptions(engine::Catalog& catalog)
{
    ViewDef numbering("AR0002", "A/R Document Numbering", "ar_numbering");
    numbering.setSingleRecord();
    // Each document kind pairs a 6-character prefix with a long counter for its next number; only
    // invoices also have a number length.
    numbering.text("TEXTIVPF", 6, "Invoice Prefix");
    numbering.integer("CNTIVPFLEN", "Invoice Number Length");
    numbering.longInt("CNTIVSEQ", "Next Invoice Number");
    numbering.text("TEXTPPPF", 6, "Prepayment Prefix");
    numbering.longInt("CNTPPSEQ", "Next Prepayment Number");
    numbering.text("TEXTUCPF", 6, "Unapplied Cash Prefix");
    numbering.longInt("CNTUCSEQ", "Next Unapplied Cash Number");
    numbering.text("TEXTRCPF", 6, "Receipt Prefix");
    numbering.longInt("CNTRCSEQ", "Next Receipt Number");
    numbering.text("TEXTMRPF", 6, "Miscellaneous Receipt Prefix");
    numbering.longInt("CNTMRSEQ", "Next Miscellaneous Receipt Number");
    numbering.text("TEXTCKPF", 6, "Check/Receipt Number Prefix");
    numbering.longInt("CNTCKSEQ", "Next Check/Receipt Number");
    // The highest receipt batch number ever given: it only grows, so that the number of a batch
    // deleted since is never given to another.
    numbering.longInt("CNTLSTRBTC", "Last Receipt Batch Number");
    // The ViewDef is moved into the catalogue, so every field must be declared before this call;
    // changes to the local afterwards would not reach the catalogue.
    catalog.add(std::move(numbering));

    ViewDef options("AR0003", "A/R Options", "ar_options");
    options.setSingleRecord();
    // References name views by id: AR0012 is the payment code view built in addCodes, while BK0001
    // comes from the bank views declared in Views.h.
    options.text("PAYMCODE", 12, "Default Payment Code").references("AR0012");
    options.text("IDBANK", 8, "Default Bank Code").references("BK0001");
    options.flag("SWEDITRMIT", "Allow Edit of Receipt Number", "No", "Yes");
    catalog.add(std::move(options));
}

void addCodes(engine::Catalog& catalog)
{
    ViewDef pay("AR0012", "Payment Codes", "ar_payment_codes");
    pay.text("PAYMCODE", 12, "Payment Code");
    // The older name of the same code.
    pay.text("CODPAYMTYP", 12, "Payment Code").storedIn("PAYMCODE");
    pay.text("TEXTDESC", 60, "Description");
    // A payment code created without a type reads as 2, which this list shows as "Check".
    pay.integer("PAYMTYPE", "Payment Type")
        .list({{1, "Cash"}, {2, "Check"}, {3, "Credit Card"}, {4, "Other"}})
        .defaults(Value(2));
    // New payment codes start active; DATEINAC below holds when one was made inactive.
    pay.flag("ACTVSW", "Status", "Inactive", "Active").defaults(Value(true));
    pay.date("DATEINAC", "Inactive Date");
    pay.date("DATELASTMN", "Last Maintained");
    // Order 0 is by PAYMCODE, the column the alias CODPAYMTYP is also stored in, so records are in
    // the same order under either name.
    pay.order(0, {"PAYMCODE"});
    catalog.add(std::move(pay));

    ViewDef dist("AR0015", "Distribution Codes", "ar_distribution_codes");
    dist.text("IDDIST", 6, "Distribution Code");
    dist.text("TEXTDESC", 60, "Description");
    dist.flag("SWACTV", "Status", "Inactive", "Active").defaults(Value(true));
    // All three accounts are 45-character GL account codes checked against GL0001.
    dist.text("IDACCTREV", 45, "Revenue Account").references("GL0001");
    dist.text("IDACCTINV", 45, "Inventory Account").references("GL0001");
    dist.text("IDACCTCOGS", 45, "Cost of Goods Sold Account").references("GL0001");
    dist.flag("SWDISCABL", "Discountable", "No", "Yes");
    dist.date("DATEINAC", "Inactive Date");
    dist.order(0, {"IDDIST"});
    catalog.add(std::move(dist));
}

// The texts the customer finder shows are searched through a text index ("contains").
void addCustomers(engine::Catalog& catalog)
{
    // The three orders let a customer be browsed by number (0), by name (1) or by group (2).
    ViewDef c("AR0024", "Customers", "ar_customers");
    c.text("IDCUST", 12, "Customer Number").searchIndexed();
    c.text("TEXTSNAM", 10, "Short Name").searchIndexed();
    c.text("IDGRP", 6, "Group Code").searchIndexed();
    c.text("NAMECUST", 60, "Customer Name").searchIndexed();
    c.flag("SWACTV", "Status", "Inactive", "Active").defaults(Value(true));
    c.text("TEXTSTRE1", 60, "Address Line 1");
    c.text("TEXTSTRE2", 60, "Address Line 2");
    c.text("TEXTSTRE3", 60, "Address Line 3");
    c.text("TEXTSTRE4", 60, "Address Line 4");
    c.text("NAMECITY", 30, "City").searchIndexed();
    c.text("CODESTTE", 30, "State/Prov.");
    c.text("CODEPSTL", 20, "Zip/Postal Code");
    c.text("CODECTRY", 30, "Country").searchIndexed();
    c.text("NAMECTAC", 60, "Contact");
    c.text("TEXTPHON1", 30, "Telephone").searchIndexed();
    c.text("TEXTPHON2", 30, "Fax Number");
    c.text("EMAIL1", 50, "E-mail");
    c.text("CODECURN", 3, "Customer Currency");
    c.text("CODETERM", 6, "Terms Code");
    // TX0003 is keyed by GROUPID and TTYPE, but a customer holds only the group. A read by group
    // alone finds the sales record, because TTYPE defaults to 1.
    c.text("CODETAXGRP", 12, "Tax Group")
        .references("TX0003", {{"GROUPID", QString()}});
    // The loop declares TAXSTTS1 to TAXSTTS5, one class for each of the five authority slots of a
    // tax group; for example, i = 3 gives "TAXSTTS3", labelled "Tax Class 3".
    for (int i = 1; i <= 5; ++i)
        c.integer(QString("TAXSTTS%1").arg(i), QString("Tax Class %1").arg(i));
    c.amount("AMTCRLIMT", "Credit Limit");
    c.amount("AMTBALDUET", "Balance Due in Customer Currency");
    c.amount("AMTBALDUEH", "Balance Due in Functional Currency");
    c.date("DATESTART", "Start Date");
    c.order(0, {"IDCUST"});
    c.order(1, {"NAMECUST"});
    c.order(2, {"IDGRP"});
    catalog.add(std::move(c));
}

// Document, order and PO numbers are searched through a text index ("contains").
void addDocuments(engine::Catalog& catalog)
{
    // Orders 0 to 4 all begin with IDCUST, so they page through one customer's documents by a
    // second field. Order 5 looks up a document number across all customers.
    ViewDef d("AR0036", "Customer Documents", "ar_documents");
    d.text("IDCUST", 12, "Customer Number").references("AR0024", {}, false);
    d.text("IDINVC", 22, "Document Number").searchIndexed();
    d.text("IDRMIT", 24, "Check/Receipt No.");
    d.text("IDORDERNBR", 22, "Order Number").searchIndexed();
    d.text("IDCUSTPO", 22, "PO Number").searchIndexed();
    d.date("DATEINVC", "Document Date");
    d.date("DATEDUE", "Due Date");
    d.date("DATEDISC", "Discount Date");
    // Two codings of the type: TRXTYPEID uses this file's detailed list (such as 12 "Invoice -
    // Summary"), while TRXTYPETXT uses the shared list (such as 1 "Invoice").
    d.integer("TRXTYPEID", "Transaction Type").list(kTransactionTypes);
    // arDocumentTypes is defined further down but declared in Views.h, so it can be called here.
    d.integer("TRXTYPETXT", "Document Type").list(arDocumentTypes());
    d.text("CODECURN", 3, "Currency");
    d.rate("RATEEXCHHC", "Exchange Rate");
    d.amount("AMTINVCTC", "Original Amount");
    d.amount("AMTDUETC", "Current Balance");
    d.amount("AMTDISCTC", "Discount Available");
    d.flag("SWPAID", "Fully Paid", "No", "Yes");
    d.text("IDPREPAID", 22, "Prepayment ID");
    d.text("CODETERM", 6, "Terms Code");
    d.integer("CNTPAYMSCH", "Number of Scheduled Payments");
    d.order(0, {"IDCUST", "IDINVC"});
    d.order(1, {"IDCUST", "DATEDUE"});
    d.order(2, {"IDCUST", "IDORDERNBR"});
    d.order(3, {"IDCUST", "IDCUSTPO"});
    d.order(4, {"IDCUST", "DATEINVC"});
    d.order(5, {"IDINVC"});
    catalog.add(std::move(d));

    // One record per scheduled payment of a document; the document fields are repeated so that
    // each order pages on its own field within a customer.
    ViewDef s("AR0037", "Customer Scheduled Payments", "ar_scheduled_payments");
    // Each scheduled payment is keyed by customer, document and CNTPAYM, the payment's number
    // within the document.
    s.text("IDCUST", 12, "Customer Number").references("AR0024", {}, false);
    s.text("IDINVC", 22, "Document Number");
    s.integer("CNTPAYM", "Payment Number");
    s.text("IDRMIT", 24, "Check/Receipt No.");
    // This view names the order number IDORDRNBR and the document type TXTTRXTYPE, whereas AR0036
    // uses IDORDERNBR and TRXTYPETXT. A field copied between the two views must be mapped by hand,
    // not matched by name.
    s.text("IDORDRNBR", 22, "Order Number");
    s.text("IDCUSTPO", 22, "PO Number");
    s.date("DATEINVC", "Document Date");
    s.date("DATEDUE", "Due Date");
    s.date("DATEDISC", "Discount Date");
    s.integer("TXTTRXTYPE", "Document Type").list(arDocumentTypes());
    s.text("CODECURN", 3, "Currency");
    s.amount("AMTDUETC", "Scheduled Amount");
    s.amount("AMTDSCRMTC", "Discount Remaining");
    s.amount("AMTPYMRMTC", "Current Balance");
    s.flag("SWPAID", "Fully Paid", "No", "Yes");
    s.order(0, {"IDCUST", "IDINVC", "CNTPAYM"});
    s.order(1, {"IDCUST", "IDINVC", "CNTPAYM"});
    s.order(2, {"IDCUST", "IDORDRNBR"});
    s.order(3, {"IDCUST", "IDCUSTPO"});
    s.order(4, {"IDCUST", "DATEDUE"});
    s.order(5, {"IDCUST", "DATEDISC"});
    // Orders 6 and 7 sort one customer's payments by remaining balance and by scheduled amount;
    // order 5 sorts them by discount date.
    s.order(6, {"IDCUST", "AMTPYMRMTC"});
    s.order(7, {"IDCUST", "AMTDUETC"});
    s.order(8, {"IDCUST", "DATEINVC"});
    catalog.add(std::move(s));
}

void addInvoices(engine::Catalog& catalog)
{
    // Both keys pair each field with the field of the same name in the parent view. The batch link
    // needs only the batch number, while a line or schedule must also match the entry number.
    const auto batchKey = std::vector<std::pair<QString, QString>>{{"CNTBTCH", "CNTBTCH"}};
    const auto entryKey = std::vector<std::pair<QString, QString>>{{"CNTBTCH", "CNTBTCH"},
                                                                   {"CNTITEM", "CNTITEM"}};

    // Batches are keyed by CNTBTCH alone. Each invoice, detail line and schedule below starts its
    // key with it.
    ViewDef b("AR0031", "Invoice Batches", "ar_invoice_batches");
    b.longInt("CNTBTCH", "Batch Number");
    b.text("BTCHDESC", 60, "Description");
    b.date("DATEBTCH", "Batch Date");
    b.integer("BTCHTYPE", "Batch Type")
        .list({{1, "Entered"}, {2, "Imported"}, {3, "Generated"}, {4, "Recurring"}});
    // Only the statuses 1, 3 and 7 carry labels.
    b.integer("BTCHSTTS", "Batch Status")
        .list({{1, "Open"}, {3, "Posted"}, {7, "Ready To Post"}});
    b.longInt("CNTINVCENT", "Number of Entries");
    b.amount("AMTENTR", "Batch Total");
    b.order(0, {"CNTBTCH"});
    catalog.add(std::move(b));

    // Order 0, batch then entry, matches the two fields of entryKey that the details and schedules
    // link on.
    ViewDef h("AR0032", "Invoices", "ar_invoices");
    h.longInt("CNTBTCH", "Batch Number");
    h.longInt("CNTITEM", "Entry Number");
    h.text("IDCUST", 12, "Customer Number").references("AR0024", {}, false);
    h.text("IDINVC", 22, "Document Number");
    h.integer("TEXTTRX", "Document Type").list(arDocumentTypes());
    h.text("INVCDESC", 60, "Invoice Description");
    h.date("DATEINVC", "Document Date");
    h.date("DATEDUE", "Due Date");
    h.text("CUSTPO", 22, "PO Number");
    h.text("ORDRNBR", 22, "Order Number");
    h.text("CODECURN", 3, "Currency");
    h.amount("AMTINVCTOT", "Document Total");
    h.order(0, {"CNTBTCH", "CNTITEM"});
    h.order(1, {"IDINVC"});
    h.order(2, {"IDCUST", "IDINVC"});
    // Invoices are looked up by document number across batches: a positioned batch does not
    // narrow their browse.
    h.link("AR0031", batchKey).restrictBrowse = false;
    catalog.add(std::move(h));

    // Order 0 begins with the two linked fields, so all the lines of one invoice lie together,
    // ordered by CNTLINE.
    ViewDef l("AR0033", "Invoice Details", "ar_invoice_details");
    l.longInt("CNTBTCH", "Batch Number");
    l.longInt("CNTITEM", "Entry Number");
    l.longInt("CNTLINE", "Line Number");
    l.text("IDDIST", 6, "Distribution Code");
    l.text("TEXTDESC", 60, "Description");
    l.text("IDACCTREV", 45, "Revenue Account");
    l.amount("AMTEXTN", "Extended Amount");
    l.order(0, {"CNTBTCH", "CNTITEM", "CNTLINE"});
    l.link("AR0032", entryKey);
    catalog.add(std::move(l));

    // Same pattern as the details, with CNTPAYM as the third key field: one record per instalment
    // of an invoice's payment schedule.
    ViewDef p("AR0034", "Invoice Payment Schedules", "ar_invoice_schedules");
    p.longInt("CNTBTCH", "Batch Number");
    p.longInt("CNTITEM", "Entry Number");
    p.integer("CNTPAYM", "Payment Number");
    p.date("DATEDUE", "Due Date");
    p.amount("AMTDUE", "Amount Due");
    p.date("DATEDISC", "Discount Date");
    p.amount("AMTDISC", "Discount Amount");
    p.order(0, {"CNTBTCH", "CNTITEM", "CNTPAYM"});
    p.link("AR0032", entryKey);
    catalog.add(std::move(p));
}

}  // namespace

const std::vector<PresentationList::Entry>& arDocumentTypes()
{
    // The static local is built once, on the first call, and C++ makes that first build
    // thread-safe. The returned reference stays valid for the program's whole life.
    static const std::vector<PresentationList::Entry> types = {
        {1, "Invoice"},        {2, "Debit Note"},
        {3, "Credit Note"},    {4, "Interest"},
        {5, "Unapplied Cash"}, {10, "Prepayment"},
        {11, "Receipt"},
    };
    return types;
}

// Adds all the A/R master views to the catalogue. These views refer to TX0003, BK0001 and GL0001,
// which the other add functions declared in Views.h register.
void addReceivablesMasterViews(engine::Catalog& catalog)
{
    addOptions(catalog);
    addCodes(catalog);
    addCustomers(catalog);
    addDocuments(catalog);
    addInvoices(catalog);
}

}  // namespace vq::xapi::views
