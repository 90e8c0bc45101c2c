// The current batch's header: description, batch date, bank and currency, locked once the batch
// holds entries, each change written straight into the batch record. Also the calendar that
// the batch date and the entry date share.

#include "entry/frmVQ.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/errors/InvalidEntry.h"
#include "finder/entry/FinderWrappers.h"
#include "core/lookups/BankLookups.h"
#include "core/lookups/ErpAccess.h"
#include "core/utilities/TextUtilities.h"
#include "entryparts/BatchBank.h"
#include "platform/controls/FocusController.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Hourglass.h"
#include "receipts/ReceiptViews.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>

namespace vq::entry {

using entryparts::guarded;
using entryparts::guardedSlot;

namespace {

// Letters typed in a code box are capitals.
void upperCase(int& keyAscii)
{
    if (keyAscii >= 'a' && keyAscii <= 'z') keyAscii -= 'a' - 'A';
}

}  // namespace

void frmVQ::Show_BatchHeader(int index, bool locked)
{
    if (index < 0 || index >= static_cast<int>(m_Batches.size())) throw VbError::standard(err::SubscriptOutOfRange);
    const core::BatchRecord& batch = m_Batches[std::size_t(index)];
    ui.txtBaDesc->setText(batch.Description);
    const QString date = Display_Date(batch.BatchDate);
    ui.kqeBaDate->setText(date);
    ui.lblLockBaDate->setText(QStringLiteral(" ") + date);
    ui.txtBaBankCode->setText(batch.Bank);
    ui.lblBankCode->setText(QStringLiteral(" ") + batch.Bank);
    ui.txtCurrency->setText(batch.Currency);
    for (QLabel* label : {ui.lblCurrCode, ui.lblAmtCurr[0], ui.lblAmtCurr[1]}) label->setText(QStringLiteral(" ") + batch.Currency);
    showBatchTotals(batch);

    const bool severalCurrencies = multicurrency();
    ui.kqeBaDate->setVisible(!locked);
    ui.lblLockBaDate->setVisible(locked);
    ui.twbBaDate->setVisible(!locked);
    ui.txtBaBankCode->setVisible(!locked);
    ui.lblBankCode->setVisible(locked);
    ui.twbBankCode->setEnabled(!locked);
    ui.lblCurrency->setVisible(severalCurrencies);
    ui.txtCurrency->setVisible(severalCurrencies && !locked && batch.MultiCurrency);
    ui.lblCurrCode->setVisible(severalCurrencies && (locked || !batch.MultiCurrency));
    ui.twbCurrency->setVisible(severalCurrencies);
    ui.twbCurrency->setEnabled(severalCurrencies && !locked && batch.MultiCurrency);
    ui.lblAmtCurr[0]->setVisible(severalCurrencies);
    ui.lblAmtCurr[1]->setVisible(severalCurrencies);
}

// ---- The calendar --------------------------------------------------------------------------

namespace {

// Opens the calendar under a date box, on the box's date (today when it holds none).
void openCalendar(controls::MonthView& calendar, QLineEdit& box)
{
    controls::setTopTwips(calendar, controls::topTwips(box) + controls::heightTwips(box));
    controls::setLeftTwips(calendar, controls::leftTwips(box));
    const QString text = vb::Trim(box.text());
    calendar.setValue(vb::IsDate(text) ? vb::CDate(text) : clock::today());
    calendar.raise();
    calendar.show();
    calendar.setFocus();
}

}  // namespace

void frmVQ::twbBaDate_Click()
{
    m_bolBatchCalendar = true;
    openCalendar(*ui.mvwVQ, *ui.kqeBaDate);
}

void frmVQ::twbEnDate_Click()
{
    m_bolBatchCalendar = false;
    openCalendar(*ui.mvwVQ, *ui.kqeEnDate);
}

void frmVQ::mvwVQ_DateClick(const QDate& date)
{
    ui.mvwVQ->hide();
    if (m_bolBatchCalendar) {
        if (core::BatchRecord* batch = currentBatch()) batch->BatchDate = date;
        ui.kqeBaDate->setText(Display_Date(date));
        ui.kqeBaDate->setFocus();
        QApplication::processEvents();
        Update_BatchDate(date);
        return;
    }
    ui.kqeEnDate->setText(Display_Date(date));
    ui.kqeEnDate->setFocus();
    // A picked date in no fiscal period is refused; the entry stays as keyed.
    if (!Set_FiscalInfo(date)) refuseEntryDate();
}

// ---- Batch date ----------------------------------------------------------------------------

void frmVQ::kqeBaDate_Validate(bool&)
{
    if (!m_bolTextChanged) return;
    core::BatchRecord* batch = currentBatch();
    if (!batch) return;
    const QString text = vb::Trim(ui.kqeBaDate->text());
    if (!text.isEmpty() && vb::IsDate(text)) {
        batch->BatchDate = vb::CDate(text);
        Update_BatchDate(batch->BatchDate);
        return;
    }
    // Empty, or no date (told so): the stored date comes back and nothing is written.
    if (!text.isEmpty()) core::showInvalidDate();
    ui.kqeBaDate->setText(Display_Date(batch->BatchDate));
}

void frmVQ::Update_BatchDate(const QDate& date)
{
    try {
        const bool extended = core::isAR54Version(core::g_strARVersion);
        receipts::dateBatch(extended ? receipts::ViewSet::Full : receipts::ViewSet::Short, entry().strBatchNum, date);
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("frmVQ.Update_BatchDate"));
    }
}

