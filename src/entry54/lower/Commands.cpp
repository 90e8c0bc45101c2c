// The commands of the lower half that the upper half relies on: Cancel, the receipt-style
// items and the two setting toggles of the File menu.

#include "core/Globals.h"
#include "core/settings/RegistryHelpers.h"
#include "entry54/Settings54.h"
#include "entry54/frmVQ54.h"

#include <QAction>

namespace vq::entry54 {

void frmVQ54::twbCancel_Click() { Cancel_Receipt(2); }

void frmVQ54::mnuFileReceiptStyle_Click(int style)
{
    const std::array<QAction*, 6> items{mnuFileReceipt2V, mnuFileReceipt3V, mnuFileReceipt4I,
                                        mnuFileReceiptC1, mnuFileReceiptC2, mnuFileReceiptC3};
    for (int i = 0; i < 6; ++i) items[std::size_t(i)]->setChecked(i == style);
    Save_ReceiptStyle();
    core::g_lngReceiptStyle = style;
}

void frmVQ54::mnuFileReceiptVerify_Click()
{
    mnuFileReceiptVerify->setChecked(!mnuFileReceiptVerify->isChecked());
    settings::saveFlag(settings::receiptStyleKey(), QStringLiteral("RecVerify"), mnuFileReceiptVerify->isChecked());
}

void frmVQ54::mnuFileSkip_Click() { mnuFileSkip->setChecked(!mnuFileSkip->isChecked()); }

void frmVQ54::mnuFileGenerate_Click()
{
    mnuFileGenerate->setChecked(!mnuFileGenerate->isChecked());
    settings::saveFlag(settings::connectInfoKey(), QStringLiteral("ReceiptNumber"), mnuFileGenerate->isChecked());
}

}  // namespace vq::entry54
