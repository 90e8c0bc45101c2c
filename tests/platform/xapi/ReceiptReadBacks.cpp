// The read-back sequences: documents of the receipt search, a saved entry's lines, documents
// and claims, the numbers shown after a save, and the rows of the receipt reports.

#include "ReceiptSequences.h"

namespace vq::xapi::support {

namespace {

// Cash batches whose status is below 3 or is 6 or above; receiptSearch and savedReceiptDocuments
// use this filter.
const char* const kWorkableBatches = "CODEPYMTYP = \"CA\" AND (BATCHSTAT < 3 OR BATCHSTAT >= 6)";

// With openBatchesOnly set, only status 1 batches match; otherwise statuses 1, 3 and 7 match. For
// example, batch "12" gives a filter ending in "CNTBTCH = 12".
QString batchFilter(const Keyed& k)
{
    return (k.openBatchesOnly ? QStringLiteral("(BATCHSTAT=1 and CODEPYMTYP=CA) AND CNTBTCH = ")
                              : QStringLiteral("((BATCHSTAT=1  OR BATCHSTAT=3 OR BATCHSTAT=7) AND CODEPYMTYP=CA) AND CNTBTCH = "))
        + k.batch;
}

QString entryFilter(const Keyed& k) { return "CNTBTCH = " + k.batch + " AND CNTITEM = " + k.entry; }

// Browses with the filter and reports whether a first record was fetched.
bool found(View& view, const QString& filter)
{
    view.browse(filter, true);
    return view.fetch();
}

// Maps the three apply flags to display words; any other value passes through unchanged.
QString applyText(const QString& apply)
{
    if (apply == "X") return "Pend";
    if (apply == "Y") return "Yes";
    if (apply == "N") return "No";
    return apply;
}

}  // namespace

QStringList receiptSearch(Session& s, const Keyed& k, const Search& search)
{
    ReceiptViews v = ReceiptViews::open(s, true, true);
    QStringList rows;
    // The check is for any workable cash batch; k.batch only enters the apply context below.
    if (!found(*v.batches, kWorkableBatches)) return rows;
    View& p = *v.apply;
    p.putWithoutVerification("CNTITEM", "0");
    p.putWithoutVerification("CNTKEY", "-1");
    p.putWithoutVerification("IDCUST", k.customer);
    p.put("PAYMTYPE", "CA");
    p.put("CNTBTCH", k.batch);
    p.put("CNTITEM", "0");
    p.put("IDCUST", k.customer);
    p.put("AMTRMIT", k.amount);
    // Converts the zero-based choices to the one-based values the view is given.
    p.put("SHOWTYPE", short(search.documentType + 1));
    p.put("ORDERBY", short(search.orderBy + 1));
    static const char* const startFields[] = {"STDOCSTR", "CUSTPO", "STDOCDTE", "ORDRNBR", "STDOCDTE", "STDOCAMT"};
    // A start value is set only without auto-apply and for orderBy 0 to 5; choices 2 and 4 both
    // start by date.
    if (!search.autoApply && search.orderBy >= 0 && search.orderBy <= 5) p.put(startFields[search.orderBy], search.start);
    p.putWithoutVerification("PROTYPE", "1");
    p.process();
    p.setOrder(0);
    p.putWithoutVerification("CNTKEY", "-1");
    for (int n = 1; p.read(); ++n) {
        // Apply, document, payment number (of the composed detail), pending balance, discount
        // available, current balance, pending payments.
        rows << QStringList{applyText(text(p, "APPLY")), text(p, "IDINVC"), text(*v.details, "CNTPAYM"),
                            money(p, "PENDNGBAL"), money(p, "AMTDISC"), money(p, "AMTDUE"), money(p, "PNDPAYTOT")}
                    .join('|');
        // Rows are read by negated position (-1, -2, -3 and so on) until a read fails.
        p.putWithoutVerification("CNTKEY", QString::number(-(n + 1)));
    }
    return rows;
}

QStringList savedReceiptDocuments(Session& s, const Keyed& k)
{
    ReceiptViews v = ReceiptViews::open(s, true, true);
    QStringList rows;
    if (!found(*v.batches, QString(kWorkableBatches) + " And CNTBTCH = " + k.batch)) return rows;
    if (!found(*v.entries, entryFilter(k))) return rows;
    v.details->browse(entryFilter(k), true);
    View& p = *v.apply;
    p.putWithoutVerification("CNTITEM", "0");
    p.putWithoutVerification("CNTKEY", "-1");
    p.putWithoutVerification("IDCUST", k.customer);
    p.put("PAYMTYPE", "CA");
    p.put("CNTBTCH", k.batch);
    p.put("CNTITEM", k.entry);
    p.put("IDCUST", k.customer);
    p.putWithoutVerification("PROTYPE", "1");
    p.process();
    p.setOrder(0);
    p.putWithoutVerification("CNTKEY", "-1");
    for (int n = 1; p.read(); ++n) {
        QString row;
        // A row is filled only when the next detail read succeeds and matches the invoice.
        // Otherwise it stays empty, so list positions match the apply list.
        if (v.details->read() && text(*v.details, "IDINVC") == text(p, "IDINVC"))
            row = QStringList{text(p, "IDINVC"), text(*v.details, "CNTPAYM"), money(*v.details, "AMTPAYM"),
                              money(p, "DISCAMT"), money(p, "AMTNET")}
                      .join('|');
        rows << row;
        p.putWithoutVerification("CNTKEY", QString::number(-(n + 1)));
    }
    while (!rows.isEmpty() && rows.last().isEmpty()) rows.removeLast();
    return rows;
}

QString advanceCreditTotal(Session& s, const Keyed& k)
{
    auto claims = s.openView("AR0170", "AR");
    claims->recordClear();
    claims->recordGenerate(false);
    claims->setOrder(0);
    claims->browse("CODEPAYM=CA AND CNTBTCH = " + k.batch + " AND CNTITEM = " + k.entry, true);
    Decimal total;
    while (claims->fetch()) total += *Decimal::parse(claims->get("AMTACCTC").toDecimal().toFixed(2));
    return total.format(2);
}

// Produces one row per saved detail of the entry, or nothing when the batch or the entry is not
// found.
QStringList showReceipts(Session& s, const Keyed& k)
{
    ReceiptViews v = ReceiptViews::open(s, false, false);
    QStringList rows;
    if (!found(*v.batches, batchFilter(k)) || !found(*v.entries, entryFilter(k))) return rows;
    View& d = *v.details;
    d.browse(entryFilter(k), true);
    while (d.fetch())
        rows << QStringList{text(d, "IDINVC"), text(d, "CNTPAYM"), money(d, "OBSNETBAL"), money(d, "OBSPAYMAMT"),
                            money(d, "OBSDISCAMT"), money(d, "AMTPAYM"), money(d, "AMTERNDISC"), money(d, "AMTADJTOT")}
                    .join('|');
    return rows;
}

QStringList showMiscReceipts(Session& s, const Keyed& k, bool window54)
{
    ReceiptViews v = ReceiptViews::open(s, window54, true);
    QStringList rows;
    if (!found(*v.batches, batchFilter(k)) || !found(*v.entries, entryFilter(k))) return rows;
    View& l = *v.lines;
    l.browse("CNTBTCH=" + k.batch + " AND CNTITEM=" + k.entry, true);
    // The 54 layout numbers its rows from 1 and shows AMTDISTTC; the older layout shows AMTDIST
    // without a number.
    for (int n = 1; l.fetch(); ++n) {
        if (window54)
            rows << QStringList{QString::number(n), text(l, "IDDISTCODE"), text(l, "GLDESC"), text(l, "IDACCT"),
                                money(l, "AMTDISTTC"), text(l, "GLREF")}
                        .join('|');
        else
            rows << QStringList{text(l, "IDDISTCODE"), text(l, "IDACCT"), money(l, "AMTDIST"), text(l, "GLREF"), text(l, "GLDESC")}
                        .join('|');
    }
    return rows;
}

QString prePayDocumentNumber(Session& s, const Keyed& k)
{
    ReceiptViews v = ReceiptViews::open(s, false, false);
    if (!found(*v.batches, batchFilter(k)) || !found(*v.entries, entryFilter(k))) return QString();
    v.details->init();
    v.details->setOrder(0);
    if (!found(*v.details, entryFilter(k))) return QString();
    const bool window54 = k.version == "54A" || k.version == "55A";
    // The number gets a leading space. The 54A and 55A versions take it from the entry, and other
    // versions from the detail.
    return " " + (window54 ? text(*v.entries, "DOCNBR") : text(*v.details, "IDINVC"));
}

QStringList unappliedCashNumbers(Session& s, const Keyed& k)
{
    ReceiptViews v = ReceiptViews::open(s, false, false);
    if (!found(*v.batches, batchFilter(k))) return {};
    QString document, receipt;
    // The document number needs both the entry and its detail. The receipt number is looked up
    // again after the entries are reinitialised.
    if (found(*v.entries, entryFilter(k))) {
        v.details->init();
        v.details->setOrder(0);
        if (found(*v.details, entryFilter(k))) document = " " + text(*v.details, "IDINVC");
    }
    v.entries->init();
    v.entries->setOrder(0);
    if (found(*v.entries, entryFilter(k))) receipt = text(*v.entries, "IDRMIT");
    // The result always has two elements, either of which may be empty.
    return {document, receipt};
}

namespace {

// The report frame's views and finds (customer, batch, entry); false when nothing is printed.
bool reportFrame(Session& s, const Keyed& k, ReceiptViews& v)
{
    // Reports for versions 54A and 55A open the 54 window views; v is reassigned for the caller.
    const bool window54 = k.version == "54A" || k.version == "55A";
    v = ReceiptViews::open(s, window54, window54);
    return found(*v.batches, batchFilter(k)) && found(*v.entries, entryFilter(k));
}

}  // namespace

QStringList receiptReportRows(Session& s, const Keyed& k)
{
    auto customer = s.openView("AR0024", "AR");
    customer->browse("IDCUST = " + k.customer, true);
    customer->fetch();
    // The opening balance is read before the frame check; the fetch result is not tested.
    Decimal balance = customer->get("AMTBALDUET").toDecimal();
    ReceiptViews v;
    QStringList rows;
    if (!reportFrame(s, k, v)) return rows;
    View& d = *v.details;
    d.browse("IDCUST=" + k.customer + " AND CNTBTCH =" + k.batch + " AND CNTITEM =" + k.entry, true);
    while (d.fetch()) {
        // Each detail lowers the running balance by its payment. For example, 500 with payments of
        // 100 and then 20 shows 400.00 and then 380.00.
        balance -= d.get("AMTPAYM").toDecimal();
        rows << QStringList{text(d, "IDINVC"), money(d, "AMTPAYM"), money(d, "AMTERNDISC"), money(*v.entries, "AMTRMITTC"),
                            money(*v.entries, "AMTPAYMTC"), money(*v.entries, "AMTDISCTC"), text(*v.entries, "IDRMIT"),
                            balance.toFixed(2)}
                    .join('|');
    }
    return rows;
}

QStringList miscReportRows(Session& s, const Keyed& k)
{
    ReceiptViews v;
    QStringList rows;
    if (!reportFrame(s, k, v)) return rows;
    View& l = *v.lines;
    // The distribution amount field follows the version's window.
    const bool window54 = k.version == "54A" || k.version == "55A";
    l.browse("CNTBTCH =" + k.batch + " AND CNTITEM =" + k.entry, true);
    while (l.fetch())
        rows << QStringList{text(l, "IDDISTCODE"), text(l, "IDACCT"), text(l, "GLDESC"),
                            money(l, window54 ? "AMTDISTTC" : "AMTDIST"), money(*v.entries, "AMTRMIT"), text(*v.entries, "IDRMIT")}
                    .join('|');
    return rows;
}

}  // namespace vq::xapi::support
