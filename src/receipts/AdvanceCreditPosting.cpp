// The advance credits a receipt of frmVQ54 claims (the entry's advanceCredits), held with the receipt's
// header so that the ERP writes the receipt and its claims together or not at all.

#include "receipts/General.h"
#include "receipts/PostingFrame.h"

#include "core/Globals.h"
#include "platform/runtime/VbConvert.h"

namespace vq::receipts {

namespace {

const QString kNewClaim = QStringLiteral("***NEW***");

// The ERP's own texts of the failure, oldest first, taken off its error list.
QString erpReasons(const VbError& error)
{
    QStringList reasons;
    try {
        if (core::vqSession) {
            xapi::Errors& errors = core::vqSession->errors();
            for (int i = 0; i < errors.count(); ++i) reasons << errors.item(i).description;
            errors.clear();
        }
    } catch (const VbError&) {
        // The list cannot be read: the failure's own text stands for it.
    }
    if (reasons.isEmpty()) reasons << error.description();
    return reasons.join(QStringLiteral("\r\n"));
}

}  // namespace

void holdAdvanceCredits(xapi::View& claims, const std::vector<core::AdvanceCreditRecord>& list)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        const core::AdvanceCreditRecord& claim = list[i];
        try {
            claims.recordClear();
            claims.recordGenerate(false);
            if (!vb::Trim(claim.DocNumber).isEmpty() && claim.DocNumber != kNewClaim)
                claims.put(QStringLiteral("DOCNUM"), claim.DocNumber);
            claims.put(QStringLiteral("AMTACCTC"), claim.ClaimAmount);
            claims.putWithoutVerification(QStringLiteral("TEXTDESC"), vb::Trim(claim.Description));
            claims.putWithoutVerification(QStringLiteral("TEXTREF"), vb::Trim(claim.Reference));
            claims.insert();
        } catch (const VbError& e) {
            const QString document = claim.DocNumber == kNewClaim ? QString() : vb::Trim(claim.DocNumber);
            throw VbError(e.number(), QStringLiteral("Advance credit claim %1%2 was refused:\r\n%3\r\n"
                                                     "The receipt and its advance credits have not been saved.")
                                          .arg(i + 1)
                                          .arg(document.isEmpty() ? QString() : QStringLiteral(" (") + document + QStringLiteral(")"))
                                          .arg(erpReasons(e)));
        }
    }
}

}  // namespace vq::receipts
