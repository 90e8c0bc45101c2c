// The current batch's header: description, batch date, bank and currency, locked once the batch
// holds entries, each change checked against the ERP's bank views and written straight into the
// batch record.

#include "entryparts/EntryWindow.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/errors/InvalidEntry.h"
#include "core/lookups/CustomerLookups.h"
#include "core/lookups/ErpAccess.h"
#include "core/utilities/TextUtilities.h"
#include "entryparts/BatchBank.h"
#include "finder/entry/FinderWrappers.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/runtime/VbConvert.h"
#include "entryparts/Guarded.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MessageBox.h"
#include "platform/xapi/Errors.h"
#include "receipts/TaxTotal.h"
#include "receipts/PostingFrame.h"
#include "receipts/ReceiptViews.h"

#include <QApplication>
#include <QLabel>

namespace vq::entryparts {

namespace {

// A refused box keeps the focus with its text selected; leaving it again untyped lets it go.
void refuse(controls::EditBox& box, bool& cancel, bool& textChanged)
{
    cancel = true;
    core::Select_Text(box);
    textChanged = false;
}

// A write of the batch header the ERP refused (the batch posted meanwhile, or holding another
// clerk's entries now) is the ERP's business: told in a plain box in its words. Anything else
// goes to the ERP error box.
void tellHeaderRefusal(const VbError& e, const QString& procedure)
{
    if (e.number() != xapi::ErpRefusal) return core::ErrorACCPAC(e, procedure);
    ui::MsgBox(receipts::frame::erpReasons(e), ui::style::Exclamation + ui::style::OKOnly,
               QStringLiteral("Batch Not Changed"));
}

}  // namespace

// ---- Locked once it holds entries ---------------------------------------------------------------

void EntryWindow::Reread_Batch()
{
    try {
        auto batches = core::erp::openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
        core::BatchRecord* batch = ctl().currentBatch();
        if (!batch) return;
        if (!receipts::findBatch(*batches, entry().batchNumber)) {
            // Deleted on another workstation (the ERP never gives its number again): the window
            // keeps showing it, closed as a posted batch is, so that nothing more is keyed or
            // saved into it, and says so.
            batch->Status = core::BatchRecord::BatchGone;
            return;
        }
        const auto text = [&](const char* field) { return vb::Trim(batches->get(QLatin1String(field)).toString()); };
        batch->Description = text("BATCHDESC");
        batch->Entries = text("CNTENTER");
        batch->Amount = text("AMTENTER");
        batch->BatchDate = batches->get(QStringLiteral("DATEBTCH")).toDate();
        if (text("IDBANK") != batch->Bank) {
            batch->Bank = text("IDBANK");
            batch->MultiCurrency = Return_BaBankMulti(batch->Bank);
        }
        batch->Currency = text("CODECURN");
        readBatchStatus(*batches, *batch);
        ctl().selectBatch(ctl().intBatchIndex);
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, label("Reread_Batch"));
    }
}

bool EntryWindow::batchHeaderOpen()
{
    if (m_bolBatchHeaderLocked) return false;
    if (!hasCurrentBatch()) return true;
    const int index = ctl().intBatchIndex;
    const core::BatchRecord before = currentBatch();
    Reread_Batch();
    const core::BatchRecord& now = currentBatch();
    if (!batchHasEntries(index)) {
        // Still empty; a header another clerk changed meanwhile is shown as it is now, the box
        // being entered as untouched.
        if (now.Bank != before.Bank || now.Currency != before.Currency || now.BatchDate != before.BatchDate ||
            now.Description != before.Description || now.Status != before.Status) {
            Show_BatchHeader(index, false);
            if (auto* box = qobject_cast<controls::EditBox*>(QApplication::focusWidget())) core::Select_Text(*box);
            m_bolTextChanged = false;
        }
        return true;
    }
    Show_BatchHeader(index, true);
    ui::MsgBox(QStringLiteral("Batch %1 holds receipts now, entered meanwhile on another workstation.\r\n"
                              "Its date, bank and currency can no longer be changed.")
                   .arg(entry().batchNumber),
               ui::style::OKOnly + ui::style::Information, QStringLiteral("Batch Header Locked"));
    return false;
}

void EntryWindow::guardBatchHeader()
{
    // The description box takes no more characters than the ERP's field holds.
    batchRow().txtBaDesc->setMaxLength(kBatchDescriptionLength);
    for (controls::EditBox* box : {batchRow().kqeBaDate, batchRow().txtBaBankCode, batchRow().txtCurrency})
        connect(box, &controls::EditBox::GotFocus, this,
                guardedSlot(this, box->objectName() + QStringLiteral("_GotFocus"), [this] { batchHeaderOpen(); }));
}

