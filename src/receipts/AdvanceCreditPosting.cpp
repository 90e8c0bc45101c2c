// Post_AdvanceCredit: the advance credits claimed by the receipt just posted from frmVQ54.

#include "receipts/General.h"
#include "receipts/PostingFrame.h"

#include "core/Globals.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"

namespace vq::receipts {

namespace {

const QString kNewClaim = QStringLiteral("***NEW***");

void reportMissingEntry()
{
    ui::MsgBox(QStringLiteral("Entry ") + core::g_strEntryNum + QStringLiteral(" of batch ") + core::g_strBatchNum
                   + QStringLiteral(" cannot be found.\r\nThe advance credits have not been saved."),
               ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Entry Not Found"));
}

}  // namespace

bool Post_AdvanceCredit()
{
    enum class Outcome { Saved, NoBatch, NoEntry, Failed };
    const Outcome outcome = core::erp::reportingFailure("Post_AdvanceCredit", Outcome::Failed, [] {
        ReceiptViews v = ReceiptViews::open(ViewSet::Full, true);
        if (!findCurrentBatch(*v.batches)) return Outcome::NoBatch;
        // The claims belong to the receipt: its header is found first, so that each claim is
        // keyed and stored under it.
        v.entries->browse(currentEntryFilter(), true);
        if (!v.entries->fetch()) return Outcome::NoEntry;
        xapi::View& claims = *v.claims;
        claims.recordClear();
        for (const core::AdvanceCreditRecord& claim : core::g_arrAdvanceCredits) {
            claims.recordGenerate(false);
            if (!vb::Trim(claim.DocNumber).isEmpty() && claim.DocNumber != kNewClaim)
                claims.put(QStringLiteral("DOCNUM"), claim.DocNumber);
            claims.put(QStringLiteral("AMTACCTC"), claim.ClaimAmount);
            claims.putWithoutVerification(QStringLiteral("TEXTDESC"), vb::Trim(claim.Description));
            claims.putWithoutVerification(QStringLiteral("TEXTREF"), vb::Trim(claim.Reference));
            claims.insert();
        }
        return Outcome::Saved;
    });
    switch (outcome) {
    case Outcome::Saved: core::g_arrAdvanceCredits.clear(); return true;
    case Outcome::NoBatch: reportMissingBatch(QStringLiteral("The advance credits have not been saved.")); return false;
    case Outcome::NoEntry: reportMissingEntry(); return false;
    case Outcome::Failed: return false;
    }
    return false;
}

}  // namespace vq::receipts
