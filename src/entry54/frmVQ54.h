#pragma once
// The receipt-entry window for AR "54A" and "55A". The login sets m_strDB (the company's slot in
// the settings) and shows it; it is then the program's main window until the program ends.
//
// The window is made of parts, top to bottom, each owning its controls and its state: the batch
// band (BatchBand: the company's receipt batches m_Batches, the current one at the controller's intBatchIndex),
// the entry band (EntryBand: the current batch's entries m_Entries, the current one at
// the controller's strEntryIndex, and the entry header), the document area (DocumentArea: the document
// selection row, the grid msfgVQ with its floating editor) and the command bar (CommandBar: the
// command buttons and the menus), held in WindowParts with the names of their controls and state
// as forwarding members. The window runs the procedures: those of the upper half here, those of
// the lower half (document grid and commands) in src/entry54/lower; they call each other
// directly.
//
// Controls keep the names the window's code uses for them; geometry is set in twips. Setting a
// list's selection or a check box's value from code runs its click handler when the value
// changes, as a user's change does; the transaction-type list runs the layout switch on every
// selection made by code, also of the type already shown. Handlers are public so that tests can
// run them without focus tricks.

#include "core/SharedTypes.h"
#include "finder/entry/EntryWindowTarget.h"
#include "entry54/WindowParts.h"
#include "platform/runtime/Decimal.h"
#include "entrycontrol/Applications.h"
#include "entrycontrol/EntryController.h"
#include "receipts/ReceiptEntry.h"

#include <QDate>
#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;

namespace vq::controls {
class ArrowButton;
class EditBox;
class FlexGrid;
class FlexGridModel;
class FocusController;
class MonthView;
}  // namespace vq::controls

namespace vq::xapi {
class View;
}
namespace vq::dialogs {
class DialogHost;
}

namespace vq::entry54 {

class DialogHost54;

class frmVQ54 : public QMainWindow, public core::EntryWindowTarget, public WindowParts {
    Q_OBJECT
public:
    // The window's single instance, created when first addressed; it loads when first shown.
    static frmVQ54& instance();
    // The instance when one exists, else nullptr.
    static frmVQ54* current();
    ~frmVQ54() override;

    // ---- Public members ------------------------------------------------------------------------

    // The company's slot number (1 to 10, as text) in the settings key; set by the login.
    QString m_strDB;

    // The entry being keyed or shown, and its controller.
    entrycontrol::EntryController& ctl() { return m_controller; }
    const entrycontrol::EntryController& ctl() const { return m_controller; }
    receipts::ReceiptEntry& entry() { return m_controller.entry(); }
    const receipts::ReceiptEntry& entry() const { return m_controller.entry(); }

    QString companySlot() const override { return m_strDB; }
    controls::FlexGridModel& documentGrid() override;
    // The window as the dialogs it opens use it (their owner and host).
    dialogs::DialogHost& dialogHost();

    // The window's mouse pointer: 11 the hourglass, 0 the default.
    void setMousePointer(int pointer);
    int mousePointer() const { return m_intMousePointer; }

    // The window's outer height and width and its inner (client) height and width, in twips. The
    // status line below the controls adds to the window but not to these.
    int Height() const;
    int Width() const;
    int ScaleHeight() const;
    int ScaleWidth() const;
    // Sets the outer size in twips.
    void setOuterSize(int widthTwips, int heightTwips);

    // ==== Upper half: frame, batches, entries and the entry header ================================

    // -- Frame
    void Form_Load();
    // The close from the title bar and Exit: the save question, the batch and style settings,
    // then the program ends. A save asked for that fails sets Cancel: the window stays with its
    // entry.
    void Form_QueryUnload(bool& Cancel);
    void Form_Resize();
    void twbExit_Click();
    // Ends the grid keyboard mode (KeyPreview): grid row 0, every control a tab stop again.
    void End_GridEdit();
    // Starts the grid keyboard mode: KeyPreview on, no tab stops, grid row 0 (as the grid side's
    // focus events do).
    void Begin_GridEdit();
    void Set_TabStops(bool flag);

