// The ERP's sales tax computation against figures worked out by hand from the demo's tax tables
// (CAD: GST 5 %, BCPST 7 %, ONHST 13 %; groups BC = GST + BCPST, ON = ONHST, GSTONLY = GST;
// USD: CASTATE 7.25 %, NYSTATE 4 %, NYCITY 4.5 %; groups CA, NY = NYSTATE + NYCITY; class 2 of
// every authority exempt; every group by summary; every authority at most 999,999.99), through
// the tax calculation process (TX0010) and through a misc. receipt's lines (AR0042/AR0043).

#include "ReceiptRulesFixture.h"

using namespace vq;
using namespace vq::xapi;
using namespace vq::xapi::support;

namespace {

// The currency of the lines, and the rate their receipt converts at (home = source x rate).
struct Currency {
    const char* document = "";
    const char* home = "";
    const char* source = "";
    const char* rate = "0";
};

class SalesTaxTest : public ReceiptRulesTest {
protected:
    // A record of a tax table, read by its key and updated: the tables as a company may hold them.
    void changeTable(const char* viewId, const std::vector<std::pair<const char*, Value>>& key, const char* field,
                     const Value& value)
    {
        auto v = session->openView(viewId, "TX");
        for (const auto& [name, keyValue] : key) v->put(name, keyValue);
        ASSERT_TRUE(v->read()) << viewId;
        v->put(field, value);
        v->update();
    }

