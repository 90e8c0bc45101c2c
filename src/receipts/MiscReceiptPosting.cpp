// Post_MiscReceipts (frmVQ) and Post_MiscReceipts54 (frmVQ54): a Misc. Receipt entry with its
// distribution lines 1 .. intDistCount, the lines inserted before their header.

#include "receipts/General.h"
#include "receipts/PostingFrame.h"

#include "core/Globals.h"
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
    for (int n = 1; n <= e.intDistCount; ++n) {
        if (n >= static_cast<int>(e.arrMiscLines.size())) throw VbError::standard(err::SubscriptOutOfRange);
        start(lines);
        putLine(lines, e.arrMiscLines[static_cast<std::size_t>(n)]);
        lines.insert();
    }
}

}  // namespace

PostingResult Post_MiscReceipts(const ReceiptEntry& e)
{
    return postEntry("Post_MiscReceipts", e, ViewSet::Short, true, [&](ReceiptViews& v) {
        xapi::View& h = *v.entries;
        h.init();
        h.put(QStringLiteral("CNTITEM"), e.strEntryNum);
        h.put(QStringLiteral("RMITTYPE"), kMiscReceipt);
        h.put(QStringLiteral("TEXTRMIT"), vb::Trim(e.txtEntDesc));
        h.put(QStringLiteral("DATERMIT"), dateIn(e.kqeEnDate));
        h.put(QStringLiteral("AMTRMIT"), e.dblReceiptAmount);
        h.put(QStringLiteral("FISCYR"), vb::Trim(e.cboYear));
        h.put(QStringLiteral("FISCPER"), vb::Trim(e.cboPeriod));
        h.put(QStringLiteral("TEXTPAYOR"), vb::Trim(e.txtPayer));
        h.put(QStringLiteral("IDRMIT"), vb::Trim(e.txtReceiptNum));
        h.put(QStringLiteral("CODEPAYM"), vb::Trim(chosenPaymentCode(e.cboPayType)));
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

PostingResult Post_MiscReceipts54(const ReceiptEntry& e, const QString& /*companySlot*/)
{
    return postEntry("Post_MiscReceipts54", e, ViewSet::Full, true, [&](ReceiptViews& v) {
        xapi::View& h = *v.entries;
        h.recordClear();
        h.recordGenerate(false);
        h.put(QStringLiteral("CNTITEM"), e.strEntryNum);
        h.put(QStringLiteral("RMITTYPE"), kMiscReceipt);
        h.put(QStringLiteral("TEXTRMIT"), vb::Trim(e.txtEntDesc));
        h.put(QStringLiteral("DATERMIT"), dateIn(e.kqeEnDate));
        h.put(QStringLiteral("TXTRMITREF"), vb::Trim(e.kqeReference));
        h.put(QStringLiteral("IDCUST"), e.customer.strCustID);
        h.put(QStringLiteral("AMTRMIT"), e.dblReceiptAmount);
        putPeriodOrPostingDate(h, e);
        h.put(QStringLiteral("TEXTPAYOR"), vb::Trim(e.txtPayer));
        h.put(QStringLiteral("IDRMIT"), vb::Trim(e.txtReceiptNum));
        h.put(QStringLiteral("CODEPAYM"), vb::Trim(chosenPaymentCode(e.cboPayType)));
        h.put(QStringLiteral("CODETAXGRP"), vb::Trim(e.kqeTaxGroup));
        h.put(QStringLiteral("TXTOTTC"), vb::Trim(e.lblTotTax));
        h.put(QStringLiteral("IDINVCMTCH"), vb::Trim(e.kqeInvoiceNum));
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
                    });
        h.insert();
    });
}

}  // namespace vq::receipts
