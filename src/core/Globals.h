#pragma once
// The program's shared state, read and written by all its windows and modules. Amounts and
// rates are exact decimals.

#include "core/SharedTypes.h"
#include "platform/runtime/Decimal.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace vq::xapi {
class Session;
}
namespace vq::shell {
class StartedProcess;
}
namespace vq::finder {
class ProgramFinder;
}

namespace vq::core {

// ---- Session, user and system -------------------------------------------------------------

// The ERP session: opened by the login, lent to the lookup library, closed only by
// Close_Program.
extern std::shared_ptr<xapi::Session> vqSession;
// The user signed on at login.
extern QString g_strUserID;
// The AR application's version text of the company ("54A"), trimmed; chooses the entry window.
extern QString g_strARVersion;
// Whether an AR version is "54A" or "55A": the versions that frmVQ54 serves and that have the
// full receipt view set (the entry's optional fields and advance-credit claims).
bool isAR54Version(const QString& arVersion);
// True when the system reports exactly "Windows XP": selects the XP look of the buttons and the
// XP window heights, and is handed to both libraries as pWinXP. Written only by start-up.
extern bool g_bolWinXP;
// The receipt style: 0 2-panel voucher, 1 3-panel voucher, 2 4-inch roll, 3 to 5 custom 1 to 3.
extern std::int32_t g_lngReceiptStyle;

// The help viewer and the calculator started last by a Help or Calculator command (replaced on
// each start); Close_Program ends them.
extern std::shared_ptr<shell::StartedProcess> g_objHelpViewer;
extern std::shared_ptr<shell::StartedProcess> g_objCalculator;
// The program's finder while one of its finder wrappers runs; Close_Program drops it.
extern std::shared_ptr<finder::ProgramFinder> g_objFinder;

// ---- Current batch and entry ----------------------------------------------------------------

// Set together whenever a batch becomes current: its number, its position in the entry window's
// batch list and its bank.
extern QString g_strBatchNum;
extern std::int32_t g_intBatchIndex;
extern QString g_strBankCode;
// The current entry's number and its position in the entry list (a whole number as text).
extern QString g_strEntryNum;
extern QString g_strEntryIndex;
// One flag per entry position of the current batch: true while that entry is new and unsaved.
extern std::vector<bool> g_bolNewEntry;
// Set while a receipt entry is being keyed.
extern bool g_bolReceiptDirty;
// The receipt amount as the amount box's validation last read it.
extern Decimal g_dblReceiptAmount;

// ---- Current customer -------------------------------------------------------------------------

extern QString g_strCustID;
extern QString g_strCustName;
extern QString g_strCustGroup;
extern QString g_strCustAddress1;
extern QString g_strCustAddress2;
extern QString g_strCustCity;
extern QString g_strCustState;
extern QString g_strCustPostal;
extern QString g_strCustCountry;
extern QString g_strCustPhone;
extern QString g_strCustFax;
extern QString g_strCustContact;
extern QString g_strCustEmail;
extern QString g_strCustCurrency;
extern Decimal g_dblCustBalance;
// Converts customer-currency amounts into the batch currency: 1 when the currencies are equal
// or the company is single-currency, 0 after Clear_CustomerInfo.
extern Decimal g_sngExchangeRate;
// The customer's tax classes per authority of its tax group; kept apart from the customer and
// not emptied with it.
extern QString g_strCustTaxClass1;
extern QString g_strCustTaxClass2;
extern QString g_strCustTaxClass3;
extern QString g_strCustTaxClass4;
extern QString g_strCustTaxClass5;

// ---- Lists of the company ---------------------------------------------------------------------

// The company's active payment codes in the order of the payment-code list (at least one).
extern std::vector<PayCodeRecord> g_arrPaymentCodes;
// The active fiscal years from index 0 (at least one; an empty year when there is none).
extern std::vector<FiscalYearRecord> g_arrFiscalYears;

// ---- The entry being keyed ----------------------------------------------------------------

// Applied documents: g_intApplyCount entries of the three parallel lists, from 0.
extern std::int16_t g_intApplyCount;
extern std::vector<std::int16_t> g_arrApplyKeys;  // grid rows
extern std::vector<QString> g_arrApplyOldText;
extern std::vector<ApplyAmountRecord> g_arrApplyAmounts;
// Distribution lines of a miscellaneous receipt: line i is element i (element 0 holds none);
// g_intDistCount lines are in use.
extern std::int16_t g_intDistCount;
extern std::vector<MiscLineRecord> g_arrMiscLines;
// Advance credits claimed by the receipt, from 0.
extern std::vector<AdvanceCreditRecord> g_arrAdvanceCredits;

// ---- Taxes --------------------------------------------------------------------------------

// The authorities of the current tax group at positions 1 to 5, and the highest position that
// holds one (0 to 5), as Get_TaxAuthorities left them.
extern TaxAuthorityArray g_arrTaxAuthorities;
extern std::int16_t g_intTaxAuthCount;
// The amount the taxes are computed on (for a miscellaneous receipt the sum of its lines).
extern Decimal g_dblTaxBase;
// A one-shot request from the document taxes dialog to compute the line taxes.
extern bool g_bolDistributeTaxes;

// Every global back to its value at program start (tests begin each case from it).
void resetGlobals();

}  // namespace vq::core
