#include "core/lookups/CustomerLookups.h"

#include "core/lookups/ErpAccess.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"
#include "platform/xapi/FilterText.h"

#include <array>

namespace vq::core {

namespace {

// The customer record of the trimmed number, read into a fresh customer view; null when the
// customer does not exist.
std::shared_ptr<xapi::View> readCustomer(const QString& customerNumber)
{
    auto customers = erp::openView(QStringLiteral("AR0024"), QStringLiteral("AR"));
    customers->put(QStringLiteral("IDCUST"), vb::Trim(customerNumber));
    if (customers->read()) return customers;
    customers->close();
    return nullptr;
}

// Why the ERP takes no receipt for the customer, in its own words: the customer is put into a
// receipt entry as the posting puts it. Empty when it takes one, or does not know the customer.
QString receiptRefusalOf(const QString& customerNumber)
{
    if (!readCustomer(customerNumber)) return {};
    return erp::refusalOfPut(QStringLiteral("AR0042"), QStringLiteral("IDCUST"), vb::Trim(customerNumber));
}

}  // namespace

bool Check_ReceiptCustomer(const QString& customerNumber)
{
    return erp::reportingFailure("Check_ReceiptCustomer", false, [&] {
        const QString refusal = receiptRefusalOf(customerNumber);
        if (refusal.isEmpty()) return true;
        ui::MsgBox(refusal + QStringLiteral("\r\nPlease choose another customer."),
                   ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Customer Cannot Be Used"));
        return false;
    });
}

bool Get_ReceiptCustomer(const QString& customerNumber, const QString& batchCurrency, CustomerRecord& customer)
{
    CustomerRecord read;
    if (!Get_SelectedCustomer(customerNumber, batchCurrency, read)) return false;
    if (!Check_ReceiptCustomer(read.strCustID)) return false;
    customer = read;
    return true;
}

bool Get_SelectedCustomer(const QString& customerNumber, const QString& batchCurrency, CustomerRecord& found)
{
    bool read = false;
    erp::reportingFailure("Get_SelectedCustomer", [&] {
        auto customer = readCustomer(customerNumber);
        if (!customer) {
            ui::MsgBox(QStringLiteral("Customer Number does not exist.\r\nPlease use Customer Finder."),
                       ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Cannot Find Customer"));
            return;
        }
        auto text = [&](const char* field) { return erp::trimmedText(*customer, QLatin1String(field)); };
        CustomerRecord c;
        c.strCustID = vb::Trim(customerNumber);
        c.strCustName = text("NAMECUST");
        c.strCustGroup = text("IDGRP");
        c.strCustCity = text("NAMECITY");
        c.strCustState = text("CODESTTE");
        c.strCustCountry = text("CODECTRY");
        c.strCustPhone = text("TEXTPHON1");
        c.strCustAddress1 = text("TEXTSTRE1");
        c.strCustAddress2 = text("TEXTSTRE2");
        c.strCustFax = text("TEXTPHON2");
        c.strCustEmail = text("EMAIL1");
        c.strCustContact = text("NAMECTAC");
        c.strCustPostal = text("CODEPSTL");
        c.strCustCurrency = text("CODECURN");

        if (erp::session().company().multicurrency && batchCurrency != c.strCustCurrency)
            c.sngExchangeRate = Return_ExchangeRate(c.strCustCurrency, batchCurrency);
        else
            c.sngExchangeRate = Decimal(1);
        c.dblCustBalance = customer->get(QStringLiteral("AMTBALDUET")).toDecimal();
        customer->close();
        found = c;
        read = true;
    });
    return read;
}

void Clear_CustomerInfo(CustomerRecord& customer) { customer = CustomerRecord(); }

Decimal Return_ExchangeRate(const QString& sourceCurrency, const QString& homeCurrency)
{
    Decimal rate;
    erp::reportingFailure("Return_ExchangeRate", [&] {
        const QString rateType = vb::Trim(erp::session().company().rateType);
        auto rates = erp::openView(QStringLiteral("CS0006"), QStringLiteral("CS"));
        rates->init();
        rates->setOrder(0);
        using namespace xapi::FilterText;
        rates->browse(allOf({condition(QStringLiteral("HOMECUR"), QStringLiteral("="), vb::Trim(homeCurrency)),
                             condition(QStringLiteral("RATETYPE"), QStringLiteral("="), rateType),
                             condition(QStringLiteral("SOURCECUR"), QStringLiteral("="), vb::Trim(sourceCurrency))}),
                      true);
        const QDate today = clock::today();
        bool found = false;
        while (!found && rates->fetch()) {
            if (rates->get(QStringLiteral("RATEDATE")).toDate() != today) continue;
            rate = rates->get(QStringLiteral("RATE")).toDecimal();
            found = true;
        }
        if (!found || rate.isZero()) {
            ui::MsgBox(QStringLiteral("The Currrency Exchange rate could not be found."),
                       ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Exchange Rate Not Found"));
            rate = Decimal(1);
        }
    });
    return rate;
}

void Get_APCustomerInfo(const QString& customerNumber, std::array<QString, 5>& classes)
{
    erp::reportingFailure("Get_APCustomerInfo", [&] {
        auto customer = readCustomer(customerNumber);
        if (!customer) return;
        for (int n = 1; n <= 5; ++n) {
            const xapi::Value taxClass = customer->get(QStringLiteral("TAXSTTS%1").arg(n));
            if (taxClass.toDecimal() > Decimal(0)) classes[std::size_t(n - 1)] = vb::Trim(taxClass.toString());
        }
        customer->close();
    });
}

QString Return_CustomerTaxGroup(const QString& customerNumber)
{
    QString group;
    erp::reportingFailure("Return_CustomerTaxGroup", [&] {
        auto customer = readCustomer(customerNumber);
        if (!customer) return;
        group = customer->get(QStringLiteral("CODETAXGRP")).toString();
        customer->close();
    });
    return group;
}

}  // namespace vq::core
