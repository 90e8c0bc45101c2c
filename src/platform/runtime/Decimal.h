#pragma once
// Exact fixed-point numbers for money and exchange rates. A value is a whole number of units
// and a scale (the number of decimals those units carry): 1,234.50 is 123450 at scale 2.
// Sums keep the larger scale; products and quotients are brought to a scale the caller states,
// with the rounding the caller states. Nothing here goes through binary floating point.

#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>

namespace vq {

enum class Rounding {
    HalfAwayFromZero,  // 2.5 -> 3, -2.5 -> -3 (how amounts are formatted)
    HalfEven,          // 2.5 -> 2, 3.5 -> 4 (how whole-number conversions round)
    TowardZero,        // truncation
};

class Decimal {
public:
    static constexpr int MaxScale = 18;

    constexpr Decimal() = default;
    Decimal(int value) : units_(value), scale_(0) {}          // NOLINT: whole numbers convert
    Decimal(long long value) : units_(value), scale_(0) {}    // NOLINT
    Decimal(long value) : units_(value), scale_(0) {}         // NOLINT

    // units * 10^-scale; scale 0..MaxScale.
    static Decimal fromUnits(std::int64_t units, int scale);

    // Strict parse of a number as the program shows it: optional blanks around, an optional
    // leading "-" or "+", digits grouped with "," or not, an optional "." with decimals.
    // "(12.00)", "$5", "", "1.2.3" and anything else give nothing.
    static std::optional<Decimal> parse(QStringView text);

    std::int64_t units() const { return units_; }
    int scale() const { return scale_; }

    bool isZero() const { return units_ == 0; }
    bool isNegative() const { return units_ < 0; }
    int sign() const { return units_ > 0 ? 1 : (units_ < 0 ? -1 : 0); }

    // The same value at another scale, rounded as stated when decimals are dropped.
    Decimal rescaled(int scale, Rounding rounding) const;
    Decimal rounded(int decimals, Rounding rounding) const { return rescaled(decimals, rounding); }
    // The value without trailing zero decimals (1.500 -> 1.5).
    Decimal normalized() const;

    Decimal operator-() const;
    Decimal operator+(const Decimal& other) const;
    Decimal operator-(const Decimal& other) const;
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal abs() const { return isNegative() ? -*this : *this; }

    // Product and quotient at the stated scale. Division by zero raises error 11; a result that
    // does not fit raises error 6 (overflow).
    Decimal multiply(const Decimal& other, int resultScale, Rounding rounding) const;
    Decimal divide(const Decimal& other, int resultScale, Rounding rounding) const;
    // This times `by` over `over` at the stated scale, rounded once: a share of an amount in a
    // proportion (a tax by a line's part of the lines), exact however large the figures.
    Decimal multiplyDivide(const Decimal& by, const Decimal& over, int resultScale, Rounding rounding) const;

    // Compares values, whatever their scales: 1.50 == 1.5.
    std::strong_ordering operator<=>(const Decimal& other) const;
    bool operator==(const Decimal& other) const { return (*this <=> other) == 0; }

    // Whole part as an integer, rounded as stated; raises error 6 when out of range of 64 bits.
    std::int64_t toInt64(Rounding rounding) const;

    // "#,###,##0.00"-style text: digits grouped by three with ",", "." before exactly `decimals`
    // decimals, "-" in front when negative (a value that rounds to zero shows no sign).
    QString format(int decimals, Rounding rounding = Rounding::HalfAwayFromZero) const;
    // Plain text without grouping at exactly `decimals` decimals: "-1234.50".
    QString toFixed(int decimals, Rounding rounding = Rounding::HalfAwayFromZero) const;
    // Shortest plain text of the value: "1234.5", "-0.25", "0".
    QString toString() const;

private:
    Decimal(std::int64_t units, int scale, bool) : units_(units), scale_(scale) {}
    std::int64_t units_ = 0;
    int scale_ = 0;
};

}  // namespace vq
