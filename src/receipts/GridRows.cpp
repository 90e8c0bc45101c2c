#include "receipts/GridRows.h"

#include "core/utilities/TextUtilities.h"
#include "platform/runtime/VbConvert.h"

namespace vq::receipts {

namespace {

QString textCell(const xapi::Value& value) { return vb::Trim(value.toString()); }

// "#,###,##0.00". Most figures of a listing are nil: their text is a shared constant.
QString amountText(const Decimal& amount)
{
    return amount.units() == 0 ? QStringLiteral("0.00") : core::Format_Decimals(amount, 2);
}

// A number or a number text formatted as an amount; any other text as it stands.
QString amountCell(const xapi::Value& value)
{
    switch (value.kind()) {
    case xapi::Value::Kind::Integer:
    case xapi::Value::Kind::Decimal:
    case xapi::Value::Kind::Bool: return amountText(value.toDecimal());
    case xapi::Value::Kind::Text: {
        const QString text = vb::Trim(value.toString());
        const auto number = Decimal::parse(text);
        return number ? amountText(*number) : text;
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

}  // namespace

std::optional<QString> gridCellText(int transType, const xapi::Value& value, int column, std::int16_t layout,
                                    bool paymentNumber)
{
    switch (transType) {
    case GridReceipt: return isAmountColumn(column, layout, paymentNumber) ? amountCell(value) : textCell(value);
    case GridPrepayment:
    case GridMiscReceipt: return value.toString();
    default: return std::nullopt;  // Unapplied Cash shows no grid
    }
}

}  // namespace vq::receipts
