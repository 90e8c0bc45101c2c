#include "DemoCompanyTest.h"
#include "core/lookups/CustomerLookups.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"

using namespace vq::core;
using vq::Decimal;

namespace {

Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

class CustomerLookups : public vq::test::DemoCompanyTest {};

TEST_F(CustomerLookups, SelectsTheCustomerByItsTrimmedNumber)
{
    struct Case {
        QString typed;
        QString batchCurrency;
        QString id, name, city, currency;
        const char* rate;
    };
    // Today's demo rate of one US dollar is 1.365 Canadian dollars.
    const Case cases[] = {
        {"  1100 ", "CAD", "1100", "Ronald Black Contracting", "Vancouver", "CAD", "1"},
        {"1200", "CAD", "1200", "Pacific Rim Imports", "Seattle", "USD", "1.365"},
        {"1200", "USD", "1200", "Pacific Rim Imports", "Seattle", "USD", "1"},
        {"1250", "CAD", "1250", "Closed Account Ltd.", "Toronto", "CAD", "1"},  // inactive
    };
    for (const Case& c : cases) {
        Clear_CustomerInfo();
        Get_SelectedCustomer(c.typed, c.batchCurrency);
        const std::string label = c.id.toStdString();
        EXPECT_EQ(g_strCustID, c.id) << label;
        EXPECT_EQ(g_strCustName, c.name) << label;
        EXPECT_EQ(g_strCustCity, c.city) << label;
        EXPECT_EQ(g_strCustCurrency, c.currency) << label;
        EXPECT_EQ(g_sngExchangeRate, dec(c.rate)) << label;
        EXPECT_TRUE(boxes().empty()) << label;
    }
    // Every text is trimmed; the balance is the customer's balance due, exact.
    Get_SelectedCustomer("1100", "CAD");
    auto view = vqSession->openView("AR0024", "AR");
    view->put("IDCUST", "1100");
    ASSERT_TRUE(view->read());
    EXPECT_EQ(g_dblCustBalance, view->get("AMTBALDUET").toDecimal());
    EXPECT_FALSE(g_dblCustBalance.isZero());
    for (const QString& text : {g_strCustGroup, g_strCustAddress1, g_strCustState, g_strCustPostal, g_strCustCountry,
                                g_strCustPhone, g_strCustFax, g_strCustContact, g_strCustEmail}) {
        EXPECT_FALSE(text.isEmpty());
        EXPECT_EQ(text, text.trimmed());
    }
    EXPECT_EQ(g_strCustPhone, "604-555-0111");
    EXPECT_EQ(g_strCustEmail, "accounts@rblack.example");
}

TEST_F(CustomerLookups, UnknownCustomerKeepsTheCurrentOne)
{
    Get_SelectedCustomer("1100", "CAD");
    struct Case {
        QString typed;
        const char* title;
        const char* text;  // part of the box's text
    };
    const Case cases[] = {
        {"9999", "Cannot Find Customer", "Customer Number does not exist.\r\nPlease use Customer Finder."},
        {"", "Cannot Find Customer", "Customer Number does not exist.\r\nPlease use Customer Finder."},
        // Longer than a customer number: the ERP refuses it instead of reading a cut one.
        {"1100\" OR IDCUST > \"", "Sage Accpac Error", "is longer than 12 characters"},
        {"1100" + QString(8, ' ') + "X", "Sage Accpac Error", "is longer than 12 characters"},
    };
    for (const Case& c : cases) {
        Get_SelectedCustomer(c.typed, "CAD");
        ASSERT_EQ(boxes().size(), 1u) << c.typed.toStdString();
        EXPECT_EQ(boxes()[0].title, c.title);
        EXPECT_TRUE(boxes()[0].text.contains(c.text)) << boxes()[0].text.toStdString();
        vq::test::messageBoxes().clear();
        EXPECT_EQ(g_strCustID, "1100");
        EXPECT_EQ(g_sngExchangeRate, Decimal(1));
    }
}

TEST_F(CustomerLookups, SingleCurrencyCompanyLooksUpNoRate)
{
    signOn("OLDLTD");  // has no rate table at all: a look-up would show "Exchange Rate Not Found"
    Get_SelectedCustomer("1200", "USD");
    EXPECT_EQ(g_strCustID, "1200");
    EXPECT_EQ(g_sngExchangeRate, Decimal(1));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(CustomerLookups, ExchangeRateOfTheDay)
{
    struct Case {
        int daysFromToday;
        QString source, home;
        const char* rate;
        bool notFound;
    };
    const Case cases[] = {
        {0, "USD", "CAD", "1.365", false},
        {0, " usd ", "CAD", "1", true},  // codes are compared as stored
        {-1, "USD", "CAD", "1.364", false},
        {-2, "USD", "CAD", "1", true},  // rates of yesterday and last week only
        {1, "USD", "CAD", "1", true},
        {0, "CAD", "CAD", "1", true},
        {0, "USD\" OR SOURCECUR <> \"", "CAD", "1", true},
    };
    for (const Case& c : cases) {
        vq::clock::setFixed(QDateTime(today().addDays(c.daysFromToday), QTime(9, 0)));
        EXPECT_EQ(Return_ExchangeRate(c.source, c.home), dec(c.rate)) << c.source.toStdString() << c.daysFromToday;
        EXPECT_EQ(onlyBoxTitle(), c.notFound ? "Exchange Rate Not Found" : "") << c.source.toStdString();
    }
}

TEST_F(CustomerLookups, ClearingSetsTheRateToZeroAndKeepsTaxClasses)
{
    Get_SelectedCustomer("1100", "CAD");
    g_strCustTaxClass1 = "2";
    Clear_CustomerInfo();
    EXPECT_EQ(g_strCustID, "");
    EXPECT_EQ(g_strCustName, "");
    EXPECT_EQ(g_strCustCurrency, "");
    EXPECT_TRUE(g_dblCustBalance.isZero());
    EXPECT_TRUE(g_sngExchangeRate.isZero());
    EXPECT_EQ(g_strCustTaxClass1, "2");
}

TEST_F(CustomerLookups, TaxClassesAndTaxGroup)
{
    // Customer 1100 has class 1 for authorities 1 and 2 and none (0) for the others.
    g_strCustTaxClass1 = "9";
    g_strCustTaxClass3 = "kept";
    Get_APCustomerInfo(" 1100 ");
    EXPECT_EQ(g_strCustTaxClass1, "1");
    EXPECT_EQ(g_strCustTaxClass2, "1");
    EXPECT_EQ(g_strCustTaxClass3, "kept");
    EXPECT_EQ(g_strCustTaxClass4, "");

    Get_APCustomerInfo("9999");
    EXPECT_EQ(g_strCustTaxClass1, "1");
    EXPECT_TRUE(boxes().empty());

    EXPECT_EQ(vq::vb::Trim(Return_CustomerTaxGroup(" 1100")), "BC");
    EXPECT_EQ(Return_CustomerTaxGroup("1100").size(), 12);  // as stored, not trimmed
    EXPECT_EQ(Return_CustomerTaxGroup("9999"), "");
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
