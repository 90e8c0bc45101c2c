// The 5.4 batch header's own procedures: the deposit number (checked against the ERP's bank
// deposits, kept in the batch list) and the bank look-ups by batch and by bank.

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
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/KeyEvents.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Hourglass.h"
#include "platform/xapi/FilterText.h"
#include "receipts/ReceiptViews.h"

#include <QLabel>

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

// ---- Checks and look-ups in the bank views ------------------------------------------------------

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
    w_.currentBatch().DepositSeq = text;
    w_.Show_BatchHeader(ctl().intBatchIndex, w_.batchHasEntries(ctl().intBatchIndex));
}

void BatchBand::twbDepositNum_Click()
{
    auto finder = com::CreateObjectAs<finder::APFinderInterface>(QString::fromLatin1(finder::kClsidAPFinder));
    ui::Hourglass hourglass;
    finder->FindAP_BankDeposits(core::vqSession, core::settingsKey(), core::g_bolWinXP);
    if (vb::Trim(finder->Result2()).isEmpty()) return;
    txtDepositNum->setText(vb::Trim(finder->Result2()));
    core::BatchRecord& batch = w_.currentBatch();
    batch.DepositSeq = vb::Trim(txtDepositNum->text());
    // A deposit gives its bank only to a batch without one.
    if (vb::Trim(entry().bankCode).isEmpty()) {
        entry().bankCode = vb::Trim(finder->Result1());
        batch.Bank = entry().bankCode;
    }
    w_.Get_BaBankInfo(entry().bankCode);
    w_.Show_BatchHeader(ctl().intBatchIndex, w_.batchHasEntries(ctl().intBatchIndex));
    w_.Update_BankInfo();
}

}  // namespace vq::entry54

namespace vq::entry54 {

// ---- The window's part of the batch header ---------------------------------------------------

void frmVQ54::showBatchHeaderExtras(const core::BatchRecord& batch, bool locked)
{
    const QString blank = QStringLiteral(" ");
    BatchBand& b = m_batchBand;
    b.txtDepositNum->setText(batch.DepositSeq);
    b.lblDepNum->setText(blank + batch.DepositSeq);
    b.txtDepositNum->setVisible(!locked);
    b.lblDepNum->setVisible(locked);
    b.twbDepositNum->setEnabled(!locked);
    const bool severalCurrencies = multicurrency();
    for (QLabel* label : {lblAmtCurr[0], lblAmtCurr[1]}) label->setText(blank + batch.Currency);
    lblAmtCurr[0]->setVisible(severalCurrencies);
    // The label beside Receipt Unapplied (or Undistributed), which only a Receipt and a Misc.
    // Receipt show.
    const int type = transType();
    lblAmtCurr[1]->setVisible(severalCurrencies && (type == Receipt || type == MiscReceipt));
}

void frmVQ54::clearBatchExtras()
{
    lblAmtCurr[0]->clear();
    lblAmtCurr[1]->clear();
}

}  // namespace vq::entry54
