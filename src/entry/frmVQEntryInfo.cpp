// Loading a saved entry into the window: its header and first detail line from the receipt
// views, the transaction type (which lays the window out), the header controls, and its applied
// documents or distribution lines in the grid.

#include "entry/frmVQ.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/lookups/CustomerLookups.h"
#include "core/utilities/TextUtilities.h"
#include "platform/runtime/VbConvert.h"
#include "receipts/General.h"
#include "receipts/ReceiptViews.h"

#include <QComboBox>
#include <QLabel>

namespace vq::entry {

namespace {

// Reads a field as text with surrounding blanks removed by vb::Trim, so padded values from the
// views can match list items and codes compared below.
QString trimmed(xapi::View& view, const char* field) { return vb::Trim(view.get(QLatin1String(field)).toString()); }

QString amountText(xapi::View& view, const char* field)
{
    // Rounds to two places with halves going away from zero before formatting, so 12.345 becomes
    // 12.35 and -12.345 becomes -12.35.
    return core::Format_Decimals(view.get(QLatin1String(field)).toDecimal().rounded(2, Rounding::HalfAwayFromZero), 2);
}

// The list index of a saved entry's RMITTYPE; -1 for a type the window does not enter.
int typeIndexOf(std::int64_t rmitType)
{
    // Any RMITTYPE other than 1, 2, 3 or 5 (4 included) gives -1, and the caller then leaves the
    // current transaction type as it is.
    switch (rmitType) {
    case 1: return frmVQ::Receipt;
    case 2: return frmVQ::Prepayment;
    case 3: return frmVQ::UnappliedCash;
    case 5: return frmVQ::MiscReceipt;
    default: return -1;
    }
}

// Selects the year in the (sorted) year list, adding it in its place when the list lacks it.
void selectYear(QComboBox& years, const QString& year)
{
    int index = years.findText(year);
    if (index < 0) {
        // Scans for the first item that is not less than the year as text, so with 2022 and 2024
        // listed, 2023 is inserted at index 1.
        index = 0;
        while (index < years.count() && years.itemText(index) < year) ++index;
        years.insertItem(index, year);
    }
    years.setCurrentIndex(index);
}

}  // namespace

// Reads the batch, then the entry header, then only the first detail line of that entry. It then
// clears the grid and refills it from the receipt queries. A view error is reported and returns
// before the grid is touched, so the grid keeps its old rows.
void frmVQ::Get_EntryInfo()
{
    // In these two AR versions the apply-to document is read from the detail's IDDOCMTCH; in any
    // other version it comes from the header's DOCNBR.
    const bool olderVersion = core::g_strARVersion == QLatin1String("52A") || core::g_strARVersion == QLatin1String("53A");
    try {
        receipts::ReceiptViews views = receipts::ReceiptViews::open(receipts::ViewSet::Short, false);
        views.batches->browse(receipts::listedBatchFilter(openBatchesOnly(), entry().batchNumber), true);
        // When no batch is fetched, no header control changes, but the grid below is still cleared
        // and refilled.
        if (views.batches->fetch()) {
            if (findEntry(entry().entryNumber) < 0) {
                const int position = ctl().position;
                // If the entry number is not in m_Entries, the control's position picks one from
                // that list instead; a position out of range keeps the number as it was.
                if (position >= 0 && position < static_cast<int>(m_Entries.size()))
                    entry().entryNumber = m_Entries[std::size_t(position)];
            }
            views.entries->browse(receipts::entryFilter(entry().batchNumber, entry().entryNumber), true);
            if (views.entries->fetch()) {
                xapi::View& header = *views.entries;
                const int type = typeIndexOf(header.get(QStringLiteral("RMITTYPE")).toInt());
                // Every test of m_intTransType below uses whatever type is current after this
                // call.
                if (type >= 0) Select_TransType(type);
                ui.txtEntDesc->setText(trimmed(header, "TEXTRMIT"));
                if (m_intTransType != MiscReceipt) {
                    const QString customer = trimmed(header, "IDCUST");
                    core::Get_SelectedCustomer(customer, batchCurrency(), entry().customer);
                    // The entry's own customer, also when that customer is no longer on file.
                    ui.txtCustomer->setText(entry().customer.strCustID == customer ? entry().customer.strCustID : customer);
                    ui.txtCustomerName->setText(trimmed(header, "TEXTPAYOR"));
                    if (m_intTransType == Receipt) ui.lblAmtCurr[2]->setText(QStringLiteral(" ") + entry().customer.strCustCurrency);
                }
                ui.kqeAmount->setText(amountText(header, "AMTRMIT"));
                ui.kqeEnDate->setText(Display_Date(header.get(QStringLiteral("DATERMIT")).toDate()));
                selectYear(*ui.cboYear, trimmed(header, "FISCYR"));
                // Only a period that is already listed is selected; otherwise the previous
                // selection stays.
                const int period = ui.cboPeriod->findText(trimmed(header, "FISCPER"));
                if (period >= 0) ui.cboPeriod->setCurrentIndex(period);
                ui.txtReceiptNum->setText(trimmed(header, "IDRMIT"));
                ui.txtPayer->setText(trimmed(header, "TEXTPAYOR"));
                const QString paymentCode = trimmed(header, "CODEPAYM");
                for (std::size_t j = 0; j < core::g_arrPaymentCodes.size(); ++j)
                    if (vb::Trim(core::g_arrPaymentCodes[j].Code) == paymentCode) {
                        // The index in g_arrPaymentCodes is used as the combo index, so the combo
                        // has to list the codes in the same order; a code with no match leaves the
                        // selection unchanged.
                        ui.cboPayType->setCurrentIndex(static_cast<int>(j));
                        break;
                    }
                // Shown only for a multicurrency Receipt whose customer currency differs; then the
                // customer-currency remainder and REMUNAPL are shown side by side.
                const bool customerShare = multicurrency() && customerCurrencyDiffers() && m_intTransType == Receipt;
                for (QWidget* w : std::initializer_list<QWidget*>{ui.lblCustUnappl, ui.lblCustUnapplied, ui.lblAmtCurr[2]})
                    w->setVisible(customerShare);
                if (customerShare) {
                    ui.lblCustUnapplied->setText(amountText(header, "REMUNAPLTC"));
                    ui.lblUnapplied->setText(amountText(header, "REMUNAPL"));
                } else {
                    ui.lblUnapplied->setText(amountText(header, "REMUNAPLTC"));
                }
                ui.lblDistribution->setText(amountText(header, "REMUNAPLTC"));
                if (!olderVersion) ui.txtPrePay->setText(trimmed(header, "DOCNBR"));
            }
            // The details are browsed even when no header was fetched; only the first line is
            // read.
            views.details->browse(receipts::entryFilter(entry().batchNumber, entry().entryNumber), true);
            if (views.details->fetch()) {
                if (olderVersion) ui.txtPrePay->setText(trimmed(*views.details, "IDDOCMTCH"));
                // The leading space separates the number from the label's caption.
                const QString document = QStringLiteral(" ") + trimmed(*views.details, "IDINVC");
                ui.lblPrePayDocNo->setText(document);
                ui.lblUnapCashDocNo->setText(document);
            }
        }
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("frmVQ.Get_EntryInfo"));
        return;
    }
    Clear_TheGrid();
    controls::FlexGridModel& grid = ui.msfgVQ->grid();
    // The grid fillers take the combo's index, while the branch below goes by m_intTransType.
    const int transType = ui.cboTransType->currentIndex();
    const receipts::ReceiptEntry& entry = this->entry();
    if (m_intTransType == Receipt) {
        // When there are no rows, the cleared grid is still formatted.
        if (const auto rows = receipts::Show_Receipts(entry, m_strDB))
            receipts::showAppliedDocuments(grid, transType, *rows);
        Format_Grid(Receipt);
    } else if (m_intTransType == MiscReceipt) {
        if (const auto rows = receipts::Show_MiscReceipts(entry, m_strDB))
            receipts::Fill_GridRows(grid, transType, *rows, receipts::MiscReceiptColumns, receipts::DocumentListLayout);
        Format_Grid(MiscReceipt);
    } else {
        // Prepayment and Unapplied Cash keep an empty grid, and the cursor is not reset.
        return;
    }
    // Puts the grid cursor on its top-left cell.
    grid.setCol(0);
    grid.setRow(0);
}

}  // namespace vq::entry
