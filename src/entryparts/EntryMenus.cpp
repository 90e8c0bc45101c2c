// The entry windows' menus, built in the order, with the captions and shortcuts, they show.

#include "entryparts/EntryMenus.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace vq::entryparts {

namespace {

// Adds the item at the end of `menu`, so the order of calls is the order shown; the object name is
// what the item is found by, and an empty shortcut leaves the item with none.
QAction* addItem(QMenu* menu, const QString& text, const char* name, const QKeySequence& shortcut = {})
{
    QAction* a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    return a;
}

// A checkable item, ticked as `checked` says; nothing here groups such items, so ticking one never
// unticks another.
QAction* addCheckItem(QMenu* menu, const QString& text, const char* name, bool checked = false)
{
    QAction* a = addItem(menu, text, name);
    a->setCheckable(true);
    a->setChecked(checked);
    return a;
}

// A submenu of a menu, named like the items so that it can be found by name too.
QMenu* addMenu(QMenu* parent, const QString& caption, const char* name)
{
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// The same for a top-level menu on the bar; the ampersand in its caption marks its Alt-key letter.
QMenu* addMenu(QMenuBar* bar, const QString& caption, const char* name)
{
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

}  // namespace

QAction* buildEntryMenus(QMainWindow& window, EntryMenus& m, const MenuVariant& variant)
{
    // menuBar() creates the bar on first use, so the window needs none beforehand.
    QMenuBar* bar = window.menuBar();
    m.mnuFile = addMenu(bar, QStringLiteral("&File"), "mnuFile");
    m.mnuFileSave = addItem(m.mnuFile, QStringLiteral("Save"), "mnuFileSave", Qt::CTRL | Qt::Key_S);
    m.mnuFileCancel = addItem(m.mnuFile, QStringLiteral("Cancel"), "mnuFileCancel", Qt::CTRL | Qt::Key_C);
    m.mnuFile->addSeparator();
    m.mnuFilePrint = addItem(m.mnuFile, QStringLiteral("Print"), "mnuFilePrint");
    m.mnuFilePreview = addItem(m.mnuFile, QStringLiteral("Preview"), "mnuFilePreview");
    m.mnuFileBatch = addItem(m.mnuFile, QStringLiteral("Print Batch"), "mnuFileBatch");
    m.mnuFileSelectPrinter = addItem(m.mnuFile, QStringLiteral("Select Printer"), "mnuFileSelectPrinter", Qt::Key_F2);
    m.mnuFile->addSeparator();
    m.mnuFileSkip = addCheckItem(m.mnuFile, QStringLiteral("Skip Invoice Description"), "mnuFileSkip");
    m.mnuFileGenerate = addCheckItem(m.mnuFile, QStringLiteral("Generate Receipt Number"), "mnuFileGenerate");
    m.mnuFile->addSeparator();
    m.mnuFileReceipt = addMenu(m.mnuFile, QStringLiteral("Receipt Style"), "mnuFileReceipt");
    m.mnuFileReceipt2V = addCheckItem(m.mnuFileReceipt, QStringLiteral("2 panel Voucher"), "mnuFileReceipt2V");
    // The 3 panel style starts ticked and the other five unticked; each of the six is checkable on
    // its own, with no group keeping exactly one ticked.
    m.mnuFileReceipt3V = addCheckItem(m.mnuFileReceipt, QStringLiteral("3 panel Voucher"), "mnuFileReceipt3V", true);
    m.mnuFileReceipt4I = addCheckItem(m.mnuFileReceipt, QStringLiteral("4\" Paper roll"), "mnuFileReceipt4I");
    // Named from the window's variant and returned at the end, this is the one separator the
    // function names.
    QAction* styleSeparator = m.mnuFileReceipt->addSeparator();
    styleSeparator->setObjectName(QString::fromLatin1(variant.styleSeparator));
    m.mnuFileReceiptC1 = addCheckItem(m.mnuFileReceipt, QStringLiteral("Custom 1"), "mnuFileReceiptC1");
    m.mnuFileReceiptC2 = addCheckItem(m.mnuFileReceipt, QStringLiteral("Custom 2"), "mnuFileReceiptC2");
    m.mnuFileReceiptC3 = addCheckItem(m.mnuFileReceipt, QStringLiteral("Custom 3"), "mnuFileReceiptC3");
    // Added to File itself after the Receipt Style submenu, not inside it, with the window's own
    // caption.
    m.mnuFileReceiptVerify = addCheckItem(m.mnuFile, variant.verifyCaption, "mnuFileReceiptVerify");
    m.mnuFileReceiptCustom = addItem(m.mnuFile, QStringLiteral("Custom Receipt Styles"), "mnuFileReceiptCustom");
    m.mnuFile->addSeparator();
    m.mnuFileCalculator = addItem(m.mnuFile, QStringLiteral("Calculator"), "mnuFileCalculator");
    m.mnuFile->addSeparator();
    m.mnuFileExit = addItem(m.mnuFile, QStringLiteral("Exit"), "mnuFileExit", Qt::CTRL | Qt::Key_X);

    m.mnuBatch = addMenu(bar, QStringLiteral("&Batch"), "mnuBatch");
    m.mnuBatchNew = addItem(m.mnuBatch, QStringLiteral("New"), "mnuBatchNew", Qt::CTRL | Qt::Key_B);
    m.mnuBatch->addSeparator();
    // Shift with F6 or F7 goes to the first or last batch; the Entry menu uses F8 and F9 the same
    // way.
    m.mnuBatchFirst = addItem(m.mnuBatch, QStringLiteral("First"), "mnuBatchFirst", Qt::SHIFT | Qt::Key_F6);
    m.mnuBatchPrevious = addItem(m.mnuBatch, QStringLiteral("Previous"), "mnuBatchPrevious", Qt::Key_F6);
    m.mnuBatchNext = addItem(m.mnuBatch, QStringLiteral("Next"), "mnuBatchNext", Qt::Key_F7);
    m.mnuBatchLast = addItem(m.mnuBatch, QStringLiteral("Last"), "mnuBatchLast", Qt::SHIFT | Qt::Key_F7);
    m.mnuBatch->addSeparator();
    // Open Batches Only starts ticked; it and Open and Posted Batches are independent checkable
    // items here.
    m.mnuBatchOpen = addCheckItem(m.mnuBatch, QStringLiteral("Open Batches Only"), "mnuBatchOpen", true);
    m.mnuBatchBoth = addCheckItem(m.mnuBatch, QStringLiteral("Open and Posted Batches"), "mnuBatchBoth");

    m.mnuEntry = addMenu(bar, QStringLiteral("&Entry"), "mnuEntry");
    m.mnuEntryNew = addItem(m.mnuEntry, QStringLiteral("New"), "mnuEntryNew", Qt::CTRL | Qt::Key_E);
    m.mnuEntry->addSeparator();
    m.mnuEntryFirst = addItem(m.mnuEntry, QStringLiteral("First"), "mnuEntryFirst", Qt::SHIFT | Qt::Key_F8);
    m.mnuEntryPrevious = addItem(m.mnuEntry, QStringLiteral("Previous"), "mnuEntryPrevious", Qt::Key_F8);
    m.mnuEntryNext = addItem(m.mnuEntry, QStringLiteral("Next"), "mnuEntryNext", Qt::Key_F9);
    m.mnuEntryLast = addItem(m.mnuEntry, QStringLiteral("Last"), "mnuEntryLast", Qt::SHIFT | Qt::Key_F9);

    m.mnuTrans = addMenu(bar, QStringLiteral("&Transaction"), "mnuTrans");
    m.mnuTransReceipt = addItem(m.mnuTrans, QStringLiteral("Receipt"), "mnuTransReceipt", Qt::CTRL | Qt::Key_R);
    m.mnuTransPrePay = addItem(m.mnuTrans, QStringLiteral("Prepayment"), "mnuTransPrePay", Qt::CTRL | Qt::Key_P);
    m.mnuTransUnCash = addItem(m.mnuTrans, QStringLiteral("Unapplied Cash"), "mnuTransUnCash", Qt::CTRL | Qt::Key_U);
    m.mnuTransMisc = addItem(m.mnuTrans, QStringLiteral("Misc. Receipt"), "mnuTransMisc", Qt::CTRL | Qt::Key_M);

    m.mnuCustomer = addMenu(bar, QStringLiteral("&Customer"), "mnuCustomer");
    m.mnuCustomerFind = addItem(m.mnuCustomer, QStringLiteral("Find"), "mnuCustomerFind", Qt::Key_F3);
    m.mnuCustomer->addSeparator();
    m.mnuCustomerDetails = addItem(m.mnuCustomer, QStringLiteral("View Details"), "mnuCustomerDetails");

    m.mnuHelp = addMenu(bar, QStringLiteral("&Help"), "mnuHelp");
    m.mnuHelpContents = addItem(m.mnuHelp, QStringLiteral("Contents"), "mnuHelpContents", Qt::Key_F1);
    m.mnuHelpWebsite = addItem(m.mnuHelp, QStringLiteral("Visit Sorbex Website"), "mnuHelpWebsite");
    m.mnuHelp->addSeparator();
    m.mnuHelpAbout = addItem(m.mnuHelp, QStringLiteral("About"), "mnuHelpAbout");

    // A menu of the bar closed by Escape leaves the bar holding the keys with nothing shown; the
    // keys go back to the box the clerk was in (the bar gives the focus back as on its own Escape).
    // Moving to the next menu or running an item leaves another menu open or the bar done.
    for (QAction* top : bar->actions()) {
        // Bar entries without a menu get no handler; the loop runs after all six bar menus are
        // added, so each gets one, and the context menu, never on the bar, gets none.
        QMenu* menu = top->menu();
        if (!menu) continue;
        // The bar is the context object, so the connection ends with the bar.
        QObject::connect(menu, &QMenu::aboutToHide, bar, [bar] {
            // Queued, so the check waits until control returns to the event loop, after the hide
            // has completed.
            QMetaObject::invokeMethod(
                bar,
                [bar] {
                    // Another popup being up means the clerk moved to a neighbouring menu; a bar
                    // without the focus means an item ran or the focus went elsewhere; either way
                    // there is nothing to give back.
                    if (QApplication::activePopupWidget() || !bar->hasFocus()) return;
                    // Delivered with sendEvent, so the bar handles it before the lambda returns,
                    // and the event can live on the stack.
                    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QApplication::sendEvent(bar, &escape);
                },
                Qt::QueuedConnection);
        });
    }

    // The context menu is built like the others but stays off the menu bar.
    m.mnuPopup = new QMenu(QStringLiteral("Popup"), &window);
    // Parented to the window, which therefore deletes it; none of its items gets a shortcut.
    m.mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    // New and Customer are submenus of the popup, built with the QMenu overload of addMenu.
    m.mnuPopupNew = addMenu(m.mnuPopup, QStringLiteral("New"), "mnuPopupNew");
    m.mnuPopupNewBatch = addItem(m.mnuPopupNew, QStringLiteral("Batch"), "mnuPopupNewBatch");
    m.mnuPopupNewEntry = addItem(m.mnuPopupNew, QStringLiteral("Entry"), "mnuPopupNewEntry");
    m.mnuPopup->addSeparator();
    m.mnuPopupSave = addItem(m.mnuPopup, QStringLiteral("Save"), "mnuPopupSave");
    m.mnuPopupCancel = addItem(m.mnuPopup, QStringLiteral("Cancel"), "mnuPopupCancel");
    m.mnuPopupPrint = addItem(m.mnuPopup, QStringLiteral("Print"), "mnuPopupPrint");
    m.mnuPopup->addSeparator();
    m.mnuPopupCustomer = addMenu(m.mnuPopup, QStringLiteral("Customer"), "mnuPopupCustomer");
    m.mnuPopupCustomerFind = addItem(m.mnuPopupCustomer, QStringLiteral("Find"), "mnuPopupCustomerFind");
    m.mnuPopupCustomerDetails = addItem(m.mnuPopupCustomer, QStringLiteral("Details"), "mnuPopupCustomerDetails");
    m.mnuPopup->addSeparator();
    m.mnuPopupSearch = addItem(m.mnuPopup, QStringLiteral("Invoice Search"), "mnuPopupSearch");
    m.mnuPopup->addSeparator();
    m.mnuPopupHelp = addItem(m.mnuPopup, QStringLiteral("Help"), "mnuPopupHelp");

    // Ctrl+C and Ctrl+X stay copy and cut while a text box has the focus; elsewhere in the
    // window they run Cancel and Exit.
    for (QAction* a : {m.mnuFileCancel, m.mnuFileExit}) a->setShortcutContext(Qt::WindowShortcut);
    // Shortcut contexts are set only after both menus are built; the caller gets the named style
    // separator.
    return styleSeparator;
}

}  // namespace vq::entryparts
