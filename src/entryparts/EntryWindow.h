#pragma once
// What both receipt-entry windows are and do alike: the window over its entry controller
// (entrycontrol::EntryController, which holds the receipt being keyed, the batches and the
// entries, and asks every question before the entry is left), and the procedures the two
// windows once had twice: the batch list, its moves, finder, filter and new batches with their
// settings; the batch header's description, date, bank and currency; the entry list, its moves,
// finder, typed number, New Entry and Cancel; the transaction type's question; the payment
// codes and fiscal periods; Save, Exit and the close box; printing, the receipt-style menus,
// help, calculator and About.
//
// The receipt shown is the controller's entry, the only truth: the controls write what the clerk
// keys into it as it changes (a text edited, an item chosen, a box left), and the window shows
// it (showEntry writes every control of the entry part from it; showFigures the figures worked
// out from it). No label or grid cell is read back as data. The documents a receipt's grid lists
// are the controller's too (DocumentList): Go, Apply, Un-apply and the search are written here
// once for both windows, which differ in the grid's layout and the search's options.
//
// A window derives from it, builds its controls (the groups of EntryControls.h and EntryMenus.h
// under the same names) and hands them over through the group accessors; what differs by AR
// version it does in the hooks below. Procedures keep the names the program has always used for
// them; errors are labelled with the window's form name ("frmVQ.twbBaMove_Click").

#include "core/SharedTypes.h"
#include "entrycontrol/EntryController.h"
#include "entryparts/DocumentGrid.h"
#include "entryparts/EntryControls.h"
#include "entryparts/EntryMenus.h"
#include "entryparts/MessageBoxQuestions.h"
#include "entryparts/ReceiptLists.h"
#include "finder/entry/EntryWindowTarget.h"
#include "receipts/ApplyToDocument.h"
#include "receipts/DocumentSearch.h"
#include "receipts/ReceiptEntry.h"

#include <QDate>
#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QShortcut;

namespace vq::controls {
class EditBox;
class MonthView;
}  // namespace vq::controls

namespace vq::entryparts {

class EntryWindow : public QMainWindow, public core::EntryWindowTarget {
    Q_OBJECT

    // First, so that the members below that refer into the controller find it made.
    MessageBoxQuestions questions_;
    entrycontrol::EntryController m_controller{&questions_};

public:
    // Transaction types: the list index of cboTransType.
    enum TransType : std::int32_t { Receipt = 0, Prepayment = 1, UnappliedCash = 2, MiscReceipt = 3 };

    // The company's slot number (1 to 10, as text) in the settings; set by the login.
    QString m_strDB;
    QString companySlot() const override { return m_strDB; }

    // The entry shown and its controller.
    entrycontrol::EntryController& ctl() { return m_controller; }
    const entrycontrol::EntryController& ctl() const { return m_controller; }
    receipts::ReceiptEntry& entry() { return m_controller.entry(); }
    const receipts::ReceiptEntry& entry() const { return m_controller.entry(); }
    // The entry's transaction type (TransType: the list index of cboTransType).
    std::int32_t transType() const { return m_controller.entry().transType; }

