// General Ledger: accounts and segment codes.

#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/engine/Rules.h"
#include "platform/xapi/engine/ViewImpl.h"
#include "platform/xapi/views/Views.h"

namespace vq::xapi::views {

using engine::ViewDef;

namespace {

// An account is stored without its segment separators; a formatted account put into the
// account number ("4000-100") is taken as the account it names.
class AccountRules final : public engine::ViewRules {
public:
    // Only ACCTID is rewritten: every hyphen is removed and then the ends are trimmed, so
    // "4000-100" and " 4000-100 " both become "4000100". Other separators and all other fields
    // pass through unchanged.
    void normalizePut(engine::ViewImpl& view, int field, Value& value) override
    {
        // The field is matched by its name, so the rule holds wherever ACCTID sits in the view.
        if (view.def().field(field).name == QLatin1String("ACCTID"))
            value = Value(value.toString().remove(QLatin1Char('-')).trimmed());
    }
};

}  // namespace

void addLedgerViews(engine::Catalog& catalog)
{
    ViewDef acct("GL0001", "G/L Accounts", "gl_accounts");
    acct.text("ACCTID", 45, "Account Number");
    // ACCTID holds the number without separators, and ACCTFMTTD holds the formatted form, which is
    // reached through order 12.
    acct.text("ACCTFMTTD", 45, "Account");
    acct.text("ACCTDESC", 60, "Description");
    acct.text("ACCTTYPE", 1, "Account Type")
        .list({{'B', "Balance Sheet"}, {'I', "Income Statement"}, {'R', "Retained Earnings"}})
        .defaults(Value("I"));
    // A new account defaults to Income Statement and a debit normal balance.
    acct.integer("ACCTBAL", "Normal Balance").list({{1, "Debit"}, {2, "Credit"}}).defaults(Value(1));
    acct.flag("ACTIVESW", "Status", "Inactive", "Active").defaults(Value(true));
    acct.text("ABRKID", 6, "Structure Code");
    acct.flag("ALLOCSW", "Auto Allocation", "No", "Yes");
    acct.flag("QTYSW", "Maintain Quantities", "No", "Yes");
    acct.text("UOM", 6, "Unit of Measure");
    acct.order(0, {"ACCTID"});
    acct.order(12, {"ACCTFMTTD"});
    // The lambda makes a new AccountRules each time it is called.
    acct.setRules([] { return std::make_shared<AccountRules>(); });
    catalog.add(std::move(acct));

    ViewDef seg("GL0021", "G/L Segment Codes", "gl_segment_codes");
    seg.text("IDSEG", 6, "Segment Number");
    seg.text("SEGVAL", 15, "Segment Code");
    seg.text("SEGVALDESC", 60, "Description");
    seg.text("ACCTRETERN", 45, "Closing Account");
    // The key allows one record per segment number and segment code.
    seg.order(0, {"IDSEG", "SEGVAL"});
    catalog.add(std::move(seg));
}

}  // namespace vq::xapi::views
