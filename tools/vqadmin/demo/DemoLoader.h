#pragma once
// Shared by the demo data files: a company database opened for one load, with a record writer
// per view, a deterministic number source and small helpers for money and the fiscal calendar.

#include "platform/xapi/engine/RecordLoad.h"

#include <QDate>
#include <cstdint>
#include <optional>

namespace vq::xapi::demo {

// A fixed sequence of pseudo-random numbers (the demo must be the same on every machine).
class Sequence {
public:
    explicit Sequence(std::uint64_t seed) : state_(seed * 2862933555777941757ULL + 3037000493ULL) {}
    std::uint32_t next()
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return std::uint32_t(state_ >> 33);
    }
    // A whole number from `low` to `high`, both included.
    int between(int low, int high) { return low + int(next() % std::uint32_t(high - low + 1)); }

private:
    std::uint64_t state_;
};

inline Value money(long long cents) { return Value(Decimal::fromUnits(cents, 2)); }

// Start and end of fiscal period `period` (1-based) of a calendar year with 12 monthly or 13
// four-week periods; null dates for periods the year does not have.
std::pair<QDate, QDate> fiscalPeriod(int year, int periods, int period);
// The period of the year that holds `date`.
int fiscalPeriodOf(const QDate& date, int periods);

// The company database opened for one load (RecordLoad.h), begun when it is opened: nothing is
// kept unless commit() is called.
class Loader {
public:
    explicit Loader(const QString& databasePath);
    sql::Database& db() { return db_; }
    engine::RecordWriter& view(const QString& viewId) { return load_->view(viewId); }
    void commit() { load_->commit(); }

private:
    sql::Database db_;
    std::optional<engine::RecordLoad> load_;
};

// The parts of the demo content (DemoData.cpp, DemoCustomers.cpp).
void loadLedgerBankAndTax(Loader& loader, const CompanyInfo& company, const QDate& today);
void loadCustomersAndDocuments(Loader& loader, const CompanyInfo& company, const QDate& today);

}  // namespace vq::xapi::demo