// ---- Writing the batch record --------------------------------------------------------------------

void EntryWindow::Update_BatchDesc()
{
    try {
        auto batches = core::erp::openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
        if (!receipts::findBatch(*batches, entry().batchNumber)) return;
        const QString description = vb::Trim(batchRow().txtBaDesc->text());
        batches->put(QStringLiteral("BATCHDESC"), description);
        batches->update();
        // The list keeps what the batch now holds, so the header shows it again after a move.
        if (core::BatchRecord* batch = ctl().currentBatch()) batch->Description = description;
        return;
    } catch (const VbError& e) {
        tellHeaderRefusal(e, label("Update_BatchDesc"));
    }
    // Refused: the header shows the batch as the ERP holds it (posted meanwhile: read-only).
    showStoredBatchHeader();
}

bool EntryWindow::Update_BatchDate(const QDate& date)
{
    try {
        const bool full = core::isAR54Version(core::g_strARVersion);
        receipts::dateBatch(full ? receipts::ViewSet::Full : receipts::ViewSet::Short, entry().batchNumber, date);
        return true;
    } catch (const VbError& e) {
        tellHeaderRefusal(e, label("Update_BatchDate"));
    }
    // Refused (the batch holds entries now, or was posted): the header shows the batch as stored.
    showStoredBatchHeader();
    return false;
}

bool EntryWindow::Update_BatchCurrency(const QString& currency)
{
    try {
        auto batches = core::erp::openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
        const QString version = core::g_strARVersion;
        if (version == QLatin1String("53A") || core::isAR54Version(version)) {
            batches->recordClear();
            batches->recordGenerate(false);
        } else {
            batches->init();
            batches->setOrder(0);
        }
        if (receipts::findBatch(*batches, entry().batchNumber)) {
            batches->put(QStringLiteral("CODECURN"), currency);
            batches->update();
        }
        rateKeyedCustomer();
        return true;
    } catch (const VbError& e) {
        tellHeaderRefusal(e, label("Update_BatchCurrency"));
    }
    showStoredBatchHeader();
    return false;
}

bool EntryWindow::Update_BankInfo()
{
    // The bank (and in a multicurrency company the currency) as one write: a step that fails
    // ends it, so no half-filled record is written.
    try {
        auto batches = core::erp::openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
        auto entries = core::erp::openView(QStringLiteral("AR0042"), QStringLiteral("AR"));
        batches->compose({entries});
        entries->compose({batches, nullptr, nullptr, nullptr, nullptr});
        if (receipts::findBatch(*batches, entry().batchNumber)) {
            batches->put(QStringLiteral("IDBANK"), entry().bankCode);
            if (multicurrency()) batches->put(QStringLiteral("CODECURN"), batchCurrency());
            batches->update();
        }
        // A bank of another currency converts the receipt being keyed from that currency.
        rateKeyedCustomer();
        return true;
    } catch (const VbError& e) {
        tellHeaderRefusal(e, label("Update_BankInfo"));
    }
    showStoredBatchHeader();
    return false;
}

void EntryWindow::showStoredBatchHeader()
{
    if (!hasCurrentBatch()) return;
    Reread_Batch();
    Show_BatchHeader(ctl().intBatchIndex, batchHasEntries(ctl().intBatchIndex));
    rateKeyedCustomer();
    showBatchState();
}

void EntryWindow::rateKeyedCustomer()
{
    // The receipt being keyed is converted from the batch's currency as it now is: its
    // customer's rate is read again, and everything worked out at it (the converted amounts,
    // the lines' taxes in the customer's currency and the limits compared at the rate) follows;
    // what was keyed stays.
    receipts::ReceiptEntry& e = entry();
    if (!e.isNew() || e.customer.strCustID.trimmed().isEmpty()) return;
    e.batchCurrency = batchCurrency();
    core::CustomerRecord found;
    if (!core::Get_ReceiptCustomer(e.customer.strCustID, batchCurrency(), found)) return;
    receipts::takeRate(e, found.strCustCurrency, found.sngExchangeRate, found.rateDate);
    showFigures();
}

// ---- Checks and look-ups in the bank views ---------------------------------------------------------

bool EntryWindow::Check_BankCode(const QString& bank) { return checkBankCode(bank, label("Check_BankCode")); }

bool EntryWindow::Check_CurrencyCode(const QString& currency, const QString& bank)
{
    return checkBankCurrency(currency, bank, label("Check_CurrencyCode"));
}

