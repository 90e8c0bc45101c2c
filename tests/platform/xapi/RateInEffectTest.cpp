// The exchange rate in effect: the ERP's rate look-up (CS0016) and the rate a receipt entry
// converted into its customer's currency is stored at. The demo's SAMLTD (CAD) holds rates of
// rate type SP dated 30 and 7 days ago, yesterday and today (GBP: 1.690, 1.713, 1.719, 1.720 CAD;
// USD: 1.335, 1.358, 1.364, 1.365 CAD), and of rate type AV of today only.

#include "ReceiptRulesFixture.h"

using namespace vq;
using namespace vq::xapi;
using namespace vq::xapi::support;

namespace {

class RateInEffectTest : public ReceiptRulesTest {
protected:
    // The look-up's answer: "rate|date" (the date as days from today), or "none".
    QString lookedUp(const QString& home, const QString& source, const QString& rateType, int daysFromToday)
    {
        auto lookup = session->openView("CS0016", "CS");
        lookup->init();
        lookup->put("HOMECUR", home);
        lookup->put("SOURCECUR", source);
        lookup->put("RATETYPE", rateType);
        lookup->put("RATEDATE", site.today().addDays(daysFromToday));
        lookup->process();
        const Decimal rate = lookup->get("RATE").toDecimal();
        if (rate.isZero()) {
            EXPECT_FALSE(lookup->get("RATEFOUND").toDate().isValid());
            return "none";
        }
        return rate.format(7) + "|" + QString::number(site.today().daysTo(lookup->get("RATEFOUND").toDate()));
    }

    // Removes the company's rates from `source` into CAD of the rate type, dated as given (days
    // from today; all when empty).
    void removeRates(const QString& source, const QString& rateType, const std::vector<int>& days = {})
    {
        auto rates = session->openView("CS0006", "CS");
        rates->browse("HOMECUR = CAD AND RATETYPE = " + rateType + " AND SOURCECUR = " + source, true);
        while (rates->fetch()) {
            const qint64 age = rates->get("RATEDATE").toDate().daysTo(site.today());
            if (days.empty() || std::find(days.begin(), days.end(), -int(age)) != days.end()) rates->remove();
        }
    }

    // Puts a rate from `source` into CAD of rate type SP, dated `daysFromToday`, with its Date
    // Matching and Rate Operation (replacing the one of that date).
    void putRate(const QString& source, int daysFromToday, const char* rate, int dateMatching, int operation)
    {
        auto rates = session->openView("CS0006", "CS");
        rates->put("HOMECUR", "CAD");
        rates->put("RATETYPE", "SP");
        rates->put("SOURCECUR", source);
        rates->put("RATEDATE", site.today().addDays(daysFromToday));
        const bool stored = rates->read();
        rates->put("RATE", rate);
        rates->put("DATEMATCH", dateMatching);
        rates->put("RATEOPER", operation);
        if (stored) rates->update();
        else rates->insert();
    }

    // A misc. receipt of 100.00 for `customer` with one line of 100.00, its rate put or not;
    // inserted.
    void insertReceipt(const Keyed& k, const char* rate = nullptr, const QDate& rateDate = {})
    {
        ReceiptViews v = newMiscReceipt(k, "100.00");
        v.entries->put("IDCUST", k.customer);
        v.entries->put("SWCALCTX", false);
        if (rate) v.entries->put("RATEEXCHTC", rate);
        if (rateDate.isValid()) v.entries->put("RATEDATE", rateDate);
        v.lines->init();
        v.lines->put("IDDISTCODE", "SERV");
        v.lines->put("AMTDIST", "100.00");
        v.lines->insert();
        v.entries->insert();
    }
};

TEST_F(RateInEffectTest, TheLookUpTakesTheLatestRateOfItsTypeOnOrBeforeTheDate)
{
    open("SAMLTD");
    struct Case {
        const char* home;
        const char* source;
        const char* rateType;
        int daysFromToday;
        const char* found;
    };
    const Case cases[] = {
        {"CAD", "GBP", "SP", 0, "1.7200000|0"},
        {"CAD", "GBP", "SP", 3, "1.7200000|0"},     // a later date: the latest rate holds
        {"CAD", "GBP", "SP", -1, "1.7190000|-1"},
        {"CAD", "GBP", "SP", -2, "1.7130000|-7"},   // between two rates: the earlier one
        {"CAD", "GBP", "SP", -30, "1.6900000|-30"},
        {"CAD", "GBP", "SP", -31, "none"},          // before the first rate
        {"CAD", "GBP", "AV", -1, "none"},           // each rate type its own: AV has today's only
        {"CAD", "GBP", "AV", 0, "1.7225000|0"},
        {"CAD", "GBP", "", -1, "1.7190000|-1"},     // blank: the company's rate type (SP)
        {"USD", "CAD", "SP", 0, "0.7326007|0"},
        {"CAD", "CAD", "SP", -100, "1.0000000|-100"},  // one currency is its own at 1
        {"CAD", "JPY", "SP", 0, "none"},            // a currency without rates
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.home << "<" << c.source << " " << c.rateType << " " << c.daysFromToday);
        EXPECT_EQ(lookedUp(c.home, c.source, c.rateType, c.daysFromToday), c.found);
    }
    // Today's rates gone, yesterday's is in effect today.
    removeRates("GBP", "SP", {0});
    EXPECT_EQ(lookedUp("CAD", "GBP", "SP", 0), "1.7190000|-1");
}