// ---- Description -----------------------------------------------------------------------------

void frmVQ::txtBaDesc_Validate(bool&)
{
    if (m_bolTextChanged) Update_BatchDesc();
}

void frmVQ::Update_BatchDesc()
{
    try {
        auto batches = core::erp::openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
        if (!receipts::findBatch(*batches, entry().strBatchNum)) return;
        const QString description = vb::Trim(ui.txtBaDesc->text());
        batches->put(QStringLiteral("BATCHDESC"), description);
        batches->update();
        // The list keeps what the batch now holds, so the header shows it again after a move.
        if (core::BatchRecord* batch = currentBatch()) batch->Description = description;
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("frmVQ.Update_BatchDesc"));
    }
}

// ---- Bank ----------------------------------------------------------------------------------

bool frmVQ::Check_BankCode(const QString& bank)
{
    return entryparts::checkBankCode(bank, QStringLiteral("frmVQ.Check_BankCode"));
}

void frmVQ::Get_BaBankInfo(const QString& bank)
{
    entryparts::readBatchBank(bank, [this] { return currentBatch(); }, true, QStringLiteral("frmVQ.Get_BaBankInfo"));
}

bool frmVQ::Return_BaBankMulti(const QString& bank)
{
    return entryparts::bankTakesSeveralCurrencies(bank, QStringLiteral("frmVQ.Return_BaBankMulti"));
}

void frmVQ::Update_BankInfo()
{
    // The bank (and in a multicurrency company the currency) as one write: a step that fails
    // ends it, so no half-filled record is written.
    try {
        auto batches = core::erp::openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
        auto entries = core::erp::openView(QStringLiteral("AR0042"), QStringLiteral("AR"));
        batches->compose({entries});
        if (!receipts::findBatch(*batches, entry().strBatchNum)) return;
        batches->put(QStringLiteral("IDBANK"), entry().strBankCode);
        if (multicurrency()) batches->put(QStringLiteral("CODECURN"), batchCurrency());
        batches->update();
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("frmVQ.Update_BankInfo"));
    }
}

void frmVQ::txtBaBankCode_Validate(bool& cancel)
{
    const QString text = vb::Trim(ui.txtBaBankCode->text());
    if (text.isEmpty() || !m_bolTextChanged) return;
    if (!Check_BankCode(text)) {
        cancel = true;
        core::Select_Text(*ui.txtBaBankCode);
        m_bolTextChanged = false;
        return;
    }
    acceptBankCode();
}

void frmVQ::acceptBankCode()
{
    core::BatchRecord* batch = currentBatch();
    if (!batch) return;
    entry().strBankCode = vb::Trim(ui.txtBaBankCode->text());
    batch->Bank = entry().strBankCode;
    Get_BaBankInfo(entry().strBankCode);
    Show_BatchHeader(ctl().intBatchIndex, vb::Val(batch->Entries) > 0);
    Update_BankInfo();
}

void frmVQ::twbBankCode_Click()
{
    ui::Hourglass busy;
    const QString before = ui.txtBaBankCode->text();
    core::FindAP_BankCode(*ui.txtBaBankCode);
    // Only a picked bank is taken: a finder closed without a pick leaves whatever the box holds
    // (perhaps a code refused a moment ago) unwritten.
    if (ui.txtBaBankCode->text() != before && !vb::Trim(ui.txtBaBankCode->text()).isEmpty()) acceptBankCode();
}

// ---- Currency ---------------------------------------------------------------------------------

bool frmVQ::Check_CurrencyCode(const QString& currency, const QString& bank)
{
    return entryparts::checkBankCurrency(currency, bank, QStringLiteral("frmVQ.Check_CurrencyCode"));
}

void frmVQ::Update_BatchCurrency(const QString& currency)
{
    try {
        auto batches = core::erp::openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
        const QString version = core::g_strARVersion;
        if (version == QLatin1String("53A") || version == QLatin1String("54A") || version == QLatin1String("55A")) {
            batches->recordClear();
            batches->recordGenerate(false);
        } else {
            batches->init();
            batches->setOrder(0);
        }
        if (!receipts::findBatch(*batches, entry().strBatchNum)) return;
        batches->put(QStringLiteral("CODECURN"), currency);
        batches->update();
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("frmVQ.Update_BatchCurrency"));
    }
}

