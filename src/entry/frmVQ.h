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
// The window's procedures are spread over the files of this folder by subject:
//   frmVQBuild.cpp        controls and menus
//   frmVQShell.cpp        loading, resizing, closing, help, calculator, forwarding commands
//   frmVQTypes.cpp        transaction types, grid layouts and looks
//   frmVQBatches.cpp      batch list, navigation and creation
//   frmVQBatchHeader.cpp  batch header and the calendar
//   frmVQEntries.cpp      entry list and navigation
//   frmVQEntryHeader.cpp  entry header: customer, amount, date, payment codes
//   frmVQDocuments.cpp    the document grid, applying documents, grid keyboard mode
//   frmVQLines.cpp        distribution lines in the grid
//   frmVQSave.cpp         saving and cancelling an entry
//   frmVQPrint.cpp        printing and receipt styles
//   frmVQEntryInfo.cpp    loading a saved entry

#include "core/SharedTypes.h"
#include "finder/entry/EntryWindowTarget.h"
#include "dialogs/DialogHost.h"
#include "entryparts/EntryControls.h"
#include "entryparts/EntryMenus.h"
#include "entryparts/Guarded.h"
#include "entrycontrol/Applications.h"
#include "entrycontrol/EntryController.h"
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

class frmVQ : public QMainWindow, public core::EntryWindowTarget {
    Q_OBJECT
public:
    // Transaction types: the list index of cboTransType.
    enum TransType : std::int32_t { Receipt = 0, Prepayment = 1, UnappliedCash = 2, MiscReceipt = 3 };
    // How Cancel_Receipt asks: the clerk leaves a new entry, or gives the Cancel command.
    enum CancelKind : std::int16_t { LeavingEntry = 1, CancelCommand = 2 };

    // The window's single instance, created when first addressed (not yet loaded: loading
    // happens when it is first shown).
    static frmVQ& instance();
    // The instance when one exists, else nullptr.
    static frmVQ* current();
    ~frmVQ() override;

    // The slot number (1 to 10) of the signed-on company, as text; set before the window is
    // shown.
    QString m_strDB;

    frmVQControlSet ui;

    // ---- Shell -----------------------------------------------------------------------------
    // The date as the window shows it: the system's short date, empty for an unset ERP date
    // (empty, 1 January 1900 or earlier, or not a date).
    QString Display_Date(const QString& value);
    QString Display_Date(const QDate& value);
    void twbExit_Click();
    void mnuHelpContents_Click();
    void mnuFileCalculator_Click();
    void mnuHelpAbout_Click();
    void mnuHelpWebsite_Click();
    void mnuCustomerDetails_Click();

    // ---- Transaction types and grid layouts ---------------------------------------------------
    void cboTransType_Click();
    // Sets the list index of cboTransType, which runs the type switch (also for the type already
    // selected).
    void Select_TransType(int index);
    // The clerk's choice of a type (the Transaction menu and its keys): the type already chosen
    // changes nothing.
    void Choose_TransType(int index);
    void Clear_TheGrid();
    void Format_Grid(std::int32_t transType);

    // ---- Batches --------------------------------------------------------------------------------
    bool Load_OpenBatches();
    void Load_BatchSettings();
    void Save_BatchSettings();
    void Get_BatchNumber();
    void Create_NewBatch();
    void twbBaNew_Click();
    void Setup_Batch();
    void Refresh_BatchInfo();
    void twbBaMove_Click(int index);
    void twbBaSearch_Click();
    void mnuBatchOpen_Click();
    void mnuBatchBoth_Click();

    // ---- Batch header ---------------------------------------------------------------------------
    void Show_BatchHeader(int index, bool locked);
    void Update_BatchDate(const QDate& date);
    void Update_BatchDesc();
    void Update_BankInfo();
    void Update_BatchCurrency(const QString& currency);
    bool Check_BankCode(const QString& bank);
    bool Check_CurrencyCode(const QString& currency, const QString& bank);
    void Get_BaBankInfo(const QString& bank);
    bool Return_BaBankMulti(const QString& bank);
    void twbBaDate_Click();
    void twbBankCode_Click();
    void twbCurrency_Click();
    void mvwVQ_DateClick(const QDate& date);

    // ---- Entries --------------------------------------------------------------------------------
    void Load_Entries(const QString& count);
    std::int32_t Next_AvailableEntry(const QString& batch);
    void Show_Entry();
    void Enable_EntryHeader(bool enabled);
    void Clear_Entry();
    // The entry on screen holds work that is not saved: documents applied (m_bolEntryChanged),
    // or a new entry that Save would post.
    bool Has_UnsavedEntry() const;
    // Asks whether to save an entry with unsaved work and saves on Yes. False when the entry
    // still has unsaved work after a Yes (the save failed): the caller then leaves its action
    // undone. Every command that leaves or empties the entry asks this first.
    bool Check_UnsavedEntry();
    // Before any change of the current batch: the save question for an entry with unsaved work,
    // the cancel question for a new receipt with nothing to save. True when the batch may change.
    bool Leave_Batch();
    // The title-bar close and Exit: the save question, the batch and style settings, then the
    // program ends; false (the window stays with its entry) when a save asked for failed.
    bool Query_Unload();
    void twbEnMove_Click(int index);
    void twbEnNew_Click();
    void twbEnSearch_Click();

