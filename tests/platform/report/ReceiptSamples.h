#pragma once
// Report tables as the receipt printing fills them, with realistic rows: the column list of each
// transaction type (names, kinds, order) and sample receipts for rendering checks and the
// benchmark.

#include "platform/report/Recordset.h"

#include <QString>
#include <vector>

namespace vq::report::samples {

enum class TransactionType { Receipt, Prepayment, UnappliedCash, Misc };
inline constexpr TransactionType AllTypes[] = {TransactionType::Receipt, TransactionType::Prepayment,
                                               TransactionType::UnappliedCash, TransactionType::Misc};
// Receipt styles 0 to 5 and the suffix of their file names.
inline const QString StyleSuffixes[] = {QStringLiteral("2P"), QStringLiteral("3P"), QStringLiteral("4I"),
                                        QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3")};

struct ColumnSpec {
    QString name;
    ColumnKind kind;
};

// The columns of the transaction type's table in the order they are appended; `withTaxes` adds
// the ten tax columns of a miscellaneous receipt (AR "54A" and "55A").
std::vector<ColumnSpec> columnsOf(TransactionType type, bool withTaxes = true);
// "Receipt_2P.rpt", "PrePay_Receipt_4I.rpt", ...
QString templateFileName(TransactionType type, int style);
QString typeName(TransactionType type);

// Appends the columns and opens the table.
void createTable(Recordset& table, TransactionType type, bool withTaxes = true);
// Adds `lines` rows of one receipt (receipts and miscellaneous receipts; the others take one
// row whatever `lines` says). `receipt` varies the receipt number, customer and amounts.
void addSampleReceipt(Recordset& table, TransactionType type, int lines, int receipt = 0, bool withTaxes = true);

// The sample's values, for checks.
struct SampleFacts {
    QString receiptNumber;
    QString customerName;
    QString companyName;
    QString totalText;          // the amount received, "#,###,##0.00"
    QStringList lineDocuments;  // invoice numbers or distribution codes of the lines
};
SampleFacts factsOf(TransactionType type, int lines, int receipt = 0);

}  // namespace vq::report::samples
