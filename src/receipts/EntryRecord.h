#pragma once
// The entry as the receipt procedures of module General (General.h) read it: what an entry
// window shows and holds for the entry it is saving or listing documents for, copied into plain
// values by the window before it calls a procedure, and what the procedures hand back for the
// window to show afterwards.
//
// Naming: a member read from a window's control keeps that control's name (`txtEntDesc`,
// `kqeEnDate`, `msfgVQ` ...) and holds what the procedures read of it (its text; for cboPayType
// the code of the chosen payment code); a member taken from a global keeps the global's name
// without its `g_` prefix (`strCustID` from g_strCustID). Texts are as the controls hold them,
// untrimmed: the procedures trim and convert them where they always did, so that a text that
// does not convert fails at the same step.

#include "core/SharedTypes.h"
#include "platform/runtime/Decimal.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace vq::receipts {

// The cell texts of an entry window's document grid, row 0 being the captions. Addressing a row
// or column the grid does not have raises error 381, as the grid itself does.
class GridTexts {
public:
    GridTexts() = default;
    explicit GridTexts(std::vector<QStringList> rows) : rows_(std::move(rows)) {}

    int Rows() const { return static_cast<int>(rows_.size()); }
    int Cols() const { return rows_.empty() ? 0 : static_cast<int>(rows_.front().size()); }
    QString TextMatrix(int row, int col) const;

    // A copy of `grid`'s texts (any grid with Rows, Cols and TextMatrix).
    template <class Grid>
    static GridTexts of(const Grid& grid)
    {
        std::vector<QStringList> rows(static_cast<std::size_t>(grid.Rows()));
        for (int r = 0; r < grid.Rows(); ++r)
            for (int c = 0; c < grid.Cols(); ++c) rows[static_cast<std::size_t>(r)] << grid.TextMatrix(r, c);
        return GridTexts(std::move(rows));
    }

private:
    std::vector<QStringList> rows_;
};

struct EntryRecord {
    // ---- Batch and entry ---------------------------------------------------------------------
    QString strBatchNum;
    QString batchCurrency;  // the current batch's currency code
    QString strEntryNum;    // the number the window shows for the entry

    // ---- Header --------------------------------------------------------------------------------
    QString txtEntDesc;
    QString kqeEnDate;     // entry date, as typed
    QString kqePostDate;   // posting date (frmVQ54 on "55A")
    QString cboYear;       // fiscal year and period, as listed
    QString cboPeriod;
    // The Code of the payment code chosen in cboPayType; none when none is chosen or the list of
    // codes has no element for the chosen one.
    std::optional<QString> cboPayType;
    QString txtReceiptNum;  // check / receipt number
    QString txtPayer;
    QString txtCustomerName;  // frmVQ: the payer of a Receipt, Prepayment and Unapplied Cash
    QString kqeAmount;        // the amount box as typed ("1,234.50")
    QString kqeReference;     // frmVQ54
    // The tax group of a Misc. Receipt, the "Apply To" document of a Prepayment (frmVQ54).
    QString kqeTaxGroup;
    QString kqeInvoiceNum;  // the invoice number of a Misc. Receipt (frmVQ54)
    QString txtPrePay;      // frmVQ: "Apply Prepayment to"
    QString lblDocNum;      // frmVQ54: the entry's document number as shown
    QString lblTotTax;      // frmVQ54: the total tax of a Misc. Receipt

    // ---- Customer and amount -------------------------------------------------------------------
    QString strCustID;
    QString strCustCurrency;
    Decimal dblReceiptAmount;
    Decimal sngExchangeRate;

    // ---- Applied documents, distribution lines, advance credits -------------------------------
    // The document grid: the applied documents' numbers and discounts, the distribution lines.
    GridTexts msfgVQ;
    std::int16_t intApplyCount = 0;
    std::vector<std::int16_t> arrApplyKeys;       // grid rows of the applied documents
    std::vector<core::ApplyAmountRecord> arrApplyAmounts;  // what the clerk applied to each
    std::int16_t intDistCount = 0;                // distribution lines: grid rows 1 .. intDistCount
    std::vector<core::AdvanceCreditRecord> arrAdvanceCredits;

    // A record of the entry's globals (g_strBatchNum, g_strEntryNum, the customer, the amount,
    // the applied documents, the distribution count, the advance credits), for the batch of
    // `batchCurrency`; the window adds its controls.
    static EntryRecord fromGlobals(const QString& batchCurrency);
    // The Code of the payment code at `listIndex` of cboPayType (g_arrPaymentCodes); none when
    // the index is -1 or the list of codes has no such element.
    static std::optional<QString> paymentCodeAt(int listIndex);
};

// What a posting procedure hands back for the window to show.
struct PostingResult {
    // The entry is in the ERP.
    bool saved = false;
    // The number the ERP stored the entry under, for g_strEntryNum (the record's number when
    // nothing was stored).
    QString strEntryNum;
    // The receipt number the ERP gave the entry, for txtReceiptNum, when the ERP numbers receipts.
    std::optional<QString> txtReceiptNum;
    // A saved prepayment's document number as shown (" " and the number), for frmVQ's
    // lblPrePayDocNo or frmVQ54's lblDocNum.
    std::optional<QString> docNum;
};

}  // namespace vq::receipts