// Each rate says which dates it serves (Date Matching) and how it converts (Rate Operation): a
// rate dated on the date serves it whatever its matching; else the nearest one before it when
// it matches dates after it (Date Before), else the nearest one after it when it matches dates
// before it (Date After); an Exact Match rate serves its own date only. A Divide rate converts
// by dividing: the look-up answers it as the multiplier it stands for.
TEST_F(RateInEffectTest, TheRateTablesDateMatchingAndRateOperationAreFollowed)
{
    open("SAMLTD");
    // Yen (no rates in the demo): -10 Date Before 0.01, -5 Exact 0.012, +5 Date After 0.009;
    // -20 Divide 125 (a yen is 1/125 CAD).
    putRate("JPY", -20, "125", 2, 2);
    putRate("JPY", -10, "0.01", 2, 1);
    putRate("JPY", -5, "0.012", 1, 1);
    putRate("JPY", 5, "0.009", 3, 1);
    const std::pair<int, const char*> cases[] = {
        {-21, "none"},           // before every rate: the nearest after matches dates after it only
        {-20, "0.0080000|-20"},  // a Divide rate: 1 / 125
        {-15, "0.0080000|-20"},  // the nearest before matches dates after it
        {-10, "0.0100000|-10"},
        {-8, "0.0100000|-10"},
        {-5, "0.0120000|-5"},    // the exact rate on its date
        {-3, "0.0090000|5"},     // the nearest before is exact: the nearest after matches dates before it
        {5, "0.0090000|5"},
        {6, "none"},             // the nearest before matches dates before it only
    };
    for (const auto& [days, found] : cases) {
        SCOPED_TRACE(days);
        EXPECT_EQ(lookedUp("CAD", "JPY", "SP", days), found);
    }

    // A pound at today's rate recorded as Divide 0.5 is 2 CAD: a receipt of 100.00 CAD from customer
    // 1245 (GBP) is 50.00 GBP, and stores the rate as the multiplier 2 (dividing by 0.5 read as
    // multiplying would store 200.00).
    putRate("GBP", 0, "0.5", 2, 2);
    const Keyed k = keyed("1245", "100.00");
    insertReceipt(k);
    auto e = storedEntry(k);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->get("RATEEXCHTC").toDecimal().format(7), "2.0000000");
    EXPECT_EQ(money(*e, "AMTRMITTC"), "50.00");
}

// A receipt from a customer paying in pounds into a batch in Canadian dollars: converted at the
// rate put; without one at the rate in effect on its rate date (blank: the receipt date), which
// it holds with the rate's date; with none in effect it is refused, saying why, and nothing is
// stored. A customer in the batch's currency is at 1.
TEST_F(RateInEffectTest, AConvertedEntryIsStoredAtTheRateInEffectOrRefused)
{
    open("SAMLTD");
    struct Case {
        const char* name;
        const char* customer;
        std::function<void()> tables;  // what the tables hold for the case
        const char* ratePut;
        int rateDatePut;  // days from today; 1: none put
        const char* rate;  // stored RATEEXCHTC|RATEDATE (days from today)|AMTRMITTC, or "refused"
    };
    const Case cases[] = {
        {"a customer in the batch's currency", "1100", [] {}, nullptr, 1, "1.0000000||100.00"},
        {"the rate of today", "1245", [] {}, nullptr, 1, "1.7200000|0|58.14"},
        {"a rate date put", "1245", [] {}, nullptr, -1, "1.7190000|-1|58.17"},
        {"a rate put", "1245", [] {}, "1.5", 0, "1.5000000|0|66.67"},
        {"rates of yesterday only", "1245", [this] { removeRates("GBP", "SP", {0}); }, nullptr, 1, "1.7190000|-1|58.17"},
        {"no rate at all", "1245", [this] { removeRates("GBP", "SP"); }, nullptr, 1, "refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.tables();
        const Keyed k = keyed(c.customer, "100.00");
        const QDate rateDate = c.rateDatePut == 1 ? QDate() : site.today().addDays(c.rateDatePut);
        if (QLatin1String(c.rate) == QLatin1String("refused")) {
            try {
                insertReceipt(k, c.ratePut, rateDate);
                ADD_FAILURE() << "saved without a rate";
            } catch (const VbError& e) {
                EXPECT_TRUE(e.description().contains(QString("No exchange rate from GBP into CAD (rate type SP) is in effect "
                                                             "on %1. Entry %2 for customer 1245 cannot be saved without a rate.")
                                                         .arg(site.today().toString("yyyy-MM-dd"), k.entry)))
                    << e.description().toStdString();
            }
            session->errors().clear();
            EXPECT_FALSE(storedEntry(k)) << "nothing is stored at a rate nobody gave";
            continue;
        }
        insertReceipt(k, c.ratePut, rateDate);
        auto e = storedEntry(k);
        ASSERT_TRUE(e);
        const QDate stored = e->get("RATEDATE").toDate();
        EXPECT_EQ(e->get("RATEEXCHTC").toDecimal().format(7) + "|" +
                      (stored.isValid() ? QString::number(site.today().daysTo(stored)) : QString()) + "|" +
                      money(*e, "AMTRMITTC"),
                  c.rate);
    }
}

}  // namespace
