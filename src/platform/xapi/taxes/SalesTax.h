#pragma once
// The sales taxes the ERP charges on an amount: the one computation behind a receipt line's
// taxes (AR0043) and the tax calculation process (TX0010) the program asks for the taxes it
// shows. For each authority position of the tax group's sales record: nothing where the position
// holds no authority or the group marks it not taxable; otherwise the buyer's class (the class
// given, else the customer's class of that position, else class 1), nothing for a class the
// authority marks exempt, else the amount at the authority's sales rate for that buyer class
// (item class 1; no rate record: nothing), rounded half away from zero to cents.

#include "platform/runtime/Decimal.h"
#include "platform/xapi/engine/Rules.h"

#include <QString>
#include <array>
#include <memory>

namespace vq::xapi::sql {
class Database;
}

namespace vq::xapi::taxes {

constexpr int kAuthorityPositions = 5;

struct SalesTax {
    std::array<QString, kAuthorityPositions> authorities;  // blank where the group has none
    std::array<int, kAuthorityPositions> classes{};       // the buyer class used; 0 where no authority
    std::array<Decimal, kAuthorityPositions> amounts;     // in cents
};

// `classes[n]` above 0 is the buyer class of position n + 1; 0 takes the customer's. An unknown
// or blank group charges nothing.
SalesTax salesTaxOf(sql::Database& db, const QString& group, const QString& customer,
                    const std::array<int, kAuthorityPositions>& classes, const Decimal& amount);

// TX0010: put GROUPID, IDCUST, TAXCLASS1..5 (0: the customer's) and TXBASE; Process fills
// AUTHORITY1..5, TAXCLASS1..5 (the classes used), TXAMT1..5 and TXTOTAL. It keeps no records.
std::shared_ptr<engine::ViewRules> taxCalculationRules();

}  // namespace vq::xapi::taxes
