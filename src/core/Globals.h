#pragma once
// The program's company-wide state (the session, the signed-on user, the company's lists), read
// by all its windows and modules. No entry data lives here: the receipt being keyed is the entry
// window's receipts::ReceiptEntry, and the finders take what they need of it as arguments and
// answer their pick as a value.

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

// Every global back to its value at program start (tests begin each case from it).
void resetGlobals();

}  // namespace vq::core
