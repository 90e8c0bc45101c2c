#include "receipts/AppliedDocuments.h"

#include "platform/runtime/VbConvert.h"
#include "platform/runtime/VbError.h"

namespace vq::receipts {

namespace {

bool isApplied(xapi::View& process, const core::ApplyAmountRecord& applied)
{
    if (vb::Trim(process.get(QStringLiteral("IDINVC")).toString()) != vb::Trim(applied.DocumentNumber)) return false;
    return !applied.PaymentNumber || process.get(QStringLiteral("CNTPAYM")).toInt() == *applied.PaymentNumber;
}

void readKey(xapi::View& process, int key, bool& found)
{
    process.putWithoutVerification(QStringLiteral("CNTKEY"), QString::number(-key));
    found = process.read();
}

}  // namespace

void AppliedDocumentReader::listKeys()
{
    listed_ = true;
    xapi::Field& number = process_.field(QStringLiteral("IDINVC"));
    xapi::Field& payment = process_.field(QStringLiteral("CNTPAYM"));
    bool found = false;
    for (int key = 1;; ++key) {
        readKey(process_, key, found);
        if (!found) break;
        keys_[vb::Trim(number.value().toString())].push_back({payment.value().toInt(), key});
    }
}

void AppliedDocumentReader::read(const core::ApplyAmountRecord& applied)
{
    const bool found = process_.read();
    const QString document = vb::Trim(applied.DocumentNumber);
    if (document.isEmpty() || (found && isApplied(process_, applied))) return;
    if (!listed_) listKeys();
    if (const auto at = keys_.find(document); at != keys_.end()) {
        for (const Listed& listed : at->second) {
            if (applied.PaymentNumber && listed.payment != *applied.PaymentNumber) continue;
            bool read = false;
            readKey(process_, listed.key, read);
            if (read && isApplied(process_, applied)) return;
        }
    }
    throw VbError(err::InvalidCall,
                  QStringLiteral("Document ") + document + QStringLiteral(" is no longer among the customer's open documents."));
}

void putApplication(xapi::View& process, const core::ApplyAmountRecord& applied)
{
    process.putWithoutVerification(QStringLiteral("PAYMAMT"), applied.Payment);
    process.putWithoutVerification(QStringLiteral("DISCAMT"), applied.Discount);
}

}  // namespace vq::receipts
