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
        CustomerRecord customer;
        EXPECT_TRUE(Get_SelectedCustomer(c.typed, c.batchCurrency, customer));
        const std::string label = c.id.toStdString();
        EXPECT_EQ(customer.strCustID, c.id) << label;
        EXPECT_EQ(customer.strCustName, c.name) << label;
        EXPECT_EQ(customer.strCustCity, c.city) << label;
        EXPECT_EQ(customer.strCustCurrency, c.currency) << label;
        EXPECT_EQ(customer.sngExchangeRate, dec(c.rate)) << label;
        EXPECT_TRUE(boxes().empty()) << label;
    }
    // Every text is trimmed; the balance is the customer's balance due, exact.
    CustomerRecord c;
    Get_SelectedCustomer("1100", "CAD", c);
    auto view = vqSession->openView("AR0024", "AR");
    view->put("IDCUST", "1100");
    ASSERT_TRUE(view->read());
    EXPECT_EQ(c.dblCustBalance, view->get("AMTBALDUET").toDecimal());
    EXPECT_FALSE(c.dblCustBalance.isZero());
    for (const QString& text : {c.strCustGroup, c.strCustAddress1, c.strCustState, c.strCustPostal, c.strCustCountry,
                                c.strCustPhone, c.strCustFax, c.strCustContact, c.strCustEmail}) {
        EXPECT_FALSE(text.isEmpty());
        EXPECT_EQ(text, text.trimmed());
    }
    EXPECT_EQ(c.strCustPhone, "604-555-0111");
    EXPECT_EQ(c.strCustEmail, "accounts@rblack.example");
}

TEST_F(CustomerLookups, UnknownCustomerKeepsTheCurrentOne)
{
    CustomerRecord customer;
    Get_SelectedCustomer("1100", "CAD", customer);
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
        EXPECT_FALSE(Get_SelectedCustomer(c.typed, "CAD", customer));
        ASSERT_EQ(boxes().size(), 1u) << c.typed.toStdString();
        EXPECT_EQ(boxes()[0].title, c.title);
        EXPECT_TRUE(boxes()[0].text.contains(c.text)) << boxes()[0].text.toStdString();
        vq::test::messageBoxes().clear();
        EXPECT_EQ(customer.strCustID, "1100");
        EXPECT_EQ(customer.sngExchangeRate, Decimal(1));
    }
}

// A customer taken for a receipt is one the ERP takes receipts for: an inactive one is refused
// like an unknown one, with the ERP's reason, and the current customer stays.
TEST_F(CustomerLookups, AnInactiveCustomerIsNotTakenForAReceipt)
{
    CustomerRecord customer;
    ASSERT_TRUE(Get_ReceiptCustomer("1100", "CAD", customer));
    EXPECT_TRUE(Check_ReceiptCustomer("1200"));
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(Get_ReceiptCustomer("1250", "CAD", customer));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Customer Cannot Be Used");
    EXPECT_EQ(boxes()[0].text, "Customer 1250 (Closed Account Ltd.) is inactive; no receipt can be entered for it.\r\n"
                               "Please choose another customer.");
    EXPECT_EQ(customer.strCustID, "1100");
    vq::test::messageBoxes().clear();
    EXPECT_FALSE(Get_ReceiptCustomer("9999", "CAD", customer));
    EXPECT_EQ(onlyBoxTitle(), "Cannot Find Customer");
    EXPECT_EQ(customer.strCustID, "1100");
    EXPECT_EQ(vqSession->errors().count(), 0) << "the ERP's list is left empty";
}

TEST_F(CustomerLookups, SingleCurrencyCompanyLooksUpNoRate)
{
    signOn("OLDLTD");  // has no rate table at all: a look-up would show "Exchange Rate Not Found"
    CustomerRecord customer;
    Get_SelectedCustomer("1200", "USD", customer);
    EXPECT_EQ(customer.strCustID, "1200");
    EXPECT_EQ(customer.sngExchangeRate, Decimal(1));
    EXPECT_TRUE(boxes().empty());
}

// The rate in effect: the rate of the day, else the latest one dated before it (the demo holds
// rates of 30 and 7 days ago, yesterday and today); with none in effect the box, and no rate.
TEST_F(CustomerLookups, ExchangeRateInEffect)
{
    struct Case {
        int daysFromToday;
        QString source, home;
        const char* rate;
        int rateDaysFromToday;  // the date of the rate found
        const char* box;
    };
    const char* notFound = "Exchange Rate Not Found";
    const Case cases[] = {
        {0, "USD", "CAD", "1.365", 0, ""},
        {-1, "USD", "CAD", "1.364", -1, ""},
        {-2, "USD", "CAD", "1.358", -7, ""},  // last week's is the latest before
        {1, "USD", "CAD", "1.365", 0, ""},    // today's holds tomorrow too
        {-31, "USD", "CAD", "0", 0, notFound},
        {0, " usd ", "CAD", "0", 0, notFound},  // codes are compared as stored
        {0, "CAD", "CAD", "1", 0, ""},          // one currency is its own at 1
        // Text that no currency code holds finds no rate (the ERP refuses it as a code).
        {0, "USD\" OR SOURCECUR <> \"", "CAD", "0", 0, "Sage Accpac Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.toStdString() + " " + std::to_string(c.daysFromToday));
        vq::clock::setFixed(QDateTime(today().addDays(c.daysFromToday), QTime(9, 0)));
        const ExchangeRate found = Find_ExchangeRate(c.source, c.home);
        EXPECT_EQ(found.rate, dec(c.rate));
        EXPECT_EQ(found.date, found.rate.isZero() ? QDate() : today().addDays(c.rateDaysFromToday));
        EXPECT_EQ(onlyBoxTitle(), c.box);
        EXPECT_EQ(Return_ExchangeRate(c.source, c.home), dec(c.rate));
        vq::test::messageBoxes().clear();
    }
}

TEST_F(CustomerLookups, ClearingSetsTheRateToZero)
{
    CustomerRecord customer;
    Get_SelectedCustomer("1100", "CAD", customer);
    Clear_CustomerInfo(customer);
    EXPECT_EQ(customer.strCustID, "");
    EXPECT_EQ(customer.strCustName, "");
    EXPECT_EQ(customer.strCustCurrency, "");
    EXPECT_TRUE(customer.dblCustBalance.isZero());
    EXPECT_TRUE(customer.sngExchangeRate.isZero());
}

TEST_F(CustomerLookups, TaxClassesAndTaxGroup)
{
    // Customer 1100 has class 1 for authorities 1 and 2 and none (0) for the others.
    std::array<QString, 5> classes{"9", "", "kept", "", ""};
    Get_APCustomerInfo(" 1100 ", classes);
    EXPECT_EQ(classes[0], "1");
    EXPECT_EQ(classes[1], "1");
    EXPECT_EQ(classes[2], "kept");
    EXPECT_EQ(classes[3], "");

    Get_APCustomerInfo("9999", classes);
    EXPECT_EQ(classes[0], "1");
    EXPECT_TRUE(boxes().empty());

    EXPECT_EQ(vq::vb::Trim(Return_CustomerTaxGroup(" 1100")), "BC");
    EXPECT_EQ(Return_CustomerTaxGroup("1100").size(), 12);  // as stored, not trimmed
    EXPECT_EQ(Return_CustomerTaxGroup("9999"), "");
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
