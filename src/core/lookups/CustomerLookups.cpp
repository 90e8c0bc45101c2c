#include "core/lookups/CustomerLookups.h"

#include "core/Globals.h"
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

}  // namespace

void Get_SelectedCustomer(const QString& customerNumber, const QString& batchCurrency)
{
    erp::reportingFailure("Get_SelectedCustomer", [&] {
        auto customer = readCustomer(customerNumber);
        if (!customer) {
            ui::MsgBox(QStringLiteral("Customer Number does not exist.\r\nPlease use Customer Finder."),
                       ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Cannot Find Customer"));
            return;
        }
        auto text = [&](const char* field) { return erp::trimmedText(*customer, QLatin1String(field)); };
        g_strCustID = vb::Trim(customerNumber);
        g_strCustName = text("NAMECUST");
        g_strCustGroup = text("IDGRP");
        g_strCustCity = text("NAMECITY");
        g_strCustState = text("CODESTTE");
        g_strCustCountry = text("CODECTRY");
        g_strCustPhone = text("TEXTPHON1");
        g_strCustAddress1 = text("TEXTSTRE1");
        g_strCustAddress2 = text("TEXTSTRE2");
        g_strCustFax = text("TEXTPHON2");
        g_strCustEmail = text("EMAIL1");
        g_strCustContact = text("NAMECTAC");
        g_strCustPostal = text("CODEPSTL");
        g_strCustCurrency = text("CODECURN");

        if (erp::session().company().multicurrency && batchCurrency != g_strCustCurrency)
            g_sngExchangeRate = Return_ExchangeRate(g_strCustCurrency, batchCurrency);
        else
            g_sngExchangeRate = Decimal(1);
        g_dblCustBalance = customer->get(QStringLiteral("AMTBALDUET")).toDecimal();
        customer->close();
    });
}

void Clear_CustomerInfo()
{
    for (QString* text : {&g_strCustID, &g_strCustName, &g_strCustGroup, &g_strCustAddress1, &g_strCustAddress2,
                          &g_strCustCity, &g_strCustState, &g_strCustPostal, &g_strCustCountry, &g_strCustPhone,
                          &g_strCustFax, &g_strCustContact, &g_strCustEmail, &g_strCustCurrency})
        text->clear();
    g_dblCustBalance = Decimal();
    g_sngExchangeRate = Decimal();
}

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

void Get_APCustomerInfo(const QString& customerNumber)
{
    erp::reportingFailure("Get_APCustomerInfo", [&] {
        auto customer = readCustomer(customerNumber);
        if (!customer) return;
        const std::array<QString*, 5> classes = {&g_strCustTaxClass1, &g_strCustTaxClass2, &g_strCustTaxClass3,
                                                 &g_strCustTaxClass4, &g_strCustTaxClass5};
        for (int n = 1; n <= 5; ++n) {
            const xapi::Value taxClass = customer->get(QStringLiteral("TAXSTTS%1").arg(n));
            if (taxClass.toDecimal() > Decimal(0)) *classes[std::size_t(n - 1)] = vb::Trim(taxClass.toString());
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
