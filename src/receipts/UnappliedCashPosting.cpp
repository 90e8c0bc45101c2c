// Post_UnappliedCash (frmVQ) and Post_UnappliedCash54 (frmVQ54): an Unapplied Cash entry with
// its one detail line.

#include "receipts/General.h"
#include "receipts/PostingFrame.h"

#include "core/utilities/TextUtilities.h"
#include "platform/runtime/VbConvert.h"

namespace vq::receipts {

namespace {

// The remittance type that startHeader writes into RMITTYPE; both posting paths go through
// startHeader, so both post this value.
constexpr short kUnappliedCash = 3;

// The header fields both windows put first, up to the receipt date.
void startHeader(xapi::View& h, const ReceiptEntry& e)
{
    // The header view is initialised before any field is put. Each caller then adds its own fields
    // after DATERMIT, in its own order.
    h.init();
    h.put(QStringLiteral("CODEPYMTYP"), QStringLiteral("CA"));
    h.put(QStringLiteral("CNTITEM"), e.entryNumber);
    h.put(QStringLiteral("RMITTYPE"), kUnappliedCash);
    h.put(QStringLiteral("TEXTRMIT"), vb::Trim(e.description));
    h.put(QStringLiteral("DATERMIT"), dateIn(e.entryDate));
}

// The detail line; held until its header is inserted.
void insertUnappliedLine(xapi::View& line, const Decimal& amount, const ReceiptEntry& e)
{
    // CNTLINE is put as 0 without verification, ahead of the other fields. Both callers have
    // already cleared or initialised the details view before calling here.
    line.putWithoutVerification(QStringLiteral("CNTLINE"), QStringLiteral("0"));
    line.put(QStringLiteral("CNTITEM"), e.entryNumber);
    line.put(QStringLiteral("CODEPAYM"), QStringLiteral("CA"));
    line.put(QStringLiteral("IDCUST"), e.customer.strCustID);
    line.put(QStringLiteral("TRXTYPE"), short(2));
    // The line's AMTPAYM is the receipt amount after customerAmount applies the entry's
    // conversion. The header's AMTRMIT gets the same amount formatted to 2 decimals.
    line.put(QStringLiteral("AMTPAYM"), customerAmount(amount, e));
    line.insert();
}

}  // namespace

// Posts with the Short view set. The lambda fills the entries view as the header and the details
// view as its single line, working on the Saving that postEntry hands it for the keyed entry.
PostingResult Post_UnappliedCash(const ReceiptEntry& keyed, const PostingContext& context)
{
    return postEntry("Post_UnappliedCash", keyed, ViewSet::Short, false, [&context](Saving& s) {
        const ReceiptEntry& e = s.entry;
        const Decimal& amount = e.receiptAmount;
        xapi::View& h = *s.views.entries;
        startHeader(h, e);
        h.put(QStringLiteral("IDCUST"), e.customer.strCustID);
        h.put(QStringLiteral("TEXTPAYOR"), vb::Trim(e.payer));
        h.put(QStringLiteral("AMTRMIT"), core::Format_Decimals(amount, 2));
        putConversionRate(h, e);
        h.put(QStringLiteral("IDRMIT"), vb::Trim(e.receiptNumber));
        // This path writes the fiscal year and period as keyed. The 54 path instead lets
        // putPeriodOrPostingDate choose by the ERP version.
        h.put(QStringLiteral("FISCYR"), vb::Trim(e.fiscalYear));
        h.put(QStringLiteral("FISCPER"), vb::Trim(e.fiscalPeriod));
        h.put(QStringLiteral("CODEPAYM"), vb::Trim(chosenPaymentCode(e.paymentCode)));
        xapi::View& line = *s.views.details;
        // For version 53A the line record is cleared and generated with recordGenerate(false); for
        // every other version the line view is only initialised.
        if (context.arVersion == QStringLiteral("53A")) {
            line.recordClear();
            line.recordGenerate(false);
        } else {
            line.init();
        }
        insertUnappliedLine(line, amount, e);
        // The header is inserted after its line, the same order as in the 54 path.
        h.insert();
    });
}

// Differs from Post_UnappliedCash in three ways: it adds the remittance reference, it chooses
// between period and posting date by version, and it clears and generates the line whatever the
// version.
PostingResult Post_UnappliedCash54(const ReceiptEntry& keyed, const PostingContext& context)
{
    return postEntry("Post_UnappliedCash54", keyed, ViewSet::Short, false, [&context](Saving& s) {
        const ReceiptEntry& e = s.entry;
        const Decimal& amount = e.receiptAmount;
        xapi::View& h = *s.views.entries;
        startHeader(h, e);
        h.put(QStringLiteral("TXTRMITREF"), vb::Trim(e.reference));
        h.put(QStringLiteral("IDCUST"), e.customer.strCustID);
        h.put(QStringLiteral("TEXTPAYOR"), vb::Trim(e.payer));
        h.put(QStringLiteral("AMTRMIT"), core::Format_Decimals(amount, 2));
        putConversionRate(h, e);
        h.put(QStringLiteral("IDRMIT"), vb::Trim(e.receiptNumber));
        putPeriodOrPostingDate(h, e, context.arVersion);
        h.put(QStringLiteral("CODEPAYM"), vb::Trim(chosenPaymentCode(e.paymentCode)));
        // The line goes in with its header, so that a refused line leaves no header behind.
        s.views.details->recordClear();
        s.views.details->recordGenerate(false);
        insertUnappliedLine(*s.views.details, amount, e);
        h.insert();
    });
}

}  // namespace vq::receipts