    // ---- Batches (EntryWindowBatches.cpp) -------------------------------------------------------
    bool Load_OpenBatches();
    // The batch this clerk (the signed-on user of this company) last worked in; empty when none.
    QString Load_BatchSettings();
    // The batch remembered for the machine ("Batch", "Index" of the company's BatchInfo).
    void Load_MachineBatchSettings(QString& batch, std::int32_t& index);
    // Keeps the batch shown as this clerk's for the next start.
    void Save_BatchSettings();
    // The Batch menu's check marks show the list's filter as stored (the machine's one setting):
    // whenever the menu opens, and whenever the list is read.
    void showStoredBatchFilter();
    void followStoredBatchFilter();
    // The batch list read under the filter and a batch made current: `keep` while the list holds
    // it, else the batch this clerk last worked in (listed or not, while the ERP holds it); none
    // (the row cleared) when there is neither.
    void Get_BatchNumber(const QString& keep = QString());
    void Show_FirstBatch();
    void Setup_Batch();
    void Show_BatchHeader(int index, bool locked);
    void Refresh_BatchInfo();
    // First and Previous (buttons and menu items) on while a batch is listed before the current
    // one; Next and Last on while there is a current batch, as they read the list again at the
    // press (a batch another clerk made since is reached); without one, by its list position.
    void Apply_BatchNavigation();
    // The batch list as the ERP lists it now under the filter; the current batch keeps its place
    // in it (by its number) while it is shown, also when it is no longer listed (posted or
    // deleted meanwhile).
    void rereadBatchList();
    // Puts `batch`, which the list under the filter does not hold, into it at its number's place
    // while it is shown; answers its position.
    int placeBatch(const core::BatchRecord& batch);
    // The batch numbered `number` read from the ERP and placed in the list; -1 when it is not stored.
    int placeUnlistedBatch(const QString& number);
    // Batch `number` as the ERP holds it now, whatever its status; none when it is not stored.
    std::optional<core::BatchRecord> storedBatch(const QString& number);
    // Whether the list under the filter holds batch `number` (not only placed there while shown).
    bool findBatchListed(const QString& number) const;
    // The filter's name as the Batch menu gives it.
    QString filterName();
    // The status line says when the batch shown is not one the list under the filter holds.
    void tellShownBatchUnlisted();
    // The batch-row and entry commands as the current batch's state allows them, Save included.
    void showBatchState();
    // Reads the current batch's status; one changed by another workstation has the batch read
    // again and shown with the commands its state allows (showBatchState).
    void followBatchStatus();
    // followBatchStatus at each of the clerk's steps in the window: set up once by the window.
    void followBatchStatusAtEveryStep();
    // Makes batch `index` current, shows its header and sets it up.
    void Make_BatchCurrent(int index);
    void twbBaMove_Click(int index);
    void twbBaSearch_Click();
    void txtBatch_GotFocus();
    void txtBatch_Validate(bool& cancel);
    void mnuBatchOpen_Click();
    void mnuBatchBoth_Click();
    void twbBaNew_Click();
    void Create_NewBatch();
    core::BatchRecord& currentBatch();
    bool hasCurrentBatch() const { return m_controller.currentBatch() != nullptr; }
    bool batchHasEntries(int index) const;
    QString batchCurrency() const;
    bool multicurrency() const;

    // ---- Batch header (EntryWindowBatchHeader.cpp) ------------------------------------------------
    // The header of a batch that holds entries is locked: its date, bank and currency cannot be
    // changed. Before the clerk edits them (a header box gets the focus, a header finder or the
    // calendar is clicked) the batch is read again from the ERP; one that holds entries now
    // (another clerk saved into it meanwhile) has its header locked, and the clerk is told. False
    // when the header is locked.
    bool batchHeaderOpen();
    // The current batch as the ERP holds it now: entries, total, bank, currency, date.
    void Reread_Batch();
    // Connects the re-read before editing to the header boxes' focus; the description box takes
    // no more than the ERP's field holds.
    void guardBatchHeader();
    void Update_BatchDesc();
    // The batch's date written to the ERP; false (after the ERP's refusal was shown, and with the
    // header shown as the ERP holds it) when the ERP did not take it: a batch that holds entries
    // keeps its date.
    bool Update_BatchDate(const QDate& date);
    // The batch's currency, or its bank (and the bank's currency), written to the ERP; false
    // (after the ERP's refusal was shown, and with the header shown as the ERP holds it) when the
    // ERP did not take it.
    bool Update_BatchCurrency(const QString& currency);
    bool Update_BankInfo();
    bool Check_BankCode(const QString& bank);
    bool Check_CurrencyCode(const QString& currency, const QString& bank);
    void Get_BaBankInfo(const QString& bank);
    bool Return_BaBankMulti(const QString& bank);
    void txtBaDesc_Validate(bool& cancel);
    void kqeBaDate_Validate(bool& cancel);
    void txtBaBankCode_Validate(bool& cancel);
    void twbBankCode_Click();
    void txtCurrency_Validate(bool& cancel);
    void twbCurrency_Click();