    // ---- Entry header ---------------------------------------------------------------------------
    void Show_SelectedCustomer();
    void Clear_CustomerInfo();
    // Selects the fiscal year and period of the date; false when no period holds it.
    bool Set_FiscalInfo(const QDate& date);
    void Load_FiscalYears();
    void Get_PaymentTypes();
    void Load_PaymentTypes();
    void twbFind_click();
    void twbDetails_Click();
    void twbEnDate_Click();

    // ---- Document grid ---------------------------------------------------------------------------
    void twbGo_Click();
    void msfgVQ_DblClick();
    void Apply_Document(int row);
    void Unapply_Document(int row);
    QString Return_RemainingAmount(std::int16_t transType);
    void Set_TabStops(bool on);
    void End_GridEdit();

    // ---- Distribution lines --------------------------------------------------------------------
    QString Return_RevenueAccount(const QString& code);
    void Update_Undistributed(const QString& amount);
    bool Check_DistributionTotal(const QString& amount);
    void picFloat_Click();

    // ---- Saving and cancelling ------------------------------------------------------------------
    void twbSave_Click();
    // What Save checks on screen before it posts: the cell being edited committed, an entry date
    // in an active fiscal period, a Misc. Receipt's lines adding up to its amount.
    bool Check_EntryBeforeSave();
    void twbCancel_Click();
    // Asks whether to drop the new entry; true when the clerk answered Yes (the entry is then
    // gone from the entry list).
    bool Cancel_Receipt(CancelKind kind);
    void mnuFileGenerate_Click();
    void Get_UnapplCashDocNum();
    void Get_UnapplCashRecNum();

    // ---- Printing -------------------------------------------------------------------------------
    void twbPrint_Click();
    void mnuFilePreview_Click();
    void mnuFileBatch_Click();
    void mnuFileSelectPrinter_Click();
    void mnuFileSkip_Click();
    void mnuFileReceiptStyle_Click(std::int32_t style);
    void mnuFileReceiptVerify_Click();
    void mnuFileReceiptCustom_Click();
    void Save_ReceiptStyle();
    void Load_ReceiptStyle();
    void Load_CustomStyles();
    // The style the menu marks: the first marked of 3 panel, 2 panel, 4-inch roll, Custom 1,
    // Custom 2; else Custom 3.
    std::int32_t Return_MenuStyle() const;

    // ---- Loading a saved entry -------------------------------------------------------------------
    void Get_EntryInfo();

    // ---- Form-level members ---------------------------------------------------------------------
    std::int32_t m_intTransType = Receipt;
    Decimal m_dblPrevAmount;
    std::vector<Decimal> m_arrLineAmounts;  // element i: the amount of distribution line i + 1
    std::int32_t m_intOldBatch = 0;
    std::int32_t m_intOldEntry = 0;
    bool m_bolUndoMove = false;
    bool m_bolBatchCalendar = false;
    bool m_bolEntryChanged = false;
    bool m_bolTextChanged = false;
    bool m_bolBusy = false;
    bool m_bolReturnToCell = false;
    std::int16_t m_intReturnCol = 0;
    bool m_bolInFloatKey = false;
    bool m_bolLineKey = false;
    bool m_bolFloatFinder = false;
    bool m_bolFindFromKey = false;
    // The window's key preview: on while the grid, its editor or the buttons beside it have the
    // focus (grid keyboard mode).
    bool m_bolKeyPreview = false;
    std::vector<core::BatchRecord> m_Batches;
    std::vector<QString> m_Entries;

    // ---- The entry being keyed (frmVQEntryRecord.cpp) ---------------------------------------------
    entrycontrol::EntryController& ctl() { return m_controller; }
    const entrycontrol::EntryController& ctl() const { return m_controller; }
    receipts::ReceiptEntry& entry() { return m_controller.entry(); }
    const receipts::ReceiptEntry& entry() const { return m_controller.entry(); }
    // The entry with the header as the window shows it, for the batch of `batchCurrency`.
    receipts::ReceiptEntry& entryRecord(const QString& batchCurrency = QString());
    // What a posting made, shown: the entry number it was stored under, the ERP's receipt
    // number, a prepayment's document number.
    void showPosting(const receipts::PostingResult& result);
    // The customer's documents a prepayment can be applied to, listed in the grid.
    void listPrePayDocuments();

