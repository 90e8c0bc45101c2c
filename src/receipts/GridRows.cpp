/*
 * Turns search fields, applied records and distribution lines into the values and texts of the
 * entry windows' grid rows. The row writers fill elements from 1 of a RowValues in one layout's
 * column order. gridCellView then turns each value into cell text: an amount or trimmed text in
 * the Receipt grid, decided by column. It writes digits into the caller's CellScratch, so most
 * cells need no new string. gridCellText wraps that view into a QString.
 */
#include "receipts/GridRows.h"

#include "core/utilities/TextUtilities.h"
#include "platform/runtime/VbError.h"

#include <QDate>

#include <iterator>
#include <limits>

namespace vq::receipts {

namespace {

QStringView trimmed(QStringView text)
{
    // Only spaces are stripped; the view points into `text`, which must outlive it.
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
    // Zero returns a literal and writes nothing into the scratch.
    if (amount.units() == 0) return u"0.00";
    std::int64_t cents = 0;
    // The margin of 5 leaves room for the ±5 added before the division, so that step cannot
    // overflow.
    constexpr std::int64_t kRoundable = std::numeric_limits<std::int64_t>::max() - 5;
    if (const std::int64_t units = amount.units(); amount.scale() == 3 && units > -kRoundable && units < kRoundable) {
        // The ERP's amounts have three places: the cents at hand, rounded half away from zero.
        cents = (units < 0 ? units - 5 : units + 5) / 10;
    } else {
        try {
            cents = amount.rescaled(2, Rounding::HalfAwayFromZero).units();
        } catch (const VbError&) {
            // Any VbError from rescaling yields an empty view.
            return {};
        }
    }
    const bool negative = cents < 0;
    // The magnitude as unsigned, so that the lowest 64-bit value has one too.
    std::uint64_t u = negative ? 0 - std::uint64_t(cents) : std::uint64_t(cents);
    // Digits are written backwards from the end of the scratch: two cent digits, then the point,
    // then the whole part.
    char16_t* const end = scratch.digits + std::size(scratch.digits);
    char16_t* p = end;
    *--p = char16_t(u'0' + int(u % 10));
    u /= 10;
    *--p = char16_t(u'0' + int(u % 10));
    u /= 10;
    *--p = u'.';
    int whole = 0;
    do {
        // A comma goes before every third whole digit: 123457 cents becomes "1,234.57". A do-while
        // gives 5 cents a leading "0", as "0.05".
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
    // The magnitude is taken as unsigned so the lowest 64-bit value converts too.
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
    // A year outside four digits answers none, and textCell falls back to the value's own
    // toString.
    if (year < 1000 || year > 9999) return std::nullopt;
    char16_t* const end = scratch.digits + std::size(scratch.digits);
    // Built right to left: year, "/", day, "/", month, with no zero padding, so month 3 and day 7
    // read "3/7/" and then the year.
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
    // The text is kept in scratch.text so the trimmed view stays valid while the scratch lives.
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
        // The parsed text lives in scratch.text and amountText writes into scratch.digits, so the
        // view returned when parsing fails is still intact.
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
    // In the applied-documents layout every column from 2 is an amount. In other layouts columns 3
    // to 13 are, except column 3 when it holds the payment number.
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
    // Prepayment and Misc. Receipt cells keep the value's untrimmed toString, held in the scratch.
    case GridMiscReceipt: return QStringView(scratch.text = value.toString());
    default: return std::nullopt;  // Unapplied Cash shows no grid
    }
}

namespace {

QString money(const Decimal& amount) { return core::Format_Decimals(amount, 2); }

// The texts of the usual small payment numbers, made once.
const std::vector<QString>& smallNumbers()
{
    // Built once, on the first call, as a function-local static.
    static const std::vector<QString> texts = [] {
        std::vector<QString> made;
        for (int n = 0; n < 100; ++n) made.push_back(QString::number(n));
        return made;
    }();
    return texts;
}

}  // namespace

QString paymentNumberText(std::int64_t number)
{
    // 0 to 99 come from the table; any other number, negative included, goes through
    // Format_Decimals with 0 places.
    if (number >= 0 && number < std::int64_t(smallNumbers().size())) return smallNumbers()[std::size_t(number)];
    return core::Format_Decimals(Decimal(static_cast<long long>(number)), 0);
}

void openDocumentRow(const SearchFields& f, const ListedDocument& d, RowValues& values)
{
    values[1] = d.ApplyText;
    values[2] = documentTypeText(f.type.value().toInt());
    values[3] = f.document.unpaddedValue();
    const xapi::Field* figures[] = {&f.pending,          &f.payment,         &f.discountAvailable,  &f.discountTaken,
                                    &f.adjustment,       &f.net,             &f.due,                &f.original,
                                    &f.pendingPayments,  &f.pendingDiscounts, &f.pendingAdjustments, &f.poNumber,
                                    &f.orderNumber,      &f.documentDate,    &f.dueDate,            &f.discountDate,
                                    &f.paymentNumber};
    // The 17 fields fill elements 4 to 20 in array order, from the pending balance at 4 to the
    // payment number at 20. They stay raw values for gridCellView to format by column.
    for (std::size_t i = 0; i < std::size(figures); ++i) values[4 + i] = figures[i]->unpaddedValue();
}

void listedDocumentRow(const SearchFields& f, const ListedDocument& d, RowValues& values)
{
    static const QString nothingApplied = QStringLiteral("0.00");
    values[1] = d.ApplyText;
    values[2] = documentTypeText(f.type.value().toInt());
    values[3] = f.document.unpaddedValue();
    values[4] = d.PaymentNumber ? paymentNumberText(*d.PaymentNumber) : QString();
    values[5] = f.pending.value();
    // Element 6, the amount applied, is always "0.00" in this listing.
    values[6] = nothingApplied;
    const xapi::Field* figures[] = {&f.discountAvailable, &f.discountTaken,   &f.adjustment,      &f.net,
                                    &f.due,               &f.original,        &f.pendingPayments, &f.pendingDiscounts};
    for (std::size_t i = 0; i < std::size(figures); ++i) values[7 + i] = figures[i]->value();
    const Decimal adjustments = f.pendingAdjustments.value().toDecimal();
    // Pending adjustments show "0.00" when zero and are otherwise formatted to two places here,
    // unlike the raw figures at 7 to 14.
    values[15] = adjustments.isZero() ? nothingApplied : money(adjustments);
    const xapi::Field* texts[] = {&f.poNumber, &f.orderNumber, &f.documentDate, &f.dueDate, &f.discountDate};
    for (std::size_t i = 0; i < std::size(texts); ++i) values[16 + i] = texts[i]->unpaddedValue();
}

void keyedDocumentRow(const ListedDocument& d, const core::ApplyAmountRecord* applied, const QDate& receiptDate,
                      RowValues& values)
{
    // With no applied record, payment and discount are zero, so the row shows the document
    // untouched.
    const Decimal payment = applied ? applied->Payment : Decimal();
    const Decimal discount = applied ? applied->Discount : Decimal();
    const auto known = [](const std::optional<Decimal>& figure) { return figure ? money(*figure) : QString(); };
    values[1] = d.DocumentNumber.toString();
    values[2] = d.PaymentNumber ? paymentNumberText(*d.PaymentNumber) : QString();
    values[3] = money(d.CurrentBalance);
    // For example, pending 100.00, payment 60.00 and discount 2.00 show "38.00".
    values[4] = money(d.PendingBalance - payment - discount);
    values[5] = money(discountOfferedOn(d, receiptDate) - discount);
    values[6] = money(payment);
    values[7] = money(discount);
    values[8] = money(d.Adjustment);
    // An unknown pending figure is left blank rather than shown as 0.00.
    values[9] = known(d.PendingPayments);
    values[10] = known(d.PendingDiscounts);
    values[11] = known(d.PendingAdjustments);
}

void appliedDocumentRow(const ListedDocument& d, const core::ApplyAmountRecord& applied, RowValues& values)
{
    values[1] = d.DocumentNumber.toString();
    // The payment number becomes an integer value, or an empty value when the document has none.
    values[2] = d.PaymentNumber ? xapi::Value(static_cast<long long>(*d.PaymentNumber)) : xapi::Value();
    values[3] = d.PendingBalance;
    values[4] = d.CurrentBalance;
    values[5] = d.DiscountAvailable;
    values[6] = applied.Payment;
    values[7] = applied.Discount;
    values[8] = d.Adjustment;
}

void distributionLineRow(const core::MiscLineRecord& line, bool window54, RowValues& values)
{
    // The 5.4 window's layout has seven columns starting with the line number; the other window
    // has five columns in a different order.
    if (window54) {
        values[1] = QString::number(line.LineNumber);
        values[2] = line.DistCode;
        values[3] = line.Description;
        values[4] = line.Account;
        values[5] = line.AccountDesc;
        values[6] = money(line.Amount);
        values[7] = line.Reference;
    } else {
        values[1] = line.DistCode;
        values[2] = line.Account;
        values[3] = money(line.Amount);
        values[4] = line.Reference;
        values[5] = line.Description;
    }
}

std::optional<QString> gridCellText(int transType, const xapi::Value& value, int column, std::int16_t layout,
                                    bool paymentNumber)
{
    // The scratch is local, so the view is copied into a QString before the scratch goes away.
    CellScratch scratch;
    const auto text = gridCellView(transType, value, column, layout, paymentNumber, scratch);
    if (!text) return std::nullopt;
    return text->toString();
}

}  // namespace vq::receipts
