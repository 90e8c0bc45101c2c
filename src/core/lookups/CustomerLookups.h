#pragma once
// The current customer and the exchange rate from its currency into the batch's, read from the
// ERP's customer view "AR0024" and rate view "CS0006" into the core's globals.

#include "platform/runtime/Decimal.h"

#include <QString>

namespace vq::core {

// Makes the customer current: g_strCustID (the trimmed number), name, group, address, city,
// state, postal code, country, phone, fax, contact, e-mail, currency, balance, and
// g_sngExchangeRate (Return_ExchangeRate from the customer's currency into `batchCurrency` in a
// multicurrency company whose currencies differ, else 1). An unknown number shows "Cannot Find
// Customer" and leaves the current customer as it was.
void Get_SelectedCustomer(const QString& customerNumber, const QString& batchCurrency);

// No current customer: every customer text empty, balance 0 and exchange rate 0. The tax
// classes stay.
void Clear_CustomerInfo();

// Today's rate from `sourceCurrency` into `homeCurrency` under the company's default rate type.
// Without a rate of today (or a rate of 0) it shows "Exchange Rate Not Found" and answers 1;
// after an ERP error it answers the rate read so far (0 when none).
Decimal Return_ExchangeRate(const QString& sourceCurrency, const QString& homeCurrency);

// The customer's tax class per authority into g_strCustTaxClass1 to 5; a class of 0 leaves that
// global as it was.
void Get_APCustomerInfo(const QString& customerNumber);

// The customer's tax group as stored (not trimmed); empty when the customer does not exist.
QString Return_CustomerTaxGroup(const QString& customerNumber);

}  // namespace vq::core