    // -- Batch list and navigation
    bool Load_OpenBatches();
    void Get_BatchNumber() { m_batchBand.Get_BatchNumber(); }
    void Show_FirstBatch() { m_batchBand.Show_FirstBatch(); }
    void Load_BatchSettings() { m_batchBand.Load_BatchSettings(); }
    void Save_BatchSettings() { m_batchBand.Save_BatchSettings(); }
    void Setup_Batch() { m_batchBand.Setup_Batch(); }
    void Show_BatchHeader(int index, bool locked) { m_batchBand.Show_BatchHeader(index, locked); }
    void Apply_BatchNavigation();
    void Refresh_BatchInfo() { m_batchBand.refreshCurrentBatch(); }
    void Select_Batch() { m_batchBand.Select_Batch(); }
    // The current batch: the element of m_Batches at the controller's intBatchIndex; raises error 9 when there
    // is none.
    core::BatchRecord& currentBatch() { return m_batchBand.currentBatch(); }
    bool hasCurrentBatch() const { return m_batchBand.hasCurrentBatch(); }
    // Whether the batch at `index` has entries (its header is then locked).
    bool batchHasEntries(int index) const { return m_batchBand.batchHasEntries(index); }
    // Whether the signed-on company is multicurrency.
    bool multicurrency() const;
    // Makes the batch at `index` of m_Batches current (number, index, bank, header, set-up).
    void Make_BatchCurrent(int index) { m_batchBand.Make_BatchCurrent(index); }
    // Before any change of the current batch: an entry with unsaved work gets the save question,
    // a new receipt with nothing to save the cancel question. True when the batch may change;
    // false when the clerk keeps the receipt or its save failed (the entry stays as keyed).
    bool Leave_Batch();
    void twbBaMove_Click(int Index) { m_batchBand.twbBaMove_Click(Index); }
    void twbBaMove_GotFocus() { m_batchBand.twbBaMove_GotFocus(); }
    void twbBaSearch_Click() { m_batchBand.twbBaSearch_Click(); }
    void txtBatch_GotFocus() { m_batchBand.txtBatch_GotFocus(); }
    void txtBatch_KeyUp(int& KeyCode, int Shift) { m_batchBand.txtBatch_KeyUp(KeyCode, Shift); }
    void txtBatch_Validate(bool& Cancel) { m_batchBand.txtBatch_Validate(Cancel); }
    void mnuBatchOpen_Click() { m_batchBand.mnuBatchOpen_Click(); }
    void mnuBatchBoth_Click() { m_batchBand.mnuBatchBoth_Click(); }

    // -- Batch creation
    void twbBaNew_Click() { m_batchBand.twbBaNew_Click(); }
    void Create_NewBatch() { m_batchBand.Create_NewBatch(); }

