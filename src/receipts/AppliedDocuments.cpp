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

}  // namespace

void readAppliedDocument(xapi::View& process, const core::ApplyAmountRecord& applied)
{
    const bool found = process.read();
    if (vb::Trim(applied.DocumentNumber).isEmpty() || (found && isApplied(process, applied))) return;
    for (int key = 1;; ++key) {
        process.putWithoutVerification(QStringLiteral("CNTKEY"), QString::number(-key));
        if (!process.read()) break;
        if (isApplied(process, applied)) return;
    }
    throw VbError(err::InvalidCall, QStringLiteral("Document ") + vb::Trim(applied.DocumentNumber)
                                        + QStringLiteral(" is no longer among the customer's open documents."));
}

void putApplication(xapi::View& process, const core::ApplyAmountRecord& applied)
{
    process.putWithoutVerification(QStringLiteral("PAYMAMT"), applied.Payment);
    process.putWithoutVerification(QStringLiteral("DISCAMT"), applied.Discount);
}

}  // namespace vq::receipts
