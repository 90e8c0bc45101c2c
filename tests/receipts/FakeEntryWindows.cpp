/*
 * Lays out each fake window's grid for the transaction type picked in its combo box, as the real
 * windows do. For each layout, Clear_TheGrid empties the grid, sets ten rows, and gives the grid
 * that type's column count and title format. Both windows share the 13-column prepayment layout.
 * Their receipt layouts both have 20 columns but put Payment Number in different places. Their
 * misc-receipt layouts differ in count and order: 7 columns in frmVQ54, 5 in the older window.
 * Unapplied Cash and any other index only clear the grid and set ten rows, keeping the columns it
 * had.
 */
#include "FakeEntryWindows.h"

namespace vq::test {

namespace {

// Thirteen titles, one per column, matching the 13 that both windows pass to layOutGrid for
// Prepayment.
const QString kPrepaymentLayout = QStringLiteral(
    "<Document Number      |<Check/Receipt No. |<Sales Order No     |<PO Number       |<Due Date  |<Transaction Type "
    "          |<Document Type   |<Document Date   |<Discount Date  |>Cust. Currency Amount Due  |>Cust. Currency "
    "Discount Amount  |<Fully Paid|<Prepayment Number");

}  // namespace

void FakeWindow54::Clear_TheGrid()
{
    // Switches on the combo box's index, so the TransType values must stay in the order of its
    // items.
    switch (transType.currentIndex()) {
    case Receipt:
        layOutGrid(20, QStringLiteral("^Apply |<Document Type |<Document Number     |>Payment Number|>Pending Balance "
                                      "|>Applied Amount |>Discount Available|>Discount Taken |>Adjustment Amount|>Net "
                                      "Balance |>Current Balance |>Original Amount|>Pending Payment Total|>Pending "
                                      "Discount Amount|>Pending Adjustment Total|<PO Number |<Order Number|<Document "
                                      "Date |<Due Date      |<Discount Date "));
        break;
    case Prepayment: layOutGrid(13, kPrepaymentLayout); break;
    // Seven columns, in the order the misc-receipt tests key their frmVQ54 rows: line number,
    // code, description, account, account description, amount, reference.
    case MiscReceipt:
        layOutGrid(7, QStringLiteral("Line Number |<Distribution Code       |<Description |<Account                    "
                                     "|<Account Description |>Amount        |<Reference "));
        break;
    default: grid.Clear(); grid.setRows(10); break;
    }
}

void FakeWindowVQ::Clear_TheGrid()
{
    switch (transType.currentIndex()) {
    case Receipt:
        layOutGrid(20, QStringLiteral("^Apply |<Document Type |<Document Number     |>Pending Balance |>Applied Amount "
                                      "|>Discount Available|>Discount Taken |>Adjustment Amount|>Net Balance |>Current "
                                      "Balance |>Original Amount|>Pending Payment Total|>Pending Discount "
                                      "Amount|>Pending Adjustment Total|<PO Number |<Sales Order Number|<Document Date "
                                      "|<Due Date      |<Discount Date |<Payment Number"));
        break;
    case Prepayment: layOutGrid(13, kPrepaymentLayout); break;
    // Five columns: code, account, amount, reference, description. The tests key the older
    // window's misc-receipt rows in this order.
    case MiscReceipt:
        layOutGrid(5, QStringLiteral("<Distribution Code       |<Account                    |>Amount        |<Reference "
                                     "                     |<Description "));
        break;
    default: grid.Clear(); grid.setRows(10); break;
    }
}

}  // namespace vq::test
