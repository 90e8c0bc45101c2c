#include "receipts/GridRows.h"

#include "platform/runtime/VbError.h"

#include <QDate>

#include <iterator>
#include <limits>

namespace vq::receipts {

namespace {

QStringView trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ') --end;
    while (begin < end && text[begin] == u' ') ++begin;
    return text.mid(begin, end - begin);
}

// "#,###,##0.00", rounded half away from zero, written into the cell's scratch; empty when the
// amount does not fit two places. Most figures of a listing are nil.
QStringView amountText(const Decimal& amount, CellScratch& scratch)
{
    if (amount.units() == 0) return u"0.00";
    std::int64_t cents = 0;
    constexpr std::int64_t kRoundable = std::numeric_limits<std::int64_t>::max() - 5;
    if (const std::int64_t units = amount.units(); amount.scale() == 3 && units > -kRoundable && units < kRoundable) {
        // The ERP's amounts have three places: the cents at hand, rounded half away from zero.
        cents = (units < 0 ? units - 5 : units + 5) / 10;
    } else {
        try {
            cents = amount.rescaled(2, Rounding::HalfAwayFromZero).units();
        } catch (const VbError&) {
            return {};
        }
    }
    const bool negative = cents < 0;
    // The magnitude as unsigned, so that the lowest 64-bit value has one too.
    std::uint64_t u = negative ? 0 - std::uint64_t(cents) : std::uint64_t(cents);
    char16_t* const end = scratch.digits + std::size(scratch.digits);
    char16_t* p = end;
    *--p = char16_t(u'0' + int(u % 10));
    u /= 10;
    *--p = char16_t(u'0' + int(u % 10));
    u /= 10;
    *--p = u'.';
    int whole = 0;
    do {
        if (whole > 0 && whole % 3 == 0) *--p = u',';
        *--p = char16_t(u'0' + int(u % 10));
        u /= 10;
        ++whole;
    } while (u > 0);
    if (negative) *--p = u'-';
    return QStringView(p, end - p);
}

// Writes `number` in decimal digits ending at `end`; answers where they start.
char16_t* digitsBefore(char16_t* end, std::uint64_t number, int atLeast = 1)
{
    char16_t* p = end;
    do {
        *--p = char16_t(u'0' + int(number % 10));
        number /= 10;
    } while (number > 0 || end - p < atLeast);
    return p;
}

// A whole number as Value::toString gives it, in the scratch.
QStringView wholeNumberText(std::int64_t number, CellScratch& scratch)
{
    char16_t* const end = scratch.digits + std::size(scratch.digits);
    const bool negative = number < 0;
    char16_t* p = digitsBefore(end, negative ? 0 - std::uint64_t(number) : std::uint64_t(number));
    if (negative) *--p = u'-';
    return QStringView(p, end - p);
}

// A date as Value::toString gives it ("M/d/yyyy", "" for no date), in the scratch; none for a
// year of other than four digits.
std::optional<QStringView> dateText(const QDate& date, CellScratch& scratch)
{
    if (date.isNull()) return QStringView();
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (year < 1000 || year > 9999) return std::nullopt;
    char16_t* const end = scratch.digits + std::size(scratch.digits);
    char16_t* p = digitsBefore(end, std::uint64_t(year));
    *--p = u'/';
    p = digitsBefore(p, std::uint64_t(day));
    *--p = u'/';
    p = digitsBefore(p, std::uint64_t(month));
    return QStringView(p, end - p);
}

// The value's text, trimmed of blanks. Whole numbers and dates are written in the scratch.
QStringView textCell(const xapi::Value& value, CellScratch& scratch)
{
    if (value.kind() == xapi::Value::Kind::Integer) return wholeNumberText(value.toInt(), scratch);
    if (value.kind() == xapi::Value::Kind::Date)
        if (auto text = dateText(value.toDate(), scratch)) return *text;
    scratch.text = value.toString();
    return trimmed(scratch.text);
}

// A number or a number text formatted as an amount; any other text trimmed as it stands.
QStringView amountCell(const xapi::Value& value, CellScratch& scratch)
{
    switch (value.kind()) {
    case xapi::Value::Kind::Integer:
    case xapi::Value::Kind::Decimal:
    case xapi::Value::Kind::Bool: return amountText(value.toDecimal(), scratch);
    case xapi::Value::Kind::Text: {
        const QStringView text = textCell(value, scratch);
        const auto number = Decimal::parse(text);
        return number ? amountText(*number, scratch) : text;
    }
    case xapi::Value::Kind::Empty:
    case xapi::Value::Kind::Date: break;
    }
    return textCell(value, scratch);
}

bool isAmountColumn(int column, std::int16_t layout, bool paymentNumber)
{
    if (layout == AppliedDocumentsLayout) return column >= 2;
    if (column == 3 && paymentNumber) return false;
    return column >= 3 && column <= 13;
}

}  // namespace

std::optional<QStringView> gridCellView(int transType, const xapi::Value& value, int column, std::int16_t layout,
                                        bool paymentNumber, CellScratch& scratch)
{
    switch (transType) {
    case GridReceipt:
        return isAmountColumn(column, layout, paymentNumber) ? amountCell(value, scratch) : textCell(value, scratch);
    case GridPrepayment:
    case GridMiscReceipt: return QStringView(scratch.text = value.toString());
    default: return std::nullopt;  // Unapplied Cash shows no grid
    }
}

std::optional<QString> gridCellText(int transType, const xapi::Value& value, int column, std::int16_t layout,
                                    bool paymentNumber)
{
    CellScratch scratch;
    const auto text = gridCellView(transType, value, column, layout, paymentNumber, scratch);
    if (!text) return std::nullopt;
    return text->toString();
}

}  // namespace vq::receipts
