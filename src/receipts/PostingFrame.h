// The frame every posting procedure shares: open and compose the receipt views, find the current
// batch, let the procedure write and insert its entry, then read the ERP's receipt number back
// when the ERP numbers receipts and record the entry as the batch's last one. Plus the header
// values that several procedures put the same way.
#pragma once

#include "receipts/EntryWindowControls.h"
#include "receipts/ReceiptViews.h"

#include "core/errors/ErrorBoxes.h"
#include "core/lookups/ErpAccess.h"
#include "platform/runtime/Decimal.h"

#include <QDate>
#include <QString>

namespace vq::receipts {

// The box shown when the current batch is gone (posted or deleted meanwhile); `notSaved` says
// what stays unsaved in the window.
void reportMissingBatch(const QString& notSaved = QStringLiteral("The entry has not been saved."));

// When the ERP numbers receipts, the receipt number it gave the entry just inserted into the
// window's txtReceiptNum.
void showErpReceiptNumber(xapi::View& entries, EntryWindowControls& window);

// Frame steps after the insert: the number the entry was stored under taken back, the
// receipt-number read-back into the window's txtReceiptNum when the ERP numbers receipts, then
// CNTLASTITM = g_strEntryNum and the batch's Update.
void finishEntry(ReceiptViews& v, EntryWindowControls& window);

// Runs a posting procedure of `Window`'s family. `writeEntry(views, window)` puts the header and
// details and inserts the entry. The entry is in the ERP once that insert succeeded: a failure
// before it (nothing written) is shown and answers false; a failure afterwards is shown and still
// answers true, so that the window does not offer to save the same entry again. A batch that is
// not found writes nothing, says so and answers false.
template <class Window, class WriteEntry>
bool postEntry(const char* procedure, ViewSet set, bool detailsWithApply, WriteEntry&& writeEntry)
{
    ReceiptViews views;
    Window* window = nullptr;
    bool batchMissing = false;
    const bool inserted = core::erp::reportingFailure(procedure, false, [&] {
        views = ReceiptViews::open(set, detailsWithApply);
        if (!findCurrentBatch(*views.batches)) {
            batchMissing = true;
            return false;
        }
        window = &Window::current();
        writeEntry(views, *window);
        return true;
    });
    if (batchMissing) reportMissingBatch();
    if (!inserted) return false;
    core::erp::reportingFailure(procedure, [&] { finishEntry(views, *window); });
    return true;
}

// Puts each advance credit of g_arrAdvanceCredits into `claims` and inserts it, held with the
// new receipt of the composed entry header until the header's Insert writes them all. A refused
// claim raises an error whose description names the claim and the ERP's reasons (taken off the
// session's error list).
void holdAdvanceCredits(xapi::View& claims);

// The date in a date box's text; error 13 when it holds none.
QDate dateIn(const QLineEdit& box);
// The Code of the payment code chosen in cboPayType, untrimmed; error 9 when none is chosen or
// the list of codes has no such element.
QString chosenPaymentCode(const QComboBox& cboPayType);

// Whether the entry's amounts are converted: a multicurrency company and a customer currency
// other than the batch currency.
bool convertsCurrency(const QString& batchCurrency);
// The amount in the customer's currency as text "#,###,##0.00": divided by g_sngExchangeRate
// when converting (error 11 for a zero rate), else as it is.
QString customerAmount(const Decimal& amount, const QString& batchCurrency);
// A receipt header's customer amount: the rate and the converted amount, or the amount alone.
void putReceiptCurrency(xapi::View& header, const QString& batchCurrency);
// frmVQ54 on "54A": FISCPER then FISCYR; on "55A": DATEBUS from the posting date.
void putPeriodOrPostingDate(xapi::View& header, frmVQ54Controls& window);

}  // namespace vq::receipts
