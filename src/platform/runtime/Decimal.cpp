#include "platform/runtime/Decimal.h"

#include "platform/runtime/VbError.h"

#include <iterator>
#include <limits>

namespace vq {

namespace {

__extension__ typedef __int128 Wide;

constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();

Wide pow10(int n)
{
    Wide r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

[[noreturn]] void overflow() { throw VbError::standard(err::Overflow); }

std::int64_t narrow(Wide v)
{
    if (v > kMax64 || v < kMin64) overflow();
    return static_cast<std::int64_t>(v);
}

// num / den rounded as stated; 0 < den, and twice den fits the type.
template <class Int>
Int divRoundPositive(Int num, Int den, Rounding rounding)
{
    Int q = num / den;  // truncates toward zero
    Int r = num % den;  // same sign as num
    if (r == 0 || rounding == Rounding::TowardZero) return q;
    Int twice = (r < 0 ? -r : r) * 2;
    bool up;
    if (twice > den) up = true;
    else if (twice < den) up = false;
    else up = rounding == Rounding::HalfAwayFromZero || (q % 2 != 0);
    if (up) q += (num < 0 ? -1 : 1);
    return q;
}

// num / den rounded as stated; den != 0. Values that fit 64 bits are divided in 64 bits
// (128-bit divisions cost many times more): every amount rounded for display passes here.
Wide divRound(Wide num, Wide den, Rounding rounding)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    constexpr Wide kHalf64 = kMax64 / 2;
    if (num > kMin64 && num <= kMax64 && den <= kHalf64)
        return divRoundPositive<std::int64_t>(std::int64_t(num), std::int64_t(den), rounding);
    return divRoundPositive<Wide>(num, den, rounding);
}

void checkScale(int scale)
{
    if (scale < 0 || scale > Decimal::MaxScale)
        throw VbError::standard(err::InvalidCall);
}

// Aligns both values to the larger scale; results fit in 128 bits.
void align(const Decimal& a, const Decimal& b, Wide& av, Wide& bv, int& scale)
{
    scale = std::max(a.scale(), b.scale());
    av = Wide(a.units()) * pow10(scale - a.scale());
    bv = Wide(b.units()) * pow10(scale - b.scale());
}

// The units of a number with `decimals` places as text ("-1234.50", grouped "-1,234.50"), written
// from the right into one buffer: a listing formats every amount it shows.
QString unitsText(Wide v, int decimals, bool grouped)
{
    const bool negative = v < 0;
    if (negative) v = -v;
    char16_t buffer[96];
    char16_t* end = buffer + std::size(buffer);
    char16_t* p = end;
    // The digits of a magnitude that fits 64 bits are divided out in 64 bits (128-bit divisions
    // cost many times more); the rest in 128.
    const auto write = [&](auto u) {
        for (int i = 0; i < decimals; ++i, u /= 10) *--p = char16_t(u'0' + int(u % 10));
        if (decimals > 0) *--p = u'.';
        int whole = 0;
        do {
            if (grouped && whole > 0 && whole % 3 == 0) *--p = u',';
            *--p = char16_t(u'0' + int(u % 10));
            u /= 10;
            ++whole;
        } while (u > 0);
    };
    if (v <= Wide(std::numeric_limits<std::uint64_t>::max())) write(std::uint64_t(v));
    else write(v);
    if (negative) *--p = u'-';
    return QString(reinterpret_cast<const QChar*>(p), qsizetype(end - p));
}

}  // namespace

Decimal Decimal::fromUnits(std::int64_t units, int scale)
{
    checkScale(scale);
    return Decimal(units, scale, true);
}

std::optional<Decimal> Decimal::parse(QStringView text)
{
    QStringView t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    int i = 0;
    bool negative = false;
    if (t[0] == u'-' || t[0] == u'+') {
        negative = t[0] == u'-';
        ++i;
    }
    Wide units = 0;
    int scale = 0;
    int intDigits = 0;
    int groupLen = -1;  // digits since the last "," (-1: no "," seen)
    bool inFraction = false;
    bool anyDigit = false;
    for (; i < t.size(); ++i) {
        QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128) {
            anyDigit = true;
            if (inFraction) {
                if (scale >= MaxScale) return std::nullopt;
                ++scale;
            } else {
                ++intDigits;
                if (groupLen >= 0) ++groupLen;
            }
            units = units * 10 + (c.unicode() - u'0');
            if (units > Wide(kMax64)) return std::nullopt;
        } else if (c == u',' && !inFraction) {
            if (intDigits == 0 || (groupLen >= 0 && groupLen != 3)) return std::nullopt;
            groupLen = 0;
        } else if (c == u'.' && !inFraction) {
            if (groupLen >= 0 && groupLen != 3) return std::nullopt;
            inFraction = true;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit || (groupLen >= 0 && groupLen != 3)) return std::nullopt;
    return Decimal(static_cast<std::int64_t>(negative ? -units : units), scale, true);
}

Decimal Decimal::rescaled(int scale, Rounding rounding) const
{
    checkScale(scale);
    if (scale == scale_) return *this;
    if (scale > scale_) return Decimal(narrow(Wide(units_) * pow10(scale - scale_)), scale, true);
    return Decimal(narrow(divRound(units_, pow10(scale_ - scale), rounding)), scale, true);
}

Decimal Decimal::normalized() const
{
    std::int64_t u = units_;
    int s = scale_;
    while (s > 0 && u % 10 == 0) {
        u /= 10;
        --s;
    }
    return Decimal(u, s, true);
}

Decimal Decimal::operator-() const
{
    if (units_ == kMin64) overflow();
    return Decimal(-units_, scale_, true);
}

Decimal Decimal::operator+(const Decimal& other) const
{
    Wide a, b;
    int s;
    align(*this, other, a, b, s);
    return Decimal(narrow(a + b), s, true);
}

Decimal Decimal::operator-(const Decimal& other) const
{
    Wide a, b;
    int s;
    align(*this, other, a, b, s);
    return Decimal(narrow(a - b), s, true);
}

Decimal Decimal::multiply(const Decimal& other, int resultScale, Rounding rounding) const
{
    checkScale(resultScale);
    Wide product = Wide(units_) * Wide(other.units_);
    int productScale = scale_ + other.scale_;
    Wide r = productScale >= resultScale
                 ? divRound(product, pow10(productScale - resultScale), rounding)
                 : product * pow10(resultScale - productScale);
    return Decimal(narrow(r), resultScale, true);
}

Decimal Decimal::divide(const Decimal& other, int resultScale, Rounding rounding) const
{
    checkScale(resultScale);
    if (other.units_ == 0) throw VbError::standard(err::DivisionByZero);
    // q = (a / 10^sa) / (b / 10^sb) * 10^rs = a * 10^(rs + sb - sa) / b
    int e = resultScale + other.scale_ - scale_;
    Wide num = units_;
    Wide den = other.units_;
    if (e >= 0) {
        // Keep the numerator inside 128 bits: a is at most 9.2e18 and e at most 36.
        while (e > 0) {
            Wide next = num * 10;
            if (next / 10 != num) overflow();
            num = next;
            --e;
        }
    } else {
        den *= pow10(-e);
    }
    return Decimal(narrow(divRound(num, den, rounding)), resultScale, true);
}

Decimal Decimal::multiplyDivide(const Decimal& by, const Decimal& over, int resultScale, Rounding rounding) const
{
    checkScale(resultScale);
    if (over.units_ == 0) throw VbError::standard(err::DivisionByZero);
    // (a / 10^sa) (b / 10^sb) / (c / 10^sc) * 10^rs = a b 10^(rs + sc - sa - sb) / c; the product
    // of two 64-bit units fits 128 bits.
    Wide num = Wide(units_) * Wide(by.units_);
    Wide den = over.units_;
    const auto times10 = [](Wide& v, int n) {
        for (; n > 0; --n) {
            const Wide next = v * 10;
            if (next / 10 != v) overflow();
            v = next;
        }
    };
    const int e = resultScale + over.scale_ - scale_ - by.scale_;
    if (e >= 0) times10(num, e);
    else times10(den, -e);
    return Decimal(narrow(divRound(num, den, rounding)), resultScale, true);
}

std::strong_ordering Decimal::operator<=>(const Decimal& other) const
{
    Wide a, b;
    int s;
    align(*this, other, a, b, s);
    return a <=> b;
}

std::int64_t Decimal::toInt64(Rounding rounding) const
{
    return rescaled(0, rounding).units_;
}

QString Decimal::toFixed(int decimals, Rounding rounding) const
{
    return unitsText(rescaled(decimals, rounding).units_, decimals, false);
}

QString Decimal::format(int decimals, Rounding rounding) const
{
    return unitsText(rescaled(decimals, rounding).units_, decimals, true);
}

QString Decimal::toString() const
{
    Decimal n = normalized();
    return n.toFixed(n.scale_, Rounding::TowardZero);
}

}  // namespace vq
