/*
 * Fills an EntryRecord from the program's globals and bounds-checks grid and payment-code lookups.
 * An out-of-range grid cell raises error 381, matching the real grid control, so callers handle
 * both in the same way.
 */
#include "receipts/EntryRecord.h"

#include "core/Globals.h"
#include "platform/runtime/VbError.h"

namespace vq::receipts {

namespace {

constexpr long kInvalidGridIndex = 381;  // the grid's own error for a row or column it does not have

}  // namespace

QString GridTexts::TextMatrix(int row, int col) const
{
    // Columns are checked against the first row's width; any row or column outside the copy raises
    // 381 "Subscript out of range" instead of reading past the vectors.
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        throw VbError(kInvalidGridIndex, QStringLiteral("Subscript out of range"));
    return rows_[static_cast<std::size_t>(row)].at(col);
}

EntryRecord EntryRecord::fromGlobals(const QString& batchCurrency)
{
    EntryRecord e;
    // Only the global-backed members are set here; every control text stays default until the
    // window fills it.
    e.strBatchNum = core::g_strBatchNum;
    e.batchCurrency = batchCurrency;
    e.strEntryNum = core::g_strEntryNum;
    e.strCustID = core::g_strCustID;
    e.strCustCurrency = core::g_strCustCurrency;
    e.dblReceiptAmount = core::g_dblReceiptAmount;
    e.sngExchangeRate = core::g_sngExchangeRate;
    e.intApplyCount = core::g_intApplyCount;
    e.arrApplyKeys = core::g_arrApplyKeys;
    e.arrApplyAmounts = core::g_arrApplyAmounts;
    e.intDistCount = core::g_intDistCount;
    e.arrAdvanceCredits = core::g_arrAdvanceCredits;
    return e;
}

std::optional<QString> EntryRecord::paymentCodeAt(int listIndex)
{
    // Index -1 (nothing chosen) and any index past the end of g_arrPaymentCodes both answer none.
    if (listIndex < 0 || listIndex >= static_cast<int>(core::g_arrPaymentCodes.size())) return std::nullopt;
    return core::g_arrPaymentCodes[static_cast<std::size_t>(listIndex)].Code;
}

}  // namespace vq::receipts
