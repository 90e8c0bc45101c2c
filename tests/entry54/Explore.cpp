/*
 * Opens each of the two sample companies in turn and prints what the load left behind: the window
 * title, any message box titles, every batch with its bank, entry count, currency and date, the
 * current batch, index and entry, the entry list, and the sizes and selections of the year, period
 * and payment-code lists. It then saves a screenshot of the window.
 */
#include "Entry54Fixture.h"
#include <iostream>
namespace vq::test {
TEST_F(Entry54Test, Explore)
{
    for (QString c : {"SAMINC", "SAMLTD"}) {
    frmVQ54& w = open(c);
    std::cout << c.toStdString() << " title=" << w.windowTitle().toStdString() << " boxes=" << boxTitles().join("|").toStdString() << "\n";
    for (auto& b : w.m_Batches) std::cout << " batch " << b.Batch.toStdString() << " [" << b.Description.toStdString() << "] bank=" << b.Bank.toStdString() << " entries=" << b.Entries.toStdString() << " cur=" << b.Currency.toStdString() << " date=" << b.BatchDate.toString().toStdString() << "\n";
    std::cout << " current=" << core::g_strBatchNum.toStdString() << " idx=" << core::g_intBatchIndex << " entry=" << core::g_strEntryNum.toStdString() << " entries:";
    for (auto& e : w.m_Entries) std::cout << e.toStdString() << ",";
    std::cout << "\n years:" << w.cboYear->count() << " period idx " << w.cboPeriod->currentIndex() << " paycodes " << w.cboPayType->count() << " sel " << w.cboPayType->currentText().toStdString() << "\n";
    w.grab().save(machineHome() + "/../shot_" + c + ".png");
    w.grab().save("/tmp/shot_" + c + ".png");
    // Deleting the window, closing the session and resetting the globals make the next company
    // open as a first start.
    delete frmVQ54::current(); core::vqSession->close(); core::resetGlobals(); messageBoxes().clear();
    }
}
}