    // -- Batch header editing
    void Update_BatchDesc() { m_batchBand.Update_BatchDesc(); }
    void Update_BatchDate(const QDate& date) { m_batchBand.Update_BatchDate(date); }
    void Update_BatchCurrency(const QString& currency) { m_batchBand.Update_BatchCurrency(currency); }
    void Update_BankInfo() { m_batchBand.Update_BankInfo(); }
    bool Check_BankCode(const QString& bank) { return m_batchBand.Check_BankCode(bank); }
    bool Check_DespositNumber(std::int32_t serial) { return m_batchBand.Check_DespositNumber(serial); }
    bool Check_CurrencyCode(const QString& currency, const QString& bank)
    {
        return m_batchBand.Check_CurrencyCode(currency, bank);
    }
    void Get_BaBankInfo(const QString& bank) { m_batchBand.Get_BaBankInfo(bank); }
    bool Return_BaBankMulti(const QString& bank) { return m_batchBand.Return_BaBankMulti(bank); }
    QString Return_BankCode(const QString& batch) { return m_batchBand.Return_BankCode(batch); }
    QString Return_BankCodeDesc(const QString& bank) { return m_batchBand.Return_BankCodeDesc(bank); }
    void Setup_Bank() { m_batchBand.Setup_Bank(); }
    void txtBaDesc_Validate(bool& Cancel) { m_batchBand.txtBaDesc_Validate(Cancel); }
    void txtBaBankCode_KeyPress(int& KeyAscii) { m_batchBand.txtBaBankCode_KeyPress(KeyAscii); }
    void txtBaBankCode_KeyUp(int& KeyCode, int Shift) { m_batchBand.txtBaBankCode_KeyUp(KeyCode, Shift); }
    void txtBaBankCode_Validate(bool& Cancel) { m_batchBand.txtBaBankCode_Validate(Cancel); }
    void twbBankCode_Click() { m_batchBand.twbBankCode_Click(); }
    void txtDepositNum_KeyDown(int& KeyCode, int Shift) { m_batchBand.txtDepositNum_KeyDown(KeyCode, Shift); }
    void txtDepositNum_Validate(bool& Cancel) { m_batchBand.txtDepositNum_Validate(Cancel); }
    void twbDepositNum_Click() { m_batchBand.twbDepositNum_Click(); }
    void txtCurrency_KeyDown(int& KeyCode, int Shift) { m_batchBand.txtCurrency_KeyDown(KeyCode, Shift); }
    void txtCurrency_KeyPress(int& KeyAscii) { m_batchBand.txtCurrency_KeyPress(KeyAscii); }
    void txtCurrency_Validate(bool& Cancel) { m_batchBand.txtCurrency_Validate(Cancel); }
    void twbCurrency_Click() { m_batchBand.twbCurrency_Click(); }

    // -- Entry list and navigation
    void Load_Entries(const QString& count) { m_entryBand.Load_Entries(count); }
    std::int32_t Next_AvailableEntry(const QString& batch) { return m_entryBand.Next_AvailableEntry(batch); }
    void Show_Entry() { m_entryBand.Show_Entry(); }
    void Clear_Entry() { m_entryBand.Clear_Entry(); }
    // The entry on screen holds work that is not saved: documents applied or changed
    // (m_bolEntryChanged), or a new entry that Save would post.
    bool Has_UnsavedEntry() const { return m_entryBand.Has_UnsavedEntry(); }
    // Asks whether to save an entry with unsaved work and saves on Yes. False when the entry
    // still has unsaved work after a Yes (the save failed): the caller then leaves its action
    // undone, so the entry is not dropped. Every command that leaves or empties the entry asks
    // this first.
    bool Check_UnsavedEntry() { return m_entryBand.Check_UnsavedEntry(); }
    void Cancel_Receipt(std::int16_t kind) { m_entryBand.Cancel_Receipt(kind); }
    void Apply_EntryNavigation(bool finderEnabled);
    void Enable_NewEntryCommands(bool flag);
    void Enable_CancelCommands(bool flag);
    void twbEnMove_Click(int Index) { m_entryBand.twbEnMove_Click(Index); }
    void twbEnNew_Click() { m_entryBand.twbEnNew_Click(); }
    void twbEnSearch_Click() { m_entryBand.twbEnSearch_Click(); }
    void txtEntry_GotFocus() { m_entryBand.txtEntry_GotFocus(); }
    void txtEntry_KeyUp(int& KeyCode, int Shift) { m_entryBand.txtEntry_KeyUp(KeyCode, Shift); }
    void txtEntry_Validate(bool& Cancel) { m_entryBand.txtEntry_Validate(Cancel); }
    // The current entry is new (flagged in the controller's bolNewEntry at its strEntryIndex).
    bool currentEntryIsNew() const { return m_entryBand.currentEntryIsNew(); }

    // -- Transaction types
    void cboTransType_Click() { m_entryBand.cboTransType_Click(); }
    // Selects a type by code and runs the layout switch (also for the type already selected).
    void Select_TransType(int index) { m_entryBand.Select_TransType(index); }
    // The clerk's choice of a type (the Transaction menu and its keys): the type already chosen
    // changes nothing; another one asks about unsaved work first.
    void Choose_TransType(int index) { m_entryBand.Choose_TransType(index); }
    void Get_InvNum() { m_entryBand.Get_InvNum(); }