    // The process's figures for the lines: each line's taxes at positions 1 and 2 ("a|b"), and
    // the document's per authority and in all ("a|b=total").
    QStringList calculated(const QString& group, const QString& customer, const QStringList& lines,
                           std::pair<int, int> classes = {}, const Currency& currency = {})
    {
        auto calc = session->openView("TX0010", "TX");
        calc->init();
        calc->put("GROUPID", group);
        calc->put("IDCUST", customer);
        calc->put("TAXCLASS1", classes.first);
        calc->put("TAXCLASS2", classes.second);
        calc->put("DOCCURN", currency.document);
        calc->put("HOMECUR", currency.home);
        calc->put("SOURCECUR", currency.source);
        calc->put("RATE", currency.rate);
        for (const QString& amount : lines) {
            calc->put("TXBASE", amount);
            calc->insert();
        }
        calc->process();
        usedClasses = text(*calc, "AUTHORITY1") + ":" + text(*calc, "TAXCLASS1") + "|" + text(*calc, "AUTHORITY2") + ":" +
                      text(*calc, "TAXCLASS2") + "|" + text(*calc, "AUTHORITY3");
        QStringList figures{money(*calc, "TXAMT1") + "|" + money(*calc, "TXAMT2") + "=" + money(*calc, "TXTOTAL")};
        converted = QStringList{money(*calc, "TXAMT1CV") + "|" + money(*calc, "TXAMT2CV") + "=" + money(*calc, "TXTOTALCV")};
        for (int n = 1; n <= lines.size(); ++n) {
            calc->put("CNTLINE", n);
            EXPECT_TRUE(calc->read());
            figures << money(*calc, "TXAMT1") + "|" + money(*calc, "TXAMT2");
            converted << money(*calc, "TXAMT1CV") + "|" + money(*calc, "TXAMT2CV");
        }
        calc->put("CNTLINE", int(lines.size()) + 1);
        EXPECT_FALSE(calc->read()) << "past the last line";
        return figures;
    }
    // The last calculation's figures in the receipt's other currency, written as its figures.
    QStringList converted;
    // The authorities and classes the last calculation used: "GST:2|BCPST:1|" (the third
    // position empty).
    QString usedClasses;
};

// Each case: the document's taxes, then each line's share, worked out from the tables.
TEST_F(SalesTaxTest, TheCalculationFollowsTheTaxTables)
{
    struct Case {
        const char* name;
        const char* company;
        const char* group;
        const char* customer;
        QStringList lines;
        QStringList figures;  // "GST|BCPST=total" (or the group's positions 1 and 2), then each line
        std::pair<int, int> classes = {};
    };
    const Case cases[] = {
        // By summary: 5 % and 7 % of 33.59 are 1.6795 and 2.3513; the shares of 1.68 and 2.35 by
        // amount round to 0.00 but for 33.33 (1.67, 2.33), the last line takes 0.01 and 0.02.
        {"BC, small lines", "SAMLTD", "BC", "1100", {"0.07", "0.07", "33.33", "0.05", "0.07"},
         {"1.68|2.35=4.03", "0.00|0.00", "0.00|0.00", "1.67|2.33", "0.00|0.00", "0.01|0.02"}},
        // 7.25 % of 33.59 is 2.435275: 2.44. The 0.07 lines' shares (0.0051) round to a cent each,
        // 33.33's (2.4211) is held to the 2.41 left, and the last line has nothing left.
        {"CA, small lines", "SAMINC", "CA", "1105", {"0.07", "0.07", "0.07", "33.33", "0.05"},
         {"2.44|0.00=2.44", "0.01|0.00", "0.01|0.00", "0.01|0.00", "2.41|0.00", "0.00|0.00"}},
        // 4 % and 4.5 % of 45.88 are 1.8352 and 2.0646: 1.84 + 2.06 = 3.90. 12.50's shares are
        // 0.5013 and 0.5612.
        {"NY", "SAMINC", "NY", "1210", {"0.05", "12.50", "33.33"},
         {"1.84|2.06=3.90", "0.00|0.00", "0.50|0.56", "1.34|1.50"}},
        // Three lines of 0.07: 5 % of 0.21 is 0.0105, one cent, on the last line.
        {"three small lines", "SAMLTD", "GSTONLY", "1100", {"0.07", "0.07", "0.07"},
         {"0.01|0.00=0.01", "0.00|0.00", "0.00|0.00", "0.01|0.00"}},
        // Classes belong to authorities: 1110 is exempt from GST in its own group BC and holds
        // no class for ONHST (class 1); 1155 is exempt from ONHST in its group ON, and holds no
        // class for GST or BCPST.
        {"1110 on BC", "SAMLTD", "BC", "1110", {"100.00"}, {"0.00|7.00=7.00", "0.00|7.00"}},
        {"1110 on ON", "SAMLTD", "ON", "1110", {"100.00"}, {"13.00|0.00=13.00", "13.00|0.00"}},
        {"1155 on ON", "SAMLTD", "ON", "1155", {"100.00"}, {"0.00|0.00=0.00", "0.00|0.00"}},
        {"1155 on BC", "SAMLTD", "BC", "1155", {"100.00"}, {"5.00|7.00=12.00", "5.00|7.00"}},
        // A class given for a position is the class of that position's authority.
        {"1110 given GST class 1", "SAMLTD", "BC", "1110", {"100.00"}, {"5.00|7.00=12.00", "5.00|7.00"}, {1, 0}},
        {"1100 given BCPST class 2", "SAMLTD", "BC", "1100", {"100.00"}, {"5.00|0.00=5.00", "5.00|0.00"}, {0, 2}},
        // The authority's Max. Tax Allowable: 13 % of 10,000,000.00 is 1,300,000.00; 999,999.99
        // is charged, spread by amount (499,999.995 rounds up; the last line takes the rest).
        {"ON, the maximum", "SAMLTD", "ON", "1100", {"10000000.00"}, {"999999.99|0.00=999999.99", "999999.99|0.00"}},
        {"ON, the maximum over two lines", "SAMLTD", "ON", "1100", {"5000000.00", "5000000.00"},
         {"999999.99|0.00=999999.99", "500000.00|0.00", "499999.99|0.00"}},
        {"no group", "SAMLTD", "", "1100", {"100.00"}, {"0.00|0.00=0.00", "0.00|0.00"}},
        {"EXPORT: not taxable", "SAMLTD", "EXPORT", "1100", {"100.00"}, {"0.00|0.00=0.00", "0.00|0.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.company);
        EXPECT_EQ(calculated(c.group, c.customer, c.lines, c.classes), c.figures);
    }
    // The process tells the authorities and the classes it charged at.
    const std::pair<const char*, const char*> used[] = {{"1110", "GST:2|BCPST:1|"}, {"1155", "GST:1|BCPST:1|"}};
    for (const auto& [customer, classes] : used) {
        calculated("BC", customer, {"1.00"});
        EXPECT_EQ(usedClasses, classes) << customer;
    }
    calculated("ON", "1155", {"1.00"});
    EXPECT_EQ(usedClasses, "ONHST:2|:0|");
}

// A group by detail taxes each line and adds the lines up; an authority's Min. Tax Allowable
// leaves a smaller tax uncharged, for the document as a whole.
TEST_F(SalesTaxTest, TheGroupsMethodAndTheMinimumComeFromTheTables)
{
    open("SAMLTD");
    changeTable("TX0003", {{"GROUPID", Value("BC")}, {"TTYPE", Value(1LL)}}, "CALCMETHOD", Value(2LL));
    changeTable("TX0002", {{"AUTHORITY", Value("ONHST")}}, "MINTAX", Value(Decimal(1)));
    struct Case {
        const char* group;
        QStringList lines;
        QStringList figures;
    };
    const Case cases[] = {
        // Line by line: 0.0035, 0.0035, 1.6665, 0.0025, 0.0035 and 0.0049, 0.0049, 2.3331, 0.0035,
        // 0.0049 round to 1.67 and 2.33 on 33.33 alone.
        {"BC", {"0.07", "0.07", "33.33", "0.05", "0.07"},
         {"1.67|2.33=4.00", "0.00|0.00", "0.00|0.00", "1.67|2.33", "0.00|0.00", "0.00|0.00"}},
        // By detail the maximum still holds: 650,000.00 twice is 999,999.99, spread.
        {"BC", {"10000000.00", "10000000.00"},
         {"999999.99|999999.99=1999999.98", "500000.00|500000.00", "499999.99|499999.99"}},
        // 13 % of 5.00 is 0.65, below ONHST's minimum of 1.00: nothing; of 4.00 + 4.00, 1.04.
        {"ON", {"5.00"}, {"0.00|0.00=0.00", "0.00|0.00"}},
        {"ON", {"4.00", "4.00"}, {"1.04|0.00=1.04", "0.52|0.00", "0.52|0.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << " " << c.lines.join('+').toStdString());
        EXPECT_EQ(calculated(c.group, "1100", c.lines), c.figures);
    }
}

// An authority's limits are in its own currency (SAMLTD's are in Canadian dollars: ONHST at most
// 999,999.99, and here at least 1.00) and are compared in the currency of the lines: at the rate
// their receipt converts at (a customer in Canadian dollars paying into a US-dollar batch:
// 0.7326007, so 999,999.99 CAD are 732,600.69 USD and 1.00 CAD 0.73 USD), else at the rate in
// effect between the two (a customer in US dollars in that batch: 1.365 CAD a dollar, 999,999.99
// CAD are 732,600.73 USD); by summary and by detail. Without a rate between the two the
// calculation is refused: a limit is never compared in another currency than its own. In the
// receipt's other currency a tax held to the maximum is the maximum itself where that currency is
// the authority's (732,600.69 USD converted back would be 999,999.98 CAD), else the tax at the
// rate; shared over the lines as the tax is.
TEST_F(SalesTaxTest, TheLimitsAreComparedInTheAuthoritysOwnCurrency)
{
    open("SAMLTD");
    changeTable("TX0002", {{"AUTHORITY", Value("ONHST")}}, "MINTAX", Value(Decimal(1)));
    const Currency cadCustomer{"USD", "USD", "CAD", "0.7326007"};
    const Currency usdCustomer{"USD"};
    const Currency inCanadianDollars{"CAD", "USD", "CAD", "0.7326007"};  // the ERP's own, in the customer's
    struct Case {
        const char* name;
        const char* group;
        QStringList lines;
        Currency currency;
        QStringList figures;
        QStringList converted;  // the same in the receipt's other currency
    };
    const Case cases[] = {
        // 13 % of 7,000,000.00 USD is 910,000.00 USD (1,242,150.05 CAD): the maximum.
        {"maximum, the receipt's rate", "ON", {"7000000.00"}, cadCustomer, {"732600.69|0.00=732600.69", "732600.69|0.00"},
         {"999999.99|0.00=999999.99", "999999.99|0.00"}},
        {"maximum, the rate in effect", "ON", {"7000000.00"}, usdCustomer, {"732600.73|0.00=732600.73", "732600.73|0.00"},
         {"732600.73|0.00=732600.73", "732600.73|0.00"}},
        {"maximum over two lines", "ON", {"3500000.00", "3500000.00"}, cadCustomer,
         {"732600.69|0.00=732600.69", "366300.35|0.00", "366300.34|0.00"},
         {"999999.99|0.00=999999.99", "500000.00|0.00", "499999.99|0.00"}},
        {"maximum in the authority's currency", "ON", {"9555000.00"}, inCanadianDollars,
         {"999999.99|0.00=999999.99", "999999.99|0.00"}, {"732600.69|0.00=732600.69", "732600.69|0.00"}},
        // 13 % of 7.00 USD is 0.91 USD (1.24 CAD): above the minimum of 1.00 CAD (0.73 USD).
        {"above the minimum", "ON", {"7.00"}, cadCustomer, {"0.91|0.00=0.91", "0.91|0.00"}, {"1.24|0.00=1.24", "1.24|0.00"}},
        {"above the minimum, the rate in effect", "ON", {"7.00"}, usdCustomer, {"0.91|0.00=0.91", "0.91|0.00"},
         {"0.91|0.00=0.91", "0.91|0.00"}},
        // 13 % of 5.00 USD is 0.65 USD (0.89 CAD): below it.
        {"below the minimum", "ON", {"5.00"}, cadCustomer, {"0.00|0.00=0.00", "0.00|0.00"}, {"0.00|0.00=0.00", "0.00|0.00"}},
        // By detail each line is taxed alone: GST 500,000.00 and BCPST 700,000.00 a line, twice,
        // both above 732,600.69 USD.
        {"by detail", "BC", {"10000000.00", "10000000.00"}, cadCustomer,
         {"732600.69|732600.69=1465201.38", "366300.35|366300.35", "366300.34|366300.34"},
         {"999999.99|999999.99=1999999.98", "500000.00|500000.00", "499999.99|499999.99"}},
    };
    changeTable("TX0003", {{"GROUPID", Value("BC")}, {"TTYPE", Value(1LL)}}, "CALCMETHOD", Value(2LL));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(calculated(c.group, "1100", c.lines, {}, c.currency), c.figures);
        EXPECT_EQ(converted, c.converted);
    }
    // Between Canadian dollars and yen the company has no rate.
    try {
        calculated("ON", "1100", {"7000000.00"}, {}, Currency{"JPY"});
        ADD_FAILURE() << "a limit compared in another currency";
    } catch (const VbError& e) {
        EXPECT_TRUE(e.description().contains("No exchange rate from JPY into CAD (rate type SP) is in effect on")) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains("The limits of tax authority ONHST (in CAD) cannot be compared with a tax in JPY."));
    }
    session->errors().clear();
}

// The largest amounts a line holds (14 digits before the point) are taxed to the cent like any
// other, in the lines' currency and the receipt's other one: held to the maximum as the demo's
// tables have it, and without any maximum (each authority's MAXTAX 0), by summary and by detail,
// negative ones too. 5 % and 7 % of 98,765,432,109,876.54 are 4,938,271,605,493.827 and
// 6,913,580,247,691.3578; 13 % is 12,839,506,174,283.9502, 17,525,926,707,801.33 CAD at 0.7326007.
TEST_F(SalesTaxTest, TheLargestAmountsAreTaxedToTheCent)
{
    open("SAMLTD");
    const Currency cadCustomer{"USD", "USD", "CAD", "0.7326007"};
    const QString largest = QStringLiteral("98765432109876.54");
    struct Case {
        const char* name;
        const char* group;
        QStringList lines;
        bool maximum;
        bool byDetail;
        QStringList figures;
        Currency currency = {};
        QStringList converted = {};
    };
    const Case cases[] = {
        {"BC at the maximum", "BC", {largest}, true, false, {"999999.99|999999.99=1999999.98", "999999.99|999999.99"}},
        {"BC", "BC", {largest}, false, false,
         {"4938271605493.83|6913580247691.36=11851851853185.19", "4938271605493.83|6913580247691.36"}},
        // 5 % and 7 % of 98,765,432,109,889.04 are 4,938,271,605,494.45 and 6,913,580,247,692.23;
        // the large line's share is 98,765,432,109,876.54 / 98,765,432,109,889.04 of each.
        {"BC, two lines", "BC", {largest, "12.50"}, false, false,
         {"4938271605494.45|6913580247692.23=11851851853186.68", "4938271605493.83|6913580247691.36", "0.62|0.87"}},
        {"BC by detail", "BC", {largest, "0.07"}, false, true,
         {"4938271605493.83|6913580247691.36=11851851853185.19", "4938271605493.83|6913580247691.36", "0.00|0.00"}},
        {"ON, negative", "ON", {"-" + largest}, false, false,
         {"-12839506174283.95|0.00=-12839506174283.95", "-12839506174283.95|0.00"}},
        {"ON in another currency", "ON", {largest}, false, false,
         {"12839506174283.95|0.00=12839506174283.95", "12839506174283.95|0.00"}, cadCustomer,
         {"17525926707801.33|0.00=17525926707801.33", "17525926707801.33|0.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* authority : {"GST", "BCPST", "ONHST"})
            changeTable("TX0002", {{"AUTHORITY", Value(authority)}}, "MAXTAX",
                        Value(c.maximum ? *Decimal::parse(QStringLiteral("999999.99")) : Decimal()));
        changeTable("TX0003", {{"GROUPID", Value("BC")}, {"TTYPE", Value(1LL)}}, "CALCMETHOD", Value(c.byDetail ? 2LL : 1LL));
        EXPECT_EQ(calculated(c.group, "1100", c.lines, {}, c.currency), c.figures);
        if (!c.converted.isEmpty()) {
            EXPECT_EQ(converted, c.converted);
        }
    }
}

// A misc. receipt's lines charged by the ERP compare the limits in the customer's currency: in a
// US-dollar batch a customer in Canadian dollars is charged at most 999,999.99 CAD (732,600.69
// USD at the rate in effect, 0.7326007), one in US dollars at most 732,600.73 USD. In the batch's
// currency the tax is the customer's at the rate, but where the batch's currency is the
// authority's: a customer in US dollars in a Canadian-dollar batch is charged 732,600.73 USD, and
// the bank 999,999.99 CAD, the maximum (not 1,000,000.00, the dollars at 1.365).
TEST_F(SalesTaxTest, AMiscReceiptsLinesAreChargedTheLimitsInTheAuthoritysCurrency)
{
    open("SAMLTD");
    struct Case {
        const char* batchCurrency;
        const char* customer;
        const char* line;    // AMTDIST, in the batch's currency
        QStringList stored;  // TXAMT1TC|TXAMT1|TXTOTTC
    };
    const Case cases[] = {
        {"CAD", "1215", "10000000.00", {"732600.73|999999.99|732600.73"}},
        {"USD", "1100", "7000000.00", {"999999.99|732600.69|999999.99"}},
        {"USD", "1215", "7000000.00", {"732600.73|732600.73|732600.73"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.customer << " in " << c.batchCurrency);
        {
            auto batches = session->openView("AR0041", "AR");
            batches->browse("BATCHDESC = \"Receipts - new\"", true);
            ASSERT_TRUE(batches->fetch());
            batches->put("IDBANK", c.batchCurrency == QLatin1String("USD") ? "USD" : "CHQ");
            batches->put("CODECURN", c.batchCurrency);
            batches->update();
        }
        const Keyed k = keyed(c.customer, "20000000.00");
        {
            ReceiptViews v = newMiscReceipt(k, "20000000.00");
            v.entries->put("IDCUST", c.customer);
            v.entries->put("CODETAXGRP", "ON");
            v.lines->init();
            v.lines->put("IDDISTCODE", "SERV");
            v.lines->put("AMTDIST", c.line);
            v.lines->insert();
            v.entries->insert();
        }
        auto e = storedEntry(k);
        ASSERT_TRUE(e);
        auto lines = session->openView("AR0043", "AR");
        lines->browse("CNTBTCH = " + k.batch + " AND CNTITEM = " + k.entry, true);
        QStringList stored;
        while (lines->fetch())
            stored << money(*lines, "TXAMT1TC") + "|" + money(*lines, "TXAMT1") + "|" + money(*e, "TXTOTTC");
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(text(*e, "AUTHORITY1"), "ONHST");
        // The batch emptied again, so that its bank may change for the next case.
        auto entries = session->openView("AR0042", "AR");
        entries->browse("CNTBTCH = " + k.batch + " AND CNTITEM = " + k.entry, true);
        ASSERT_TRUE(entries->fetch());
        entries->remove();
    }
}

// A misc. receipt's lines as the ERP charges them: with Calculate Tax on (the default) every
// line gets its share of the group's taxes when the entry is inserted, and the header their sum;
// off, the lines keep the taxes put. Each amount and tax stands for its other currency at the
// entry's rate.
TEST_F(SalesTaxTest, AMiscReceiptsLinesAreChargedByTheEntrysSwitch)
{
    open("SAMINC");
    struct Case {
        const char* group;
        bool calculate;
        QStringList taxes;  // TXAMT1TC|TXAMT2TC of the lines 200.00, 100.05, and 50.00 put with 1.00
        const char* total;
    };
    const Case cases[] = {
        // 7.25 % of 350.05 is 25.378625: 25.38, shared 14.50 (14.5008), 7.25 (7.2540), 3.63.
        {"CA", true, {"14.50|0.00", "7.25|0.00", "3.63|0.00"}, "25.38"},
        // 4 % and 4.5 % of 350.05: 14.00 and 15.75, shared 8.00 | 9.00, 4.00 | 4.50, 2.00 | 2.25.
        {"NY", true, {"8.00|9.00", "4.00|4.50", "2.00|2.25"}, "29.75"},
        {"EXPORT", true, {"0.00|0.00", "0.00|0.00", "0.00|0.00"}, "0.00"},
        // No group: nothing is charged and the lines and total keep what was put.
        {"", true, {"0.00|0.00", "0.00|0.00", "1.00|0.00"}, "1.00"},
        {"CA", false, {"0.00|0.00", "0.00|0.00", "1.00|0.00"}, "1.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << (c.calculate ? " calculated" : " as put"));
        const Keyed k = keyed("", "400.00");
        {
            ReceiptViews v = newMiscReceipt(k, "400.00");
            v.entries->put("CODETAXGRP", c.group);
            v.entries->put("TXTOTTC", "1.00");
            if (!c.calculate) v.entries->put("SWCALCTX", false);
            for (const char* amount : {"200.00", "100.05", "50.00"}) {
                v.lines->init();
                v.lines->put("IDDISTCODE", "SERV");
                v.lines->put("AMTDISTTC", amount);
                if (QLatin1String(amount) == QLatin1String("50.00")) v.lines->put("TXAMT1TC", "1.00");
                v.lines->insert();
            }
            v.entries->insert();
        }
        EXPECT_EQ(storedLineTaxes(k), c.taxes);
        auto e = storedEntry(k);
        ASSERT_TRUE(e);
        EXPECT_EQ(money(*e, "TXTOTTC"), c.total);
        // One currency: the bank's figures are the customer's.
        auto lines = session->openView("AR0043", "AR");
        lines->browse("CNTBTCH = " + k.batch + " AND CNTITEM = " + k.entry, true);
        while (lines->fetch()) {
            EXPECT_EQ(money(*lines, "AMTDIST"), money(*lines, "AMTDISTTC"));
            EXPECT_EQ(money(*lines, "TXAMT1"), money(*lines, "TXAMT1TC"));
        }
    }
}

// A customer in another currency: AMTDIST and AMTDISTTC, TXAMTn and TXAMTnTC stand for each
// other at the entry's rate when only one is put (the bank's figure is the customer's times the
// rate); both put are kept.
TEST_F(SalesTaxTest, ALinesOtherCurrencyFollowsTheEntrysRate)
{
    open("SAMLTD");
    const Keyed k = keyed("1215", "136.50");
    {
        ReceiptViews v = newMiscReceipt(k, "136.50");
        v.entries->put("IDCUST", "1215");
        v.entries->put("RATEEXCHTC", "1.365");
        v.entries->put("SWCALCTX", false);
        v.lines->init();
        v.lines->put("IDDISTCODE", "SERV");
        v.lines->put("AMTDIST", "68.25");  // 50.00 at 1.365
        v.lines->put("TXAMT1TC", "2.50");  // 3.4125: 3.41
        v.lines->insert();
        v.lines->init();
        v.lines->put("IDDISTCODE", "SERV");
        v.lines->put("AMTDIST", "64.84");
        v.lines->put("AMTDISTTC", "47.50");
        v.lines->insert();
        v.entries->insert();
    }
    auto lines = session->openView("AR0043", "AR");
    lines->browse("CNTBTCH = " + k.batch + " AND CNTITEM = " + k.entry, true);
    QStringList stored;
    while (lines->fetch())
        stored << QStringList{money(*lines, "AMTDIST"), money(*lines, "AMTDISTTC"), money(*lines, "TXAMT1"),
                              money(*lines, "TXAMT1TC")}
                      .join('|');
    EXPECT_EQ(stored, QStringList({"68.25|50.00|3.41|2.50", "64.84|47.50|0.00|0.00"}));
    auto e = storedEntry(k);
    ASSERT_TRUE(e);
    EXPECT_EQ(money(*e, "AMTRMITTC"), "100.00");
}

}  // namespace

namespace {

class UncomparedLimitsTest : public ReceiptRulesTest {
protected:
    // The tax of ONHST (13 %) on one line of `amount` US dollars, dated `daysFromToday`; "refused"
    // with the refusal's words when the calculation is refused.
    QString taxed(const char* amount, int daysFromToday)
    {
        auto calc = session->openView("TX0010", "TX");
        calc->init();
        calc->put("GROUPID", "ON");
        calc->put("IDCUST", "1215");
        calc->put("DOCCURN", "USD");
        calc->put("RATEDATE", site.today().addDays(daysFromToday));
        calc->put("TXBASE", amount);
        calc->insert();
        try {
            calc->process();
        } catch (const VbError& e) {
            session->errors().clear();
            return "refused: " + e.description();
        }
        return money(*calc, "TXTOTAL");
    }
    void setLimit(const char* field, long long cents)
    {
        auto v = session->openView("TX0002", "TX");
        v->put("AUTHORITY", "ONHST");
        ASSERT_TRUE(v->read());
        v->put(field, Decimal::fromUnits(cents, 2));
        v->update();
    }
};

}  // namespace

// ONHST's limits are in Canadian dollars; a tax in US dollars dated before the first rate between
// the two (30 days ago: 1.335; then 1.358, 1.364, 1.365) cannot be compared with them. Where every
// rate the table holds leaves the tax as it is (a maximum of 999,999.99 CAD is at least 732,600.73
// USD at all of them; a minimum of 1.00 CAD at most 0.75 USD), it is charged; where a rate could
// change it (910,000.00 USD would be held to the maximum, 0.65 USD not charged, 0.74 USD charged at
// some rates only) the calculation is refused, saying why: never charged in full nor dropped for
// want of a comparison. Dated on a rate, the limits are compared.
TEST_F(UncomparedLimitsTest, ATaxIsChargedWhereNoRateCouldMakeItsLimitsMatterElseRefused)
{
    open("SAMLTD");
    setLimit("MINTAX", 100);
    struct Case {
        const char* amount;
        int daysFromToday;
        const char* tax;  // or "refused"
    };
    const Case cases[] = {
        {"100.00", -31, "13.00"},        // no rate in effect: every rate leaves 13.00 as it is
        {"7000000.00", -31, "refused"},  // 910,000.00: every rate would hold it to the maximum
        {"5.00", -31, "refused"},        // 0.65: below the minimum
        {"5.70", -31, "refused"},        // 0.74: below it at some rates only
        {"7000000.00", -30, "749063.66"},  // a rate in effect: the maximum at 1.335
        {"100.00", -30, "13.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " " + std::to_string(c.daysFromToday));
        const QString result = taxed(c.amount, c.daysFromToday);
        if (QLatin1String(c.tax) == QLatin1String("refused")) {
            EXPECT_TRUE(result.startsWith("refused: ")) << result.toStdString();
            EXPECT_TRUE(result.contains("The limits of tax authority ONHST (in CAD) cannot be compared with a tax in USD."))
                << result.toStdString();
        } else {
            EXPECT_EQ(result, c.tax);
        }
    }
}
