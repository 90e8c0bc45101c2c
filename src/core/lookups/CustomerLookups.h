#pragma once
// A customer and the exchange rate from its currency into the batch's, read from the ERP's
// customer view "AR0024" and its rate look-up "CS0016" into the customer record the caller holds.

#include "core/SharedTypes.h"
#include "platform/runtime/Decimal.h"

#include <QString>
#include <array>

namespace vq::core {

// Reads the customer into `customer`: strCustID (the trimmed number), name, group, address,
// city, state, postal code, country, phone, fax, contact, e-mail, currency, balance, and
// sngExchangeRate with rateDate (Find_ExchangeRate from the customer's currency into
// `batchCurrency` in a multicurrency company whose currencies differ, else 1). An unknown number
// shows "Cannot Find Customer", leaves `customer` as it was and answers false.
bool Get_SelectedCustomer(const QString& customerNumber, const QString& batchCurrency, CustomerRecord& customer);
// The same for a saved entry: the customer read, and the rate and its date the entry was stored
// with (no rate is looked up).
bool Get_SavedCustomer(const QString& customerNumber, const Decimal& storedRate, const QDate& rateDate,
                       CustomerRecord& customer);

// The customer taken for a new receipt: read as Get_SelectedCustomer reads it, and refused like
// an unknown one when the ERP takes no receipt for it (an inactive customer): a "Customer Cannot
// Be Used" box gives the ERP's reason, `customer` stays as it was and the answer is false.
bool Get_ReceiptCustomer(const QString& customerNumber, const QString& batchCurrency, CustomerRecord& customer);

// Whether the ERP takes a receipt for the customer; when it does not (an inactive customer), the
// "Customer Cannot Be Used" box with the ERP's reason, and false. An unknown customer is left
// to the look-ups that read it.
bool Check_ReceiptCustomer(const QString& customerNumber);

// No customer: every customer text empty, balance 0 and exchange rate 0.
void Clear_CustomerInfo(CustomerRecord& customer);

// The rate in effect today from `sourceCurrency` into `homeCurrency` under the company's default
// rate type, as the ERP's rate look-up finds it: the rate of today, else the latest one dated
// before today. With none in effect it shows "Exchange Rate Not Found" and answers rate 0 (no
// rate: nothing is converted at a rate nobody gave); after an ERP error, rate 0 too.
struct ExchangeRate {
    Decimal rate;  // 0: none
    QDate date;    // the date the rate is dated
};
ExchangeRate Find_ExchangeRate(const QString& sourceCurrency, const QString& homeCurrency);
// The same rate without a box: rate 0 when none is in effect; an ERP error is raised.
ExchangeRate Lookup_ExchangeRate(const QString& sourceCurrency, const QString& homeCurrency);
// Find_ExchangeRate's rate.
Decimal Return_ExchangeRate(const QString& sourceCurrency, const QString& homeCurrency);

// The customer's tax class per authority into `classes` (authority n at n - 1); a class of 0
// leaves that element as it was.
void Get_APCustomerInfo(const QString& customerNumber, std::array<QString, 5>& classes);

// The customer's tax group as stored (not trimmed); empty when the customer does not exist.
QString Return_CustomerTaxGroup(const QString& customerNumber);

}  // namespace vq::core
