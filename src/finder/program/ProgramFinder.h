#pragma once
// The program's own finder: the finder engine as the receipt-entry windows' look-ups use it
// (customers, G/L accounts, distribution codes, banks, bank currencies, receipt batches and the
// entries of the current batch), with the program's dialog (ProgramFinderDialog).
//
// Against the lookup library's finder it returns two results only, resets a view with Init,
// composes the bank-currency view with its banks, shows 12 rows a page at the dialog's first size
// (11 when the columns are wider than the dialog; more in a larger dialog), knows at once when a first page holds the whole rest of the result,
// positions the batch of the entry view by the company's batch-list choice (FinderDB), and
// reports its errors in its own box (Show_FinderErrors).
//
// It prepares and fills its dialog before showing it, through the finder held in
// vq::core::g_objFinder: a caller stores the finder there before ShowFinder.

#include "finder/engine/FinderEngine.h"

namespace vq::finder {

class ProgramFinder : public FinderEngine {
public:
    ProgramFinder();

    // The company slot n (as text) whose "Database<n>\BatchInfo" decides which batches a look-up
    // of the entry view sees.
    QString FinderDB;
    // The batch whose entries a look-up of the entry view lists: the batch header is positioned
    // on it.
    QString FinderBatchNum;
    // The fields shown as amounts, "#,###,##0.00" ("1,000.00"), as the entry windows' grids show
    // them.
    QStringList AmountFields;

    void ShowFinder() override;
    // The first fill: `filter` is the base filter of the whole look-up; the first page starts at
    // `textboxStartingValue` when it is not empty.
    void PrepareFinder(const QString& filter, const QString& textboxStartingValue, std::int16_t ColNumOfOrderKey);

    // The error box of every operation: the ERP's pending errors (up to six boxes), or the error
    // itself when there are none. `procedure` names the operation ("FillFinderGrid").
    static void Show_FinderErrors(const QString& procedure, const VbError& error);

protected:
    void reportError(const QString& procedure, const VbError& error) override;
    void resetView() override;
    std::shared_ptr<xapi::View> composedSetFor(const std::shared_ptr<xapi::View>& view) override;
    void fitRows(std::int64_t widthSum) override;
    void beforeFirstFill() override;
    void bottomAfterFirstFill(int filled, bool lastFetchRead) override;
    bool fillEndsAtFailure() const override { return true; }
    bool reportsInvalidListIndex() const override { return true; }
    std::unique_ptr<FinderDialog> createDialog() override;
    QString Get_FieldText(const FinderColumn& column) override;
};

}  // namespace vq::finder