    // -- Entry header: customer, amount, payer
    void Show_SelectedCustomer();
    void Check_CustomerNumber();
    void twbFind_click();
    void twbDetails_Click();
    // The current batch's currency ("" when there is no current batch).
    QString batchCurrency() const { return m_batchBand.batchCurrency(); }

    // -- The entry as the receipt procedures take it (EntryRecord54.cpp)
    // The entry with the header as the window shows it, for the batch of `batchCurrency`.
    receipts::ReceiptEntry& entryRecord(const QString& batchCurrency = QString());
    // What a posting made, shown: the entry number it was stored under, the ERP's receipt
    // number, a prepayment's document number.
    void showPosting(const receipts::PostingResult& result);
    // The customer's documents a prepayment can be applied to, listed in the grid.
    void listPrePayDocuments();
    void txtCustomer_KeyDown(int& KeyCode, int Shift);
    void txtCustomer_KeyPress(int& KeyAscii);
    void txtCustomer_Validate(bool& Cancel);
    void txtCustomer_Enter();
    void txtPayer_GotFocus();
    void txtPayer_KeyDown(int& KeyCode, int Shift);
    void kqeAmount_GotFocus();
    void kqeAmount_KeyUp(int& KeyCode, int Shift);
    void kqeAmount_Validate(bool& Cancel);
    void txtReceiptNum_GotFocus();
    void txtReceiptNum_KeyDown(int& KeyCode, int Shift);
    void txtReceiptNum_KeyPress(int& KeyAscii);
    void kqeReference_GotFocus();

    // -- Loading a saved entry
    void Get_EntryInfo();
    // Reads the current entry's header (the batch is found) into the window; false when the
    // entry is not there.
    bool readEntryHeader(xapi::View& entries);
    void Get_UnapplCashDocNum();
    void Get_UnapplCashRecNum();

    // -- Fiscal periods, dates and the calendar
    void Load_FiscalYears() { m_entryBand.Load_FiscalYears(); }
    // Selects the fiscal year and period of today's date; a date in no active fiscal period ends
    // the program (the company's calendar does not cover today).
    void Set_FiscalInfo(const QDate& date) { m_entryBand.Set_FiscalInfo(date); }
    // Selects the fiscal year and period of an entry date the clerk typed or picked; a date in no
    // active fiscal period is refused with a box and false.
    bool Accept_EntryDate(const QDate& date) { return m_entryBand.Accept_EntryDate(date); }
    bool Select_FiscalPeriod(const QDate& date) { return m_entryBand.Select_FiscalPeriod(date); }
    QString Display_Date(const QString& text);
    QString Display_Date(const QDate& date);
    void twbBaDate_Click();
    void twbEnDate_Click();
    void twbPostDate_Click();
    // Opens the calendar below `box` on the box's date (today's when it holds none).
    void Open_Calendar(controls::EditBox& box);
    void kqeBaDate_KeyDown(int& KeyCode, int Shift);
    void kqeBaDate_Validate(bool& Cancel);
    void kqeEnDate_KeyDown(int& KeyCode, int Shift);
    void kqeEnDate_Validate(bool& Cancel);
    void mvwVQ_DateClick(const QDate& DateClicked);
    void mvwVQ_LostFocus();

    // -- Payment codes
    void Get_PaymentTypes() { m_entryBand.Get_PaymentTypes(); }
    void Load_PaymentTypes() { m_entryBand.Load_PaymentTypes(); }

    // -- Receipt-style menus and settings
    void Load_ReceiptStyle() { m_commandBar.Load_ReceiptStyle(); }
    void Save_ReceiptStyle() { m_commandBar.Save_ReceiptStyle(); }
    void Load_CustomStyles() { m_commandBar.Load_CustomStyles(); }

