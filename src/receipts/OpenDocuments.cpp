// Get_Invoices: the customer's open documents, as the apply-document process lists them, for the
// Receipt grids of both entry windows.

#include "receipts/DocumentSearch.h"
#include "receipts/ReceiptViews.h"

#include "core/Globals.h"
#include "core/lookups/ErpAccess.h"

namespace vq::receipts {

namespace {

// The open cash batches: the process runs in one.
const QString kOpenCashBatches = QStringLiteral("CODEPYMTYP = \"CA\" AND (BATCHSTAT < 3 OR BATCHSTAT >= 6)");

// The starting-value field of each order (ORDERBY 1 to 6).
const char* const kStartFields[] = {"STDOCSTR", "CUSTPO", "STDOCDTE", "ORDRNBR", "STDOCDTE", "STDOCAMT"};

// The process run for the entry's customer, batch and receipt amount, as `search` asks.
void startProcess(xapi::View& process, const ReceiptEntry& entry, const DocumentSearch& search)
{
    process.putWithoutVerification(QStringLiteral("CNTITEM"), QStringLiteral("0"));
    process.putWithoutVerification(QStringLiteral("CNTKEY"), QStringLiteral("-1"));
    process.putWithoutVerification(QStringLiteral("IDCUST"), entry.customer.strCustID);
    process.put(QStringLiteral("PAYMTYPE"), QStringLiteral("CA"));
    process.put(QStringLiteral("CNTBTCH"), entry.batchNumber);
    process.put(QStringLiteral("CNTITEM"), QStringLiteral("0"));
    process.put(QStringLiteral("IDCUST"), entry.customer.strCustID);
    if (search.documentNumber) process.put(QStringLiteral("IDINVC"), *search.documentNumber);
    process.put(QStringLiteral("AMTRMIT"), entry.receiptAmount);
    // The discounts offered are those still open on the receipt's date.
    if (const QDate date = entry.receiptDate(); date.isValid()) process.put(QStringLiteral("DATERMIT"), date);
    if (search.documentType) process.put(QStringLiteral("SHOWTYPE"), std::int16_t(*search.documentType));
    if (search.order) {
        process.put(QStringLiteral("ORDERBY"), std::int16_t(*search.order));
        if (search.startingValue && *search.order >= 1 && *search.order <= 6)
            process.put(QLatin1String(kStartFields[*search.order - 1]), *search.startingValue);
    }
    process.putWithoutVerification(QStringLiteral("PROTYPE"), QStringLiteral("1"));
    process.process();
    process.setOrder(0);
    process.putWithoutVerification(QStringLiteral("CNTKEY"), QStringLiteral("-1"));
}

}  // namespace

QString documentTypeText(std::int64_t type)
{
    switch (type) {
    case 1: return QStringLiteral("Invoice");
    case 2: return QStringLiteral("Debit Note");
    case 3: return QStringLiteral("Credit Note");
    case 4: return QStringLiteral("Interest");
    case 5: return QStringLiteral("Unapplied Cash");
    case 10: return QStringLiteral("Prepayment");
    case 11: return QStringLiteral("Receipt");
    default: return {};
    }
}

bool Get_Invoices(const ReceiptEntry& entry, const DocumentSearch& search, const SearchListing& listing)
{
    bool started = false;
    core::erp::reportingFailure("Get_Invoices", [&] {
        const bool window54 = core::isAR54Version(core::g_strARVersion);
        ReceiptViews v = ReceiptViews::open(window54 ? ViewSet::Full : ViewSet::Short, true);
        started = true;
        if (listing.start) listing.start();

        v.batches->browse(kOpenCashBatches, true);
        if (!v.batches->fetch()) return;
        xapi::View& process = *v.apply;
        startProcess(process, entry, search);

        // The fields a document shows, looked up by name once.
        const auto on = [&](xapi::View& view, const char* name) -> const xapi::Field& {
            return view.field(QLatin1String(name));
        };
        const SearchFields f{on(process, "TRXTYPE"),   on(process, "IDINVC"),    on(*v.details, "CNTPAYM"),
                             on(*v.details, "AMTPAYM"), on(process, "PENDNGBAL"), on(process, "AMTDISC"),
                             on(process, "OBSDISC"),   on(process, "AMTRMIT"),   on(process, "DISCAMT"),
                             on(process, "ADJAMT"),    on(process, "AMTNET"),    on(process, "AMTDUE"),
                             on(process, "ORGDOCAMT"), on(process, "PNDPAYTOT"), on(process, "PNDDSCTOT"),
                             on(process, "PNDADJTOT"), on(process, "CUSTPO"),    on(process, "ORDRNBR"),
                             on(process, "DATEINVC"),  on(process, "DATEDUE"),   on(process, "DATEDISC")};
        const xapi::Field& apply = process.field(QStringLiteral("APPLY"));
        xapi::Field& key = process.field(QStringLiteral("CNTKEY"));

        // One document value for the whole search: an Apply code the process does not give
        // keeps what the document before it left there.
        ListedDocument d;
        const QString pending = QStringLiteral("Pend"), yes = QStringLiteral("Yes"), no = QStringLiteral("No");
        for (int k = 1; process.read(); ++k) {
            // Apply "X": applied by another entry, "Y": by this one, "N": by none.
            const QString code = apply.unpaddedValue().toString();
            if (code == QLatin1String("X")) d.ApplyText = pending;
            else if (code == QLatin1String("Y")) d.ApplyText = yes;
            else if (code == QLatin1String("N")) d.ApplyText = no;
            if (code == QLatin1String("X") || code == QLatin1String("N")) v.entries->cancel();
            d.Row = k;
            d.DocumentNumber = f.document.unpaddedValue().toString();
            const xapi::Value payment = f.paymentNumber.value();
            d.PaymentNumber = payment.isEmpty() ? std::nullopt : std::optional<std::int64_t>(payment.toInt());
            d.PendingBalance = f.pending.value().toDecimal();
            // The discount it offers up to its discount date: the receipt's date decides whether
            // it is taken (discountOfferedOn), also after the date changes.
            d.DiscountAvailable = f.observedDiscount.value().toDecimal();
            d.DiscountDate = f.discountDate.value().toDate();
            listing.document(f, d);
            key.putWithoutVerification(qint64(-(k + 1)));
        }
    });
    return started;
}

}  // namespace vq::receipts
