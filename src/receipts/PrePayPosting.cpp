// Post_PrePay (frmVQ) and Post_PrePay54 (frmVQ54): a Prepayment entry with its one detail line,
// applied to a document of the customer; Get_PrePayDocNum reads the number the ERP gave it.

#include "receipts/General.h"
#include "receipts/PostingFrame.h"

#include "core/Globals.h"
#include "core/utilities/TextUtilities.h"
#include "platform/runtime/VbConvert.h"

namespace vq::receipts {

namespace {

// Used as the header's RMITTYPE and DOCTYPE and as the line's CDAPPLYTO.
constexpr short kPrepayment = 2;

// The detail line of a prepayment, applied to `applyTo`; the line is held until its header is
// inserted.
void insertPrepaymentLine(xapi::View& line, const Decimal& amount, const QString& applyTo, const ReceiptEntry& e)
{
    line.put(QStringLiteral("IDCUST"), e.customer.strCustID);
    line.put(QStringLiteral("TRXTYPE"), short(57));
    // The line's amount is in the customer's currency through customerAmount, while the header's
    // AMTRMIT holds the amount as keyed.
    line.put(QStringLiteral("AMTPAYM"), customerAmount(amount, e));
    line.put(QStringLiteral("CDAPPLYTO"), kPrepayment);
    line.put(QStringLiteral("IDDOCMTCH"), applyTo);
    line.insert();
}

void startRecord(xapi::View& view, bool generate)
{
    // Readies a record in one of two ways: cleared, then generated; or init.
    if (generate) {
        view.recordClear();
        view.recordGenerate(false);
    } else {
        view.init();
    }
}

// The saved prepayment's document number, for the window to show: read once it is saved.
void takeDocumentNumber(const PostingContext& context, Saving& s, PostingResult& result)
{
    // Reads through views of its own once the save is committed; the number is empty when any of
    // its three reads finds nothing.
    result.documentNumber = Get_PrePayDocNum(s.entry.batchNumber, result.entryNumber, context);
}

// Names this step in the after-save text, for example "…but reading its document number back
// failed afterwards".
const QString kReadingDocumentNumber = QStringLiteral("reading its document number back");

}  // namespace

PostingResult Post_PrePay(const ReceiptEntry& keyed, const PostingContext& context)
{
    // Run by postEntry inside its unit of work after start. It writes from s.entry, not keyed, so
    // the settled entry and receipt numbers are what gets stored.
    const auto write = [&context](Saving& s) {
        const ReceiptEntry& e = s.entry;
        const Decimal& amount = e.receiptAmount;
        const QString applyTo = vb::Trim(e.applyTo);
        xapi::View& h = *s.views.entries;
        h.init();
        h.put(QStringLiteral("RMITTYPE"), kPrepayment);
        h.put(QStringLiteral("CNTITEM"), e.entryNumber);
        h.put(QStringLiteral("TEXTRMIT"), vb::Trim(e.description));
        h.put(QStringLiteral("DATERMIT"), dateIn(e.entryDate));
        h.put(QStringLiteral("IDCUST"), e.customer.strCustID);
        h.put(QStringLiteral("IDRMIT"), vb::Trim(e.receiptNumber));
        h.put(QStringLiteral("AMTRMIT"), core::Format_Decimals(amount, 2));
        putConversionRate(h, e);
        h.put(QStringLiteral("FISCYR"), vb::Trim(e.fiscalYear));
        h.put(QStringLiteral("FISCPER"), vb::Trim(e.fiscalPeriod));
        // On "52A" and "53A" the applied document goes into IDINVCMTCH; on any other version it
        // goes into DOCNBR.
        const bool olderAR = context.arVersion == QStringLiteral("52A") || context.arVersion == QStringLiteral("53A");
        h.put(olderAR ? QStringLiteral("IDINVCMTCH") : QStringLiteral("DOCNBR"), applyTo);
        h.put(QStringLiteral("DOCTYPE"), kPrepayment);
        h.put(QStringLiteral("TEXTPAYOR"), vb::Trim(e.payer));
        // Raises when no payment code was chosen, before the line or the header is inserted.
        h.put(QStringLiteral("CODEPAYM"), vb::Trim(chosenPaymentCode(e.paymentCode)));
        // Only "53A" generates the detail record; the other versions init it.
        startRecord(*s.views.details, context.arVersion == QStringLiteral("53A"));
        insertPrepaymentLine(*s.views.details, amount, applyTo, e);
        // The header is inserted after its line, which is held until this insert.
        h.insert();
    };
    // The batch's last entry is recorded; the document number is read back only after the commit.
    return postEntry("Post_PrePay", keyed, ViewSet::Short, false, write, true,
                     [&context](Saving& s, PostingResult& r) { takeDocumentNumber(context, s, r); },
                     kReadingDocumentNumber);
}

PostingResult Post_PrePay54(const ReceiptEntry& keyed, const PostingContext& context)
{
    const auto write = [&context](Saving& s) {
        const ReceiptEntry& e = s.entry;
        const Decimal& amount = e.receiptAmount;
        const QString applyTo = vb::Trim(e.applyTo);
        xapi::View& h = *s.views.entries;
        // The header is generated rather than init'd.
        startRecord(h, true);
        h.put(QStringLiteral("RMITTYPE"), kPrepayment);
        h.put(QStringLiteral("CNTITEM"), e.entryNumber);
        h.put(QStringLiteral("TEXTRMIT"), vb::Trim(e.description));
        h.put(QStringLiteral("TXTRMITREF"), vb::Trim(e.reference));
        h.put(QStringLiteral("DATERMIT"), dateIn(e.entryDate));
        h.put(QStringLiteral("IDCUST"), e.customer.strCustID);
        h.put(QStringLiteral("IDRMIT"), vb::Trim(e.receiptNumber));
        h.put(QStringLiteral("AMTRMIT"), core::Format_Decimals(amount, 2));
        putConversionRate(h, e);
        // Puts the period or posting date by AR version, instead of always putting FISCYR and
        // FISCPER.
        putPeriodOrPostingDate(h, e, context.arVersion);
        // DOCNBR takes the entry's own document number, while the applied document goes into
        // IDINVCMTCH whatever the version.
        h.put(QStringLiteral("DOCNBR"), vb::Trim(e.documentNumber));
        h.put(QStringLiteral("DOCTYPE"), kPrepayment);
        h.put(QStringLiteral("TEXTPAYOR"), vb::Trim(e.payer));
        h.put(QStringLiteral("CODEPAYM"), vb::Trim(chosenPaymentCode(e.paymentCode)));
        h.put(QStringLiteral("IDINVCMTCH"), applyTo);
        // The line goes in with its header, so that a refused line leaves no header behind.
        startRecord(*s.views.details, true);
        insertPrepaymentLine(*s.views.details, amount, applyTo, e);
        h.insert();
    };
    return postEntry("Post_PrePay54", keyed, ViewSet::Short, false, write, true,
                     [&context](Saving& s, PostingResult& r) { takeDocumentNumber(context, s, r); },
                     kReadingDocumentNumber);
}

std::optional<QString> Get_PrePayDocNum(const QString& batchNumber, const QString& entryNumber,
                                        const PostingContext& context)
{
    // Opens a short view set of its own, separate from the save's views.
    ReceiptViews v = ReceiptViews::open(ViewSet::Short, false);
    // The batch just saved into, whatever the list's setting.
    v.batches->browse(shownBatchFilter(batchNumber), true);
    // The batch, the entry and its detail must each be found in turn; a miss at any of them gives
    // no number.
    if (!v.batches->fetch()) return std::nullopt;
    const QString filter = entryFilter(batchNumber, entryNumber);
    v.entries->browse(filter, true);
    if (!v.entries->fetch()) return std::nullopt;
    // The details are reset and set to order 0 before browsing with the entry's filter.
    v.details->init();
    v.details->setOrder(0);
    v.details->browse(filter, true);
    if (!v.details->fetch()) return std::nullopt;
    // On AR 54 versions the number is the header's DOCNBR, otherwise the line's IDINVC; either is
    // returned with a leading space.
    if (core::isAR54Version(context.arVersion))
        return QStringLiteral(" ") + vb::Trim(v.entries->get(QStringLiteral("DOCNBR")).toString());
    return QStringLiteral(" ") + vb::Trim(v.details->get(QStringLiteral("IDINVC")).toString());
}

}  // namespace vq::receipts
