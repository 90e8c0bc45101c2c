// The batch band's header procedures: editing the current batch's description, date, bank,
// deposit number and currency, each checked against the ERP's bank views and written to the
// batch record (the deposit number only to the batch list).

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/errors/InvalidEntry.h"
#include "finder/entry/FinderWrappers.h"
#include "core/lookups/BankLookups.h"
#include "core/lookups/ErpAccess.h"
#include "core/settings/RegistryHelpers.h"
#include "core/utilities/TextUtilities.h"
#include "entry54/frmVQ54.h"
#include "entryparts/BatchBank.h"
#include "finder/APFinderInterface.h"
#include "platform/com/CreateObject.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/KeyEvents.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Hourglass.h"
#include "platform/xapi/FilterText.h"
#include "receipts/ReceiptViews.h"

namespace vq::entry54 {

using xapi::FilterText::condition;

namespace {

const QString kBatchView = QStringLiteral("AR0041");
const QString kBankView = QStringLiteral("BK0001");

std::shared_ptr<xapi::View> arView(const QString& id) { return core::erp::openView(id, QStringLiteral("AR")); }
std::shared_ptr<xapi::View> bankView(const QString& id) { return core::erp::openView(id, QStringLiteral("BK")); }

// Browses with the filter and fetches the first record; true when there is one.
bool findFirst(xapi::View& view, const QString& filter)
{
    view.browse(filter, true);
    return view.fetch();
}


void invalidDeposit() { core::showUnknownCode(QStringLiteral("Deposit Number")); }

// A refused box keeps the focus with its text selected; leaving it again untyped lets it go.
void refuse(frmVQ54& w, controls::EditBox& box, bool& cancel)
{
    cancel = true;
    core::Select_Text(box);
    w.m_bolTextChanged = false;
}

}  // namespace

// ---- Writing the batch record ------------------------------------------------------------------

void BatchBand::Update_BatchDesc()
{
    try {
        auto batches = arView(kBatchView);
        if (!receipts::findBatch(*batches, entry().strBatchNum)) return;
        batches->put(QStringLiteral("BATCHDESC"), vb::Trim(txtBaDesc->text()));
        batches->update();
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("frmVQ54.Update_BatchDesc"));
    }
}

void BatchBand::Update_BatchDate(const QDate& date)
{
    try {
        receipts::dateBatch(receipts::ViewSet::Full, entry().strBatchNum, date);
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("frmVQ54.Update_BatchDate"));
    }
}

void BatchBand::Update_BatchCurrency(const QString& currency)
{
    try {
        auto batches = arView(kBatchView);
        batches->recordClear();
        batches->recordGenerate(false);
        if (!receipts::findBatch(*batches, entry().strBatchNum)) return;
        batches->put(QStringLiteral("CODECURN"), currency);
        batches->update();
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("frmVQ54.Update_BatchCurrency"));
    }
}

void BatchBand::Update_BankInfo()
{
    try {
        auto batches = arView(kBatchView);
        auto entries = arView(QStringLiteral("AR0042"));
        batches->compose({entries});
        entries->compose({batches, nullptr, nullptr, nullptr, nullptr});
        if (!receipts::findBatch(*batches, entry().strBatchNum)) return;
        batches->put(QStringLiteral("IDBANK"), entry().strBankCode);
        if (w_.multicurrency()) batches->put(QStringLiteral("CODECURN"), currentBatch().Currency);
        batches->update();
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("frmVQ54.Update_BankInfo"));
    }
}

// ---- Checks and look-ups in the bank views ------------------------------------------------------

bool BatchBand::Check_BankCode(const QString& bank)
{
    return entryparts::checkBankCode(bank, QStringLiteral("frmVQ54.Check_BankCode"));
}

bool BatchBand::Check_DespositNumber(std::int32_t serial)
{
    try {
        auto deposits = bankView(QStringLiteral("BK0420"));
        deposits->init();
        deposits->setOrder(0);
        if (findFirst(*deposits, QStringLiteral("SERIAL = ") + vb::CStr(static_cast<long long>(serial)) +
                                     QStringLiteral(" AND STATUS = 1 ")))
            return true;
        invalidDeposit();
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("frmVQ54.Check_DespositNumber"));
    }
    return false;
}

bool BatchBand::Check_CurrencyCode(const QString& currency, const QString& bank)
{
    return entryparts::checkBankCurrency(currency, bank, QStringLiteral("frmVQ54.Check_CurrencyCode"));
}

void BatchBand::Get_BaBankInfo(const QString& bank)
{
    entryparts::readBatchBank(bank, [this] { return &currentBatch(); }, false, QStringLiteral("frmVQ54.Get_BaBankInfo"));
}

bool BatchBand::Return_BaBankMulti(const QString& bank)
{
    return entryparts::bankTakesSeveralCurrencies(bank, QStringLiteral("frmVQ54.Return_BaBankMulti"));
}

QString BatchBand::Return_BankCode(const QString& batch)
{
    try {
        auto batches = arView(kBatchView);
        if (findFirst(*batches, condition(QStringLiteral("CNTBTCH"), QStringLiteral("="), batch)))
            return batches->get(QStringLiteral("IDBANK")).toString();
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("frmVQ54.Return_BankCode"));
    }
    return {};
}