    // ---- Entries (EntryWindowEntries.cpp) --------------------------------------------------------
    void Load_Entries(const QString& count);
    // The current batch and its entries as the ERP holds them now, read at every way through the
    // entries (the arrows, the finder, a typed number) and at Save: the header (a posted batch
    // read-only, a description another clerk changed), the count and total shown, and the list
    // the entries stored in the batch now, another clerk's too. The entry shown keeps its place;
    // a new entry stays last (its number, once another clerk stored an entry under it, finds
    // that entry; the ERP numbers the new one anew when it is saved).
    void readBatchNow();
    // The batch read now, and the saved entry shown emptied when another clerk deleted it
    // meanwhile (after Print or Preview could not find it), so that it does not stay on screen.
    void showShownEntryIfGone();
    std::int32_t Next_AvailableEntry(const QString& batch);
    // The current entry shown: a new one empty (Clear_Entry), a saved one as the ERP holds it
    // (showSavedEntry).
    void Show_Entry();
    void Clear_Entry();
    void showSavedEntry();
    // A new entry proposed today's date (and its posting date) and the fiscal period that holds
    // it; today in no active fiscal period ends the program.
    void proposeToday();
    bool currentEntryIsNew() const { return m_controller.entry().isNew(); }
    // The entry arrows (buttons and menu items). On a saved entry Next and Last stay on, as they
    // read the batch at the press (an entry another clerk saved since is reached); First and
    // Previous are on while an entry is stored before it. On a new entry (after the saved ones)
    // and a batch's empty place, by the place in the list: First and Previous on when it is not
    // the first, Next and Last when it is not the last.
    void Apply_EntryNavigation(bool finderEnabled);
    // A move (0 first, 1 previous, 2 next, 3 last) through the batch as the ERP holds it at the
    // press; from a saved entry by its number, so that an entry another clerk saved or deleted
    // meanwhile does not shift the step. When there is no entry that way the entry stays and the
    // status line says so.
    void twbEnMove_Click(int index);
    void twbEnNew_Click();
    void twbEnSearch_Click();
    void txtEntry_GotFocus();
    void txtEntry_Validate(bool& cancel);
    void twbCancel_Click();
    void Enable_NewEntryCommands(bool on);
    void Enable_CancelCommands(bool on);
    void Enable_SaveCommands(bool on);
    void Enable_PrintCommands(bool on);
    // Save (with its menu items), the status line and the figures worked out from the entry
    // (Receipt Unapplied, Undistributed, ...), all from the entry shown; every change of the
    // entry ends here, so that a figure the status line tells is the one its box shows. The status line says why Save is off on a keyed entry (once
    // the amount box was left with an amount that cannot be saved, that reason first), what Save
    // or Print last did while the entry they did it to is shown (until the next command), and
    // nothing otherwise; a box marked for a key it refused keeps the line.
    void showCommands();
    // What Save or Print did to the entry shown, told on the status line while it is shown, until
    // the next command.
    void tellAboutShownEntry(const QString& text);
    // Once the window first shows for a signed-on clerk: the clerk's saves left in doubt by an
    // earlier session are looked for, and what the company's file holds of each is told.
    void lookForSavesInDoubtOnceShown();
    // What a command found (no later entry or batch to move to), told on the status line once,
    // when the command ends, until the next command or keystroke changes the line.
    void tellOnce(const QString& text) { m_notice = text; }

    // ---- The one way every command goes (EntryWindowCommandGate.cpp) ---------------------------
    // Every command of the window runs through runCommand: its buttons (clicked, or by a key or
    // their mnemonic), its menu items with their shortcuts, and the close box. A command given
    // while one runs does nothing. Otherwise the focused control is first taken as leaving it
    // takes it (takeFocusedControl): when that is refused, or tells the clerk anything in a box
    // (a refusal, a question), the command does not run; the clerk sees what the box left.
    // Cancel alone gives the box up with the entry (`takesFocusedBox` false): it asks to cancel
    // whatever the box holds.
    void runCommand(const std::function<void()>& body, bool takesFocusedBox = true);
    bool takeFocusedControl();
    // Save given while it is greyed (its key, its mnemonic, a click on the button, its menu
    // items: they reach the gate still) goes on only when the focused box, taken, made the entry
    // one that may be saved, and the batch, read again when it took no receipts, takes them;
    // otherwise the status line says why it may not (whySaveIsOff), alike for every type of
    // entry. Save given while on goes on.
    bool saveGoesOn();
    QString whySaveIsOff() const;
    // Save's key, its mnemonic or a click on its button given while it is greyed, as a command.
    void giveGreyedSave();
    // A menu opened over a box of the entry being keyed offers Save while it is greyed.
    void offerGreyedSave();
    // A menu item chosen runs `body` as a command, guarded under the item's name + "_Click".
    void onCommand(QAction* item, std::function<void()> body);

