#pragma once
// The receipt-entry window for every AR version other than 5.4A and 5.5A. The login sets
// m_strDB and shows it; from then on it is the program's main window, and closing it ends the
// program.
//
// The clerk picks or creates a receipt batch of the company (upper band), moves through its
// entries or starts a new one (entry row), keys the entry header (transaction type, customer or
// payer, amount, date, fiscal period, payment code, receipt number), applies a Receipt to the
// customer's open documents or picks a Prepayment's document in the grid, or distributes a
// Misc. Receipt over distribution lines in the grid, saves the entry into the batch and prints
// or previews it.
//
// What both entry windows do alike (batches, entries, types, Save, Exit, printing) is the
// shared entry window's (entryparts/EntryWindow.h); this window keeps what is its own, spread
// over the files of this folder by subject:
//   frmVQBuild.cpp        controls and menus
//   frmVQShell.cpp        loading, resizing, closing, wiring of the commands
//   frmVQTypes.cpp        the layout of each transaction type, grid layouts and looks
//   frmVQBatches.cpp      the batch row's events
//   frmVQBatchHeader.cpp  the batch header's totals and events
//   frmVQEntries.cpp      the entry row's events, the entry header's locking
//   frmVQEntryHeader.cpp  entry header: customer, amount, receipt number
//   frmVQDocuments.cpp    the document grid's layouts and keys, grid keyboard mode
//   frmVQLines.cpp        distribution lines in the grid
//   frmVQSave.cpp         posting by type, the checks before Save
//   frmVQPrint.cpp        the printing commands' wiring
//   frmVQShowEntry.cpp    the window's own controls shown from the entry

#include "core/SharedTypes.h"
#include "finder/entry/EntryWindowTarget.h"
#include "dialogs/DialogHost.h"
#include "entryparts/EntryControls.h"
#include "entryparts/EntryMenus.h"
#include "entryparts/GridTabbing.h"
#include "entryparts/Guarded.h"
#include "entrycontrol/Applications.h"
#include "entryparts/EntryWindow.h"
#include "receipts/ReceiptEntry.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/KeyEvents.h"
#include "platform/controls/MonthView.h"
#include "platform/runtime/Decimal.h"

#include <QAction>
#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QCalendarWidget;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;

namespace vq::controls {
class FocusController;
}

namespace vq::entry {

// The window's controls, by the names the window and the receipt procedures use. Text boxes are
// edit boxes of the plain-text type, so that every box has the same events (Change, GotFocus,
// key events, Validate).
struct frmVQControlSet : entryparts::BatchRowControls,
                         entryparts::EntryHeaderControls,
                         entryparts::DocumentGridControls,
                         entryparts::CommandControls,
                         entryparts::EntryMenus {
    using Button = controls::ArrowButton;
    using Box = controls::EditBox;

    // Batch header (top band), besides the shared ones.
    QFrame* fraDetails = nullptr;
    QLabel* lblBaEntries = nullptr;
    QLabel* lblBaTotal = nullptr;
    QLabel* lblBaBankCode = nullptr;
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;

    // Entry row and entry header, besides the shared ones.
    Box* txtCustomerName = nullptr;
    std::array<QLabel*, 3> lblAmtCurr{};
    QLabel* lblUnappliedInfo = nullptr;
    QLabel* lblPrePay = nullptr;
    Box* txtPrePay = nullptr;
    QLabel* lblPrePayDocNoInfo = nullptr;
    QLabel* lblPrePayDocNo = nullptr;
    QLabel* lblUnapCashDocNoInfo = nullptr;
    QLabel* lblUnapCashDocNo = nullptr;

    // The calendar.
    controls::MonthView* mvwVQ = nullptr;

    // The separator before the custom receipt styles in the File menu's Receipt Style menu.
    QAction* fh6 = nullptr;
};

class frmVQ : public entryparts::EntryWindow {
    Q_OBJECT
public:
    // The window's single instance, created when first addressed (not yet loaded: loading
    // happens when it is first shown).
    static frmVQ& instance();
    // The instance when one exists, else nullptr.
    static frmVQ* current();
    ~frmVQ() override;

    frmVQControlSet ui;

    // ---- Shell -----------------------------------------------------------------------------
    void mnuCustomerDetails_Click();

    // ---- Transaction types and grid layouts ---------------------------------------------------
    void Clear_TheGrid() override;
    void Format_Grid(std::int32_t type) override;

    // ---- Batch header ---------------------------------------------------------------------------
    // The batch's entry count and total in the batch row.
    void showBatchTotals(const core::BatchRecord& batch);

    // ---- Entry header ---------------------------------------------------------------------------
    void Enable_EntryHeader(bool enabled) override;
    void twbFind_click();
    void twbDetails_Click();

    // ---- Document grid ---------------------------------------------------------------------------
    // The grid keyboard mode ends (the focus left the grid side): the grid goes back to its
    // caption row.
    void End_GridEdit() override;
    void Hide_FloatEdit() override;