void EntryWindow::Get_BaBankInfo(const QString& bank)
{
    readBatchBank(bank, [this] { return ctl().currentBatch(); }, true, label("Get_BaBankInfo"));
    entry().batchCurrency = batchCurrency();
}

bool EntryWindow::Return_BaBankMulti(const QString& bank)
{
    return bankTakesSeveralCurrencies(bank, label("Return_BaBankMulti"));
}

// ---- The header boxes and their finders ------------------------------------------------------------

void EntryWindow::txtBaDesc_Validate(bool&)
{
    if (m_bolTextChanged) Update_BatchDesc();
}

void EntryWindow::kqeBaDate_Validate(bool&)
{
    if (!m_bolTextChanged) return;
    core::BatchRecord* batch = ctl().currentBatch();
    if (!batch) return;
    const QString text = vb::Trim(batchRow().kqeBaDate->text());
    if (!text.isEmpty() && vb::IsDate(text)) {
        batch->BatchDate = vb::CDate(text);
        Update_BatchDate(batch->BatchDate);
        return;
    }
    // Empty, or no date (told so): the stored date comes back and nothing is written.
    if (!text.isEmpty()) core::showInvalidDate();
    batchRow().kqeBaDate->setText(Display_Date(batch->BatchDate));
}

void EntryWindow::txtBaBankCode_Validate(bool& cancel)
{
    controls::EditBox& box = *batchRow().txtBaBankCode;
    const core::BatchRecord* batch = ctl().currentBatch();
    if (!batch) return;
    if (!vb::Trim(box.text()).isEmpty() && m_bolTextChanged) {
        if (!Check_BankCode(box.text())) return refuse(box, cancel, m_bolTextChanged);
        return acceptBankCode();
    }
    // Left empty, or left again after its code was refused: the batch keeps its bank, and the
    // box shows it.
    if (vb::Trim(box.text()) != batch->Bank) box.setText(batch->Bank);
}

void EntryWindow::acceptBankCode()
{
    core::BatchRecord* batch = ctl().currentBatch();
    if (!batch) return;
    entry().bankCode = vb::Trim(batchRow().txtBaBankCode->text());
    batch->Bank = entry().bankCode;
    Get_BaBankInfo(entry().bankCode);
    Show_BatchHeader(ctl().intBatchIndex, batchHasEntries(ctl().intBatchIndex));
    Update_BankInfo();
}

void EntryWindow::twbBankCode_Click()
{
    if (!batchHeaderOpen()) return;
    ui::Hourglass hourglass;
    controls::EditBox& box = *batchRow().txtBaBankCode;
    const QString before = box.text();
    core::FindAP_BankCode(box);
    // Only a picked bank is taken: a finder closed without a pick leaves whatever the box holds
    // (perhaps a code refused a moment ago) unwritten.
    if (box.text() != before && !vb::Trim(box.text()).isEmpty()) acceptBankCode();
}

void EntryWindow::txtCurrency_Validate(bool& cancel)
{
    controls::EditBox& box = *batchRow().txtCurrency;
    const core::BatchRecord* batch = ctl().currentBatch();
    if (!batch) return;
    if (!vb::Trim(box.text()).isEmpty() && m_bolTextChanged) {
        if (!Check_CurrencyCode(box.text(), batch->Bank)) return refuse(box, cancel, m_bolTextChanged);
        return acceptCurrency();
    }
    // As with the bank: the box shows the currency the batch keeps.
    if (vb::Trim(box.text()) != batch->Currency) box.setText(batch->Currency);
}

void EntryWindow::acceptCurrency()
{
    core::BatchRecord* batch = ctl().currentBatch();
    if (!batch) return;
    batch->Currency = vb::Trim(batchRow().txtCurrency->text());
    entry().batchCurrency = batch->Currency;
    Show_BatchHeader(ctl().intBatchIndex, batchHasEntries(ctl().intBatchIndex));
    Update_BatchCurrency(batch->Currency);
}

void EntryWindow::twbCurrency_Click()
{
    if (!batchHeaderOpen()) return;
    ui::Hourglass hourglass;
    controls::EditBox& box = *batchRow().txtCurrency;
    core::BatchRecord* batch = ctl().currentBatch();
    if (!batch) return;
    const QString before = box.text();
    core::FindAP_BankCurrencyCode(box, batch->Bank);
    // As with the bank: only a picked currency is taken.
    if (box.text() != before && !vb::Trim(box.text()).isEmpty()) acceptCurrency();
}

}  // namespace vq::entryparts
