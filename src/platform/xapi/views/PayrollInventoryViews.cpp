// Payroll (earnings/deductions and employees) and a minimal Inventory Control (items, item
// pricing, item locations). Their views open only in a company that runs the application.

#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/views/Views.h"

namespace vq::xapi::views {

using engine::ViewDef;

// Builds the payroll views: earning and deduction codes keyed by EARNDED, and employees keyed by
// EMPLOYEE.
void addPayrollViews(engine::Catalog& catalog)
{
    ViewDef ed("CP0007", "Earnings and Deductions", "cp_earnings_deductions");
    ed.text("EARNDED", 6, "Earning/Deduction Code");
    ed.text("LONGDESC", 60, "Description");
    // A new code defaults to Earning (1) and Salary (1).
    ed.integer("CATEGORY", "Category").list({{1, "Earning"}, {2, "Deduction"}, {3, "Expense"}, {4, "Accrual"}}).defaults(Value(1));
    ed.integer("EARDEDTYPE", "Type")
        .list({{1, "Salary"}, {2, "Hourly"}, {3, "Fixed Amount"}, {4, "Percentage"}, {5, "Vacation"}})
        .defaults(Value(1));
    ed.flag("INACTIVE", "Status", "Active", "Inactive");
    ed.order(0, {"EARNDED"});
    catalog.add(std::move(ed));

    ViewDef emp("CP0014", "Employees", "cp_employees");
    emp.text("EMPLOYEE", 12, "Employee Number");
    emp.text("FULLNAME", 60, "Employee Name");
    emp.text("LASTNAME", 30, "Last Name");
    emp.text("FIRSTNAME", 30, "First Name");
    emp.text("ADDRESS1", 60, "Address Line 1");
    emp.text("CITY", 30, "City");
    emp.text("POSITION", 30, "Position");
    emp.date("HIREDATE", "Hire Date");
    emp.flag("PARTTIME", "Part Time", "No", "Yes");
    // Pay frequency defaults to Biweekly (3), and STATUS defaults to Active (1).
    emp.integer("PAYFREQ", "Pay Frequency")
        .list({{1, "Daily"}, {2, "Weekly"}, {3, "Biweekly"}, {4, "Semimonthly"}, {5, "Monthly"}})
        .defaults(Value(3));
    emp.integer("STATUS", "Status").list({{1, "Active"}, {2, "Inactive"}, {3, "Terminated"}}).defaults(Value(1));
    emp.order(0, {"EMPLOYEE"});
    // Order 1 reaches employees by last name and then first name, as a look-up by name needs.
    emp.order(1, {"LASTNAME", "FIRSTNAME"});
    catalog.add(std::move(emp));
}

// Builds the inventory views: items, item prices and quantities by location. The pricing and
// location views point back to items through ITEMNO.
void addInventoryViews(engine::Catalog& catalog)
{
    ViewDef item("IC0310", "Items", "ic_items");
    // ITEMNO is the key and holds the number unformatted; FMTITEMNO holds the formatted form and
    // is reached through order 1.
    item.text("ITEMNO", 24, "Item Number (Unformatted)");
    item.text("FMTITEMNO", 24, "Item Number");
    item.text("DESC", 60, "Description");
    // INACTIVE off reads Active, because a flag's first label names its off state.
    item.flag("INACTIVE", "Status", "Active", "Inactive");
    item.text("STOCKUNIT", 10, "Stocking Unit");
    item.text("CATEGORY", 6, "Category");
    item.order(0, {"ITEMNO"});
    item.order(1, {"FMTITEMNO"});
    catalog.add(std::move(item));

    ViewDef price("IC0750", "Item Pricing", "ic_item_pricing");
    price.text("CURRENCY", 3, "Currency");
    price.text("ITEMNO", 24, "Item Number").references("IC0310", {}, false);
    price.text("PRICELIST", 6, "Price List");
    price.text("DESC", 60, "Description");
    price.decimal("BASEPRICE", 6, "Base Price");
    // The key allows one price per currency, item and price list, so one item can carry a price in
    // each currency of each list.
    price.order(0, {"CURRENCY", "ITEMNO", "PRICELIST"});
    catalog.add(std::move(price));

    ViewDef loc("IC0330", "Item Locations", "ic_item_locations");
    loc.text("ITEMNO", 24, "Item Number").references("IC0310", {}, false);
    loc.text("LOCATION", 6, "Location");
    loc.decimal("QTYONHAND", 4, "Quantity on Hand");
    // The key allows one quantity on hand per item and location.
    loc.order(0, {"ITEMNO", "LOCATION"});
    catalog.add(std::move(loc));
}

}  // namespace vq::xapi::views
