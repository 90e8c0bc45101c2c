// A saved entry's lines into the entry window's grid: the documents a Receipt applied
// (Show_Receipts) and the distribution lines of a Misc. Receipt (Show_MiscReceipts,
// Show_MiscReceipts54).

#include "receipts/EntryWindowControls.h"
#include "receipts/General.h"
#include "receipts/ReceiptViews.h"

#include "core/lookups/AccountLookups.h"
#include "core/lookups/ErpAccess.h"
#include "core/utilities/TextUtilities.h"
#include "platform/runtime/VbConvert.h"

namespace vq::receipts {

namespace {

// Finds the current batch (among those listed under the slot's "Open" setting) and the current
// entry in it; false when either is missing.
bool findSavedEntry(ReceiptViews& v, const QString& companySlot)
{
    const bool openOnly = openBatchesOnly(companySlot);
    v.batches->browse(listedBatchFilter(openOnly), true);
    if (!v.batches->fetch()) return false;
    v.entries->browse(currentEntryFilter(), true);
    return v.entries->fetch();
}

QString trimmed(xapi::View& view, const char* field) { return vb::Trim(view.get(QLatin1String(field)).toString()); }

QString amount(xapi::View& view, const char* field)
{
    return core::Format_Decimals(view.get(QLatin1String(field)).toDecimal(), 2);
}

// The older window's layout of a saved receipt's documents.
void layOutAppliedDocuments(controls::FlexGridModel& grid)
{
    grid.Clear();
    grid.setCols(8);
    grid.setFormatString(QStringLiteral("<Document Number    |<Payment Number|>Net Balance |>Current Balance "
                                        "|>Discount Available|>Applied Amount|>Discount Taken|>Adjustment Amount"));
    for (int column = 0; column < 8; ++column) grid.setColWidth(column, column < 2 ? 2000 : 1500);
}

constexpr const char* kAppliedDocumentFields[] = {"IDINVC",     "CNTPAYM", "OBSNETBAL", "OBSPAYMAMT",
                                                  "OBSDISCAMT", "AMTPAYM", "AMTERNDISC", "AMTADJTOT"};

// The distribution lines of the current entry, one row of values per line from row 1.
template <class WriteRow>
void showDistributionLines(ReceiptViews& v, WriteRow&& writeRow)
{
    v.lines->browse(currentEntryFilter(), true);
    for (std::int16_t row = 1; v.lines->fetch(); ++row) writeRow(*v.lines, row);
}

}  // namespace

void Show_Receipts(const QString& companySlot)
{
    core::erp::reportingFailure("Show_Receipts", [&] {
        ReceiptViews v = ReceiptViews::open(ViewSet::Short, false);
        if (!findSavedEntry(v, companySlot)) return;
        controls::FlexGridModel& grid = frmVQControls::current().msfgVQ();
        controls::FlexGridModel::Fill fill(grid);  // the rows are drawn once they are all read
        layOutAppliedDocuments(grid);
        v.details->browse(currentEntryFilter(), true);
        RowValues values(9);
        for (int row = 1; v.details->fetch(); ++row) {
            for (std::size_t i = 0; i < std::size(kAppliedDocumentFields); ++i)
                values[i + 1] = v.details->get(QLatin1String(kAppliedDocumentFields[i]));
            Fill_GridRow(values, row, 8, AppliedDocumentsLayout);
        }
    });
}

void Show_MiscReceipts(const QString& companySlot)
{
    core::erp::reportingFailure("Show_MiscReceipts", [&] {
        ReceiptViews v = ReceiptViews::open(ViewSet::Short, true);
        if (!findSavedEntry(v, companySlot)) return;
        showDistributionLines(v, [](xapi::View& line, std::int16_t row) {
            const RowValues values = {{},
                                      trimmed(line, "IDDISTCODE"),
                                      trimmed(line, "IDACCT"),
                                      amount(line, "AMTDIST"),
                                      trimmed(line, "GLREF"),
                                      trimmed(line, "GLDESC")};
            Fill_GridRow(values, row, 5, DocumentListLayout);
        });
    });
}

void Show_MiscReceipts54(const QString& companySlot)
{
    core::erp::reportingFailure("Show_MiscReceipts54", [&] {
        ReceiptViews v = ReceiptViews::open(ViewSet::Full, true);
        if (!findSavedEntry(v, companySlot)) return;
        showDistributionLines(v, [](xapi::View& line, std::int16_t row) {
            const QString account = trimmed(line, "IDACCT");
            // The line's position, not its stored line number.
            const RowValues values = {{},
                                      QString::number(row),
                                      trimmed(line, "IDDISTCODE"),
                                      trimmed(line, "GLDESC"),
                                      account,
                                      core::Return_AccountDesc(account),
                                      amount(line, "AMTDISTTC"),
                                      trimmed(line, "GLREF")};
            Fill_GridRow54(values, row, 7, DocumentListLayout, false);
        });
    });
}

}  // namespace vq::receipts
