/*
 * Reads customers from the AR customer view into the caller's CustomerRecord, with the exchange
 * rate supplied by a callback: a looked-up rate for a new selection, the stored one for a saved
 * entry. readCustomerInto holds the shared reading and assigns `found` only after every field and
 * the rate are taken, so any failure leaves the caller's record untouched. The receipt check goes
 * further and puts the customer into a receipt entry view to catch the ERP's refusal. ERP errors
 * are caught through reportingFailure, except in Lookup_ExchangeRate, which raises them.
 */
#include "core/lookups/CustomerLookups.h"

#include "core/lookups/ErpAccess.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"

#include <array>
#include <optional>

namespace vq::core {

namespace {

// The customer record of the trimmed number, read into a fresh customer view; null when the
// customer does not exist.
std::shared_ptr<xapi::View> readCustomer(const QString& customerNumber)
{
    auto customers = erp::openView(QStringLiteral("AR0024"), QStringLiteral("AR"));
    customers->put(QStringLiteral("IDCUST"), vb::Trim(customerNumber));
    if (customers->read()) return customers;
    // Closed here because a null answer leaves the caller no view to close.
    customers->close();
    return nullptr;
}

// Why the ERP takes no receipt for the customer, in its own words: the customer is put into a
// receipt entry as the posting puts it. Empty when it takes one, or does not know the customer.
QString receiptRefusalOf(const QString& customerNumber)
{
    // Reading first keeps an unknown number from counting as a refusal. refusalOfPut catches only
    // the ERP's refusal, so any other error still reaches the caller's handler.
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
    // Read into a local so that `customer` changes only when both the read and the receipt check
    // pass; the check uses the trimmed number.
    CustomerRecord read;
    if (!Get_SelectedCustomer(customerNumber, batchCurrency, read)) return false;
    if (!Check_ReceiptCustomer(read.strCustID)) return false;
    customer = read;
    return true;
}

namespace {

// The customer read into `found`, its rate taken by `rate` (customer currency in, rate out); false
// for an unknown customer ("Cannot Find Customer") or an ERP error.
template <class Rate>
bool readCustomerInto(const char* procedure, const QString& customerNumber, CustomerRecord& found, Rate&& rate)
{
    // Stays false when the body returns early or throws, so an unknown customer and an ERP error
    // give the same false answer.
    bool read = false;
    erp::reportingFailure(procedure, [&] {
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

        c.dblCustBalance = customer->get(QStringLiteral("AMTBALDUET")).toDecimal();
        // Closed before `rate` runs; that callback may open a rate view of its own through
        // Find_ExchangeRate.
        customer->close();
        const ExchangeRate taken = rate(c.strCustCurrency);
        c.sngExchangeRate = taken.rate;
        c.rateDate = taken.date;
        // Assigned whole only here, so an exception from `rate` or from any earlier field leaves
        // `found` unchanged.
        found = c;
        read = true;
    });
    return read;
}

}  // namespace

bool Get_SelectedCustomer(const QString& customerNumber, const QString& batchCurrency, CustomerRecord& found)
{
    return readCustomerInto("Get_SelectedCustomer", customerNumber, found, [&](const QString& currency) {
        // A single-currency company or matching currencies gives rate 1 with no date. Otherwise a
        // failed look-up gives rate 0.
        if (erp::session().company().multicurrency && batchCurrency != currency)
            return Find_ExchangeRate(currency, batchCurrency);
        return ExchangeRate{Decimal(1), QDate()};
    });
}

bool Get_SavedCustomer(const QString& customerNumber, const Decimal& storedRate, const QDate& rateDate,
                       CustomerRecord& found)
{
    return readCustomerInto("Get_SavedCustomer", customerNumber, found,
                            [&](const QString&) { return ExchangeRate{storedRate, rateDate}; });
}

void Clear_CustomerInfo(CustomerRecord& customer) { customer = CustomerRecord(); }

ExchangeRate Lookup_ExchangeRate(const QString& sourceCurrency, const QString& homeCurrency)
{
    ExchangeRate found;
    auto lookup = erp::openView(QStringLiteral("CS0016"), QStringLiteral("CS"));
    lookup->init();
    lookup->put(QStringLiteral("HOMECUR"), vb::Trim(homeCurrency));
    lookup->put(QStringLiteral("SOURCECUR"), vb::Trim(sourceCurrency));
    lookup->put(QStringLiteral("RATETYPE"), vb::Trim(erp::session().company().rateType));
    lookup->put(QStringLiteral("RATEDATE"), clock::today());
    lookup->process();
    found.rate = lookup->get(QStringLiteral("RATE")).toDecimal();
    found.date = lookup->get(QStringLiteral("RATEFOUND")).toDate();
    lookup->close();
    // A rate of 0 or below is turned into a default ExchangeRate, so callers see rate 0 and no
    // date whatever the view returned.
    if (found.rate.sign() <= 0) return {};
    return found;
}

ExchangeRate Find_ExchangeRate(const QString& sourceCurrency, const QString& homeCurrency)
{
    std::optional<ExchangeRate> found;
    // An error is reported under the label Return_ExchangeRate. Because `found` then stays empty,
    // the missing-rate box below is not shown a second time.
    erp::reportingFailure("Return_ExchangeRate", [&] { found = Lookup_ExchangeRate(sourceCurrency, homeCurrency); });
    if (!found) return {};
    if (found->rate.sign() <= 0) {
        ui::MsgBox(QStringLiteral("The Currrency Exchange rate could not be found."),
                   ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Exchange Rate Not Found"));
        return {};
    }
    return *found;
}

Decimal Return_ExchangeRate(const QString& sourceCurrency, const QString& homeCurrency)
{
    return Find_ExchangeRate(sourceCurrency, homeCurrency).rate;
}

void Get_APCustomerInfo(const QString& customerNumber, std::array<QString, 5>& classes)
{
    erp::reportingFailure("Get_APCustomerInfo", [&] {
        auto customer = readCustomer(customerNumber);
        if (!customer) return;
        for (int n = 1; n <= 5; ++n) {
            const xapi::Value taxClass = customer->get(QStringLiteral("TAXSTTS%1").arg(n));
            // The class is tested as a number and stored as trimmed text; a class of 0 writes
            // nothing.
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
        // Not trimmed, unlike the customer's other text fields.
        group = customer->get(QStringLiteral("CODETAXGRP")).toString();
        customer->close();
    });
    return group;
}

}  // namespace vq::core