QString BatchBand::Return_BankCodeDesc(const QString& bank)
{
    try {
        auto banks = bankView(kBankView);
        banks->init();
        banks->setOrder(0);
        if (findFirst(*banks, condition(QStringLiteral("BANK"), QStringLiteral("="), bank)))
            return vb::Trim(banks->get(QStringLiteral("NAME")).toString());
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("frmVQ54.Return_BankCodeDesc"));
    }
    return {};
}

// ---- The header boxes and their finders ---------------------------------------------------------

void BatchBand::txtBaDesc_Validate(bool&)
{
    if (!w_.m_bolTextChanged) return;
    currentBatch().Description = vb::Trim(txtBaDesc->text());
    Update_BatchDesc();
}

void BatchBand::Setup_Bank()
{
    entry().strBankCode = vb::Trim(txtBaBankCode->text());
    currentBatch().Bank = entry().strBankCode;
    Get_BaBankInfo(entry().strBankCode);
    w_.Show_BatchHeader(ctl().intBatchIndex, batchHasEntries(ctl().intBatchIndex));
    Update_BankInfo();
}

namespace {
// Typed lower-case letters become capitals (the boxes of codes).
void upperCaseTyping(int& keyAscii)
{
    if (keyAscii >= 'a' && keyAscii <= 'z') keyAscii -= 32;
}
}  // namespace

void BatchBand::txtBaBankCode_KeyPress(int& KeyAscii) { upperCaseTyping(KeyAscii); }
void BatchBand::txtCurrency_KeyPress(int& KeyAscii) { upperCaseTyping(KeyAscii); }

void BatchBand::txtBaBankCode_KeyUp(int& KeyCode, int)
{
    if (KeyCode == controls::key::F5) twbBankCode_Click();
}

void BatchBand::txtBaBankCode_Validate(bool& Cancel)
{
    if (vb::Trim(txtBaBankCode->text()).isEmpty() || !w_.m_bolTextChanged) return;
    if (!Check_BankCode(txtBaBankCode->text())) return refuse(w_, *txtBaBankCode, Cancel);
    Setup_Bank();
}

void BatchBand::twbBankCode_Click()
{
    ui::Hourglass hourglass;
    core::FindAP_BankCode(*txtBaBankCode);
    if (!vb::Trim(txtBaBankCode->text()).isEmpty()) Setup_Bank();
}

void BatchBand::txtDepositNum_KeyDown(int& KeyCode, int)
{
    if (KeyCode == controls::key::F5) twbDepositNum_Click();
}

void BatchBand::txtDepositNum_Validate(bool& Cancel)
{
    const QString text = vb::Trim(txtDepositNum->text());
    if (text.isEmpty() || !w_.m_bolTextChanged) return;
    // Text that is no whole number of the serial's range is refused like an unknown deposit.
    std::int32_t serial = 0;
    try {
        serial = vb::CLng(text);
    } catch (const VbError&) {
        invalidDeposit();
        return refuse(w_, *txtDepositNum, Cancel);
    }
    if (!Check_DespositNumber(serial)) return refuse(w_, *txtDepositNum, Cancel);
    currentBatch().DepositSeq = text;
    w_.Show_BatchHeader(ctl().intBatchIndex, batchHasEntries(ctl().intBatchIndex));
}

void BatchBand::twbDepositNum_Click()
{
    auto finder = com::CreateObjectAs<finder::APFinderInterface>(QString::fromLatin1(finder::kClsidAPFinder));
    ui::Hourglass hourglass;
    finder->FindAP_BankDeposits(core::vqSession, core::settingsKey(), core::g_bolWinXP);
    if (vb::Trim(finder->Result2()).isEmpty()) return;
    txtDepositNum->setText(vb::Trim(finder->Result2()));
    core::BatchRecord& batch = currentBatch();
    batch.DepositSeq = vb::Trim(txtDepositNum->text());
    // A deposit gives its bank only to a batch without one.
    if (vb::Trim(entry().strBankCode).isEmpty()) {
        entry().strBankCode = vb::Trim(finder->Result1());
        batch.Bank = entry().strBankCode;
    }
    Get_BaBankInfo(entry().strBankCode);
    w_.Show_BatchHeader(ctl().intBatchIndex, batchHasEntries(ctl().intBatchIndex));
    Update_BankInfo();
}

void BatchBand::txtCurrency_KeyDown(int& KeyCode, int)
{
    if (KeyCode == controls::key::F5) twbCurrency_Click();
}

void BatchBand::txtCurrency_Validate(bool& Cancel)
{
    if (vb::Trim(txtCurrency->text()).isEmpty() || !w_.m_bolTextChanged) return;
    core::BatchRecord& batch = currentBatch();
    if (!Check_CurrencyCode(txtCurrency->text(), batch.Bank)) return refuse(w_, *txtCurrency, Cancel);
    batch.Currency = vb::Trim(txtCurrency->text());
    w_.Show_BatchHeader(ctl().intBatchIndex, batchHasEntries(ctl().intBatchIndex));
    Update_BatchCurrency(batch.Currency);
}

void BatchBand::twbCurrency_Click()
{
    ui::Hourglass hourglass;
    core::BatchRecord& batch = currentBatch();
    core::FindAP_BankCurrencyCode(*txtCurrency, batch.Bank);
    if (vb::Trim(txtCurrency->text()).isEmpty()) return;
    batch.Currency = vb::Trim(txtCurrency->text());
    w_.Show_BatchHeader(ctl().intBatchIndex, batchHasEntries(ctl().intBatchIndex));
    Update_BatchCurrency(batch.Currency);
}

}  // namespace vq::entry54