void frmVQ::txtCurrency_Validate(bool& cancel)
{
    const QString text = vb::Trim(ui.txtCurrency->text());
    core::BatchRecord* batch = currentBatch();
    if (text.isEmpty() || !m_bolTextChanged || !batch) return;
    if (!Check_CurrencyCode(text, batch->Bank)) {
        cancel = true;
        core::Select_Text(*ui.txtCurrency);
        m_bolTextChanged = false;
        return;
    }
    acceptCurrency();
}

void frmVQ::acceptCurrency()
{
    core::BatchRecord* batch = currentBatch();
    if (!batch) return;
    batch->Currency = vb::Trim(ui.txtCurrency->text());
    Show_BatchHeader(ctl().intBatchIndex, vb::Val(batch->Entries) > 0);
    Update_BatchCurrency(batch->Currency);
}

void frmVQ::twbCurrency_Click()
{
    ui::Hourglass busy;
    const QString before = ui.txtCurrency->text();
    core::FindAP_BankCurrencyCode(*ui.txtCurrency, currentBatch() ? currentBatch()->Bank : QString());
    // As with the bank: only a picked currency is taken.
    if (ui.txtCurrency->text() != before && !vb::Trim(ui.txtCurrency->text()).isEmpty()) acceptCurrency();
}

void frmVQ::connectBatchHeader()
{
    using controls::ArrowButton;
    using controls::EditBox;
    const auto typedText = [this](EditBox* box, bool leavesGridMode) {
        connect(box, &EditBox::Change, this,
                guardedSlot(this, box->objectName() + QStringLiteral("_Change"), [this] { m_bolTextChanged = true; }));
        connect(box, &EditBox::GotFocus, this,
                guardedSlot(this, box->objectName() + QStringLiteral("_GotFocus"), [this, box, leavesGridMode] {
            if (leavesGridMode) {
                End_GridEdit();
                core::Select_Text(*box);
            }
            m_bolTextChanged = false;
        }));
        focus_->watch(box);
    };
    typedText(ui.txtBaDesc, true);
    typedText(ui.txtBaBankCode, true);
    typedText(ui.txtCurrency, true);
    typedText(ui.kqeBaDate, false);
    connect(ui.txtBaDesc, &EditBox::Validate, this, guarded(this, "txtBaDesc_Validate", &frmVQ::txtBaDesc_Validate));
    connect(ui.txtBaBankCode, &EditBox::Validate, this,
            guarded(this, "txtBaBankCode_Validate", &frmVQ::txtBaBankCode_Validate));
    connect(ui.txtCurrency, &EditBox::Validate, this,
            guarded(this, "txtCurrency_Validate", &frmVQ::txtCurrency_Validate));
    connect(ui.kqeBaDate, &EditBox::Validate, this, guarded(this, "kqeBaDate_Validate", &frmVQ::kqeBaDate_Validate));

    connect(ui.txtBaBankCode, &EditBox::KeyPress, this,
            guardedSlot(this, QStringLiteral("txtBaBankCode_KeyPress"), [](int& keyAscii) { upperCase(keyAscii); }));
    connect(ui.txtBaBankCode, &EditBox::KeyUp, this,
            guardedSlot(this, QStringLiteral("txtBaBankCode_KeyUp"), [this](int& keyCode, int) {
        if (keyCode == controls::key::F5) twbBankCode_Click();
    }));
    connect(ui.txtCurrency, &EditBox::KeyPress, this,
            guardedSlot(this, QStringLiteral("txtCurrency_KeyPress"), [](int& keyAscii) { upperCase(keyAscii); }));
    connect(ui.txtCurrency, &EditBox::KeyDown, this,
            guardedSlot(this, QStringLiteral("txtCurrency_KeyDown"), [this](int& keyCode, int) {
        if (keyCode == controls::key::F5) twbCurrency_Click();
    }));
    connect(ui.kqeBaDate, &EditBox::KeyPress, this,
            guardedSlot(this, QStringLiteral("kqeBaDate_KeyPress"), [this](int& keyAscii) {
        if (keyAscii == 't') twbBaDate_Click();
    }));

    connect(ui.twbBaDate, &ArrowButton::Click, this, guarded(this, "twbBaDate_Click", &frmVQ::twbBaDate_Click));
    connect(ui.twbBankCode, &ArrowButton::Click, this, guarded(this, "twbBankCode_Click", &frmVQ::twbBankCode_Click));
    connect(ui.twbBankCode, &ArrowButton::GotFocus, this, guarded(this, "End_GridEdit", &frmVQ::End_GridEdit));
    connect(ui.twbCurrency, &ArrowButton::Click, this, guarded(this, "twbCurrency_Click", &frmVQ::twbCurrency_Click));

    connect(ui.mvwVQ, &controls::MonthView::DateClick, this, guarded(this, "mvwVQ_DateClick", &frmVQ::mvwVQ_DateClick));
    // The calendar closes when the focus leaves it.
    connect(ui.mvwVQ, &controls::MonthView::LostFocus, ui.mvwVQ, &QWidget::hide);
}

}  // namespace vq::entry
