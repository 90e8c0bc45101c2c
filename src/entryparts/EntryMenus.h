#pragma once
// The menus of the receipt-entry windows: the menu bar (File, Batch, Entry, Transaction,
// Customer, Help) with its shortcuts, and the context menu, which is never on the menu bar.
// Both windows have the same items under the same names; each connects them to its own
// handlers.

#include <QString>

class QAction;
class QMainWindow;
class QMenu;

namespace vq::entryparts {

struct EntryMenus {
    QMenu* mnuFile = nullptr;
    QAction* mnuFileSave = nullptr;
    QAction* mnuFileCancel = nullptr;
    QAction* mnuFilePrint = nullptr;
    QAction* mnuFilePreview = nullptr;
    QAction* mnuFileBatch = nullptr;
    QAction* mnuFileSelectPrinter = nullptr;
    QAction* mnuFileSkip = nullptr;
    QAction* mnuFileGenerate = nullptr;
    QMenu* mnuFileReceipt = nullptr;
    QAction* mnuFileReceipt2V = nullptr;
    QAction* mnuFileReceipt3V = nullptr;
    QAction* mnuFileReceipt4I = nullptr;
    QAction* mnuFileReceiptC1 = nullptr;
    QAction* mnuFileReceiptC2 = nullptr;
    QAction* mnuFileReceiptC3 = nullptr;
    QAction* mnuFileReceiptVerify = nullptr;
    QAction* mnuFileReceiptCustom = nullptr;
    QAction* mnuFileCalculator = nullptr;
    QAction* mnuFileExit = nullptr;

    QMenu* mnuBatch = nullptr;
    QAction* mnuBatchNew = nullptr;
    QAction* mnuBatchFirst = nullptr;
    QAction* mnuBatchPrevious = nullptr;
    QAction* mnuBatchNext = nullptr;
    QAction* mnuBatchLast = nullptr;
    QAction* mnuBatchOpen = nullptr;
    QAction* mnuBatchBoth = nullptr;

    QMenu* mnuEntry = nullptr;
    QAction* mnuEntryNew = nullptr;
    QAction* mnuEntryFirst = nullptr;
    QAction* mnuEntryPrevious = nullptr;
    QAction* mnuEntryNext = nullptr;
    QAction* mnuEntryLast = nullptr;

    QMenu* mnuTrans = nullptr;
    QAction* mnuTransReceipt = nullptr;
    QAction* mnuTransPrePay = nullptr;
    QAction* mnuTransUnCash = nullptr;
    QAction* mnuTransMisc = nullptr;

    QMenu* mnuCustomer = nullptr;
    QAction* mnuCustomerFind = nullptr;
    QAction* mnuCustomerDetails = nullptr;

    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpContents = nullptr;
    QAction* mnuHelpWebsite = nullptr;
    QAction* mnuHelpAbout = nullptr;

    // The context menu: shown at the mouse.
    QMenu* mnuPopup = nullptr;
    QMenu* mnuPopupNew = nullptr;
    QAction* mnuPopupNewBatch = nullptr;
    QAction* mnuPopupNewEntry = nullptr;
    QAction* mnuPopupSave = nullptr;
    QAction* mnuPopupCancel = nullptr;
    QAction* mnuPopupPrint = nullptr;
    QMenu* mnuPopupCustomer = nullptr;
    QAction* mnuPopupCustomerFind = nullptr;
    QAction* mnuPopupCustomerDetails = nullptr;
    QAction* mnuPopupSearch = nullptr;
    QAction* mnuPopupHelp = nullptr;
};

// What a window's menus have of their own: the name of the separator before the custom receipt
// styles, and the caption of the Verify Receipt Style item.
struct MenuVariant {
    const char* styleSeparator;
    QString verifyCaption;
};

// Builds the menus on `window`'s menu bar (the context menu owned by the window); returns the
// separator before the custom receipt styles. The 3 panel style and "Open Batches Only" start
// ticked.
QAction* buildEntryMenus(QMainWindow& window, EntryMenus& menus, const MenuVariant& variant);

}  // namespace vq::entryparts
