// Post_MiscReceipts (frmVQ) and Post_MiscReceipts54 (frmVQ54): a Misc. Receipt entry with one
// distribution line per grid row 1 .. g_intDistCount, the lines inserted before their header.

#include "receipts/General.h"
#include "receipts/PostingFrame.h"

#include "core/Globals.h"
#include "core/utilities/TextUtilities.h"
#include "platform/runtime/VbConvert.h"

namespace vq::receipts {

namespace {

constexpr short kMiscReceipt = 5;

// An amount cell: trimmed, "," dropped, its leading number (0 when none).
Decimal cellAmount(const controls::FlexGridModel& grid, int row, int column)
{
    QString text = grid.TextMatrix(row, column);
    return core::Return_Amount(text);
}

// Each distribution line of the grid, started by `start` and completed by `putLine(line, row)`.
template <class Start, class PutLine>
void insertLines(xapi::View& lines, Start&& start, PutLine&& putLine)
{
    for (int row = 1; row <= core::g_intDistCount; ++row) {
        start(lines);
        putLine(lines, row);
        lines.insert();
    }
}

}  // namespace

bool Post_MiscReceipts()
{
    return postEntry<frmVQControls>("Post_MiscReceipts", ViewSet::Short, true, [](ReceiptViews& v, frmVQControls& w) {
        xapi::View& h = *v.entries;
        h.init();
        h.put(QStringLiteral("CNTITEM"), core::g_strEntryNum);
        h.put(QStringLiteral("RMITTYPE"), kMiscReceipt);
        h.put(QStringLiteral("TEXTRMIT"), vb::Trim(w.txtEntDesc().text()));
        h.put(QStringLiteral("DATERMIT"), dateIn(w.kqeEnDate()));
        h.put(QStringLiteral("AMTRMIT"), core::g_dblReceiptAmount);
        h.put(QStringLiteral("FISCYR"), vb::Trim(w.cboYear().currentText()));
        h.put(QStringLiteral("FISCPER"), vb::Trim(w.cboPeriod().currentText()));
        h.put(QStringLiteral("TEXTPAYOR"), vb::Trim(w.txtPayer().text()));
        h.put(QStringLiteral("IDRMIT"), vb::Trim(w.txtReceiptNum().text()));
        h.put(QStringLiteral("CODEPAYM"), vb::Trim(chosenPaymentCode(w.cboPayType())));
        const controls::FlexGridModel& grid = w.msfgVQ();
        insertLines(*v.lines, [](xapi::View& line) { line.init(); },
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

bool Post_MiscReceipts54(const QString& /*companySlot*/)
{
    return postEntry<frmVQ54Controls>("Post_MiscReceipts54", ViewSet::Full, true, [](ReceiptViews& v, frmVQ54Controls& w) {
        xapi::View& h = *v.entries;
        h.recordClear();
        h.recordGenerate(false);
        h.put(QStringLiteral("CNTITEM"), core::g_strEntryNum);
        h.put(QStringLiteral("RMITTYPE"), kMiscReceipt);
        h.put(QStringLiteral("TEXTRMIT"), vb::Trim(w.txtEntDesc().text()));
        h.put(QStringLiteral("DATERMIT"), dateIn(w.kqeEnDate()));
        h.put(QStringLiteral("TXTRMITREF"), vb::Trim(w.kqeReference().text()));
        h.put(QStringLiteral("IDCUST"), core::g_strCustID);
        h.put(QStringLiteral("AMTRMIT"), core::g_dblReceiptAmount);
        putPeriodOrPostingDate(h, w);
        h.put(QStringLiteral("TEXTPAYOR"), vb::Trim(w.txtPayer().text()));
        h.put(QStringLiteral("IDRMIT"), vb::Trim(w.txtReceiptNum().text()));
        h.put(QStringLiteral("CODEPAYM"), vb::Trim(chosenPaymentCode(w.cboPayType())));
        h.put(QStringLiteral("CODETAXGRP"), vb::Trim(w.kqeTaxGroup().text()));
        h.put(QStringLiteral("TXTOTTC"), vb::Trim(w.lblTotTax().text()));
        h.put(QStringLiteral("IDINVCMTCH"), vb::Trim(w.kqeInvoiceNum().text()));
        const controls::FlexGridModel& grid = w.msfgVQ();
        insertLines(*v.lines,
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
