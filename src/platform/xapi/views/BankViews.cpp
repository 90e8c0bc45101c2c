// Bank Services: banks, the currencies each bank takes, and deposits.

#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/views/Views.h"

namespace vq::xapi::views {

using engine::ViewDef;

// Builds three views, each keyed by its order 0, and moves each into the catalog, so a ViewDef is
// not used again after its add.
void addBankViews(engine::Catalog& catalog)
{
    // The third argument names where the records are stored; views built with an empty one, such
    // as the look-up views, keep no records.
    ViewDef bank("BK0001", "Banks", "bk_banks");
    bank.text("BANK", 8, "Bank Code");
    bank.text("NAME", 60, "Description");
    bank.text("TRANSIT", 20, "Transit Number");
    bank.text("BANKACCT", 30, "Bank Account Number");
    // A flag's two labels name its off and on states, so INACTIVE off reads Active.
    bank.flag("INACTIVE", "Status", "Active", "Inactive");
    bank.text("CURNSTMT", 3, "Statement Currency");
    bank.flag("MULTICUR", "Multicurrency", "No", "Yes");
    bank.text("IDACCT", 45, "Bank Account").references("GL0001");
    bank.amount("CURBAL", "Current Balance");
    bank.order(0, {"BANK"});
    catalog.add(std::move(bank));

    ViewDef curn("BK0002", "Bank Currencies", "bk_bank_currencies");
    curn.text("BANK", 8, "Bank Code").references("BK0001", {}, false);
    curn.text("CURN", 3, "Currency Code");
    curn.text("RTYPCHK", 2, "Check Rate Type");
    curn.text("RTYPDEP", 2, "Deposit Rate Type");
    // The key allows one record per bank and currency, and the link ties each record to its bank
    // through BANK.
    curn.order(0, {"BANK", "CURN"});
    curn.link("BK0001", {{"BANK", "BANK"}});
    catalog.add(std::move(curn));

    ViewDef dep("BK0420", "Bank Deposits", "bk_deposits");
    dep.text("BANK", 8, "Bank Code").references("BK0001", {}, false);
    dep.longInt("SERIAL", "Deposit Serial Number");
    dep.longInt("DEPOSIT", "Deposit Number");
    dep.text("REFERENCE", 60, "Reference");
    dep.text("COMMENT", 60, "Comment");
    dep.date("DEPDATE", "Deposit Date");
    dep.text("FSCYEAR", 4, "Fiscal Year");
    dep.integer("FSCPERIOD", "Fiscal Period");
    dep.flag("PRINTED", "Printed", "No", "Yes");
    dep.amount("TOTDEPOSIT", "Deposit Total");
    dep.amount("TOTTRANSIT", "Total in Transit");
    dep.amount("TOTCLEARED", "Total Cleared");
    // A new deposit starts Open (1) unless STATUS is put.
    dep.integer("STATUS", "Status").list({{1, "Open"}, {2, "Posted"}, {3, "Cleared"}}).defaults(Value(1));
    dep.order(0, {"BANK", "SERIAL"});
    // A second order reaches a deposit by its serial number alone, without the bank.
    dep.order(1, {"SERIAL"});
    catalog.add(std::move(dep));
}

}  // namespace vq::xapi::views
