#include "core/utilities/TextUtilities.h"

#include "platform/runtime/VbConvert.h"
#include "platform/runtime/VbError.h"

#include <QLineEdit>

namespace vq::core {

Decimal Return_Amount(QString& text)
{
    text = vb::Trim(text);
    QString digits = text;
    digits.remove(QLatin1Char(','));
    return vb::Val(digits);
}

QString Format_Decimals(const Decimal& value, std::int16_t decimals)
{
    const int places = (decimals >= 0 && decimals <= 5) ? decimals : 5;
    try {
        return value.format(places, Rounding::HalfAwayFromZero);
    } catch (const VbError&) {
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
