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

// ---- Lists of the company ---------------------------------------------------------------------

// The company's active payment codes in the order of the payment-code list (at least one).
extern std::vector<PayCodeRecord> g_arrPaymentCodes;
// The active fiscal years from index 0 (at least one; an empty year when there is none).
extern std::vector<FiscalYearRecord> g_arrFiscalYears;

// ---- Handed to the finders and published for readers outside the entry windows -----------------
// The receipt being keyed lives in the entry window's entry object (receipts::ReceiptEntry);
// nothing of the entry windows reads these.

// The batch the finders work on: the entry finder lists its entries, the batch finder leaves its
// pick here. The entry window writes its current batch here whenever that changes.
extern QString g_strBatchNum;
// The entry the entry window shows (written whenever that changes).
extern QString g_strEntryNum;
// The customer the customer finder picked last (emptied when it was closed without a pick).
extern QString g_strCustID;
extern QString g_strCustName;
// Kept for readers outside the program's windows; the program neither writes nor reads it.
extern TaxAuthorityArray g_arrTaxAuthorities;

// Every global back to its value at program start (tests begin each case from it).
void resetGlobals();

}  // namespace vq::core
