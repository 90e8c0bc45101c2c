// Tax Services: classes, authorities, groups and rates. Sales is transaction type 1, and a
// fresh view holds it (and buyer class 1), so a read by group or authority alone finds the
// sales record.

#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/taxes/SalesTax.h"
#include "platform/xapi/views/Views.h"

namespace vq::xapi::views {

using engine::ViewDef;

namespace {
const std::vector<PresentationList::Entry> kTransactionTypes = {{1, "Sales"}, {2, "Purchases"}};
}

void addTaxViews(engine::Catalog& catalog)
{
    ViewDef cls("TX0001", "Tax Classes", "tx_classes");
    cls.text("AUTHORITY", 12, "Tax Authority").references("TX0002", {}, false);
    cls.integer("CLASSTYPE", "Transaction Type").list(kTransactionTypes).defaults(Value(1));
    cls.integer("CLASSAXIS", "Class Type").list({{1, "Customers"}, {2, "Items"}}).defaults(Value(1));
    cls.integer("CLASS", "Class");
    cls.text("DESC", 60, "Description");
    cls.flag("EXEMPT", "Exempt", "No", "Yes");
    cls.order(0, {"AUTHORITY", "CLASSTYPE", "CLASSAXIS", "CLASS"});
    cls.link("TX0002", {{"AUTHORITY", "AUTHORITY"}});
    catalog.add(std::move(cls));

    ViewDef auth("TX0002", "Tax Authorities", "tx_authorities");
    auth.text("AUTHORITY", 12, "Tax Authority");
    auth.text("DESC", 60, "Description");
    auth.text("SCURN", 3, "Tax Reporting Currency");
    auth.amount("MAXTAX", "Max. Tax Allowable");
    auth.amount("MINTAX", "Min. Tax Allowable");
    auth.flag("INCLUDABLE", "Allow Tax in Price", "No", "Yes");
    auth.text("LIABILITY", 45, "Tax Liability Account").references("GL0001");
    auth.order(0, {"AUTHORITY"});
    catalog.add(std::move(auth));

    ViewDef grp("TX0003", "Tax Groups", "tx_groups");
    grp.text("GROUPID", 12, "Tax Group");
    grp.integer("TTYPE", "Transaction Type").list(kTransactionTypes).defaults(Value(1));
    grp.text("DESC", 60, "Description");
    grp.text("SRCCURN", 3, "Tax Reporting Currency");
    grp.integer("CALCMETHOD", "Calculation Method")
        .list({{1, "Calculate Tax By Summary"}, {2, "Calculate Tax By Detail"}})
        .defaults(Value(1));
    for (int i = 1; i <= 5; ++i) {
        grp.text(QString("AUTHORITY%1").arg(i), 12, QString("Tax Authority %1").arg(i)).references("TX0002");
        grp.flag(QString("TAXABLE%1").arg(i), QString("Taxable %1").arg(i), "No", "Yes");
    }
    grp.date("LASTMAINT", "Last Maintained");
    grp.order(0, {"GROUPID", "TTYPE"});
    catalog.add(std::move(grp));

    ViewDef rate("TX0004", "Tax Rates", "tx_rates");
    rate.text("AUTHORITY", 12, "Tax Authority").references("TX0002", {}, false);
    rate.integer("TTYPE", "Transaction Type").list(kTransactionTypes).defaults(Value(1));
    rate.integer("BUYERCLASS", "Buyer Class").defaults(Value(1));
    for (int i = 1; i <= 10; ++i) rate.decimal(QString("ITEMRATE%1").arg(i), 5, QString("Tax Rate for Item Class %1").arg(i));
    rate.date("LASTMAINT", "Last Maintained");
    rate.order(0, {"AUTHORITY", "TTYPE", "BUYERCLASS"});
    catalog.add(std::move(rate));

    // The sales taxes of a document's lines, as a receipt's lines are charged them
    // (taxes/SalesTax.h): the lines held by Insert, the document by Process, a line by Read.
    ViewDef calc("TX0010", "Tax Calculation", QString());
    calc.text("GROUPID", 12, "Tax Group");
    calc.text("IDCUST", 12, "Customer Number");
    calc.longInt("CNTLINE", "Line Number");
    calc.amount("TXBASE", "Tax Base");
    // The currency of the amounts, and the rate the document's receipt converts at: the
    // authorities' limits are compared in the document's currency.
    calc.text("DOCCURN", 3, "Document Currency");
    calc.text("HOMECUR", 3, "Home Currency");
    calc.text("SOURCECUR", 3, "Source Currency");
    calc.rate("RATE", "Exchange Rate");
    calc.text("RATETYPE", 2, "Rate Type");
    calc.date("RATEDATE", "Rate Date");
    for (int i = 1; i <= 5; ++i) {
        calc.integer(QString("TAXCLASS%1").arg(i), QString("Tax Class %1").arg(i));
        calc.text(QString("AUTHORITY%1").arg(i), 12, QString("Tax Authority %1").arg(i));
        calc.amount(QString("TXAMT%1").arg(i), QString("Tax Amount %1").arg(i));
    }
    calc.amount("TXTOTAL", "Total Tax");
    // The taxes in the receipt's other currency, the one it converts the document's into.
    for (int i = 1; i <= 5; ++i) calc.amount(QString("TXAMT%1CV").arg(i), QString("Converted Tax Amount %1").arg(i));
    calc.amount("TXTOTALCV", "Converted Total Tax");
    calc.setRules(taxes::taxCalculationRules);
    catalog.add(std::move(calc));
}

}  // namespace vq::xapi::views