    // ---- Showing the entry (EntryWindowShow.cpp) -----------------------------------------------------
    // Every control of the entry part written from the entry: the header, the figures, the grid's
    // documents or lines, the window's own controls, the commands.
    void showEntry();
    // The figures worked out from the entry: Receipt Unapplied and, for a receipt converted into
    // the customer's currency, Customer Unapplied with that currency; Receipt Undistributed; the
    // window's own figures.
    void showFigures();

    // ---- The document grid of a Receipt (EntryWindowDocuments.cpp) -----------------------------
    // Go: the customer's open documents searched and listed (the one rule asks first when
    // documents are applied), applied as they come with the window's Auto Apply.
    void twbGo_Click();
    // The grid's double-click (and Enter in it): a Receipt's document applied or taken back; a
    // Prepayment's row as the window takes it.
    void msfgVQ_DblClick();
    // Row `row` of the listed documents drawn from the list and the entry's applications: its
    // Apply cell, payment, discount taken, discount left to take and net balance.
    void showDocumentRow(int row);
    // After a Save the ERP refused: the documents the receipt applies read again as the ERP
    // holds them now (another clerk's receipt paid them meanwhile), their rows redrawn.
    void rereadAppliedDocuments();
    // The documents a saved receipt applies (or a keyed document), drawn whole into the grid.
    void showAppliedDocuments();
    // The distribution lines of the entry drawn into the grid.
    void showLines();
    // Line `line` of the entry drawn into its row (every cell of it); the current cell stays.
    void showLine(int line);

    // ---- Transaction types (EntryWindowTypes.cpp) -------------------------------------------------
    void cboTransType_Click();
    // Selects a type by code and runs the layout switch (also for the type already selected).
    void Select_TransType(int index);
    // The clerk's choice of a type (the Transaction menu and its keys): the type already chosen
    // changes nothing; another one asks about what is keyed first.
    void Choose_TransType(int index);

    // ---- Header: customer, amount, fiscal periods, dates, payment codes (EntryWindowHeader.cpp) ---
    // Another customer (typed or picked, `number`) for the entry: when something besides the
    // customer is keyed the clerk is asked first; on Yes the entry and the screen are emptied and
    // the customer box keeps `number`. False when the clerk keeps the entry (the box shows its
    // customer again); true at once for the entry's own customer or an entry without one.
    bool takeOtherCustomer(const QString& number);
    // A customer number typed for the entry: looked up, and refused like an unknown one when the
    // ERP takes no receipt for it (told in a box; the box shows the entry's customer again).
    // Then taken as takeOtherCustomer takes it. False when the entry keeps its customer (a saved
    // entry always does).
    bool takeTypedCustomer(const QString& number);
    // The customer `found` taken for the entry (its number typed or picked): the payer is the
    // customer's name, and what was listed for the customer before goes.
    void takeCustomer(const core::CustomerRecord& found);
    // The amount box left: the entry takes the amount; a `changed` amount below zero, or below
    // what the receipt applies to documents, is told in a box. While the amount is not above
    // zero the status line says why Save stays off.
    void amountLeft(bool changed);
    // The entry date box left (or a date picked): a date in an active fiscal period becomes the
    // entry's date and the period its own; any other text is told (a text that is no date, a
    // date in no fiscal period) and the box shows the entry's date again. False then.
    bool takeEntryDate(const QString& text);
    void Load_FiscalYears();
    // Selects the fiscal year and period that hold `date`; false when none does.
    bool Select_FiscalPeriod(const QDate& date);
    // Today's date in no active fiscal period ends the program (the calendar does not cover it).
    void Set_FiscalInfo(const QDate& date);

