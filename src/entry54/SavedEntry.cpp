// A saved entry read back from the ERP into the window whenever it becomes current: what the
// window shows of a saved entry is what the ERP stores.

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/lookups/CustomerLookups.h"
#include "core/lookups/TaxLookups.h"
#include "core/utilities/TextUtilities.h"
#include "entry54/frmVQ54.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/ProgramExit.h"
#include "receipts/General.h"
#include "receipts/ReceiptViews.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace vq::entry54 {

namespace {

QString text(xapi::View& view, const char* field) { return vb::Trim(view.get(QString::fromLatin1(field)).toString()); }

// An amount of the entry rounded to cents, a half going to the even digit, as the window shows it.
QString amountText(xapi::View& view, const char* field)
{
    return core::Format_Decimals(view.get(QString::fromLatin1(field)).toDecimal().rounded(2, Rounding::HalfEven), 2);
}

// The short view set positioned on the batch as the batch list's setting lists it; the batch is
// found when `found` is set.
receipts::ReceiptViews findListedBatch(const QString& companySlot, const QString& batchNum, bool& found)
{
    receipts::ReceiptViews views = receipts::ReceiptViews::open(receipts::ViewSet::Short, false);
    views.batches->browse(receipts::listedBatchFilter(receipts::openBatchesOnly(companySlot), batchNum), true);
    found = views.batches->fetch();
    return views;
}

// Selects the list item that reads exactly `item`; false when there is none.
bool selectItem(QComboBox& list, const QString& item)
{
    for (int i = 0; i < list.count(); ++i) {
        if (list.itemText(i) == item) {
            list.setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

// Adds `item` to a list kept in sorted order.
void addSorted(QComboBox& list, const QString& item)
{
    int at = 0;
    while (at < list.count() && QString::compare(list.itemText(at), item, Qt::CaseInsensitive) < 0) ++at;
    list.insertItem(at, item);
}

}  // namespace

void frmVQ54::Get_EntryInfo()
{
    try {
        {
            bool found = false;
            const receipts::ReceiptViews views = findListedBatch(m_strDB, entry().batchNumber, found);
            if (found) readEntryHeader(*views.entries);
        }
        if (ui::programEnding()) return;
        Clear_TheGrid();
        controls::FlexGridModel& grid = msfgVQ->grid();
        if (m_intTransType == 0) {
            Get_ReceiptInfo2();
            Format_Grid(0);
            lblAdvCredit->setText(Return_AdvCredAmt());
            grid.setCol(0);
            grid.setRow(0);
        } else if (m_intTransType == 3) {
            if (const auto rows = receipts::Show_MiscReceipts54(entryRecord(), m_strDB))
                receipts::Fill_GridRows(grid, cboTransType->currentIndex(), *rows, receipts::MiscReceiptColumns54,
                                        receipts::DocumentListLayout);
            Format_Grid(3);
            grid.setCol(0);
            grid.setRow(0);
            // The stored tax group's authorities, for the tax dialogs opened on the saved entry.
            if (!kqeTaxGroup->text().isEmpty())
                core::Get_TaxAuthorities(kqeTaxGroup->text(), entry().taxAuthorities, entry().taxAuthorityCount);
        }
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("frmVQ54.Get_EntryInfo"));
    }
}

bool frmVQ54::readEntryHeader(xapi::View& entries)
{
    // An entry number the list does not hold: the entry at the current position is read.
    if (std::find(m_Entries.begin(), m_Entries.end(), entry().entryNumber) == m_Entries.end())
        entry().entryNumber = m_Entries.at(std::size_t(ctl().position));
    entries.browse(receipts::entryFilter(entry().batchNumber, entry().entryNumber), true);
    if (!entries.fetch()) return false;

    txtEntDesc->setText(text(entries, "TEXTRMIT"));
    const std::int64_t type = entries.get(QStringLiteral("RMITTYPE")).toInt();
    const int index = type == 1 ? 0 : type == 2 ? 1 : type == 3 ? 2 : type == 5 ? 3 : -1;
    if (index >= 0) {
        Select_TransType(index);
        if (ui::programEnding()) return false;
        if (type == 1) chkMode->setChecked(false);
    }
    if (m_intTransType == 3) {
        kqeInvoiceNum->setText(text(entries, "IDINVCMTCH"));
        // The tax group and total tax the entry was saved with.
        kqeTaxGroup->setText(text(entries, "CODETAXGRP"));
        lblTotTax->setText(amountText(entries, "TXTOTTC"));
    }
    const QString customer = text(entries, "IDCUST");
    if (!customer.isEmpty()) core::Get_SelectedCustomer(customer, batchCurrency(), entry().customer);

    txtEntDesc->setText(text(entries, "TEXTRMIT"));
    txtCustomer->setText(entry().customer.strCustID);
    txtPayer->setText(text(entries, "TEXTPAYOR"));
    kqeReference->setText(text(entries, "TXTRMITREF"));
    lblDocNum->setText(text(entries, "DOCNBR"));
    kqeAmount->setText(amountText(entries, "AMTRMIT"));
    Show_CustomerAmount(entries.get(QStringLiteral("AMTRMITTC")).toDecimal());
    kqeEnDate->setText(Display_Date(entries.get(QStringLiteral("DATERMIT")).toDate()));
    kqePostDate->setText(Display_Date(entries.get(QStringLiteral("DATEBUS")).toDate()));

    // A fiscal year the Year list lacks is added to it; the selection then stays as it was.
    const QString year = text(entries, "FISCYR");
    if (cboYear->count() > 0 && !selectItem(*cboYear, year)) addSorted(*cboYear, year);
    selectItem(*cboPeriod, text(entries, "FISCPER"));
    txtReceiptNum->setText(text(entries, "IDRMIT"));
    txtPayer->setText(text(entries, "TEXTPAYOR"));

    const QString payCode = text(entries, "CODEPAYM");
    for (int j = 0; j < cboPayType->count() && std::size_t(j) < core::g_arrPaymentCodes.size(); ++j) {
        if (vb::Trim(core::g_arrPaymentCodes[std::size_t(j)].Code) == payCode) {
            cboPayType->setCurrentIndex(j);
            break;
        }
    }

    const bool otherCurrency = multicurrency() && m_intTransType == 0 && entry().customer.strCustCurrency != batchCurrency();
    for (QWidget* w : std::initializer_list<QWidget*>{lblCustUnappl, lblCustUnapplied, lblAmtCurr[2]}) w->setVisible(otherCurrency);
    if (otherCurrency) {
        lblCustUnapplied->setText(core::Format_Decimals(entries.get(QStringLiteral("REMUNAPLTC")).toDecimal(), 2));
        lblUnapplied->setText(core::Format_Decimals(entries.get(QStringLiteral("REMUNAPL")).toDecimal(), 2));
    } else {
        lblUnapplied->setText(amountText(entries, "REMUNAPLTC"));
    }
    lblDistribution->setText(amountText(entries, "REMUNAPLTC"));
    return true;
}

}  // namespace vq::entry54
