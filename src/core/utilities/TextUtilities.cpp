/*
 * Reads amounts the clerk typed and formats decimals as amount text, with small helpers for
 * trimming, removing dashes and selecting a box's whole text. readAmount is the single parser, and
 * Return_Amount puts a 0 in place of text it cannot read.
 */
#include "core/utilities/TextUtilities.h"

#include "platform/runtime/VbConvert.h"
#include "platform/runtime/VbError.h"

#include <QLineEdit>

namespace vq::core {

std::optional<Decimal> readAmount(const QString& text)
{
    const QStringView t = QStringView(text).trimmed();
    // A blank text, a lone sign or a lone point reads as 0 instead of being handed to
    // Decimal::parse.
    if (t.isEmpty() || t == u"-" || t == u"." || t == u"-.") return Decimal();
    // Grouped, the first group holds one to three digits (the others exactly three: Decimal::parse
    // sees to those).
    if (const qsizetype comma = t.indexOf(u','); comma >= 0) {
        // A leading sign is not counted as a digit of the first group.
        const qsizetype sign = (t.front() == u'-' || t.front() == u'+') ? 1 : 0;
        // For "-1234,567" the sign is 1 and the comma is at 5, so 5 - 1 = 4 > 3 and there is no
        // amount. For "1,234" the comma is at 1, and parse checks the rest.
        if (comma - sign > 3) return std::nullopt;
    }
    return Decimal::parse(t);
}

Decimal Return_Amount(QString& text)
{
    text = vb::Trim(text);
    // Unreadable text gives 0, the same value as a typed "0", so callers cannot tell the two
    // apart.
    return readAmount(text).value_or(Decimal());
}

QString Format_Decimals(const Decimal& value, std::int16_t decimals)
{
    // A count outside 0 to 5, such as -1 or 8, formats with 5 decimals.
    const int places = (decimals >= 0 && decimals <= 5) ? decimals : 5;
    try {
        return value.format(places, Rounding::HalfAwayFromZero);
    } catch (const VbError&) {
        // A VbError from formatting gives an empty text rather than passing the error up.
        return {};
    }
}

QString Remove_Dashes(const QString& text)
{
    QString result = vb::Trim(text);
    result.remove(QLatin1Char('-'));
    return result;
}

void Select_Text(QLineEdit& box)
{
    box.setSelection(0, int(box.text().size()));
}

}  // namespace vq::core