    void kqeEnDate_Validate(bool& cancel);
    QString Display_Date(const QString& text);
    QString Display_Date(const QDate& date);
    void Get_PaymentTypes();
    void Load_PaymentTypes();
    void Open_Calendar(controls::EditBox& box);
    void twbBaDate_Click();
    void twbEnDate_Click();
    void mvwVQ_DateClick(const QDate& date);

    // ---- Saving, exit (EntryWindowSave.cpp) ---------------------------------------------------------
    void twbSave_Click();
    // The entry date box's text, when it is not the entry's date (typed and not left yet), taken
    // as the box being left takes it; false when it is refused.
    bool commitEntryDate();
    void twbExit_Click();
    // The close box and Exit: the entry's question, the batch and style settings, then the
    // program ends. False when the clerk keeps the window (or a save asked for failed).
    bool Query_Unload();
    void mnuFileGenerate_Click();
    // Generate Receipt Number is one setting for the machine, which Save reads: the File menu
    // shows it as stored whenever it opens.
    void followStoredGenerateSetting();
    // The customer's documents a prepayment can be applied to, listed in the grid.
    void listPrePayDocuments();

    // ---- A prepayment's Apply To (EntryWindowApplyTo.cpp) ------------------------------------------
    // What the Apply To box holds, resolved to the customer's document as the finder's pick is
    // (by the Apply By list, a PO or order number too): the box then shows the document's number
    // (and the status line says which it is). A text that names no document of the customer, or
    // several, is told in a box and answers false. Run as the box is left and before Save.
    bool checkApplyTo();
    // The customer's documents in the finder (by the Apply By list); the pick goes into the
    // Apply To box. Without a customer the clerk is told to give one first. `procedure` labels
    // the errors.
    void findApplyToDocument(const char* procedure);

    // ---- Printing and the other commands (EntryWindowCommands.cpp) -------------------------------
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
    std::int32_t Return_MenuStyle() const;
    // The style of the menus becomes the current style; with Verify Receipt Style ticked the clerk
    // confirms or changes it for this print.
    void takeMenuStyle();
    void Print_CurrentEntry(bool preview);
    void mnuFileCalculator_Click();
    void mnuHelpContents_Click();
    void mnuHelpWebsite_Click();
    void mnuHelpAbout_Click();

    // ---- State the window's procedures share ---------------------------------------------------
    bool m_bolTextChanged = false;  // the focused box was typed in since it got the focus
    bool m_bolBusy = false;         // the window itself moves through entries or grid rows
    bool m_bolCalBatchDate = false; // the calendar serves the batch date
    std::vector<core::BatchRecord>& m_Batches = m_controller.batches;
    // The batch placed in the list while shown though the filter does not list it; empty for none.
    QString m_unlistedBatch;
    bool m_bolFollowingStatus = false;
    std::vector<QString>& m_Entries = m_controller.entries;

    // ---- The window's control groups (the controls both windows have, under the same names) ------
    virtual BatchRowControls& batchRow() = 0;
    virtual EntryHeaderControls& entryRow() = 0;
    virtual DocumentGridControls& docs() = 0;
    virtual CommandControls& commands() = 0;
    virtual EntryMenus& menus() = 0;
    virtual controls::MonthView& calendar() = 0;

protected:
    EntryWindow(core::EntryWindowKind kind, const char* formName);

