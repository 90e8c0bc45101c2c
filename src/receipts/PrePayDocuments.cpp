// Get_PrePayInfo: the customer's documents that a prepayment can be applied to, with their
// codes shown as texts, for the Prepayment layout of the entry window's grid.

#include "receipts/General.h"

#include "core/Globals.h"
#include "core/lookups/ErpAccess.h"
#include "core/utilities/TextUtilities.h"
#include "platform/xapi/FilterText.h"

#include <optional>

namespace vq::receipts {

namespace {

// The text of each transaction type code (TRXTYPEID), as the program has always shown them.
const std::pair<int, const char*> kTransactionTypes[] = {
    {11, "Invoice - Item Issued"},        {12, "Invoice - Summary Entered"},     {13, "Invoice - Recurring Charge"},
    {14, "Invoice - Summary Issued"},     {15, "Invoice - Item Entered"},        {21, "Debit Note - Item Issued"},
    {22, "Debit Note - Summary Entered"}, {24, "Debit Note - Summary Issued"},   {25, "Debit Note - Item Entered"},
    {31, "Credit Note - Item Isssued"},   {32, "Credit Note - Summary Entered"}, {34, "Credit Note - Summary Issued"},
    {35, "credit Note - Item Entered"},   {40, "Interest Charge"},
};

// The text of each document type code (TRXTYPETXT).
const std::pair<int, const char*> kDocumentTypes[] = {
    {1, "Invoice"}, {2, "Debit Note"}, {3, "Credit Note"}, {4, "Invoice"}};

// The whole number a value holds (a flag counts as 1 or 0); none for texts, dates and fractions.
std::optional<long long> wholeNumber(const xapi::Value& value)
{
    switch (value.kind()) {
    case xapi::Value::Kind::Integer:
    case xapi::Value::Kind::Bool: return value.toInt();
    case xapi::Value::Kind::Decimal: {
        const Decimal d = value.toDecimal();
        if (d.rescaled(0, Rounding::TowardZero) == d) return d.toInt64(Rounding::TowardZero);
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

template <std::size_t N>
void replaceCode(xapi::Value& value, const std::pair<int, const char*> (&texts)[N])
{
    const auto code = wholeNumber(value);
    if (!code) return;
    for (const auto& [number, text] : texts)
        if (number == *code) {
            value = QString::fromLatin1(text);
            return;
        }
}

constexpr const char* kDocumentFields[] = {"IDINVC",     "IDRMIT",   "IDORDERNBR", "IDCUSTPO", "DATEDUE",
                                           "TRXTYPEID",  "TRXTYPETXT", "DATEINVC", "DATEDISC", "AMTDUETC",
                                           "AMTDISCTC",  "SWPAID",   "IDPREPAID"};

}  // namespace

void Format_DocumentRow(RowValues& values)
{
    if (values.size() < 13) throw VbError::standard(err::SubscriptOutOfRange);
    replaceCode(values[6], kTransactionTypes);
    replaceCode(values[7], kDocumentTypes);
    for (std::size_t i : {10u, 11u}) values[i] = core::Format_Decimals(values[i].toDecimal(), 2);
    const auto paid = wholeNumber(values[12]);
    if (paid == 1) values[12] = QStringLiteral("Yes");
    else if (paid == 0) values[12] = QStringLiteral("No");
}

std::optional<GridRowValues> Get_PrePayInfo(const ReceiptEntry& entry)
{
    std::optional<GridRowValues> rows;
    core::erp::reportingFailure("Get_PrePayInfo", [&] {
        auto documents = core::erp::openView(QStringLiteral("AR0036"), QStringLiteral("AR"));
        rows.emplace();
        documents->cancel();
        // The customer number goes in as a quoted value.
        documents->browse(xapi::FilterText::condition(QStringLiteral("IDCUST"), QStringLiteral("="), entry.customer.strCustID), true);
        RowValues values(14);
        while (documents->fetch()) {
            const xapi::Value due = documents->get(QStringLiteral("AMTDUETC"));
            if (!(due.toDecimal() > Decimal())) continue;
            for (std::size_t i = 0; i < std::size(kDocumentFields); ++i)
                values[i + 1] = documents->get(QLatin1String(kDocumentFields[i]));
            Format_DocumentRow(values);
            rows->push_back(values);
        }
    });
    return rows;
}

}  // namespace vq::receipts