    // -- Entry control enabling
    void Enable_EntryHeader(bool flag);
    void Enable_DetailControls(bool flag);
    void Enable_SaveButton();
    // The grid's active look (enabled, window-text colours) or grey look (disabled, grey text).
    void Set_GridLook(bool active) { m_documentArea.setGridLook(active); }

    // ---- The window's own controls: the lines between the bands and the calendar -------------

    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;
    controls::MonthView* mvwVQ = nullptr;

    // ---- Form-level members ----------------------------------------------------------------------

    // The transaction type: the list index of cboTransType (0 Receipt, 1 Prepayment,
    // 2 Unapplied Cash, 3 Misc. Receipt).
    std::int32_t m_intTransType = 0;
    bool m_bolEntryChanged = false;   // the entry has changes that are not saved
    bool m_bolTextChanged = false;    // the focused box was typed in since it got the focus
    bool m_bolBusy = false;           // the window itself moves through entries or grid rows
    // The box the calendar serves: batch date, posting date, the grid's order-by starting
    // value; none set: the entry date.
    bool m_bolCalBatchDate = false;
    bool m_bolCalPostDate = false;
    bool m_bolCalOrderByDate = false;
    // The grid keyboard mode: on while the grid, its editor or the buttons below it are used
    // from the keyboard.
    bool KeyPreview = false;

    // ==== Lower half: document grid, its editor and the commands (owned by src/entry54/lower) =====

    // -- Procedures the upper half and the posting procedures call
    void Create_LowerHalf();
    void Clear_TheGrid() { m_documentArea.Clear_TheGrid(); }
    void Enable_Mode(bool flag) { m_documentArea.Enable_Mode(flag); }
    void Format_Grid(std::int32_t transType) { m_documentArea.formatGrid(transType); }
    QString Return_RemainingAmount(std::int32_t kind);
    void Update_Undistributed(QString& amount) { m_documentArea.Update_Undistributed(amount); }
    QString Return_AdvCredAmt();
    void Get_ReceiptInfo();
    void Get_ReceiptInfo2();
    void Get_DocNumInfo();
    void Hide_FloatEdit() { m_documentArea.hideEditor(); }
    void Get_MiscReceiptGrid() { m_documentArea.Get_MiscReceiptGrid(); }
    void Show_MiscReceiptGrid() { m_documentArea.Show_MiscReceiptGrid(); }
    void Show_ApplyOptions() { m_documentArea.showApplyOptions(); }
    void Recalc_Unapplied();
    void Apply_Document(std::int16_t row);
    void Unapply_Document(std::int16_t row);
    bool Check_DistributionTotal(QString& amount) { return m_documentArea.Check_DistributionTotal(amount); }

    // -- Event handlers of the lower half's controls
    void chkMode_Click() { m_documentArea.chkMode_Click(); }
    void chkApply_Click() { m_documentArea.chkApply_Click(); }
    void cboApplyBy_Click();
    void cboDocType_Click() { m_documentArea.cboDocType_Click(); }
    void cboOrderBy_Click() { m_documentArea.cboOrderBy_Click(); }
    void twbGo_Click() { m_documentArea.twbGo_Click(); }
    void twbGo_KeyDown(int& KeyCode, int Shift) { m_documentArea.twbGo_KeyDown(KeyCode, Shift); }
    void twbOrderByDate_Click() { m_documentArea.twbOrderByDate_Click(); }
    void twbOrderByInfo_Click() { m_documentArea.twbOrderByInfo_Click(); }
    void twbApplyTo_Click();
    void twbTaxGroup_Click();
    void twbDocTax_Click();
    void twbAcctTax_Click();
    void twbAcctTax_KeyDown(int& KeyCode, int Shift);
    void twbAdvCrDetails_Click();
    void kqeTaxGroup_Change();
    void kqeTaxGroup_Validate(bool& Cancel);
    void msfgVQ_EnterCell() { m_documentArea.msfgVQ_EnterCell(); }
    void msfgVQ_LeaveCell() { m_documentArea.msfgVQ_LeaveCell(); }
    void msfgVQ_DblClick();
    void msfgVQ_GotFocus() { m_documentArea.msfgVQ_GotFocus(); }
    void msfgVQ_KeyDown(int& KeyCode, int Shift) { m_documentArea.msfgVQ_KeyDown(KeyCode, Shift); }
    void msfgVQ_KeyPress(int& KeyAscii) { m_documentArea.msfgVQ_KeyPress(KeyAscii); }
    void msfgVQ_Scroll();
    void kqeFloat_GotFocus() { m_documentArea.kqeFloat_GotFocus(); }
    void kqeFloat_KeyDown(int& KeyCode, int Shift) { m_documentArea.kqeFloat_KeyDown(KeyCode, Shift); }
    void kqeFloat_KeyPress(int& KeyAscii) { m_documentArea.kqeFloat_KeyPress(KeyAscii); }
    void kqeFloat_KeyUp(int& KeyCode, int Shift) { m_documentArea.kqeFloat_KeyUp(KeyCode, Shift); }
    void picFloat_Click() { m_documentArea.picFloat_Click(); }

