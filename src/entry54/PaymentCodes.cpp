// The company's active payment codes and the Payment Code list with the AR default selected.

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/lookups/CompanyLookups.h"
#include "core/lookups/ErpAccess.h"
#include "entry54/frmVQ54.h"
#include "platform/runtime/VbConvert.h"

#include <QComboBox>

namespace vq::entry54 {

void EntryBand::Get_PaymentTypes()
{
    try {
        // Reads the payment codes from the AR view AR0012 into the global array, filtered to
        // active codes.
        auto codes = core::erp::openView(QStringLiteral("AR0012"), QStringLiteral("AR"));
        // The array is reset to one blank record, so slot 0 exists even when no code is fetched.
        // The first code fetched fills that slot, and each later code grows the array by one.
        core::g_arrPaymentCodes.assign(1, core::PayCodeRecord{});
        codes->browse(QStringLiteral("(ACTVSW = 1)"), true);
        for (std::size_t i = 0; codes->fetch(); ++i) {
            if (i > 0) core::g_arrPaymentCodes.resize(i + 1);
            core::PayCodeRecord& code = core::g_arrPaymentCodes[i];
            code.Code = codes->get(QStringLiteral("PAYMCODE")).toString();
            code.Description = vb::Trim(codes->get(QStringLiteral("TEXTDESC")).toString());
            code.PayType = vb::CInt(codes->get(QStringLiteral("PAYMTYPE")).toDecimal());
        }
    } catch (const VbError& e) {
        // On an error the array keeps the codes read so far, and the error goes to the ERP error
        // box under this handler's name.
        core::ErrorACCPAC(e, QStringLiteral("frmVQ54.Get_PaymentTypes"));
    }
}

void EntryBand::Load_PaymentTypes()
{
    // A one-shot flag: when set, the list keeps its current items and selection and the flag is
    // cleared, so the next call reloads.
    if (m_bolKeepPayCode) {
        m_bolKeepPayCode = false;
        return;
    }
    try {
        const QString defaultCode = vb::Trim(core::Return_DefaultPaymentCode());
        cboPayType->clear();
        int selection = -1;
        for (std::size_t i = 0; i < core::g_arrPaymentCodes.size(); ++i) {
            const QString& code = core::g_arrPaymentCodes[i].Code;
            cboPayType->addItem(code);
            // Each code is upper-cased and trimmed, but the default is only trimmed. If several
            // codes match, the last one wins; if none matches, the list stays unselected at -1.
            if (vb::Trim(code.toUpper()) == defaultCode) selection = int(i);
        }
        cboPayType->setCurrentIndex(selection);
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.Load_PaymentTypes"));
    }
}

}  // namespace vq::entry54