    // ---- Distribution lines --------------------------------------------------------------------
    QString Return_RevenueAccount(const QString& code);
    void picFloat_Click();

    // ---- Saving ---------------------------------------------------------------------------------
    // What Save checks on screen before it posts: the cell being edited committed, an entry date
    // in an active fiscal period.
    bool Check_EntryBeforeSave() override;

    // ---- Form-level members ---------------------------------------------------------------------
    Decimal m_dblPrevAmount;
    bool m_bolReturnToCell = false;
    std::int16_t m_intReturnCol = 0;
    bool m_bolInFloatKey = false;
    bool m_bolLineKey = false;
    bool m_bolFloatFinder = false;
    bool m_bolFindFromKey = false;
    // The window's key preview: on while the grid, its editor or the buttons beside it have the
    // focus (grid keyboard mode). Every control keeps its tab stop meanwhile: Tab walks the
    // window in its layout order, in and out of the grid.
    bool m_bolKeyPreview = false;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // ---- The window's part of the shared procedures -------------------------------------------
    entryparts::BatchRowControls& batchRow() override { return ui; }
    entryparts::EntryHeaderControls& entryRow() override { return ui; }
    entryparts::DocumentGridControls& docs() override { return ui; }
    entryparts::CommandControls& commands() override { return ui; }
    entryparts::EntryMenus& menus() override { return ui; }
    controls::MonthView& calendar() override { return *ui.mvwVQ; }
    void showBatchHeaderExtras(const core::BatchRecord& batch, bool locked) override;
    void clearBatchExtras() override;
    void Set_GridLook(bool active) override;
    void layOutTransType() override;
    void showEntryExtras() override;
    entryparts::DocumentLayout receiptLayout() const override;
    entryparts::DocumentLayout linesLayout() const override { return entryparts::DocumentLayout::ShortLines; }
    void prepaymentRowChosen(int row) override;
    receipts::PostingResult postEntry(const receipts::ReceiptEntry& e) override;
    QString paymentCodeText(const core::PayCodeRecord& code) const override { return code.Description; }
    int defaultPaymentCode() const override;
    controls::EditBox& applyToBox() override { return *ui.txtPrePay; }
    QString applyToHint() const override
    {
        return QStringLiteral("Type the number of one of the customer's documents, or double-click it in the list.");
    }
    QString helpFile() const override { return QStringLiteral("Vequant Help.chm"); }
    QAction& customStyleSeparator() override { return *ui.fh6; }

private:
    frmVQ();
    void Form_Load();

    // Building (frmVQBuild.cpp).
    void buildBatchBand(QWidget& form);
    void buildEntryHeader(QWidget& form);
    void buildGridAndCommands(QWidget& form);
    void buildMenus();
    void connectShell();
    void connectBatches();
    void connectBatchHeader();
    void connectEntries();
    void connectEntryHeader();
    void connectGrid();
    void connectCommands();
    void connectPrinting();
    void connectLines();

    // Runs `handler` as a command when the menu item is chosen, guarded.
    void onTriggered(QAction* item, std::function<void()> handler) { onCommand(item, std::move(handler)); }

    // Helpers shared by the subjects.
    void enableCustomerDetails(bool enabled);
    void enableGo(bool enabled);
    // A customer typed or picked and taken: shown, and what its type lists for it listed.
    void customerTaken();
    void enterGridMode(bool homeRow);
    // The grid got the focus (by Tab it shows its current cell, see GridTabbing.h).
    void msfgVQ_GotFocus();

    // Event handlers of the boxes and buttons.
    void txtCustomer_KeyPress(int& keyAscii);
    void txtCustomer_Validate(bool& cancel);
    void kqeAmount_GotFocus();
    void kqeAmount_KeyUp();
    void kqeAmount_Validate(bool& cancel);
    void txtReceiptNum_GotFocus();
    void msfgVQ_KeyDown(int& keyCode, int shift);
    void msfgVQ_KeyPress(int& keyAscii);
    void msfgVQ_EnterCell();
    void msfgVQ_LeaveCell();
    void Enter_LineCell();
    void kqeFloat_KeyDown(int& keyCode, int shift);
    void kqeFloat_KeyUp(int& keyCode, int shift);
    void Add_Line();
    void Delete_Line();

    // What the customer details dialog uses of the window.
    class DetailsHost final : public dialogs::CustomerDetailsHost {
    public:
        explicit DetailsHost(frmVQ& window) : window_(window) {}
        QWidget& window() override { return window_; }
        controls::ArrowButton& twbDetails() override { return *window_.ui.twbDetails; }
        core::CustomerRecord& customer() override { return window_.entry().customer; }

    private:
        frmVQ& window_;
    };

    DetailsHost detailsHost_{*this};
    controls::FocusController* focus_ = nullptr;
    entryparts::GridTabWatch* gridTabWatch_ = nullptr;  // how the grid gets the focus
    int statusLineTwips_ = 0;  // the status line under the controls, added to the window's height
    bool loaded_ = false;
};

}  // namespace vq::entry
