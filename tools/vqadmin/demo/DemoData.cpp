/*
 * Builds the demo site and fills each company database with fixed records that are dated relative
 * to the `today` passed in. createDemoSite creates the site, adds the demo users, then adds each
 * demo company and calls loadCompanyData on that company's database. loadCompanyData opens one
 * Loader, runs the ledger, bank, tax, receivables, inventory, customer and payroll parts through
 * its per-view writers, and commits them together. loadReceipts then runs separately on the same
 * file. fiscalPeriod and fiscalPeriodOf supply the calendar rows and the fiscal year and period of
 * each deposit, and holdsData and holdsWholeDemo check a database before or after a load.
 */
#include "vqadmin/demo/DemoData.h"

#include "platform/xapi/engine/Catalog.h"
#include "vqadmin/demo/DemoLoader.h"

#include <QDir>

namespace vq::xapi::demo {

namespace {

// One G/L account: `id` is the key with no separator and `formatted` its display form. `type` is
// written to ACCTTYPE as a one-character string and also decides ACCTBAL and the retained-earnings
// link of its segment.
struct Account {
    const char* id;
    const char* formatted;
    const char* description;
    char type;
    bool active;
};

// The three seven-character ids are departmental sales accounts: their last three digits (100,
// 200, 300) are the department segment values loaded in loadLedger, and their formatted form puts
// a dash after the first four characters. Only 6900 is inactive.
const Account kAccounts[] = {
    {"1000", "1000", "Petty Cash", 'B', true},
    {"1020", "1020", "Bank - Operating Account", 'B', true},
    {"1025", "1025", "Bank - US Dollar Account", 'B', true},
    {"1030", "1030", "Bank - Savings Account", 'B', true},
    {"1100", "1100", "Accounts Receivable", 'B', true},
    {"1200", "1200", "Inventory", 'B', true},
    {"2100", "2100", "Accounts Payable", 'B', true},
    {"2300", "2300", "Sales Tax Payable - Federal", 'B', true},
    {"2310", "2310", "Sales Tax Payable - State/Provincial", 'B', true},
    {"2320", "2320", "Sales Tax Payable - Local", 'B', true},
    {"3100", "3100", "Retained Earnings", 'R', true},
    {"4000100", "4000-100", "Sales - Eastern Region", 'I', true},
    {"4000200", "4000-200", "Sales - Western Region", 'I', true},
    {"4000300", "4000-300", "Sales - Central Region", 'I', true},
    {"4100", "4100", "Consulting Revenue", 'I', true},
    {"4200", "4200", "Service Revenue", 'I', true},
    {"4300", "4300", "Freight Revenue", 'I', true},
    {"4400", "4400", "Interest Income", 'I', true},
    {"4500", "4500", "Miscellaneous Revenue", 'I', true},
    {"4900", "4900", "Sales Discounts", 'I', true},
    {"5000", "5000", "Cost of Goods Sold", 'I', true},
    {"5100", "5100", "Freight Expense", 'I', true},
    {"6000", "6000", "Bank Charges", 'I', true},
    {"6100", "6100", "Exchange Gain/Loss", 'I', true},
    {"6200", "6200", "Rent", 'I', true},
    {"6300", "6300", "Utilities", 'I', true},
    {"6900", "6900", "Obsolete Expenses", 'I', false},
};

// One receivables distribution code; `revenue` is the id of an account in kAccounts.
struct DistCode {
    const char* code;
    const char* description;
    const char* revenue;
    bool active;
};

// Every revenue id here is present in kAccounts; OLD is the only inactive code.
const DistCode kDistCodes[] = {
    {"CONSLT", "Consulting Services", "4100", true},  {"FREIGH", "Freight Charges", "4300", true},
    {"INTRST", "Interest Charges", "4400", true},     {"MISC", "Miscellaneous Receipts", "4500", true},
    {"SALESC", "Sales - Central", "4000300", true},   {"SALESE", "Sales - Eastern", "4000100", true},
    {"SALESW", "Sales - Western", "4000200", true},   {"SERV", "Service Contracts", "4200", true},
    {"OLD", "Discontinued Code", "4500", false},
};

// Writes four fiscal years, from two years before today's year to the year after it. For today's
// year Y that is Y-2 to Y+1, and only Y-2 is marked inactive because ACTIVE needs year >= Y-1.
void loadCalendar(Loader& l, const CompanyInfo& c, const QDate& today)
{
    auto& cal = l.view("CS0002");
    for (int year = today.year() - 2; year <= today.year() + 1; ++year) {
        cal.set("FSCYEAR", QString::number(year));
        cal.set("ACTIVE", year >= today.year() - 1);
        cal.set("PERIODS", c.fiscalPeriods);
        // Always runs 13 times, even for 12-period companies: fiscalPeriod returns null dates for
        // period 13 there, so BGNDATE13 and ENDDATE13 are set to null dates.
        for (int p = 1; p <= 13; ++p) {
            auto [begin, end] = fiscalPeriod(year, c.fiscalPeriods, p);
            cal.set(QString("BGNDATE%1").arg(p), begin);
            cal.set(QString("ENDDATE%1").arg(p), end);
        }
        cal.insert();
    }
}

void loadLedger(Loader& l)
{
    auto& acct = l.view("GL0001");
    for (const Account& a : kAccounts) {
        QString id = a.id;
        acct.set("ACCTID", id).set("ACCTFMTTD", a.formatted).set("ACCTDESC", a.description);
        acct.set("ACCTTYPE", QString(QLatin1Char(a.type))).set("ACTIVESW", a.active);
        // ACCTBAL is 2 only for 'I' accounts whose id starts with '4' and 1 for all others: 4100
        // gives 2, 5000 and 1000 give 1.
        acct.set("ACCTBAL", a.type == 'I' && id.startsWith('4') ? 2 : 1);
        // Only the seven-character departmental ids get the ACCDEP structure; four-character ids
        // use ACCT.
        acct.set("ABRKID", id.size() > 4 ? "ACCDEP" : "ACCT");
        // Account 5000 is the only one that keeps quantities, in unit EA; every other account gets
        // an empty UOM.
        acct.set("ALLOCSW", false).set("QTYSW", id == "5000").set("UOM", id == "5000" ? "EA" : "");
        acct.insert();
    }
    auto& seg = l.view("GL0021");
    QStringList accountSegments;
    // Segment 000001 values are the first four characters of each id, written once each: the three
    // 4000xxx sales accounts collapse into the single value 4000, which takes the description of
    // the first of them.
    for (const Account& a : kAccounts) {
        QString id = QString(a.id).left(4);
        if (accountSegments.contains(id)) continue;
        accountSegments << id;
        // The description keeps only the text before the first " - ", so "Sales - Eastern Region"
        // becomes "Sales" and "Bank - US Dollar Account" becomes "Bank".
        seg.set("IDSEG", "000001").set("SEGVAL", id).set("SEGVALDESC", QString(a.description).section(" - ", 0, 0));
        // 'I' segments name 3100, the only 'R' account, as their retained-earnings account; all
        // other segments leave it empty.
        seg.set("ACCTRETERN", a.type == 'I' ? "3100" : "");
        seg.insert();
    }
    // Segment 000002 holds the department values used as suffixes by the sales accounts 4000100,
    // 4000200 and 4000300.
    const char* departments[][2] = {{"100", "Eastern Region"}, {"200", "Western Region"}, {"300", "Central Region"}};
    for (auto& d : departments) seg.set("IDSEG", "000002").set("SEGVAL", d[0]).set("SEGVALDESC", d[1]).insert();
}

void loadBanks(Loader& l, const CompanyInfo& c, const QDate& today)
{
    struct Bank {
        QString code, name, currency, account;
        bool multi, inactive;
        QStringList currencies;
    };
    std::vector<Bank> banks;
    const QString home = c.functionalCurrency;
    // A multicurrency company's CHQ bank is multicurrency and takes the functional currency plus
    // USD, EUR and GBP, and it also gets a USD bank on 1025. A single-currency company gets a
    // savings bank on 1030 instead. PETTY is inactive in both sets.
    if (c.multicurrency) {
        banks = {{"CHQ", "Chequing Account", home, "1020", true, false, {home, "USD", "EUR", "GBP"}},
                 {"PETTY", "Petty Cash", home, "1000", false, true, {home}},
                 {"USD", "US Dollar Account", "USD", "1025", false, false, {"USD"}}};
    } else {
        banks = {{"CHQ", "Operating Account", home, "1020", false, false, {home}},
                 {"PETTY", "Petty Cash", home, "1000", false, true, {home}},
                 {"SAV", "Savings Account", home, "1030", false, false, {home}}};
    }
    auto& bk = l.view("BK0001");
    auto& cur = l.view("BK0002");
    auto& dep = l.view("BK0420");
    // Pre-incremented, so the three banks get 11, 12 and 13. For 11 the transit is "011-0033"
    // (11*3 = 33) and the account is "40-1187-77" (1000 + 11*17 = 1187).
    int number = 10;
    for (const Bank& b : banks) {
        ++number;
        bk.set("BANK", b.code).set("NAME", b.name).set("TRANSIT", QString("0%1-00%2").arg(number).arg(number * 3));
        bk.set("BANKACCT", QString("40-%1-77").arg(1000 + number * 17)).set("INACTIVE", b.inactive);
        bk.set("CURNSTMT", b.currency).set("MULTICUR", b.multi).set("IDACCT", b.account);
        bk.insert();
        // One currency row for each currency the bank lists, with the company's rate type for both
        // cheques and deposits.
        for (const QString& cu : b.currencies)
            cur.set("BANK", b.code).set("CURN", cu).set("RTYPCHK", c.rateType).set("RTYPDEP", c.rateType).insert();
        // Inactive banks keep their currency rows but get no deposits.
        if (b.inactive) continue;
        const int deposits = b.code == "CHQ" ? 6 : 2;
        for (int serial = 1; serial <= deposits; ++serial) {
            // Deposits are one week apart, and the last one is dated today: with 6 deposits,
            // serial 1 is 35 days back and serial 6 is today.
            QDate date = today.addDays(-7 * (deposits - serial));
            // Amount in cents: serial 1 gives 125000 + 37519 = 162519, which is 1625.19.
            long long total = 125000 + 37519LL * serial;
            // Only the first two CHQ deposits are posted. Their whole total is counted as cleared,
            // they are printed and have status 2. Every other deposit is open with status 1 and
            // has its whole total in transit.
            bool posted = b.code == "CHQ" && serial <= 2;
            dep.set("BANK", b.code).set("SERIAL", serial).set("DEPOSIT", serial);
            dep.set("REFERENCE", QString("Deposit %1").arg(serial)).set("COMMENT", posted ? "Posted deposit" : "Open deposit");
            dep.set("DEPDATE", date).set("FSCYEAR", QString::number(date.year()));
            dep.set("FSCPERIOD", fiscalPeriodOf(date, c.fiscalPeriods)).set("PRINTED", posted);
            dep.set("TOTDEPOSIT", money(total)).set("TOTTRANSIT", money(posted ? 0 : total));
            dep.set("TOTCLEARED", money(posted ? total : 0)).set("STATUS", posted ? 2 : 1);
            dep.insert();
        }
    }
}

// Value of one unit of each currency in the functional currency, moving a little by the day.
void loadRates(Loader& l, const CompanyInfo& c, const QDate& today)
{
    // Single-currency companies get no exchange rates.
    if (!c.multicurrency) return;
    struct Base {
        QString code;
        long long units;  // scale 7
    };
    // The values are at scale 7, so 10000000 is 1.0 and USD is 1.365 units of the functional
    // currency.
    const std::vector<Base> bases = {{c.functionalCurrency, 10000000}, {"USD", 13650000}, {"EUR", 14800000}, {"GBP", 17200000}};
    auto& rate = l.view("CS0006");
    // GBP is only ever a source currency: rate tables are written with the functional currency,
    // USD and EUR each taken as home.
    const QStringList homes = {c.functionalCurrency, "USD", "EUR"};
    for (const QString& rateType : {c.rateType, QString("AV")}) {
        for (int age : {30, 7, 1, 0}) {
            // AV rates are written for today only; the company's own rate type gets rows 30, 7 and
            // 1 days back and today.
            if (rateType == "AV" && age != 0) continue;
            QDate date = today.addDays(-age);
            auto value = [&](const Base& b) {
                if (b.code == c.functionalCurrency) return Decimal::fromUnits(b.units, 7);
                // A non-functional currency loses 0.001 for each day of age, and AV adds 0.0025:
                // USD 30 days back is 13650000 - 300000 = 13350000, or 1.335.
                return Decimal::fromUnits(b.units - age * 10000 + (rateType == "AV" ? 25000 : 0), 7);
            };
            for (const QString& h : homes) {
                const Base* hb = nullptr;
                for (const Base& b : bases)
                    if (b.code == h) hb = &b;
                for (const Base& s : bases) {
                    if (s.code == h) continue;
                    // Source value over home value, rounded to 7 places. For home USD today,
                    // source EUR gives 1.48 / 1.365 = 1.0842491, and the functional currency gives
                    // 1 / 1.365 = 0.7326007. Each date and rate type writes 3 homes times 3
                    // sources, so 9 rows.
                    Decimal r = value(s).divide(value(*hb), 7, Rounding::HalfAwayFromZero);
                    rate.set("HOMECUR", h).set("RATETYPE", rateType).set("SOURCECUR", s.code).set("RATEDATE", date);
                    rate.set("RATE", r).set("DATEMATCH", 2).set("RATEOPER", 1);
                    rate.insert();
                }
            }
        }
    }
}

void loadTax(Loader& l, const CompanyInfo& c, const QDate& today)
{
    struct Authority {
        QString code, description, liability;
        // Rate at scale 5, so 725000 is 7.25 percent.
        long long rateUnits;  // scale 5 percentage
    };
    struct Group {
        QString id, description;
        std::vector<std::pair<QString, bool>> authorities;
    };
    std::vector<Authority> authorities;
    std::vector<Group> groups;
    // A USD company gets US authorities and groups; every other functional currency gets the
    // Canadian ones.
    if (c.functionalCurrency == "USD") {
        authorities = {{"CASTATE", "California State Sales Tax", "2310", 725000},
                       {"NYCITY", "New York City Sales Tax", "2320", 450000},
                       {"NYSTATE", "New York State Sales Tax", "2310", 400000}};
        // Each pair names an authority of the group and whether sales are taxable by it; EXPORT
        // lists its authority as not taxable.
        groups = {{"CA", "California", {{"CASTATE", true}}},
                  {"EXPORT", "Export Sales", {{"CASTATE", false}}},
                  {"NY", "New York City", {{"NYSTATE", true}, {"NYCITY", true}}}};
    } else {
        authorities = {{"BCPST", "British Columbia Provincial Sales Tax", "2310", 700000},
                       {"GST", "Goods and Services Tax", "2300", 500000},
                       {"ONHST", "Ontario Harmonized Sales Tax", "2300", 1300000}};
        groups = {{"BC", "British Columbia", {{"GST", true}, {"BCPST", true}}},
                  {"EXPORT", "Export Sales", {{"GST", false}}},
                  {"GSTONLY", "GST Only Provinces", {{"GST", true}}},
                  {"ON", "Ontario", {{"ONHST", true}}}};
    }
    auto& auth = l.view("TX0002");
    auto& cls = l.view("TX0001");
    auto& rate = l.view("TX0004");
    for (const Authority& a : authorities) {
        auth.set("AUTHORITY", a.code).set("DESC", a.description).set("SCURN", c.functionalCurrency);
        // MAXTAX is 99999999 cents, which is 999999.99. Only GST is includable.
        auth.set("MAXTAX", money(99999999)).set("INCLUDABLE", a.code == "GST").set("LIABILITY", a.liability);
        auth.insert();
        // Every authority gets both transaction types 1 and 2. For each, axis 1 holds class 1
        // taxable and class 2 exempt, and axis 2 holds three item classes of which only class 2 is
        // exempt.
        for (int type = 1; type <= 2; ++type) {
            cls.set("AUTHORITY", a.code).set("CLASSTYPE", type).set("CLASSAXIS", 1).set("CLASS", 1)
                .set("DESC", "Taxable").set("EXEMPT", false).insert();
            cls.set("AUTHORITY", a.code).set("CLASSTYPE", type).set("CLASSAXIS", 1).set("CLASS", 2)
                .set("DESC", "Tax Exempt").set("EXEMPT", true).insert();
            const char* items[] = {"Taxable Goods", "Exempt Goods", "Reduced Rate Goods"};
            for (int k = 1; k <= 3; ++k)
                cls.set("AUTHORITY", a.code).set("CLASSTYPE", type).set("CLASSAXIS", 2).set("CLASS", k)
                    .set("DESC", items[k - 1]).set("EXEMPT", k == 2).insert();
            for (int buyer = 1; buyer <= 2; ++buyer) {
                rate.set("AUTHORITY", a.code).set("TTYPE", type).set("BUYERCLASS", buyer);
                // Buyer class 1 pays the authority's rate on item class 1, nothing on item class 2
                // and half the rate on item class 3. Buyer class 2 pays nothing on any class.
                // ONHST's 1300000 therefore gives 13% and 6.5%.
                const long long r = buyer == 1 ? a.rateUnits : 0;
                rate.set("ITEMRATE1", Decimal::fromUnits(r, 5)).set("ITEMRATE2", Decimal::fromUnits(0, 5));
                rate.set("ITEMRATE3", Decimal::fromUnits(r / 2, 5)).set("LASTMAINT", today.addDays(-200));
                rate.insert();
            }
        }
    }
    auto& grp = l.view("TX0003");
    for (const Group& g : groups) {
        for (int type = 1; type <= 2; ++type) {
            grp.set("GROUPID", g.id).set("TTYPE", type).set("DESC", g.description).set("SRCCURN", c.functionalCurrency);
            grp.set("CALCMETHOD", 1).set("LASTMAINT", today.addDays(-200));
            // Authorities are numbered from 1 in list order, so BC gets AUTHORITY1 GST and
            // AUTHORITY2 BCPST, both taxable.
            for (size_t i = 0; i < g.authorities.size(); ++i) {
                grp.set(QString("AUTHORITY%1").arg(i + 1), g.authorities[i].first);
                grp.set(QString("TAXABLE%1").arg(i + 1), g.authorities[i].second);
            }
            grp.insert();
        }
    }
}

void loadReceivablesCodes(Loader& l)
{
    auto& pay = l.view("AR0012");
    struct Code {
        const char* code;
        const char* description;
        int type;
        bool active;
    };
    // AMEX is the only inactive payment code.
    const Code codes[] = {{"AMEX", "American Express", 3, false}, {"CASH", "Cash", 1, true},
                          {"CHECK", "Check", 2, true},            {"MC", "MasterCard", 3, true},
                          {"OTHER", "Other", 4, true},            {"VISA", "Visa", 3, true}};
    for (const Code& c : codes)
        pay.set("PAYMCODE", c.code).set("TEXTDESC", c.description).set("PAYMTYPE", c.type).set("ACTVSW", c.active).insert();
    auto& dist = l.view("AR0015");
    for (const DistCode& d : kDistCodes) {
        dist.set("IDDIST", d.code).set("TEXTDESC", d.description).set("SWACTV", d.active);
        // Every distribution code posts inventory to 1200 and cost of goods to 5000, and its
        // revenue goes to the account from kDistCodes.
        dist.set("IDACCTREV", d.revenue).set("IDACCTINV", "1200").set("IDACCTCOGS", "5000").set("SWDISCABL", true);
        dist.insert();
    }
    // The single AR0003 record names CHECK with bank CHQ, a bank code loaded for both
    // multicurrency and single-currency companies.
    l.view("AR0003").set("PAYMCODE", "CHECK").set("IDBANK", "CHQ").set("SWEDITRMIT", true).insert();
}

void loadPayroll(Loader& l, const QDate& today)
{
    auto& ed = l.view("CP0007");
    struct Code {
        const char* code;
        const char* description;
        int category, type;
        bool inactive;
    };
    // BONUS is the only inactive earning or deduction.
    const Code codes[] = {{"BONUS", "Discretionary Bonus", 1, 3, true}, {"CPP", "Canada Pension Plan", 2, 4, false},
                          {"EI", "Employment Insurance", 2, 4, false},   {"HRLY", "Hourly Wages", 1, 2, false},
                          {"SAL", "Salary", 1, 1, false},                {"UNION", "Union Dues", 2, 3, false},
                          {"VAC", "Vacation Pay", 1, 5, false}};
    for (const Code& c : codes)
        ed.set("EARNDED", c.code).set("LONGDESC", c.description).set("CATEGORY", c.category)
            .set("EARDEDTYPE", c.type).set("INACTIVE", c.inactive).insert();
    auto& emp = l.view("CP0014");
    const char* people[][5] = {
        {"ANDERSON", "Karen", "Vancouver", "Controller", "1"}, {"BAKER", "Tom", "Burnaby", "Sales Representative", "1"},
        {"CHEN", "Li", "Richmond", "Accounts Receivable Clerk", "1"}, {"DUBOIS", "Marc", "Surrey", "Warehouse Lead", "1"},
        {"EVANS", "Rita", "Vancouver", "Receptionist", "1"}, {"FOSTER", "Glen", "Delta", "Driver", "3"},
        {"GARCIA", "Ana", "Coquitlam", "Bookkeeper", "1"}, {"HOLM", "Erik", "Langley", "Shipper", "2"}};
    int n = 0;
    for (auto& p : people) {
        ++n;
        // Zero-padded to four digits from n*10, so the ids run E0010, E0020 up to E0080.
        emp.set("EMPLOYEE", QString("E%1").arg(n * 10, 4, 10, QLatin1Char('0')));
        // The last name keeps its first letter and lowercases the rest: ANDERSON becomes
        // "Anderson", and FULLNAME is "Anderson, Karen".
        emp.set("FULLNAME", QString("%1, %2").arg(QString(p[0]).left(1) + QString(p[0]).mid(1).toLower(), p[1]));
        emp.set("LASTNAME", QString(p[0]).left(1) + QString(p[0]).mid(1).toLower()).set("FIRSTNAME", p[1]);
        emp.set("ADDRESS1", QString("%1 Main Street").arg(100 + n * 37)).set("CITY", p[2]).set("POSITION", p[3]);
        // Hire dates go back 365n + 40 days. Only n = 4 and 8 (DUBOIS, HOLM) are part-time.
        emp.set("HIREDATE", today.addDays(-365 * n - 40)).set("PARTTIME", n % 4 == 0);
        // PAYFREQ is 2 for n = 3 and 6 (CHEN, FOSTER) and 3 for the rest; STATUS is the number in
        // the fifth column.
        emp.set("PAYFREQ", n % 3 == 0 ? 2 : 3).set("STATUS", QString(p[4]).toInt());
        emp.insert();
    }
}

void loadInventory(Loader& l, const CompanyInfo& c)
{
    const char* items[][3] = {{"A1100C", "A1-100-C", "Steel Shelving Unit"}, {"A1200C", "A1-200-C", "Wire Storage Rack"},
                              {"B2100F", "B2-100-F", "Oak Office Desk"},   {"B2200F", "B2-200-F", "Ergonomic Chair"},
                              {"C3100E", "C3-100-E", "Desk Lamp"},         {"C3900E", "C3-900-E", "Extension Cord"}};
    auto& item = l.view("IC0310");
    auto& price = l.view("IC0750");
    auto& loc = l.view("IC0330");
    int n = 0;
    for (auto& i : items) {
        ++n;
        // Only the sixth item, C3900E, is inactive. Items whose number starts with "A" go to STOR
        // and the rest go to OFFICE.
        item.set("ITEMNO", i[0]).set("FMTITEMNO", i[1]).set("DESC", i[2]).set("INACTIVE", n == 6)
            .set("STOCKUNIT", "EA").set("CATEGORY", QString(i[0]).left(1) == "A" ? "STOR" : "OFFICE").insert();
        price.set("CURRENCY", c.functionalCurrency).set("ITEMNO", i[0]).set("PRICELIST", "BASE").set("DESC", i[2])
            .set("BASEPRICE", Decimal::fromUnits(4999000LL * n, 6)).insert();
        for (const char* where : {"WH1", "WH2"})
            loc.set("ITEMNO", i[0]).set("LOCATION", where).set("QTYONHAND", Decimal::fromUnits(150000LL * n, 4)).insert();
    }
}

}  // namespace

std::pair<QDate, QDate> fiscalPeriod(int year, int periods, int period)
{
    // A period outside 1..periods gives two null dates, as period 13 does for a 12-period year.
    if (period < 1 || period > periods) return {QDate(), QDate()};
    if (periods == 12) {
        // Monthly periods run from the first to the last day of month `period`;
        // addMonths(1).addDays(-1) gives 28 or 29 days for February.
        QDate begin(year, period, 1);
        return {begin, begin.addMonths(1).addDays(-1)};
    }
    // Other period counts use 28-day blocks from January 1. With 13 periods, period 13 starts 336
    // days in and is stretched to December 31, so it runs 29 days, or 30 in a leap year.
    QDate begin = QDate(year, 1, 1).addDays(28 * (period - 1));
    QDate end = period == 13 ? QDate(year, 12, 31) : begin.addDays(27);
    return {begin, end};
}

int fiscalPeriodOf(const QDate& date, int periods)
{
    // Scans the periods in order and returns the first that holds the date. The last period is
    // returned only when none does.
    for (int p = 1; p <= periods; ++p) {
        auto [begin, end] = fiscalPeriod(date.year(), periods, p);
        if (date >= begin && date <= end) return p;
    }
    return periods;
}

Loader::Loader(const QString& databasePath) : db_(databasePath, sql::Database::Mode::ReadWrite)
{
    // The schema is made before load_ is built. load_ is an optional so that the RecordLoad, which
    // begins the load, is created only after ensureSchema has run on db_.
    engine::storage::ensureSchema(db_, engine::Catalog::instance());
    load_.emplace(db_);
}

void loadLedgerBankAndTax(Loader& l, const CompanyInfo& c, const QDate& today)
{
    // Runs the parts in a fixed order inside the caller's single load; none of it is kept until
    // the caller commits.
    loadCalendar(l, c, today);
    loadLedger(l);
    loadBanks(l, c, today);
    loadRates(l, c, today);
    loadTax(l, c, today);
    loadReceivablesCodes(l);
    loadInventory(l, c);
}

const std::vector<DemoUser>& demoUsers()
{
    // Built once on first call; the returned reference stays valid for the rest of the program.
    static const std::vector<DemoUser> users = {{"ADMIN", "System Administrator", "ADMIN"},
                                                {"CLERK", "Receivables Clerk", "CLERK"}};
    return users;
}

const std::vector<DemoCompany>& demoCompanies()
{
    // Built once by the immediately invoked lambda. Each company gets CS, GL, BK, TX, AR and IC at
    // its version, and only SAMLTD also gets CP. SAMINC is USD with 13 periods, so it takes the US
    // tax tables and four-week calendar.
    static const std::vector<DemoCompany> companies = [] {
        auto apps = [](const QString& version, bool payroll) {
            std::vector<Application> a = {{"CS", version}, {"GL", version}, {"BK", version},
                                          {"TX", version}, {"AR", version}, {"IC", version}};
            if (payroll) a.push_back({"CP", version});
            return a;
        };
        std::vector<DemoCompany> list;
        CompanyInfo ltd;
        ltd.id = "SAMLTD";
        ltd.name = "Sample Company Limited";
        ltd.address1 = "2255 Dollarton Highway";
        ltd.address2 = "Suite 200";
        ltd.city = "North Vancouver";
        ltd.state = "BC";
        ltd.postalCode = "V7H 3B1";
        ltd.country = "Canada";
        ltd.phone = "604-555-0100";
        ltd.fax = "604-555-0199";
        ltd.multicurrency = true;
        ltd.rateType = "SP";
        ltd.functionalCurrency = "CAD";
        ltd.fiscalPeriods = 12;
        list.push_back({ltd, apps("55A", true)});
        CompanyInfo inc;
        inc.id = "SAMINC";
        inc.name = "Sample Company Inc.";
        inc.address1 = "4800 Main Street";
        inc.city = "San Francisco";
        inc.state = "CA";
        inc.postalCode = "94105";
        inc.country = "USA";
        inc.phone = "415-555-0100";
        inc.fax = "415-555-0199";
        inc.rateType = "SP";
        inc.functionalCurrency = "USD";
        inc.fiscalPeriods = 13;
        list.push_back({inc, apps("54A", false)});
        CompanyInfo old;
        old.id = "OLDLTD";
        old.name = "Old Company Ltd.";
        old.address1 = "120 King Street West";
        old.city = "Toronto";
        old.state = "ON";
        old.postalCode = "M5H 1J9";
        old.country = "Canada";
        old.phone = "416-555-0100";
        old.fax = "416-555-0199";
        old.rateType = "SP";
        old.functionalCurrency = "CAD";
        old.fiscalPeriods = 12;
        list.push_back({old, apps("53A", false)});
        return list;
    }();
    return companies;
}

// Payroll records are loaded for every company, whether or not its application list includes CP.
void loadCompanyData(const QString& databasePath, const CompanyInfo& company, const QDate& today)
{
    {
        Loader loader(databasePath);
        loadLedgerBankAndTax(loader, company, today);
        loadCustomersAndDocuments(loader, company, today);
        loadPayroll(loader, today);
        loader.commit();
    }
    loadReceipts(databasePath, company, today);
}

bool holdsData(const QString& databasePath)
{
    // Checks every catalogue view that has a table with a LIMIT 1 probe and returns true at the
    // first row found. Views with no table are skipped, and the result is false when every table
    // is empty.
    sql::Database db(databasePath, sql::Database::Mode::ReadWrite);
    for (const engine::ViewDef* def : engine::Catalog::instance().all()) {
        if (def->table().isEmpty()) continue;
        auto q = db.query("SELECT 1 FROM \"" + def->table().toStdString() + "\" LIMIT 1");
        if (q.step()) return true;
    }
    return false;
}

bool holdsWholeDemo(const QString& databasePath)
{
    sql::Database db(databasePath, sql::Database::Mode::ReadWrite);
    // Looks for the batch that loadReceipts writes last, so a load that stopped earlier does not
    // count as whole.
    auto q = db.query("SELECT 1 FROM ar_receipt_batches WHERE BATCHDESC = 'Receipts - new'");
    return q.step();
}

void createDemoSite(const QString& folder, site::HashCost cost, const QDate& today)
{
    site::Site s(folder);
    s.create();
    // Users are added first, with the given hash cost. Each company is then added to the site
    // before its database path is looked up by id and its data is loaded.
    for (const DemoUser& u : demoUsers()) s.addUser(u.id, u.name, u.password, cost);
    for (const DemoCompany& c : demoCompanies()) {
        s.addCompany(c.info, c.applications);
        loadCompanyData(s.databasePath(*s.company(c.info.id)), c.info, today);
    }
}

}  // namespace vq::xapi::demo