    // -- Commands
    void twbSave_Click();
    void twbSave_KeyDown(int& KeyCode, int Shift);
    void twbCancel_Click();
    void twbCancel_KeyDown(int& KeyCode, int Shift);
    void twbPrint_Click();
    void twbPrint_KeyDown(int& KeyCode, int Shift);
    void mnuFilePreview_Click();
    void mnuFileBatch_Click();
    void mnuFileSelectPrinter_Click();
    // The six style items: 0 2 panel, 1 3 panel, 2 4-inch roll, 3 to 5 custom 1 to 3.
    void mnuFileReceiptStyle_Click(int style);
    void mnuFileReceiptVerify_Click();
    void mnuFileReceiptCustom_Click();
    void mnuFileSkip_Click();
    void mnuFileGenerate_Click() { m_commandBar.mnuFileGenerate_Click(); }
    void mnuFileCalculator_Click() { m_commandBar.mnuFileCalculator_Click(); }
    void mnuHelpContents_Click() { m_commandBar.mnuHelpContents_Click(); }
    void mnuHelpWebsite_Click() { m_commandBar.mnuHelpWebsite_Click(); }
    void mnuHelpAbout_Click() { m_commandBar.mnuHelpAbout_Click(); }
    // A mouse button released over the window or the grid (button 2 alone shows the context
    // menu at `globalPos`).
    void Show_PopupMenu(int button, const QPoint& globalPos);

    // -- Wiring helpers for both halves
    // Runs `handler` whenever `control` gets the focus (any kind of control).
    void Connect_GotFocus(QWidget* control, std::function<void()> handler);
    // Lets `box` raise Validate when the focus is about to leave it for another control.
    void Watch_Validate(controls::EditBox* box);

