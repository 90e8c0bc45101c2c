// Demo customers with their open and paid documents, scheduled payments and the posted invoice
// batches behind them; and the bulk loads of generated customers and documents.

#include "platform/xapi/engine/Catalog.h"
#include "vqadmin/demo/DemoData.h"
#include "vqadmin/demo/DemoLoader.h"

#include <stdexcept>

namespace vq::xapi::demo {

namespace {

// One fixed demo customer; its strings are written straight into the AR0024 customer record.
struct Customer {
    const char* id;
    const char* name;
    const char* shortName;
    const char* city;
    const char* state;
    const char* postal;
    const char* country;
    const char* phone;
    const char* contact;
};

// Position in this table matters: currencyOf gives indexes 20–25 USD, 26–28 EUR and 29 GBP, and
// the loader makes ID "1250" (index 30) the one inactive customer.
const Customer kCustomers[] = {
    {"1100", "Ronald Black Contracting", "RBLACK", "Vancouver", "BC", "V6B 1A1", "Canada", "604-555-0111", "Ronald Black"},
    {"1105", "Bargain Mart - San Diego", "BARGAIN", "San Diego", "CA", "92101", "USA", "619-555-0123", "Tina Ramirez"},
    {"1110", "Mr. Ed's Hardware", "MREDS", "Victoria", "BC", "V8W 1P6", "Canada", "250-555-0144", "Ed Grant"},
    {"1115", "O'Brien's Custom Cabinets", "OBRIENS", "Kelowna", "BC", "V1Y 6H2", "Canada", "250-555-0177", "Kate O'Brien"},
    {"1120", "Smith Brothers Supply", "SMITHBRO", "Calgary", "AB", "T2P 1J9", "Canada", "403-555-0102", "Alan Smith"},
    {"1125", "Smithson Renovations", "SMITHSON", "Edmonton", "AB", "T5J 0N3", "Canada", "780-555-0165", "Dana Smithson"},
    {"1130", "Coastal Timber Ltd.", "COASTAL", "Nanaimo", "BC", "V9R 5K1", "Canada", "250-555-0109", "Peter Lam"},
    {"1135", "Northern Lights Hotel", "NLIGHTS", "Whitehorse", "YT", "Y1A 2C6", "Canada", "867-555-0188", "Ruth Olsen"},
    {"1140", "Prairie Grain Co-op", "PRAIRIE", "Regina", "SK", "S4P 3Y2", "Canada", "306-555-0131", "Mark Friesen"},
    {"1145", "Lakeside Marina", "LAKESIDE", "Kenora", "ON", "P9N 1G8", "Canada", "807-555-0142", "Sue Wilson"},
    {"1150", "Maple Leaf Dental Clinic", "MAPLELF", "Toronto", "ON", "M5H 2N2", "Canada", "416-555-0190", "Anita Shah"},
    {"1155", "Capital City Printing", "CAPCITY", "Ottawa", "ON", "K1P 5J2", "Canada", "613-555-0127", "Luc Tremblay"},
    {"1160", "Harbour Fish Market", "HARBOUR", "Halifax", "NS", "B3J 1S9", "Canada", "902-555-0135", "Ian MacLeod"},
    {"1165", "Granite Peak Outfitters", "GRANITE", "Banff", "AB", "T1L 1A1", "Canada", "403-555-0158", "Jo Becker"},
    {"1170", "Riverside Veterinary", "RIVERVET", "Winnipeg", "MB", "R3C 4T3", "Canada", "204-555-0116", "Paul Nguyen"},
    {"1175", "Summit Engineering", "SUMMIT", "Burnaby", "BC", "V5H 4M2", "Canada", "604-555-0173", "Grace Chen"},
    {"1180", "Golden Wheat Bakery", "GOLDWHT", "Saskatoon", "SK", "S7K 1J5", "Canada", "306-555-0181", "Olga Petrenko"},
    {"1185", "Island Ferries Inc.", "ISLFERRY", "Charlottetown", "PE", "C1A 7K4", "Canada", "902-555-0106", "Neil Campbell"},
    {"1190", "Metro Office Furniture", "METRO", "Mississauga", "ON", "L5B 3C2", "Canada", "905-555-0149", "Raj Patel"},
    {"1195", "Westshore Landscaping", "WESTSHOR", "Langford", "BC", "V9B 2X8", "Canada", "250-555-0163", "Tom Harris"},
    {"1200", "Pacific Rim Imports", "PACRIM", "Seattle", "WA", "98101", "USA", "206-555-0120", "Amy Wong"},
    {"1205", "Desert Sun Resorts", "DESERTSN", "Phoenix", "AZ", "85004", "USA", "602-555-0137", "Carlos Vega"},
    {"1210", "Empire State Textiles", "EMPIRE", "New York", "NY", "10001", "USA", "212-555-0152", "Sarah Klein"},
    {"1215", "Great Lakes Shipping", "GRTLAKES", "Chicago", "IL", "60601", "USA", "312-555-0174", "Mike Kowalski"},
    {"1220", "Bayou Seafood Company", "BAYOU", "New Orleans", "LA", "70112", "USA", "504-555-0186", "Marie Landry"},
    {"1225", "Rocky Mountain Ski Shop", "ROCKYMTN", "Denver", "CO", "80202", "USA", "303-555-0198", "Jake Miller"},
    {"1230", "Rheinland Maschinenbau GmbH", "RHEINLND", "Cologne", "NRW", "50667", "Germany", "+49 221 555 0101", "Klaus Weber"},
    {"1235", "Société Lumière SA", "LUMIERE", "Lyon", "ARA", "69002", "France", "+33 4 55 50 01 02", "Claire Dubois"},
    {"1240", "Costa Verde Exportaciones", "COSTAVRD", "Valencia", "VC", "46002", "Spain", "+34 96 555 0103", "Javier Ruiz"},
    {"1245", "Thames Valley Instruments", "THAMES", "Reading", "BRK", "RG1 1AA", "United Kingdom", "+44 118 555 0104", "Emma Hughes"},
    {"1250", "Closed Account Ltd.", "CLOSED", "Toronto", "ON", "M4W 1A8", "Canada", "416-555-0155", "Nobody"},
};

// Six line texts, picked by the number of documents written so far modulo 6.
const char* const kDescriptions[] = {"Consulting services", "Hardware supplies", "Freight charges",
                                     "Monthly maintenance", "Installation", "Office furniture"};

// Only a multicurrency company gets foreign-currency customers; index 20 (1200) is USD and index
// 29 (1245) is GBP.
QString currencyOf(const CompanyInfo& c, int index)
{
    if (!c.multicurrency) return c.functionalCurrency;
    if (index >= 20 && index <= 25) return "USD";
    if (index >= 26 && index <= 28) return "EUR";
    if (index == 29) return "GBP";
    return c.functionalCurrency;
}

QString taxGroupOf(const CompanyInfo& c, const Customer& cu)
{
    const QString state = cu.state;
    // A USD company uses CA and NY groups and EXPORT for every other customer, Canadian ones
    // included.
    if (c.functionalCurrency == "USD") return state == "CA" ? "CA" : (state == "NY" ? "NY" : "EXPORT");
    if (QString(cu.country) != "Canada") return "EXPORT";
    if (state == "BC") return "BC";
    // The ON group also serves NS and PE; the other Canadian provinces and territories (AB, SK,
    // MB, YT) fall to GSTONLY.
    if (state == "ON" || state == "NS" || state == "PE") return "ON";
    return "GSTONLY";
}

// Functional-currency value of an amount in a customer currency, at the demo's base rates.
Decimal inFunctional(const CompanyInfo& c, const QString& currency, const Decimal& amount)
{
    if (currency == c.functionalCurrency) return amount;
    // The rates have seven decimals: USD 1.3650000, EUR 1.4800000, anything else 1.7200000. For
    // example, 100.00 USD becomes 136.50.
    long long units = currency == "USD" ? 13650000 : (currency == "EUR" ? 14800000 : 17200000);
    return amount.multiply(Decimal::fromUnits(units, 7), 2, Rounding::HalfAwayFromZero);
}

// Keeps state across every write call of one company load: batch and entry number the posted
// batches, and the three counters number the documents and give AR0002 its next invoice number.
struct DocumentWriter {
    Loader& l;
    const CompanyInfo& company;
    const QDate& today;
    int batch = 0;
    int entry = 0;
    int invoices = 0, debitNotes = 0, creditNotes = 0;