    // ---- What differs by AR version ----------------------------------------------------------------
    // The batch list keeps the batches' deposit sequence (5.4).
    virtual bool listsDepositSequence() const { return false; }
    // The batch header's own controls: the batch totals (older window), the deposit number (5.4),
    // the currency labels beside the amounts.
    virtual void showBatchHeaderExtras(const core::BatchRecord& batch, bool locked) = 0;
    virtual void clearBatchExtras() = 0;
    // Locks or unlocks the entry header (and its menus), Print the other way round.
    virtual void Enable_EntryHeader(bool on) = 0;
    // The detail controls of the type (5.4); nothing in the older window.
    virtual void Enable_DetailControls(bool) {}
    // The grid's active look or its grey look.
    virtual void Set_GridLook(bool active) = 0;
    // Lays the window out for the entry's type (the type switch's layout part).
    virtual void layOutTransType() = 0;
    virtual void Clear_TheGrid() = 0;
    virtual void Hide_FloatEdit() = 0;
    // The look of the grid's data cells for a type (entryparts::formatDataCells).
    virtual void Format_Grid(std::int32_t type) = 0;
    // A saved entry of the entry's type laid out (5.4: a saved receipt's documents in the layout
    // of keyed documents).
    virtual void layOutSavedEntry() {}
    // The window's own controls of the entry part written from the entry (showEntry), and its
    // own figures (showFigures).
    virtual void showEntryExtras() = 0;
    virtual void showFigureExtras() {}
    // The layout the grid shows a Receipt's documents in, and what the window's search asks for
    // and whether it applies the documents as they are listed (the 5.4 window's selection row).
    virtual DocumentLayout receiptLayout() const = 0;
    // The layout of a Misc. Receipt's distribution lines (Lines or ShortLines).
    virtual DocumentLayout linesLayout() const = 0;
    virtual receipts::DocumentSearch documentSearch() const { return {}; }
    virtual bool autoApplies() const { return false; }
    // The grid's Prepayment row `row` double-clicked (or a key pressed on it).
    virtual void prepaymentRowChosen(int) {}
    // What Save checks on screen before it posts: the cell being edited committed, an entry date
    // in an active fiscal period; false (with the box that says why) when the entry is not posted.
    virtual bool Check_EntryBeforeSave() = 0;
    // A grid cell holds an edit the entry refused (told in a box), still to be corrected or
    // emptied: every command takes it first, wherever the focus is.
    virtual bool cellEditPending() const { return false; }
    // Posts the entry by its type through the window's posting procedure.
    virtual receipts::PostingResult postEntry(const receipts::ReceiptEntry& e) = 0;
    // The payment-code list: the text of a code, and the position of the code the list starts on
    // (-1: none).
    virtual QString paymentCodeText(const core::PayCodeRecord& code) const = 0;
    virtual int defaultPaymentCode() const = 0;
    // A prepayment's Apply To box, what its text is (the 5.4 window's Apply By list), and where
    // the clerk finds the customer's documents (told after a text that names none).
    virtual controls::EditBox& applyToBox() = 0;
    virtual receipts::ApplyBy applyBy() const { return receipts::ApplyBy::DocumentNumber; }
    virtual QString applyToHint() const = 0;
    // The help file of the window.
    virtual QString helpFile() const = 0;
    // The separator before the custom receipt styles in the Receipt Style menu.
    virtual QAction& customStyleSeparator() = 0;
    // A stored style mark that is no yes or no: left unticked (older window) or an error (5.4).
    virtual bool unreadableStyleMarkRaises() const { return false; }
    // Print Batch reads the style menus and shows the verification dialog first (older window);
    // the 5.4 window prints on the style set last.
    virtual bool batchPrintReadsStyle() const { return true; }
public:
    // The window's grid keyboard mode ends (the focus left the grid side).
    virtual void End_GridEdit() = 0;

protected:
    // The calendar serves another box than the batch and entry dates (5.4: the posting date and
    // the order-by date); true when it took the date.
    virtual bool takeCalendarDate(const QDate&) { return false; }
    virtual void calendarOpened() {}

