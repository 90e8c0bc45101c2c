/*
 * Reads each application's apply-document record through one process view: the record under -Row
 * when it is the document applied; else, for the first application only, the same key under
 * another ORDERBY; else the key found in a listing of every key, gathered once (listKeys into
 * keys_). readAny_ and listed_ carry these stages from one read call to the next, so the other
 * orders are tried at most once and the listing is gathered at most once per reader.
 */
#include "receipts/AppliedDocuments.h"

#include "platform/runtime/VbConvert.h"
#include "platform/runtime/VbError.h"
#include "platform/xapi/Errors.h"

namespace vq::receipts {

namespace {

bool isApplied(xapi::View& process, const core::ApplyAmountRecord& applied)
{
    // Both numbers compare trimmed; an application without a payment number matches any CNTPAYM.
    if (vb::Trim(process.get(QStringLiteral("IDINVC")).toString()) != vb::Trim(applied.DocumentNumber)) return false;
    return !applied.PaymentNumber || process.get(QStringLiteral("CNTPAYM")).toInt() == *applied.PaymentNumber;
}

void readKey(xapi::View& process, int key, bool& found)
{
    process.putWithoutVerification(QStringLiteral("CNTKEY"), QString::number(-key));
    found = process.read();
}

// The orders the process lists in besides the document number's (ORDERBY), the likelier first:
// current balance, due date, document date, PO number, order number.
constexpr int kOtherOrders[] = {6, 3, 5, 2, 4};

}  // namespace

bool AppliedDocumentReader::listedInAnotherOrder(const core::ApplyAmountRecord& applied)
{
    const xapi::Value first = process_.get(QStringLiteral("ORDERBY"));
    const auto runIn = [&](const xapi::Value& order) {
        process_.putWithoutVerification(QStringLiteral("ORDERBY"), order);
        process_.process();
        process_.putWithoutVerification(QStringLiteral("CNTKEY"), QString::number(-applied.Row));
        return process_.read();
    };
    for (const int order : kOtherOrders) {
        if (order == first.toInt()) continue;
        // The first order whose -Row record is the applied document is kept: the function returns
        // without putting the first order back.
        if (runIn(xapi::Value(qint64(order))) && isApplied(process_, applied)) return true;
    }
    // No other order lists the document there, so the process is run again in the order it had.
    runIn(first);
    return false;
}

void AppliedDocumentReader::listKeys()
{
    listed_ = true;
    xapi::Field& number = process_.field(QStringLiteral("IDINVC"));
    xapi::Field& payment = process_.field(QStringLiteral("CNTPAYM"));
    bool found = false;
    // Keys are read from 1 upward until one fails to read, each filed under its trimmed document
    // number with its payment number, in listing order.
    for (int key = 1;; ++key) {
        readKey(process_, key, found);
        if (!found) break;
        keys_[vb::Trim(number.value().toString())].push_back({payment.value().toInt(), key});
    }
}

int AppliedDocumentReader::listedKey(const QString& document, const core::ApplyAmountRecord& applied) const
{
    const auto at = keys_.find(document);
    if (at == keys_.end()) return 0;
    int first = 0;
    for (const Listed& listed : at->second) {
        if (applied.PaymentNumber && listed.payment != *applied.PaymentNumber) continue;
        // For example, a document listed under keys 4 (payment 1) and 7 (payment 2): Row 7 with
        // payment 2 gives 7, Row 3 with payment 2 gives 7, payment 3 gives 0, and Row 3 without a
        // payment number gives 4.
        if (listed.key == applied.Row) return listed.key;
        if (!first) first = listed.key;
    }
    return first;
}

void AppliedDocumentReader::read(const core::ApplyAmountRecord& applied)
{
    const QString document = vb::Trim(applied.DocumentNumber);
    const bool first = !readAny_;
    readAny_ = true;
    if (!listed_) {
        const bool found = process_.read();
        // A blank document number takes whatever is under -Row, unchecked.
        if (document.isEmpty() || (found && isApplied(process_, applied))) return;
        if (first && listedInAnotherOrder(applied)) return;
        listKeys();
    } else if (document.isEmpty()) {
        process_.read();
        return;
    }
    // The keys are gathered: the document's record is read once, under the key found for it.
    if (const int key = listedKey(document, applied)) {
        bool read = false;
        readKey(process_, key, read);
        // The cursor is wherever the listing or the last read left it, so the found key is read
        // and its record checked; a key of 0, a failed read or another document falls through to
        // the refusal.
        if (read && isApplied(process_, applied)) return;
    }
    // Paid off or posted by another clerk since it was listed: a refusal of this receipt, told as
    // the ERP's are.
    const QString payment = applied.PaymentNumber ? QStringLiteral(" (payment %1)").arg(*applied.PaymentNumber) : QString();
    throw VbError(xapi::ErpRefusal, QStringLiteral("Document %1%2 is no longer among the customer's open documents: "
                                                   "another entry may have paid it off since it was listed. Take it "
                                                   "back from the receipt, or press Go to list the documents anew.")
                                        .arg(document, payment));
}

void putApplication(xapi::View& process, const core::ApplyAmountRecord& applied)
{
    process.putWithoutVerification(QStringLiteral("PAYMAMT"), applied.Payment);
    process.putWithoutVerification(QStringLiteral("DISCAMT"), applied.Discount);
}

}  // namespace vq::receipts