    // ---- The finders' view of the window ----------------------------------------------------------
    QString companySlot() const override { return m_strDB; }
    controls::FlexGridModel& documentGrid() override { return ui.msfgVQ->grid(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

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

    // Runs `handler` when the menu item is chosen, guarded.
    void onTriggered(QAction* item, std::function<void()> handler)
    {
        entryparts::onMenuCommand(*this, item, std::move(handler));
    }

    // Helpers shared by the subjects.
    // The element of m_Batches at the controller's intBatchIndex; nullptr when there is none.
    core::BatchRecord* currentBatch();
    QString batchCurrency();
    bool multicurrency() const;
    int slotNumber() const;
    // The "Open" setting of the company's BatchInfo: open batches only.
    bool openBatchesOnly() const;
    // The current position in m_Entries; -1 when it is no number.
    int entryPosition() const;
    bool entryIsNew(int position) const;
    bool customerCurrencyDiffers();
    void Enable_SaveCommands(bool button, bool menus);
    void Enable_NewEntryCommands(bool enabled);
    void Enable_CancelCommands(bool enabled);
    void enablePrint(bool enabled);
    void enableCustomerDetails(bool enabled);
    void enableGo(bool enabled);
    void Apply_BatchNavigation();
    void enableBatchNavigation(bool firstPrevious, bool nextLast);
    void applyEntryPosition();
    void enableEntryNavigation(bool firstPrevious, bool nextLast);
    void clearBatchRow();
    // The batch's entry count and total in the batch row.
    void showBatchTotals(const core::BatchRecord& batch);
    // The entry part as a new Receipt: no customer, nothing changed yet but a receipt to key,
    // the header editable.
    void startBlankReceipt();
    // Makes element `index` the current batch (all three globals), shows its header and sets it up.
    void Make_BatchCurrent(int index);
    // A batch filter refused (the entry on screen stays): the menu marks the filter in use.
    void keepBatchFilter();
    int findBatch(const QString& number) const;
    int findEntry(const QString& number) const;
    // Brings the window back to the last saved entry, or to a batch without entries.
    void showLastSavedEntry();
    void clearAppliedDocuments();
    // The document listed in grid row `row` (Receipt layout).
    entrycontrol::ListedDocument listedDocument(int row);
    // The receipt's amount is converted into the customer's currency for applying.
    bool convertsCurrency();
    // Receipt Unapplied (and the customer's share) from the entry.
    void showUnapplied();
    // Today's date is in no fiscal period: the program cannot go on.
    void endForInvalidFiscalYear();
    // A typed or picked entry date in no fiscal period.
    void refuseEntryDate();
    void enterGridMode(bool homeRow);
    void Hide_FloatEdit();
    // Moves the focus to the first enabled of the controls.
    void focusFirstEnabled(std::initializer_list<QWidget*> candidates);
    // "Back into the entry" from the command buttons.
    void focusBackIntoEntry();
    void gridStart();
    void lineStart();
    void Print_CurrentEntry(bool preview);

    // Event handlers of the boxes and buttons.
    void txtBatch_GotFocus();
    void txtBatch_Validate(bool& cancel);
    void batchButton_GotFocus(int index);
    void kqeBaDate_Validate(bool& cancel);
    void txtBaBankCode_Validate(bool& cancel);
    void acceptBankCode();
    void txtCurrency_Validate(bool& cancel);
    void acceptCurrency();
    void txtBaDesc_Validate(bool& cancel);
    void txtEntry_GotFocus();
    void txtEntry_Validate(bool& cancel);
    void txtCustomer_KeyPress(int& keyAscii);
    void txtCustomer_Validate(bool& cancel);
    void kqeAmount_GotFocus();
    void kqeAmount_KeyUp();
    void kqeAmount_Validate(bool& cancel);
    void kqeEnDate_Validate(bool& cancel);
    void txtReceiptNum_GotFocus();
    void txtReceiptNum_KeyDown(int& keyCode, int shift);
    void txtPrePay_KeyDown(int& keyCode, int shift);
    void twbGo_KeyDown(int& keyCode, int shift);
    void msfgVQ_KeyDown(int& keyCode, int shift);
    void msfgVQ_KeyPress(int& keyAscii);
    void msfgVQ_EnterCell();
    void msfgVQ_LeaveCell();
    void Enter_LineCell();
    void kqeFloat_KeyDown(int& keyCode, int shift);
    void kqeFloat_KeyUp(int& keyCode, int shift);
    void Add_Line();
    void Delete_Line();
    void commandButton_KeyDown(controls::ArrowButton* button, int& keyCode, int shift);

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

    entrycontrol::EntryController m_controller;
    DetailsHost detailsHost_{*this};
    controls::FocusController* focus_ = nullptr;
    std::vector<std::pair<QWidget*, Qt::FocusPolicy>> tabStops_;
    int loadHeight_ = 8265;
    int statusLineTwips_ = 0;  // the status line under the controls, added to the window's height
    bool loaded_ = false;
};

}  // namespace vq::entry