    // ---- Helpers ---------------------------------------------------------------------------------
    // The error label of a procedure of this window: "<form>.<procedure>".
    QString label(const char* procedure) const;
    bool openBatchesOnly() const;
    int slotNumber() const;
    int findBatch(const QString& number) const;
    int findEntry(const QString& number) const;
    // As findBatch / findEntry; a number not listed has the list read again from the ERP first
    // (a batch or entry another clerk saved meanwhile).
    int findBatchReading(const QString& number);
    int findEntryReading(const QString& number);
    // Whether the list's entry `index` is the entry shown (not a batch shown empty).
    bool showsEntryAt(int index) const;
    // Moves the focus to the first enabled of the controls.
    void focusFirstEnabled(std::initializer_list<QWidget*> candidates);
    // The entry part as a new receipt with nothing keyed: the header open, type Receipt.
    void startBlankReceipt();
    // The entry list after a new entry was given up: the last remaining entry shown, or the
    // batch's blank first entry with the header editable.
    void showAfterDroppedEntry();
    // The batch without entries after its only new entry was given up.
    void showEmptyBatch();
    // The focus in the first box of the new entry (after New Entry and a change of type).
    void focusNewEntry();
    // The saved entry at `index` of the list made current and shown.
    void showEntryAt(int index);
    // The entry moves from a new entry (asked first, given up) and from a saved entry or a
    // batch's empty place (twbEnMove_Click).
    void moveFromNewEntry(int index);
    void moveFromShownEntry(int index);
    // The place a move from the new entry's place `from` (after the stored entries) goes to.
    int movedFromNewPlace(int index, int from) const;
    // The status line: the batch holds no stored entry.
    void tellNoEntryStored();
    // The number of the saved entry shown; blank for a batch's empty place.
    QString shownEntryNumber() const;
    void clearBatchRow();
    // The Batch menu's filter: open batches only, or open and posted ones.
    void chooseBatchFilter(bool openOnly);
    // The header as the ERP holds the batch now (after a write it refused, or a Save refused
    // because another clerk changed the batch), the receipt being keyed rated against it.
    void showStoredBatchHeader();
    // The customer of the receipt being keyed rated again against the batch's currency.
    void rateKeyedCustomer();
    // The bank or currency in its box taken for the batch and written to the ERP.
    void acceptBankCode();
    void acceptCurrency();
    // The clerk keyed something into the entry: the status and the commands follow it.
    void keyed();
    // The controls of the entry header both windows have write into the entry as the clerk keys
    // them (the windows connect their own controls).
    void bindEntryHeader();
    // The entry part shown empty for the entry the window starts afresh: the grid laid out for
    // the type and emptied, the header and figures from the entry.
    void showEmptied();
    // Once the window is built: every edit box tells its refusals on the status line, and a key
    // the amount box refuses leaves the entry without an amount until the clerk corrects it.
    void showTypedAmountRefusals();
    // Once the window is built: every button of the window gives its clicks through runCommand
    // (but the grid editor's own finder button, which is part of the cell being edited); Save's
    // key, mnemonic, button and menu items reach runCommand while Save is greyed too (saveGoesOn); no
    // key pressed with Alt types into a box or chooses in a list.
    void gateCommands();
    // Whether a box of the window is marked for a key it refused (the status line says why).
    bool showsKeyRefusal() const;
    // A command starts: the status line of the steps before it is cleared (runCommand).
    void leaveEarlierLinesBehind();
    // The controller's one rule for leaving or emptying the entry.
    bool mayLeave(entrycontrol::Way way, const std::function<bool()>& save = {});
    // Typed lower-case letters become capitals (the boxes of codes).
    static void upperCaseTyping(int& keyAscii)
    {
        if (keyAscii >= 'a' && keyAscii <= 'z') keyAscii -= 'a' - 'A';
    }

    bool m_bolTypeByCode = false;       // the program selects the type (Select_TransType)
    std::int32_t m_intOldBatch = 0;     // the batch number the batch box held when focused
    std::int32_t m_intOldEntry = 0;     // the entry number the entry box held when focused
    bool m_bolRestoringBatch = false;   // a refused batch move puts the batch number back
    // The batch header is shown locked (Show_BatchHeader).
    bool m_bolBatchHeaderLocked = false;
    // The amount box of the entry was left with an amount not above zero: the status line says
    // why Save is off until the amount is above zero.
    bool m_bolAmountTold = false;
    // What Save or Print last did, and the entry it did it to (batch and entry number).
    struct EntryTold {
        QString batch, entry, text;
    } m_entryTold;
    QString statusOfEntry() const;
    // A notice for the status line when the running command ends (tellOnce).
    QString m_notice;
    // Save, and the printing commands (Print, Preview, Print Batch), while they run: a second
    // press (a double click, Return twice, the shortcut) reaching the window meanwhile does nothing.
    bool m_bolSaving = false;
    bool m_bolPrinting = false;
    // A command runs (runCommand).
    bool m_bolCommandRunning = false;
    // Save was on when the running command was given (saveGoesOn).
    bool m_bolSaveOnWhenGiven = true;
    // Save's key and mnemonic while Save is greyed (gateCommands).
    std::vector<QShortcut*> m_greyedSaveKeys;

private:
    const char* formName_;
};

}  // namespace vq::entryparts
