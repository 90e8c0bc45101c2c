// Post_MiscReceipts (frmVQ) and Post_MiscReceipts54 (frmVQ54): a Misc. Receipt entry with one
// distribution line per grid row 1 .. intDistCount, the lines inserted before their header.

#include "receipts/General.h"
#include "receipts/PostingFrame.h"

#include "core/Globals.h"
#include "core/utilities/TextUtilities.h"
#include "platform/runtime/VbConvert.h"

namespace vq::receipts {

namespace {

constexpr short kMiscReceipt = 5;

// An amount cell: trimmed, "," dropped, its leading number (0 when none).
Decimal cellAmount(const GridTexts& grid, int row, int column)
{
    QString text = grid.TextMatrix(row, column);
    return core::Return_Amount(text);
}

// Each distribution line of the grid, started by `start` and completed by `putLine(line, row)`.
template <class Start, class PutLine>
void insertLines(xapi::View& lines, int distCount, Start&& start, PutLine&& putLine)
{
    for (int row = 1; row <= distCount; ++row) {
        start(lines);
        putLine(lines, row);
        lines.insert();
    }
}

}  // namespace

PostingResult Post_MiscReceipts(const EntryRecord& e)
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
        const GridTexts& grid = e.msfgVQ;
        insertLines(*v.lines, e.intDistCount, [](xapi::View& line) { line.init(); },
                    [&](xapi::View& line, int row) {
                        line.put(QStringLiteral("IDDISTCODE"), grid.TextMatrix(row, 0));
                        line.put(QStringLiteral("IDACCT"), grid.TextMatrix(row, 1));
                        line.put(QStringLiteral("AMTDIST"), cellAmount(grid, row, 2));
                        line.put(QStringLiteral("GLREF"), grid.TextMatrix(row, 3));
                        line.put(QStringLiteral("GLDESC"), grid.TextMatrix(row, 4));
                    });
        h.insert();
    });
}

PostingResult Post_MiscReceipts54(const EntryRecord& e, const QString& /*companySlot*/)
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
        h.put(QStringLiteral("IDCUST"), e.strCustID);
        h.put(QStringLiteral("AMTRMIT"), e.dblReceiptAmount);
        putPeriodOrPostingDate(h, e);
        h.put(QStringLiteral("TEXTPAYOR"), vb::Trim(e.txtPayer));
        h.put(QStringLiteral("IDRMIT"), vb::Trim(e.txtReceiptNum));
        h.put(QStringLiteral("CODEPAYM"), vb::Trim(chosenPaymentCode(e.cboPayType)));
        h.put(QStringLiteral("CODETAXGRP"), vb::Trim(e.kqeTaxGroup));
        h.put(QStringLiteral("TXTOTTC"), vb::Trim(e.lblTotTax));
        h.put(QStringLiteral("IDINVCMTCH"), vb::Trim(e.kqeInvoiceNum));
        const GridTexts& grid = e.msfgVQ;
        insertLines(*v.lines, e.intDistCount,
                    [](xapi::View& line) {
                        line.recordClear();
                        line.recordGenerate(false);
                    },
                    [&](xapi::View& line, int row) {
                        line.put(QStringLiteral("CNTLINE"), grid.TextMatrix(row, 0));
                        line.put(QStringLiteral("IDDISTCODE"), grid.TextMatrix(row, 1));
                        line.put(QStringLiteral("GLDESC"), grid.TextMatrix(row, 2));
                        line.put(QStringLiteral("IDACCT"), grid.TextMatrix(row, 3));
                        line.put(QStringLiteral("AMTDISTTC"), cellAmount(grid, row, 5));
                        line.put(QStringLiteral("GLREF"), grid.TextMatrix(row, 6));
                    });
        h.insert();
    });
}

}  // namespace vq::receipts