    void newBatchIfNeeded()
    {
        // A new batch starts on the first call (batch 0) and after every 12 entries; its date
        // moves one day later per batch, starting 89 days back.
        if (batch != 0 && entry < 12) return;
        ++batch;
        entry = 0;
        l.view("AR0031").set("CNTBTCH", batch).set("BTCHDESC", QString("Invoices batch %1").arg(batch))
            .set("DATEBTCH", today.addDays(-90 + batch)).set("BTCHTYPE", 1).set("BTCHSTTS", 3)
            .set("CNTINVCENT", 12).insert();
    }

    // One document: type 1 invoice, 2 debit note, 3 credit note. Returns its balance.
    Decimal write(const QString& customer, const QString& currency, int type, long long cents, int age,
                  bool paid, bool partial, int payments, int index)
    {
        newBatchIfNeeded();
        ++entry;
        QString number;
        int trx;
        if (type == 1) {
            // The first invoice is IN001001 (counter 1 plus 1000, padded to six digits); debit and
            // credit notes start at DN000001 and CN000001.
            number = QString("IN%1").arg(++invoices + 1000, 6, 10, QLatin1Char('0'));
            trx = 11;
        } else if (type == 2) {
            number = QString("DN%1").arg(++debitNotes, 6, 10, QLatin1Char('0'));
            trx = 21;
        } else {
            number = QString("CN%1").arg(++creditNotes, 6, 10, QLatin1Char('0'));
            trx = 31;
            // Credit notes are stored negative, so their original amount, balance and schedule are
            // negative and lower the customer's total.
            cents = -cents;
        }
        const QDate date = today.addDays(-age);
        const QDate due = date.addDays(30);
        const QDate discountDate = date.addDays(10);
        Decimal original = Decimal::fromUnits(cents, 2);
        // A partial document keeps three quarters of its amount with integer cents: 10000 leaves
        // 7500, and 10001 leaves 7501.
        Decimal balance = paid ? Decimal() : (partial ? Decimal::fromUnits(cents - cents / 4, 2) : original);
        // The 2% discount applies only to an unpaid, unpartial, single-payment invoice whose
        // discount date (date + 10 days) has not passed, so age must be at most 10. For example,
        // 250.00 gives 5.00.
        Decimal discount = (!paid && !partial && type == 1 && payments == 1 && discountDate >= today)
            ? original.multiply(Decimal::fromUnits(2, 2), 2, Rounding::HalfAwayFromZero)
            : Decimal();
        const QString po = QString("PO-%1-%2").arg(customer).arg(index);
        // Uses the invoice counter after its increment, so the first invoice gets ORD5001; notes
        // get no order number.
        const QString order = type == 1 ? QString("ORD%1").arg(invoices + 5000) : QString();
        const QString description = QString("%1 - %2").arg(kDescriptions[(invoices + debitNotes + creditNotes) % 6], date.toString("MMMM yyyy"));

        auto& doc = l.view("AR0036");
        doc.set("IDCUST", customer).set("IDINVC", number).set("IDORDERNBR", order).set("IDCUSTPO", po);
        doc.set("DATEINVC", date).set("DATEDUE", due).set("DATEDISC", type == 1 ? discountDate : QDate());
        doc.set("TRXTYPEID", trx).set("TRXTYPETXT", type).set("CODECURN", currency);
        // The rate is the functional value of one unit, i.e. the fixed rate from inFunctional.
        doc.set("RATEEXCHHC", currency == company.functionalCurrency ? Decimal(1) : inFunctional(company, currency, Decimal(1)));
        doc.set("AMTINVCTC", original).set("AMTDUETC", balance).set("AMTDISCTC", discount);
        doc.set("SWPAID", paid).set("CODETERM", payments > 1 ? "3PAY" : "NET30").set("CNTPAYMSCH", payments);
        if (paid) doc.set("IDRMIT", QString("CHK%1").arg(4000 + invoices));
        doc.insert();

        auto& head = l.view("AR0032");
        head.set("CNTBTCH", batch).set("CNTITEM", entry).set("IDCUST", customer).set("IDINVC", number);
        head.set("TEXTTRX", type).set("INVCDESC", description).set("DATEINVC", date).set("DATEDUE", due);
        head.set("CUSTPO", po).set("ORDRNBR", order).set("CODECURN", currency).set("AMTINVCTOT", original);
        head.insert();
        l.view("AR0033").set("CNTBTCH", batch).set("CNTITEM", entry).set("CNTLINE", 1)
            .set("IDDIST", type == 1 ? "SALESW" : "MISC").set("TEXTDESC", description)
            .set("IDACCTREV", type == 1 ? "4000200" : "4500").set("AMTEXTN", original).insert();

        // Scheduled payments: equal parts, the last one taking what is left.
        auto& sched = l.view("AR0037");
        auto& part = l.view("AR0034");
        // The balance as whole cents, split across payments like the original amount.
        long long balanceUnits = balance.rescaled(2, Rounding::HalfAwayFromZero).units();
        long long share = cents / payments, shareLeft = balanceUnits / payments;
        for (int p = 1; p <= payments; ++p) {
            bool last = p == payments;
            // The last part takes the rounding remainder: 10000 cents over 3 gives 3333, 3333 and
            // 3334.
            long long amount = last ? cents - share * (payments - 1) : share;
            long long remaining = last ? balanceUnits - shareLeft * (payments - 1) : shareLeft;
            QDate pdue = date.addDays(30 * p);
            sched.set("IDCUST", customer).set("IDINVC", number).set("CNTPAYM", p).set("IDORDRNBR", order);
            sched.set("IDCUSTPO", po).set("DATEINVC", date).set("DATEDUE", pdue);
            sched.set("DATEDISC", payments == 1 && type == 1 ? discountDate : QDate()).set("TXTTRXTYPE", type);
            sched.set("CODECURN", currency).set("AMTDUETC", money(amount)).set("AMTPYMRMTC", money(remaining));
            // A part is marked paid when the document is paid or that part has nothing left, as
            // with every part of a paid document.
            sched.set("AMTDSCRMTC", payments == 1 ? discount : Decimal()).set("SWPAID", paid || remaining == 0);
            if (paid) sched.set("IDRMIT", QString("CHK%1").arg(4000 + invoices));
            sched.insert();
            part.set("CNTBTCH", batch).set("CNTITEM", entry).set("CNTPAYM", p).set("DATEDUE", pdue)
                .set("AMTDUE", money(amount)).insert();
        }
        // The caller adds this balance to the customer's total due.
        return balance;
    }
};

}  // namespace

// Documents are written before each customer record because AMTBALDUET is the sum of their
// balances. The seed uses only the company ID's length and its first and last characters, so the
// ID must not be empty.
void loadCustomersAndDocuments(Loader& l, const CompanyInfo& c, const QDate& today)
{
    Sequence rng(std::uint64_t(c.id.size()) * 7919 + std::uint64_t(c.id.at(0).unicode()) * 104729
                 + std::uint64_t(c.id.at(c.id.size() - 1).unicode()));
    DocumentWriter docs{l, c, today};
    auto& cust = l.view("AR0024");
    int index = 0;
    for (const Customer& cu : kCustomers) {
        const QString currency = currencyOf(c, index);
        // The closed customer gets one paid invoice 200 days old, so its balance stays zero.
        const bool active = QString(cu.id) != "1250";
        // Customers outside Canada and the USA are INT; otherwise every third index (index % 3 ==
        // 2) is WHL and the rest are RTL.
        const QString group = QString(cu.country) == "Canada" || QString(cu.country) == "USA" ? (index % 3 == 2 ? "WHL" : "RTL") : "INT";
        Decimal total;
        if (active) {
            // Between 2 and 5 invoices per active customer, following index % 4.
            const int invoices = 2 + index % 4;
            for (int i = 0; i < invoices; ++i) {
                long long cents = 10000 + rng.between(0, 400000);
                // Ages run from 5 to 84 days back.
                int age = 5 + (index * 7 + i * 13) % 80;
                bool paid = i == 0 && index % 3 == 0;
                bool partial = !paid && (index + i) % 4 == 1;
                int payments = (index + i) % 5 == 0 ? 3 : 1;
                total += docs.write(cu.id, currency, 1, cents, age, paid, partial, payments, i + 1);
            }
            // A debit note for index % 3 == 1 and a credit note for index % 4 == 2; the credit
            // note's negative balance reduces the total.
            if (index % 3 == 1) total += docs.write(cu.id, currency, 2, 2500 + rng.between(0, 20000), 12 + index, false, false, 1, 8);
            if (index % 4 == 2) total += docs.write(cu.id, currency, 3, 1500 + rng.between(0, 15000), 20 + index, false, false, 1, 9);
        } else {
            docs.write(cu.id, currency, 1, 50000, 200, true, false, 1, 1);
        }
        cust.set("IDCUST", cu.id).set("TEXTSNAM", cu.shortName).set("IDGRP", group).set("NAMECUST", cu.name);
        cust.set("SWACTV", active).set("TEXTSTRE1", QString("%1 %2 Street").arg(100 + index * 23).arg(index % 2 ? "Commerce" : "Harbour"));
        cust.set("TEXTSTRE2", index % 5 == 0 ? QString("Unit %1").arg(index + 1) : QString());
        cust.set("NAMECITY", cu.city).set("CODESTTE", cu.state).set("CODEPSTL", cu.postal).set("CODECTRY", cu.country);
        cust.set("NAMECTAC", cu.contact).set("TEXTPHON1", cu.phone);
        // The second phone replaces the last two digits with 99: 604-555-0111 becomes
        // 604-555-0199.
        cust.set("TEXTPHON2", QString(cu.phone).left(QString(cu.phone).size() - 2) + "99");
        cust.set("EMAIL1", QString("accounts@%1.example").arg(QString(cu.shortName).toLower()));
        cust.set("CODECURN", currency).set("CODETERM", "NET30").set("CODETAXGRP", taxGroupOf(c, cu));
        cust.set("TAXSTTS1", group == "WHL" ? 2 : 1).set("TAXSTTS2", 1);
        // The home-currency balance uses the same fixed rates as each document's rate.
        cust.set("AMTCRLIMT", money(2500000)).set("AMTBALDUET", total).set("AMTBALDUEH", inFunctional(c, currency, total));
        cust.set("DATESTART", today.addDays(-900 - index * 11));
        cust.insert();
        ++index;
    }
    // The next invoice number continues after the last one written: with 80 invoices the last is
    // IN001080 and the sequence is set to 1081.
    l.view("AR0002").set("TEXTIVPF", "IN").set("CNTIVPFLEN", 6).set("CNTIVSEQ", 1001 + docs.invoices)
        .set("TEXTPPPF", "PY").set("CNTPPSEQ", 1).set("TEXTUCPF", "UC").set("CNTUCSEQ", 1)
        .set("TEXTRCPF", "RC").set("CNTRCSEQ", 1).set("TEXTMRPF", "MR").set("CNTMRSEQ", 1)
        .set("TEXTCKPF", "RN").set("CNTCKSEQ", 1).insert();
}

namespace {

// Tells `progress` of every kProgressStep records written, and of the last.
constexpr int kProgressStep = 1000;
// A null progress callback is skipped. For 2500 records it is called at 1000, 2000 and 2500.
void tell(const LoadProgress& progress, int done, int total)
{
    if (progress && (done % kProgressStep == 0 || done == total)) progress(done, total);
}

}  // namespace

// Returns the first number used. Numbering continues after the highest existing ID of the form C
// plus seven digits, so IDs of any other form are ignored; all inserts are committed once, at the
// end.
int addCustomers(const QString& databasePath, int count, const QDate& today, const LoadProgress& progress)
{
    Loader l(databasePath);
    int first = 1;
    {
        // The fixed-width GLOB pattern makes text MAX equal numeric MAX.
        auto q = l.db().query("SELECT MAX(IDCUST) FROM ar_customers WHERE IDCUST GLOB 'C[0-9][0-9][0-9][0-9][0-9][0-9][0-9]'");
        // mid(1) drops the leading C: C0000042 gives 43 as the first new number.
        if (q.step() && !q.isNull(0)) first = q.text(0).mid(1).toInt() + 1;
    }
    auto& cust = l.view("AR0024");
    static const char* const cities[] = {"Vancouver", "Toronto", "Calgary", "Montreal", "Halifax", "Regina"};
    for (int n = first; n < first + count; ++n) {
        const QString id = QString("C%1").arg(n, 7, 10, QLatin1Char('0'));
        // Every third number (n % 3 == 0) is WHL; the short name keeps only the last six digits.
        cust.set("IDCUST", id).set("TEXTSNAM", QString("CUST%1").arg(n % 1000000)).set("IDGRP", n % 3 ? "RTL" : "WHL");
        cust.set("NAMECUST", QString("Customer %1 Ltd.").arg(n, 7, 10, QLatin1Char('0')));
        cust.set("TEXTSTRE1", QString("%1 Main Street").arg(n % 9000 + 1)).set("NAMECITY", cities[n % 6]);
        cust.set("CODESTTE", "BC").set("CODEPSTL", "V6B 1A1").set("CODECTRY", "Canada");
        cust.set("TEXTPHON1", QString("604-555-%1").arg(n % 10000, 4, 10, QLatin1Char('0')));
        cust.set("CODECURN", "CAD").set("CODETERM", "NET30").set("DATESTART", today.addDays(-(n % 2000)));
        cust.insert();
        tell(progress, n - first + 1, count);
    }
    l.commit();
    return first;
}

// Document numbers always start at D0000001 for the given customer; the customer is checked before
// anything is written.
void addDocuments(const QString& databasePath, const QString& customerId, int count, const QDate& today,
                  const LoadProgress& progress)
{
    Loader l(databasePath);
    {
        const engine::ViewDef& customers = *engine::Catalog::instance().find(QStringLiteral("AR0024"));
        // Looks up the table column behind the view's IDCUST field through the catalogue rather
        // than writing the column name in the query.
        const QString column = customers.columns()[size_t(customers.columnOf(customers.indexOf(QStringLiteral("IDCUST"))))];
        auto q = l.db().query(QStringLiteral("SELECT 1 FROM %1 WHERE \"%2\" = ?").arg(customers.table(), column).toStdString());
        q.bind(1, customerId);
        if (!q.step())
            throw std::runtime_error(QStringLiteral("There is no customer %1 in this company: no documents were added.")
                                         .arg(customerId)
                                         .toStdString());
    }
    auto& doc = l.view("AR0036");
    auto& sched = l.view("AR0037");
    for (int n = 1; n <= count; ++n) {
        const QString number = QString("D%1").arg(n, 7, 10, QLatin1Char('0'));
        // Dates cycle back over the last 365 days; n = 365 gives today again.
        const QDate date = today.addDays(-(n % 365));
        // Amounts vary with n as 10000 plus (n × 7919) mod 500000, so they repeat for the same n
        // on each run.
        const Value amount = money(10000 + (n * 7919) % 500000);
        doc.set("IDCUST", customerId).set("IDINVC", number).set("DATEINVC", date).set("DATEDUE", date.addDays(30));
        doc.set("TRXTYPEID", 11).set("TRXTYPETXT", 1).set("CODECURN", "CAD").set("AMTINVCTC", amount);
        doc.set("AMTDUETC", amount).set("SWPAID", false).set("CNTPAYMSCH", 1);
        doc.insert();
        sched.set("IDCUST", customerId).set("IDINVC", number).set("CNTPAYM", 1).set("DATEINVC", date);
        sched.set("DATEDUE", date.addDays(30)).set("TXTTRXTYPE", 1).set("CODECURN", "CAD");
        sched.set("AMTDUETC", amount).set("AMTPYMRMTC", amount).set("SWPAID", false);
        sched.insert();
        tell(progress, n, count);
    }
    l.commit();
}

}  // namespace vq::xapi::demo
