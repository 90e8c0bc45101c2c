// A saved entry's lines for the entry window's grid: the documents a Receipt applied
// (Show_Receipts) and the distribution lines of a Misc. Receipt (Show_MiscReceipts,
// Show_MiscReceipts54).

#include "receipts/General.h"
#include "receipts/ReceiptViews.h"

#include "core/lookups/AccountLookups.h"
#include "core/lookups/ErpAccess.h"
#include "core/utilities/TextUtilities.h"
#include "platform/runtime/VbConvert.h"

namespace vq::receipts {

namespace {

// Finds the entry's batch (among those listed under the slot's "Open" setting) and the entry in
// it; false when either is missing.
bool findSavedEntry(ReceiptViews& v, const ReceiptEntry& entry, const QString& companySlot)
{
    const bool openOnly = openBatchesOnly(companySlot);
    v.batches->browse(listedBatchFilter(openOnly, entry.batchNumber), true);
    if (!v.batches->fetch()) return false;
    v.entries->browse(entryFilter(entry.batchNumber, entry.entryNumber), true);
    return v.entries->fetch();
}

QString trimmed(xapi::View& view, const char* field) { return vb::Trim(view.get(QLatin1String(field)).toString()); }

QString amount(xapi::View& view, const char* field)
{
    return core::Format_Decimals(view.get(QLatin1String(field)).toDecimal(), 2);
}

constexpr const char* kAppliedDocumentFields[] = {"IDINVC",     "CNTPAYM", "OBSNETBAL", "OBSPAYMAMT",
                                                  "OBSDISCAMT", "AMTPAYM", "AMTERNDISC", "AMTADJTOT"};

// The lines of a saved entry: none when the entry is not found, else one row of values per
// record `readLines` lists; after a failure, the rows read before it.
template <class ReadLines>
std::optional<GridRowValues> savedLines(const char* procedure, const ReceiptEntry& entry, const QString& companySlot,
                                        ViewSet set, bool detailsWithApply, ReadLines&& readLines)
{
    std::optional<GridRowValues> rows;
    core::erp::reportingFailure(procedure, [&] {
        ReceiptViews v = ReceiptViews::open(set, detailsWithApply);
        if (!findSavedEntry(v, entry, companySlot)) return;
        rows.emplace();
        readLines(v, *rows);
    });
    return rows;
}

// The distribution lines of the entry, one row of values per line from row 1.
template <class LineRow>
void readDistributionLines(ReceiptViews& v, const ReceiptEntry& entry, GridRowValues& rows, LineRow&& lineRow)
{
    v.lines->browse(entryFilter(entry.batchNumber, entry.entryNumber), true);
    for (std::int16_t row = 1; v.lines->fetch(); ++row) rows.push_back(lineRow(*v.lines, row));
}

}  // namespace

std::optional<GridRowValues> Show_Receipts(const ReceiptEntry& entry, const QString& companySlot)
{
    return savedLines("Show_Receipts", entry, companySlot, ViewSet::Short, false, [&](ReceiptViews& v, GridRowValues& rows) {
        v.details->browse(entryFilter(entry.batchNumber, entry.entryNumber), true);
        RowValues values(9);
        while (v.details->fetch()) {
            for (std::size_t i = 0; i < std::size(kAppliedDocumentFields); ++i)
                values[i + 1] = v.details->get(QLatin1String(kAppliedDocumentFields[i]));
            rows.push_back(values);
        }
    });
}

std::optional<GridRowValues> Show_MiscReceipts(const ReceiptEntry& entry, const QString& companySlot)
{
    return savedLines("Show_MiscReceipts", entry, companySlot, ViewSet::Short, true, [&](ReceiptViews& v, GridRowValues& rows) {
        readDistributionLines(v, entry, rows, [](xapi::View& line, std::int16_t) {
            return RowValues{{},
                             trimmed(line, "IDDISTCODE"),
                             trimmed(line, "IDACCT"),
                             amount(line, "AMTDIST"),
                             trimmed(line, "GLREF"),
                             trimmed(line, "GLDESC")};
        });
    });
}

std::optional<GridRowValues> Show_MiscReceipts54(const ReceiptEntry& entry, const QString& companySlot)
{
    return savedLines("Show_MiscReceipts54", entry, companySlot, ViewSet::Full, true, [&](ReceiptViews& v, GridRowValues& rows) {
        readDistributionLines(v, entry, rows, [](xapi::View& line, std::int16_t row) {
            const QString account = trimmed(line, "IDACCT");
            // The line's position, not its stored line number.
            return RowValues{{},
                             QString::number(row),
                             trimmed(line, "IDDISTCODE"),
                             trimmed(line, "GLDESC"),
                             account,
                             core::Return_AccountDesc(account),
                             amount(line, "AMTDISTTC"),
                             trimmed(line, "GLREF")};
        });
    });
}

}  // namespace vq::receipts
