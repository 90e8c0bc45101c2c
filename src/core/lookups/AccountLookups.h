#pragma once
// Checks and descriptions of the general-ledger accounts ("GL0001") and the AR distribution
// codes ("AR0015") that the clerk types or picks for the lines of a miscellaneous receipt. Each
// asks the ERP afresh; an ERP error shows the ERP's error box and gives false or "".

#include <QString>

namespace vq::core {

// Whether the account, typed with or without dashes, exists; otherwise a "Warning - Invalid
// Input" box and false.
bool Valid_GLAccount(const QString& account);
// The account's number with its separators (ACCTFMTTD) for an account typed with or without
// dashes; "" when it does not exist.
QString Return_FormattedGLAccount(const QString& account);
// The account's description; "" for a blank or unknown account.
QString Return_AccountDesc(const QString& account);

// Whether the distribution code exists and the ERP takes it for a receipt's line; otherwise an
// "Invalid Entry" box (for a code the ERP refuses, an inactive one, with the ERP's reason) and
// false.
bool Valid_DistCode(const QString& code);
// Whether the ERP takes the distribution code for a receipt's line; otherwise the "Invalid Entry"
// box with the ERP's reason, and false. An unknown code is left to Valid_DistCode.
bool Check_ReceiptDistCode(const QString& code);
// The code's description; "" for a blank or unknown code.
QString Return_DistCodeDesc(const QString& code);
// The revenue account of the code written exactly as stored (case counts, no blanks around);
// "" when no code matches or its revenue account is blank.
QString Return_RevenueAccount(const QString& code);
// The same, raising the ERP's errors for the caller to report under its own label.
QString revenueAccountOf(const QString& code);

}  // namespace vq::core