    // -- Helpers of the lower half
    // The grid shows its grey look (caption text in the system grey): its cells take no input.
    bool Grid_IsGrey() const { return m_documentArea.gridIsGrey(); }
    // The customer's currency differs from the current batch's in a multicurrency company: the
    // unapplied amount is then counted in the customer's currency (lblCustUnapplied).
    bool Is_ForeignCurrency() const;
    // The position in the entry's applications of the document applied in grid `row`, or -1.
    int Applied_Index(int row) const;
    // The document grid `row` shows, in the layout of the Select Mode.
    entrycontrol::ListedDocument listedDocument(int row) const;
    // Receipt Unapplied (and the customer's share of it) from the entry.
    void showUnapplied();
    // Whether the document of grid `row` (Select Mode) has anything left to pay: its pending
    // balance less its available discount is not zero (a document that other entries pay off
    // in full is not applied again).
    bool Has_AmountToApply(int row) const;
    // Applies grid `row` (Select Mode) with what the receipt has left unapplied and records it
    // in the applied-documents lists.
    void Record_Application(int row);
    // A document the search has just listed in `row`: applied automatically (Auto Apply) while
    // money is left, taken back when the process shows it applied by this receipt.
    void Apply_Listed(int row);
    // Takes back every application recorded for the grid's rows (their amounts return to the
    // unapplied labels, the Save commands go off) before the rows are replaced.
    void Drop_Applications();
    // Empties the applied-documents lists (the grid rows they name are gone).
    void Forget_Applications();
    // Keeps the applied amount of the document keyed in grid `row` (Select Mode off) in the
    // applied-documents lists: added, changed, or removed when the amount is zero.
    void Record_AppliedAmount(int row, const QString& amount);
    // The Save button and its two menu items; the button and the menus are switched apart.
    void Enable_SaveCommands(bool button, bool menus);
    // The total tax of the distribution lines, rounded to cents at every step: per line and
    // authority (`perLine`), or per authority on the entry's dblTaxBase.
    Decimal Return_TaxTotal(bool perLine) { return m_documentArea.Return_TaxTotal(perLine); }
    // The grid's first cell (row 1, column 0) made current from code, with (`focus`) or without
    // giving the grid the focus.
    void Start_Grid(bool focus) { m_documentArea.Start_Grid(focus); }
    // Shift+Tab back from the Save, Cancel and Print buttons into the entry, by type.
    void Tab_BackIntoEntry(bool fromCancel);
    // The cell entry of a distribution line, adding a line at the end and deleting the current
    // one (Misc. Receipt).
    void Enter_LineCell() { m_documentArea.enterLineCell(m_bolBusy); }
    void Add_Line() { m_documentArea.addLine(m_bolBusy); }
    void Delete_Line() { m_documentArea.Delete_Line(); }
    // The commit of the cell being left: a receipt's applied amount or discount, a distribution
    // line's code, account or amount.
    void Commit_ReceiptCell() { m_documentArea.Commit_ReceiptCell(); }
    void Commit_LineCell() { m_documentArea.Commit_LineCell(); }
    // What Save checks on screen before it posts: the cell being edited committed, an entry date
    // in an active fiscal period, a Misc. Receipt's lines adding up to its amount. False (with
    // the box saying why) when the entry is not posted.
    bool Check_EntryBeforeSave();
    // After Save: the entry saved (header locked, print commands on), or still being keyed; the
    // number the entry was saved under when it is not `shownEntry`.
    void Show_SavedState();
    void Keep_UnsavedEntry();
    void Show_EntryNumber(const QString& shownEntry);
    // Prints or previews the current entry on the style the menus choose.
    void Print_CurrentEntry(bool preview);
    // The style that the style menus choose (the first ticked of 3 panel, 2 panel, 4-inch roll,
    // Custom 1, Custom 2; 5 when none of them is ticked).
    std::int32_t Return_MenuStyle() const;

    // -- Members of the lower half
    // The grid side's names for members above: the editor's key, line-key and finder flags, the
    // calendar serving the order-by starting value, and the amount when the amount box got the
    // focus.
    bool& m_bolEditKeyDown = m_bolFloatKeyDown;
    bool& m_bolLineKeyPending = m_bolFloatLineEdit;
    bool& m_bolFinderUsed = m_bolFloatFinder;
    bool& m_bolOrderByDate = m_bolCalOrderByDate;
    Decimal& m_dblPrevAmount = m_dblOldAmount;

    // ==== End of the lower half ======================================================================

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmVQ54();
    void Create_UpperHalf();
    void Create_Menus();
    void Connect_UpperHalf();
    void Connect_Menus();

    entrycontrol::EntryController m_controller;
    QWidget* form_ = nullptr;  // the client area that holds the controls
    controls::FocusController* m_focus = nullptr;
    std::map<QObject*, std::function<void()>> m_gotFocus;  // focus handlers of lists and check boxes
    std::unique_ptr<DialogHost54> m_dialogHost;
    int m_intMousePointer = 0;
    bool loaded_ = false;
    int m_statusLineTwips = 0;  // the status line under the controls, added to the window's height
    bool closing_ = false;
};

}  // namespace vq::entry54
