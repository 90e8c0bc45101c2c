#pragma once
// The deterministic demo content of the emulated ERP: a site with three companies (one per AR
// version the program distinguishes, one of them multicurrency) and two users, each company
// loaded with customers, open documents and scheduled payments, banks with their currencies and
// deposits, exchange rates dated "today", a fiscal calendar that covers "today", G/L accounts,
// distribution codes, payment codes and tax tables. Bulk loads add generated customers and
// documents for measurements.

#include "platform/xapi/Session.h"
#include "platform/xapi/site/Site.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace vq::xapi::demo {

struct DemoUser {
    QString id;
    QString name;
    QString password;
};

// ADMIN (password ADMIN) and CLERK (password CLERK).
const std::vector<DemoUser>& demoUsers();

// SAMLTD (AR 55A, multicurrency, functional CAD, with payroll), SAMINC (AR 54A, USD, 13 fiscal
// periods), OLDLTD (AR 53A, CAD).
struct DemoCompany {
    CompanyInfo info;
    std::vector<Application> applications;
};
const std::vector<DemoCompany>& demoCompanies();

// Creates the demo site in `folder` (which must not hold a site yet): catalogue, users,
// companies and their data, with exchange rates and documents dated relative to `today`.
void createDemoSite(const QString& folder, site::HashCost cost, const QDate& today);

// Loads the demo content into an empty company database, receipt batches included.
void loadCompanyData(const QString& databasePath, const CompanyInfo& company, const QDate& today);
// The demo receipt batches (a posted one, one ready to post, an open one with entries of every
// transaction type, an empty open one), entered through the receipt views.
void loadReceipts(const QString& databasePath, const CompanyInfo& company, const QDate& today);

// Whether the company database holds any record (the demo is loaded only into one that holds
// none), and whether it holds the whole demo (its last receipt batch is there).
bool holdsData(const QString& databasePath);
bool holdsWholeDemo(const QString& databasePath);

// How far a bulk load is: `done` of its `total` records written, told after every thousand
// and after the last. Each record costs the same however many the company holds.
using LoadProgress = std::function<void(int done, int total)>;
// Adds `count` generated customers ("C0000001", "C0000002", ... after the highest such number
// already there); returns the first new number.
int addCustomers(const QString& databasePath, int count, const QDate& today, const LoadProgress& progress = {});
// Adds `count` open documents ("D0000001" ...) with one scheduled payment each to a customer.
void addDocuments(const QString& databasePath, const QString& customerId, int count, const QDate& today,
                  const LoadProgress& progress = {});

}  // namespace vq::xapi::demo
