#pragma once
// The site the receipt benchmarks work on, built once into build/bench-cache/xapi-receipts (or
// $VQ_BENCH_CACHE): the demo site, its company SAMINC (AR "54A") with three generated customers
// holding 10,000, 50,000 and 64,000 open documents.

#include <QDate>
#include <QString>

namespace vq::bench {

inline constexpr int kOpenDocuments = 10000;
inline constexpr int kManyDocuments = 50000;
inline constexpr int kMostApplied = 64000;
inline const QDate kReceiptsToday(2026, 1, 15);
inline const QString kReceiptsCompany = QStringLiteral("SAMINC");
// The customers holding kOpenDocuments, kManyDocuments and kMostApplied documents.
inline const QString kOpenDocumentsCustomer = QStringLiteral("C0000001");
inline const QString kManyDocumentsCustomer = QStringLiteral("C0000002");
inline const QString kMostAppliedCustomer = QStringLiteral("C0000003");

// Points the machine folder at the site, building it when it is missing.
void prepareReceiptSite();
// The company database file.
QString receiptsDatabase();

}  // namespace vq::bench
