// Post_MiscReceipts (frmVQ) and Post_MiscReceipts54 (frmVQ54): a Misc. Receipt entry with its
// distribution lines 1 .. lineCount, the lines inserted before their header. The 5.4 entry
// stores its taxes as the ERP charges them (receipts/TaxTotal.h): each line's per authority,
// the header's Total Tax their sum, and the entry's tax classes.

#include "receipts/General.h"
#include "receipts/PostingFrame.h"
#include "receipts/TaxTotal.h"

#include "core/utilities/TextUtilities.h"
#include "platform/runtime/VbConvert.h"

namespace vq::receipts {

namespace {

constexpr short kMiscReceipt = 5;

// Each distribution line of the entry, started by `start` and completed by `putLine(view, line)`;
// a line the list does not hold raises error 9.
template <class Start, class PutLine>
void insertLines(xapi::View& lines, const ReceiptEntry& e, Start&& start, PutLine&& putLine)
{
    for (int n = 1; n <= e.lineCount; ++n) {
        if (n >= static_cast<int>(e.lines.size())) throw VbError::standard(err::SubscriptOutOfRange);
        start(lines);
        putLine(lines, e.lines[static_cast<std::size_t>(n)]);
        lines.insert();
    }
}

}  // namespace

PostingResult Post_MiscReceipts(const ReceiptEntry& keyed, const PostingContext&)
{
    return postEntry("Post_MiscReceipts", keyed, ViewSet::Short, true, [](Saving& s) {
        const ReceiptEntry& e = s.entry;
        ReceiptViews& v = s.views;
        xapi::View& h = *v.entries;
        h.init();
        h.put(QStringLiteral("CNTITEM"), e.entryNumber);
        h.put(QStringLiteral("RMITTYPE"), kMiscReceipt);
        h.put(QStringLiteral("TEXTRMIT"), vb::Trim(e.description));
        h.put(QStringLiteral("DATERMIT"), dateIn(e.entryDate));
        h.put(QStringLiteral("AMTRMIT"), e.receiptAmount);
        h.put(QStringLiteral("FISCYR"), vb::Trim(e.fiscalYear));
        h.put(QStringLiteral("FISCPER"), vb::Trim(e.fiscalPeriod));
        h.put(QStringLiteral("TEXTPAYOR"), vb::Trim(e.payer));
        h.put(QStringLiteral("IDRMIT"), vb::Trim(e.receiptNumber));
        h.put(QStringLiteral("CODEPAYM"), vb::Trim(chosenPaymentCode(e.paymentCode)));
        insertLines(*v.lines, e, [](xapi::View& line) { line.init(); },
                    [&](xapi::View& line, const core::MiscLineRecord& l) {
                        line.put(QStringLiteral("IDDISTCODE"), l.DistCode);
                        line.put(QStringLiteral("IDACCT"), l.Account);
                        line.put(QStringLiteral("AMTDIST"), l.Amount);
                        line.put(QStringLiteral("GLREF"), l.Reference);
                        line.put(QStringLiteral("GLDESC"), l.Description);
                    });
        h.insert();
    });
}

PostingResult Post_MiscReceipts54(const ReceiptEntry& keyed, const PostingContext& context)
{
    return postEntry("Post_MiscReceipts54", keyed, ViewSet::Full, true, [&context](Saving& s) {
        const ReceiptEntry& e = s.entry;
        ReceiptViews& v = s.views;
        xapi::View& h = *v.entries;
        h.recordClear();
        h.recordGenerate(false);
        h.put(QStringLiteral("CNTITEM"), e.entryNumber);
        h.put(QStringLiteral("RMITTYPE"), kMiscReceipt);
        h.put(QStringLiteral("TEXTRMIT"), vb::Trim(e.description));
        h.put(QStringLiteral("DATERMIT"), dateIn(e.entryDate));
        h.put(QStringLiteral("TXTRMITREF"), vb::Trim(e.reference));
        h.put(QStringLiteral("IDCUST"), e.customer.strCustID);
        h.put(QStringLiteral("AMTRMIT"), e.receiptAmount);
        putPeriodOrPostingDate(h, e, context.arVersion);
        h.put(QStringLiteral("TEXTPAYOR"), vb::Trim(e.payer));
        h.put(QStringLiteral("IDRMIT"), vb::Trim(e.receiptNumber));
        h.put(QStringLiteral("CODEPAYM"), vb::Trim(chosenPaymentCode(e.paymentCode)));
        // The taxes are the ERP's for these lines: each line carries its own, the header their sum.
        const ReceiptTaxes taxes = receiptTaxesOf(e);
        std::size_t taxedLine = 0;
        h.put(QStringLiteral("CODETAXGRP"), vb::Trim(e.taxGroup));
        for (int n = 1; n <= ReceiptTaxes::Positions; ++n)
            h.put(QStringLiteral("TAXCLASS%1").arg(n),
                  int(vb::Val(e.customerTaxClasses[std::size_t(n - 1)]).toInt64(Rounding::HalfEven)));
        h.put(QStringLiteral("TXTOTTC"), taxes.total);
        h.put(QStringLiteral("IDINVCMTCH"), vb::Trim(e.invoiceNumber));
        insertLines(*v.lines, e,
                    [](xapi::View& line) {
                        line.recordClear();
                        line.recordGenerate(false);
                    },
                    [&](xapi::View& line, const core::MiscLineRecord& l) {
                        line.put(QStringLiteral("CNTLINE"), l.LineNumber);
                        line.put(QStringLiteral("IDDISTCODE"), l.DistCode);
                        line.put(QStringLiteral("GLDESC"), l.Description);
                        line.put(QStringLiteral("IDACCT"), l.Account);
                        line.put(QStringLiteral("AMTDISTTC"), l.Amount);
                        line.put(QStringLiteral("GLREF"), l.Reference);
                        const auto& lineTaxes = taxes.lines.at(taxedLine++);
                        for (int n = 1; n <= ReceiptTaxes::Positions; ++n)
                            line.put(QStringLiteral("TXAMT%1TC").arg(n), lineTaxes[std::size_t(n - 1)]);
                    });
        h.insert();
    });
}

}  // namespace vq::receipts
