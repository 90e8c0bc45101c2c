// The distribution lines dialog: the Dist. Code and Account boxes, checked against the ERP when
// Enter is pressed or the box is left after typing, and their finders. A valid code brings its
// description and revenue account; a valid account its description.

#include "dialogs/frmAcctTaxes.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/lookups/AccountLookups.h"
#include "core/utilities/TextUtilities.h"
#include "dialogs/DialogHost.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/KeyEvents.h"
#include "platform/runtime/VbConvert.h"

#include <QLabel>

namespace vq::dialogs {

using namespace vq::controls;
using namespace vq::core;

namespace {

// The entry window shows the hourglass while a finder of this dialog runs.
class WindowHourglass {
public:
    // While this object lives the entry window shows the hourglass. The destructor restores the
    // default pointer, so every early return in the finder handlers, and a VbError caught there,
    // leaves the pointer restored.
    explicit WindowHourglass(DialogHost& host) : host_(host) { host_.setMousePointer(pointer::Hourglass); }
    ~WindowHourglass() { host_.setMousePointer(pointer::Default); }
    // Copying is deleted so only one object ever restores the pointer.
    WindowHourglass(const WindowHourglass&) = delete;
    WindowHourglass& operator=(const WindowHourglass&) = delete;

private:
    DialogHost& host_;
};

const QString kZeroAmount = QStringLiteral("0.00");

}  // namespace

// ---- distribution code -------------------------------------------------------------------------

void frmAcctTaxes::Apply_DistCode(bool moveOn)
{
    // A valid code fills the description label and box, puts in its revenue account and resets the
    // amount. An invalid one clears every box that depends on the code, Reference included, but
    // leaves the code box as typed.
    const QString code = kqeDistCode->text();
    if (Valid_DistCode(code)) {
        const QString description = Return_DistCodeDesc(code);
        lblDistCodeDesc->setText(description);
        kqeDescription->setText(description);
        const QString account = Return_RevenueAccount(code);
        kqeAccount->setText(account);
        // A blank revenue account gets no description lookup.
        lblAccountDesc->setText(vb::Trim(account).isEmpty() ? QString() : Return_AccountDesc(account));
        kqeAmount->setText(kZeroAmount);
        // Only the Enter path moves the focus on. Validate passes false because the focus is
        // already leaving the box.
        if (moveOn) kqeDescription->setFocus(Qt::OtherFocusReason);
        return;
    }
    lblDistCodeDesc->clear();
    kqeDescription->clear();
    kqeAccount->clear();
    lblAccountDesc->clear();
    kqeReference->clear();
    kqeAmount->setText(kZeroAmount);
}

void frmAcctTaxes::kqeDistCode_KeyDown(int& keyCode, int shift)
{
    (void)shift;
    if (keyCode != key::Return) return;
    // The key is consumed so Enter goes no further. A blank code then does nothing.
    keyCode = 0;
    if (!vb::Trim(kqeDistCode->text()).isEmpty()) Apply_DistCode(true);
}

void frmAcctTaxes::kqeDistCode_Validate(bool& cancel)
{
    (void)cancel;  // the focus is never held back
    // m_bolTextChanged is reset when the box gets the focus and set by codeChanged. So leaving an
    // untouched code keeps the line's description, account and amount.
    if (!kqeDistCode->text().isEmpty() && m_bolTextChanged) Apply_DistCode(false);
    else lblDistCodeDesc->clear();
}

// ---- account -------------------------------------------------------------------------------------

void frmAcctTaxes::Check_Account()
{
    const QString account = kqeAccount->text();
    if (Valid_GLAccount(account)) {
        lblAccountDesc->setText(Return_AccountDesc(account));
    } else {
        // An account that fails the check is wiped rather than kept.
        kqeAccount->clear();
        lblAccountDesc->clear();
    }
}

void frmAcctTaxes::kqeAccount_KeyDown(int& keyCode, int shift)
{
    (void)shift;
    if (keyCode != key::Return) return;
    keyCode = 0;
    if (!vb::Trim(kqeAccount->text()).isEmpty()) Check_Account();
}

void frmAcctTaxes::kqeAccount_Validate(bool& cancel)
{
    (void)cancel;  // the focus is never held back
    // Leaving a blank box only clears its description. A non-blank account is checked only if it
    // was typed since the box got the focus.
    const bool blank = vb::Trim(kqeAccount->text()).isEmpty();
    if (blank) lblAccountDesc->clear();
    else if (m_bolTextChanged) Check_Account();
}

// ---- finders -------------------------------------------------------------------------------------

void frmAcctTaxes::twbDistCode_Click()
{
    try {
        // The hourglass is destroyed before the catch block runs, so the error box shows the
        // normal pointer.
        WindowHourglass wait(host_);
        auto finder = newAPFinder();
        finder->FindAP_DistributionCodes(vqSession, finderRegistry(), g_bolWinXP);
        const QString code = finder->Result1();
        const QString description = finder->Result2();
        const QString revenue = finder->Result3();
        // A blank code means the finder was cancelled, and nothing changes.
        if (vb::Trim(code).isEmpty()) return;

        // The account follows the code when there was none, or when another code was chosen.
        bool takeAccount = vb::Trim(kqeAccount->text()).isEmpty();
        if (kqeDistCode->text() != code) {
            takeAccount = takeAccount || !kqeDistCode->text().isEmpty();
            kqeDistCode->setText(code);
            lblDistCodeDesc->setText(description);
            kqeDescription->setText(description);
        }
        kqeDescription->setFocus(Qt::OtherFocusReason);
        // A code without a revenue account never replaces the account.
        if (takeAccount && !vb::Trim(revenue).isEmpty()) {
            kqeAccount->setText(revenue);
            lblAccountDesc->setText(Return_AccountDesc(revenue));
            kqeAmount->setText(kZeroAmount);
        }
    } catch (const VbError& e) {
        ErrorMessenger(e, label("twbDistCode_Click"));
    }
}

void frmAcctTaxes::twbAccount_Click()
{
    try {
        WindowHourglass wait(host_);
        auto finder = newAPFinder();
        finder->FindAP_Accounts(vqSession, finderRegistry(), g_bolWinXP);
        if (vb::Trim(finder->Result1()).isEmpty()) return;
        kqeAccount->setText(finder->Result1());
        lblAccountDesc->setText(finder->Result2());
        // An amount that does not read counts as Decimal(), so a typed non-zero amount survives
        // picking an account.
        if (readAmount(kqeAmount->text()).value_or(Decimal()).isZero()) kqeAmount->setText(kZeroAmount);
        kqeAmount->setFocus(Qt::OtherFocusReason);
    } catch (const VbError& e) {
        ErrorMessenger(e, label("twbAccount_Click"));
    }
}

}  // namespace vq::dialogs
