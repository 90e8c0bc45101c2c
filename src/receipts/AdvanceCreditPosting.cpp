// The advance credits a receipt of frmVQ54 claims (the entry's advanceCredits), held with the receipt's
// header so that the ERP writes the receipt and its claims together or not at all; and the ERP's
// word on one claim before Save, for the claims dialog.

#include "receipts/General.h"
#include "receipts/PostingFrame.h"

#include "platform/runtime/VbConvert.h"
#include "platform/xapi/Errors.h"

namespace vq::receipts {

namespace {

// What the entry's applications take of credit `document` (its payments of a credit are negative).
Decimal appliedOfCredit(const ReceiptEntry& entry, const QString& document)
{
    Decimal applied;
    for (const core::ApplyAmountRecord& a : entry.applications)
        if (a.DocumentNumber.trimmed() == document && a.Payment.isNegative()) applied -= a.Payment;
    return applied;
}

}  // namespace

void holdAdvanceCredits(xapi::View& claims, const std::vector<core::AdvanceCreditRecord>& list)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        const core::AdvanceCreditRecord& claim = list[i];
        try {
            claims.recordClear();
            claims.recordGenerate(false);
            if (!vb::Trim(claim.DocNumber).isEmpty() && claim.DocNumber != core::kNumberNotTyped)
                claims.put(QStringLiteral("DOCNUM"), claim.DocNumber);
            claims.put(QStringLiteral("AMTACCTC"), claim.ClaimAmount);
            claims.putWithoutVerification(QStringLiteral("TEXTDESC"), vb::Trim(claim.Description));
            claims.putWithoutVerification(QStringLiteral("TEXTREF"), vb::Trim(claim.Reference));
            claims.insert();
        } catch (const VbError& e) {
            const QString document = claim.DocNumber == core::kNumberNotTyped ? QString() : vb::Trim(claim.DocNumber);
            throw VbError(e.number(), QStringLiteral("Advance credit claim %1%2 was refused:\r\n%3")
                                          .arg(i + 1)
                                          .arg(document.isEmpty() ? QString() : QStringLiteral(" (") + document + QStringLiteral(")"))
                                          .arg(frame::erpReasons(e)));
        }
    }
}

QString claimRefusal(const ReceiptEntry& entry, std::size_t index)
{
    const auto& list = entry.advanceCredits;
    if (index >= list.size()) return {};
    const QString document = vb::Trim(list[index].DocNumber);
    if (document.isEmpty() || document == core::kNumberNotTyped) return {};
    ReceiptViews v = ReceiptViews::open(ViewSet::Full, false);
    if (!findBatch(*v.batches, entry.batchNumber)) return {};  // Save tells that
    xapi::View& claims = *v.claims;
    try {
        v.entries->init();
        v.entries->putWithoutVerification(QStringLiteral("CNTITEM"), entry.entryNumber);
        v.entries->put(QStringLiteral("IDCUST"), entry.customer.strCustID);
        // The receipt's other claims, held with the new receipt as Save holds them; one the ERP
        // does not take is asked about on its own.
        for (std::size_t i = 0; i < list.size(); ++i) {
            const QString other = vb::Trim(list[i].DocNumber);
            if (i == index || other.isEmpty() || other == core::kNumberNotTyped) continue;
            try {
                claims.recordClear();
                claims.recordGenerate(false);
                claims.putWithoutVerification(QStringLiteral("DOCNUM"), other);
                claims.putWithoutVerification(QStringLiteral("AMTACCTC"), list[i].ClaimAmount);
                claims.insert();
            } catch (const VbError& e) {
                if (e.number() != xapi::ErpRefusal) throw;
                core::erp::session().errors().clear();
            }
        }
        claims.recordClear();
        claims.recordGenerate(false);
        claims.put(QStringLiteral("DOCNUM"), document);
        claims.put(QStringLiteral("AMTACCTC"), list[index].ClaimAmount);
    } catch (const VbError& e) {
        if (e.number() != xapi::ErpRefusal) throw;
        return frame::erpReasons(e);
    }
    // What the receipt applies of the credit among its documents is taken of it too, as Save
    // takes it. A claim of no amount yet (its number just typed) takes nothing more of the
    // credit: it is weighed with what is applied once it claims an amount.
    const Decimal applied = appliedOfCredit(entry, document);
    if (applied.isZero() || list[index].ClaimAmount.isZero()) return {};
    try {
        claims.put(QStringLiteral("AMTACCTC"), list[index].ClaimAmount + applied);
    } catch (const VbError& e) {
        if (e.number() != xapi::ErpRefusal) throw;
        core::erp::session().errors().clear();
        return QStringLiteral("This receipt applies %1 of advance credit %2 to its documents; with that, the claim of %3 "
                              "takes more than the credit has left.\r\nReduce the claim or what is applied of the "
                              "credit.")
            .arg(applied.format(2), document, list[index].ClaimAmount.format(2));
    }
    return {};
}

}  // namespace vq::receipts
