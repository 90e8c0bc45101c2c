// The row writers: one row of values into an entry window's document grid, each cell formatted
// by the window's transaction type.

#include "receipts/EntryWindowControls.h"
#include "receipts/General.h"

#include "core/utilities/TextUtilities.h"
#include "platform/runtime/VbConvert.h"
#include "platform/runtime/VbError.h"

namespace vq::receipts {

namespace {

enum TransactionType { Receipt = 0, Prepayment = 1, UnappliedCash = 2, MiscReceipt = 3 };

const xapi::Value& element(const RowValues& values, int index)
{
    if (index < 0 || index >= static_cast<int>(values.size())) throw VbError::standard(err::SubscriptOutOfRange);
    return values[static_cast<std::size_t>(index)];
}

QString textCell(const xapi::Value& value) { return vb::Trim(value.toString()); }

// "#,###,##0.00": a number or a number text formatted; any other text as it stands.
QString amountCell(const xapi::Value& value)
{
    switch (value.kind()) {
    case xapi::Value::Kind::Integer:
    case xapi::Value::Kind::Decimal:
    case xapi::Value::Kind::Bool: return core::Format_Decimals(value.toDecimal(), 2);
    case xapi::Value::Kind::Text: {
        const QString text = vb::Trim(value.toString());
        const auto number = Decimal::parse(text);
        return number ? core::Format_Decimals(*number, 2) : text;
    }
    case xapi::Value::Kind::Empty:
    case xapi::Value::Kind::Date: break;
    }
    return vb::Trim(value.toString());
}

bool isAmountColumn(int column, std::int16_t layout, bool paymentNumber)
{
    if (layout == AppliedDocumentsLayout) return column >= 2;
    if (column == 3 && paymentNumber) return false;
    return column >= 3 && column <= 13;
}

void fillRow(EntryWindowControls& window, const RowValues& values, int row, int count, std::int16_t layout,
             bool paymentNumber)
{
    controls::FlexGridModel& grid = window.msfgVQ();
    if (row >= grid.Rows()) grid.setRows(row + 1);
    grid.setRow(row);
    for (int column = 0; column < count; ++column) {
        const xapi::Value& value = element(values, column + 1);
        switch (window.cboTransType().currentIndex()) {
        case Receipt:
            grid.setCol(column);
            grid.setTextMatrix(row, column,
                               isAmountColumn(column, layout, paymentNumber) ? amountCell(value) : textCell(value));
            break;
        case Prepayment:
        case MiscReceipt: grid.setTextMatrix(row, column, value.toString()); break;
        default: break;  // Unapplied Cash shows no grid
        }
    }
}

}  // namespace

void Fill_GridRow(const RowValues& values, int row, std::int16_t count, std::int16_t layout)
{
    fillRow(frmVQControls::current(), values, row, count, layout, false);
}

void Fill_GridRow54(const RowValues& values, int row, std::int16_t count, std::int16_t layout, bool paymentNumber)
{
    fillRow(frmVQ54Controls::current(), values, row, count, layout, paymentNumber);
}

}  // namespace vq::receipts
