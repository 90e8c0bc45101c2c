#include "receipts/AppliedDocuments.h"

#include "core/utilities/TextUtilities.h"
#include "platform/runtime/VbConvert.h"
#include "platform/runtime/VbError.h"

#include <optional>

namespace vq::receipts {

namespace {

// The column whose caption (row 0) is `caption`, blanks aside.
std::optional<int> captionedColumn(const GridTexts& grid, const QString& caption)
{
    if (grid.Rows() < 1) return std::nullopt;
    for (int column = 0; column < grid.Cols(); ++column)
        if (vb::Trim(grid.TextMatrix(0, column)) == caption) return column;
    return std::nullopt;
}

struct ShownDocument {
    QString number;
    std::optional<long long> payment;  // none when the grid shows no payment number
};

std::optional<ShownDocument> shownDocument(const GridTexts& grid, int row)
{
    const auto numberColumn = captionedColumn(grid, QStringLiteral("Document Number"));
    if (!numberColumn || row < 1 || row >= grid.Rows()) return std::nullopt;
    ShownDocument shown{vb::Trim(grid.TextMatrix(row, *numberColumn)), std::nullopt};
    if (shown.number.isEmpty()) return std::nullopt;
    if (const auto paymentColumn = captionedColumn(grid, QStringLiteral("Payment Number"))) {
        const QString payment = vb::Trim(grid.TextMatrix(row, *paymentColumn));
        if (!payment.isEmpty()) shown.payment = vb::Val(payment).toInt64(Rounding::HalfEven);
    }
    return shown;
}

bool isShown(xapi::View& process, const ShownDocument& shown)
{
    if (vb::Trim(process.get(QStringLiteral("IDINVC")).toString()) != shown.number) return false;
    return !shown.payment || process.get(QStringLiteral("CNTPAYM")).toInt() == *shown.payment;
}

}  // namespace

void readAppliedDocument(xapi::View& process, const GridTexts& grid, int row)
{
    const bool found = process.read();
    const auto shown = shownDocument(grid, row);
    if (!shown || (found && isShown(process, *shown))) return;
    for (int key = 1;; ++key) {
        process.putWithoutVerification(QStringLiteral("CNTKEY"), QString::number(-key));
        if (!process.read()) break;
        if (isShown(process, *shown)) return;
    }
    throw VbError(err::InvalidCall, QStringLiteral("Document ") + shown->number
                                        + QStringLiteral(" is no longer among the customer's open documents."));
}

void putTakenDiscount(xapi::View& process, const GridTexts& grid, int row)
{
    const auto column = captionedColumn(grid, QStringLiteral("Discount Taken"));
    if (!column || row < 1 || row >= grid.Rows()) return;
    QString text = vb::Trim(grid.TextMatrix(row, *column));
    if (text.isEmpty() || core::Return_Amount(text).isZero()) return;
    process.putWithoutVerification(QStringLiteral("DISCAMT"), core::Format_Decimals(core::Return_Amount(text), 2));
}

}  // namespace vq::receipts
