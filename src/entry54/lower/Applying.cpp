// Applying a receipt to the documents of the grid: the double-click toggle, applying and taking
// back one document, the applied-documents lists that posting reads, and the receipt's unapplied
// amount.

#include "core/Globals.h"
#include "core/lookups/ErpAccess.h"
#include "entry54/frmVQ54.h"
#include "entryparts/CommandEnabling.h"
#include "entry54/lower/LowerSupport.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"
#include "receipts/General.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>

namespace vq::entry54 {

using namespace lower;

namespace {

// Removes entry `index` of the applied-documents lists (of their first `count` entries); the
// lists keep one empty entry when none remains.
void removeApplication(int index, int count)
{
    auto cut = [&](auto& list) {
        if (int(list.size()) > count) list.resize(std::size_t(count));
        if (index < int(list.size())) list.erase(list.begin() + index);
        if (list.empty()) list.resize(1);
    };
    cut(core::g_arrApplyKeys);
    cut(core::g_arrApplyOldText);
    cut(core::g_arrApplyAmounts);
}

// Makes room for one more entry after the first g_intApplyCount.
void growApplications()
{
    const auto size = std::size_t(core::g_intApplyCount) + 1;
    core::g_arrApplyKeys.resize(size);
    core::g_arrApplyOldText.resize(size);
    core::g_arrApplyAmounts.resize(size);
}

}  // namespace

bool frmVQ54::Is_ForeignCurrency() const
{
    if (!core::vqSession || core::g_strCustCurrency == batchCurrency()) return false;
    return core::vqSession->company().multicurrency;
}

void frmVQ54::Enable_SaveCommands(bool button, bool menus)
{
    entryparts::enableSaveCommands(m_commandBar, m_commandBar, button, menus);
}

int frmVQ54::Applied_Index(int row) const
{
    const int count = std::min<int>(core::g_intApplyCount, int(core::g_arrApplyKeys.size()));
    for (int i = 0; i < count; ++i)
        if (core::g_arrApplyKeys[std::size_t(i)] == row) return i;
    return -1;
}

void frmVQ54::msfgVQ_DblClick()
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    if (m_bolBusy || Grid_IsGrey()) return;
    const int row = grid.Row();
    Hide_FloatEdit();
    try {
        if (m_intTransType == Receipt) {
            if (!chkMode->isChecked() || grid.Col() != 0) return;
            // Only a row that shows a document is applied.
            if (row < 1 || vb::Trim(grid.TextMatrix(row, selectcol::DocumentNumber)).isEmpty()) return;
            if (grid.TextMatrix(row, selectcol::Apply) != QStringLiteral("Yes")) {
                if (!Has_AmountToApply(row)) return;
                if (amountOf(lblUnapplied->text()) <= Decimal(0)) {
                    ui::MsgBox(QStringLiteral("The unapplied amount must be greater than $0.00."), ui::style::OKOnly,
                               QStringLiteral("Warning - Invalid Entry"));
                    return;
                }
                Record_Application(row);
                m_bolEntryChanged = true;
                Enable_SaveCommands(true, false);
            } else {
                const bool recorded = Applied_Index(row) >= 0;
                Unapply_Document(std::int16_t(row));
                if (recorded) core::g_intApplyCount = std::int16_t(std::max(0, core::g_intApplyCount - 1));
                if (core::g_intApplyCount >= 1) return;
                m_bolEntryChanged = false;
                Enable_SaveCommands(false, false);
            }
        } else if (m_intTransType == Prepayment) {
            const QString amount = kqeAmount->text();
            if (amount == QStringLiteral("0.00") || amount.isEmpty()) return;
            Enable_SaveCommands(true, true);
            m_bolEntryChanged = true;
        }
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.msfgVQ_DblClick"));
    }
}

bool frmVQ54::Has_AmountToApply(int row) const
{
    const controls::FlexGridModel& grid = msfgVQ->grid();
    return !(amountOf(grid.TextMatrix(row, selectcol::PendingBalance)) -
             amountOf(grid.TextMatrix(row, selectcol::DiscountAvailable)))
                .isZero();
}

void frmVQ54::Record_Application(int row)
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    growApplications();
    Apply_Document(std::int16_t(row));
    const auto at = std::size_t(core::g_intApplyCount);
    core::g_arrApplyKeys[at] = std::int16_t(row);
    core::g_arrApplyAmounts[at] = {std::int16_t(grid.Row()), grid.TextMatrix(row, selectcol::AppliedAmount)};
    ++core::g_intApplyCount;
}

void frmVQ54::Apply_Document(std::int16_t row)
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    const bool foreign = Is_ForeignCurrency();
    const Decimal unapplied = amountOf((foreign ? lblCustUnapplied : lblUnapplied)->text());
    grid.setRow(row);
    const Decimal pending = amountOf(grid.TextMatrix(row, selectcol::PendingBalance));
    const Decimal net = pending - amountOf(grid.TextMatrix(row, selectcol::DiscountAvailable));
    if (net >= unapplied) {
        // The whole unapplied amount goes to the document; its discount is not taken.
        lblUnapplied->setText(QStringLiteral("0.00"));
        lblCustUnapplied->setText(QStringLiteral("0.00"));
        grid.setTextMatrix(row, selectcol::AppliedAmount, money(unapplied));
        grid.setTextMatrix(row, selectcol::NetBalance, money(pending - unapplied));
    } else {
        // The document is paid off, its available discount taken, and money is left.
        const Decimal left = unapplied - net;
        if (foreign) {
            lblCustUnapplied->setText(money(left));
            lblUnapplied->setText(money(receipts::inBatchCurrency(left)));
        } else {
            lblUnapplied->setText(money(left));
        }
        grid.setTextMatrix(row, selectcol::AppliedAmount, money(net));
        grid.setTextMatrix(row, selectcol::NetBalance, QStringLiteral("0.00"));
    }
    grid.setCol(0);
    const auto at = std::size_t(core::g_intApplyCount);
    if (core::g_arrApplyOldText.size() <= at) core::g_arrApplyOldText.resize(at + 1);
    core::g_arrApplyOldText[at] = grid.TextMatrix(row, selectcol::Apply);
    grid.setTextMatrix(row, selectcol::Apply, QStringLiteral("Yes"));
    grid.setHighLight(1);
    grid.setFocusRect(0);
}

void frmVQ54::Unapply_Document(std::int16_t row)
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    const bool foreign = Is_ForeignCurrency();
    const Decimal unapplied = amountOf((foreign ? lblCustUnapplied : lblUnapplied)->text());
    grid.setRow(row);
    const Decimal applied = amountOf(grid.TextMatrix(row, selectcol::AppliedAmount));
    grid.setTextMatrix(row, selectcol::AppliedAmount, QStringLiteral("0.00"));
    const Decimal net = amountOf(grid.TextMatrix(row, selectcol::NetBalance));
    grid.setTextMatrix(row, selectcol::NetBalance, money(applied + net));
    if (foreign) {
        lblCustUnapplied->setText(money(applied + unapplied));
        lblUnapplied->setText(money(receipts::inBatchCurrency(applied + unapplied)));
    } else {
        lblUnapplied->setText(money(applied + unapplied));
    }
    // The row leaves the lists, the others keep their order. A row the lists do not hold (the
    // process showed it applied) leaves them as they are.
    QString oldText = QStringLiteral("No");
    if (const int index = Applied_Index(row); index >= 0) {
        oldText = core::g_arrApplyOldText[std::size_t(index)];
        removeApplication(index, core::g_intApplyCount);
    }
    grid.setTextMatrix(row, selectcol::Apply, oldText);
}

void frmVQ54::Drop_Applications()
{
    const int count = std::min<int>(core::g_intApplyCount, int(core::g_arrApplyAmounts.size()));
    if (core::g_intApplyCount <= 0) return;
    Decimal applied;
    for (int i = 0; i < count; ++i) applied += amountOf(core::g_arrApplyAmounts[std::size_t(i)].Amount);
    if (Is_ForeignCurrency()) {
        const Decimal left = amountOf(lblCustUnapplied->text()) + applied;
        lblCustUnapplied->setText(money(left));
        lblUnapplied->setText(money(receipts::inBatchCurrency(left)));
    } else {
        lblUnapplied->setText(money(amountOf(lblUnapplied->text()) + applied));
    }
    Forget_Applications();
    m_bolEntryChanged = false;
    Enable_SaveCommands(false, false);
}

void frmVQ54::Forget_Applications()
{
    core::g_intApplyCount = 0;
    core::g_arrApplyKeys.assign(1, 0);
    core::g_arrApplyOldText.assign(1, QString());
    core::g_arrApplyAmounts.assign(1, core::ApplyAmountRecord{});
}

void frmVQ54::Record_AppliedAmount(int row, const QString& amount)
{
    const controls::FlexGridModel& grid = msfgVQ->grid();
    const int index = Applied_Index(row);
    const bool showsDocument = row >= 1 && row < grid.Rows() &&
                               !vb::Trim(grid.TextMatrix(row, keyedcol::DocumentNumber)).isEmpty();
    if (amountOf(amount).isZero() || !showsDocument) {
        if (index >= 0) {
            removeApplication(index, core::g_intApplyCount);
            --core::g_intApplyCount;
        }
        return;
    }
    if (index >= 0) {
        core::g_arrApplyAmounts[std::size_t(index)].Amount = amount;
        return;
    }
    growApplications();
    const auto at = std::size_t(core::g_intApplyCount);
    core::g_arrApplyKeys[at] = std::int16_t(row);
    core::g_arrApplyOldText[at] = QString();
    core::g_arrApplyAmounts[at] = {std::int16_t(row), amount};
    ++core::g_intApplyCount;
    m_bolEntryChanged = true;
}

void frmVQ54::Recalc_Unapplied()
{
    const controls::FlexGridModel& grid = msfgVQ->grid();
    Decimal applied;
    for (int row = 1; row < grid.Rows(); ++row) {
        const QString cell = grid.TextMatrix(row, selectcol::AppliedAmount);
        if (!cell.isEmpty()) applied += amountOf(cell);
    }
    // Documents are applied in the customer's currency: a receipt in another currency takes the
    // applied amounts off its customer amount and shows the rest in both currencies, as applying
    // by double-click does.
    if (Is_ForeignCurrency() && core::g_sngExchangeRate > Decimal(0)) {
        const Decimal left = receipts::receiptInCustomerCurrency() - applied;
        lblCustUnapplied->setText(money(left));
        lblUnapplied->setText(money(receipts::inBatchCurrency(left)));
        return;
    }
    lblUnapplied->setText(money(amountOf(kqeAmount->text()) - applied));
}

QString frmVQ54::Return_RemainingAmount(std::int32_t kind)
{
    Decimal carried;
    if (kind == Receipt) carried = amountOf(lblUnapplied->text());
    else if (kind == MiscReceipt) carried = amountOf(lblDistribution->text());
    return money(amountOf(kqeAmount->text()) - m_dblPrevAmount + carried);
}

}  // namespace vq::entry54
