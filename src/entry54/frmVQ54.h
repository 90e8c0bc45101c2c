#pragma once
// The receipt-entry window for AR "54A" and "55A". The login sets m_strDB (the company's slot in
// the settings) and shows it; it is then the program's main window until the program ends.
//
// What both entry windows do alike (batches, entries, types, Save, Exit, printing) is the
// shared entry window's (entryparts/EntryWindow.h), over the entry controller that holds the
// receipt being keyed, the batches and the entries. This window is made of parts, top to bottom,
// each owning its controls: the batch band (BatchBand, with the deposit number), the entry band
// (EntryBand: the entry row and header and the layout of each type), the document area
// (DocumentArea: the document selection row, the grid msfgVQ with its floating editor) and the
// command bar (CommandBar: the command buttons and the menus), held in WindowParts with the
// names of their controls as forwarding members. The window runs what is its own: the upper
// half here, the lower half (document grid and its commands) in src/entry54/lower.
//
// Controls keep the names the window's code uses for them; geometry is set in twips. Setting a
// list's selection or a check box's value from code runs its click handler when the value
// changes, as a user's change does; the transaction-type list runs the layout switch on every
// selection made by code, also of the type already shown. Handlers are public so that tests can
// run them without focus tricks.

#include "core/SharedTypes.h"
#include "entry54/WindowParts.h"
#include "entrycontrol/Applications.h"
#include "entryparts/EntryWindow.h"
#include "platform/runtime/Decimal.h"
#include "receipts/ReceiptEntry.h"

#include <QDate>
#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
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

class frmVQ54 : public entryparts::EntryWindow, public WindowParts {
    Q_OBJECT
public:
    // The window's single instance, created when first addressed; it loads when first shown.
    static frmVQ54& instance();
    // The instance when one exists, else nullptr.
    static frmVQ54* current();
    ~frmVQ54() override;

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

    // ==== Upper half: frame, batch header's deposit number, entry header =========================

    // -- Frame
    void Form_Load();
    // The close from the title bar and Exit (see EntryWindow::Query_Unload); a refused close sets
    // Cancel: the window stays with its entry.
    void Form_QueryUnload(bool& Cancel);
    void Form_Resize();
    void End_GridEdit() override;
    // Starts the grid keyboard mode (KeyPreview on), as the grid side's focus events do. Every
    // input keeps its tab stop: Tab walks the window in its layout order, in and out of the grid.
    void Begin_GridEdit();

    // -- The batch header's bank look-ups and deposit number (BatchHeader.cpp)
    bool Check_DespositNumber(std::int32_t serial) { return m_batchBand.Check_DespositNumber(serial); }
    QString Return_BankCode(const QString& batch) { return m_batchBand.Return_BankCode(batch); }
    QString Return_BankCodeDesc(const QString& bank) { return m_batchBand.Return_BankCodeDesc(bank); }
    void txtDepositNum_KeyDown(int& KeyCode, int Shift) { m_batchBand.txtDepositNum_KeyDown(KeyCode, Shift); }
    void txtDepositNum_Validate(bool& Cancel) { m_batchBand.txtDepositNum_Validate(Cancel); }
    void twbDepositNum_Click() { m_batchBand.twbDepositNum_Click(); }

    // -- The entry header
    void Get_InvNum() { m_entryBand.Get_InvNum(); }
    // A customer typed or picked and taken: shown, with what its type lists or takes for it.
    void customerTaken();
    void Check_CustomerNumber();
    void twbFind_click();
    void twbDetails_Click();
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
    void kqeReference_GotFocus();

    // -- Dates and the calendar (the shared ones are the entry window's)
    void twbPostDate_Click();
    // The posting date box: it keeps the date it got the focus with; left with a text that is no
    // date, it is refused as the entry date is (told, and the box shows the date kept again).
    void kqePostDate_GotFocus();
    void kqePostDate_Validate(bool& Cancel);
    void kqeBaDate_KeyDown(int& KeyCode, int Shift);
    void kqeEnDate_KeyDown(int& KeyCode, int Shift);
    void mvwVQ_LostFocus();

    // -- Entry control enabling
    void Enable_EntryHeader(bool flag) override;
    void Enable_DetailControls(bool flag) override;
    // The grid's active look (enabled, window-text colours) or grey look (disabled, grey text).
    void Set_GridLook(bool active) override { m_documentArea.setGridLook(active); }

    // ---- The window's own controls: the lines between the bands and the calendar -------------

    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;
    controls::MonthView* mvwVQ = nullptr;

    // ---- Form-level members ----------------------------------------------------------------------

    // The box the calendar serves besides the batch and entry dates: the posting date, the
    // grid's order-by starting value.
    bool m_bolCalPostDate = false;
    bool m_bolCalOrderByDate = false;
    // The posting date the box held when it got the focus.
    QString m_strKeptPostDate;
    // The grid keyboard mode: on while the grid, its editor or the buttons below it are used
    // from the keyboard.
    bool KeyPreview = false;

    // ==== Lower half: document grid, its editor and the commands (owned by src/entry54/lower) =====

    // -- Procedures the upper half and the posting procedures call
    void Create_LowerHalf();
    void Clear_TheGrid() override { m_documentArea.Clear_TheGrid(); }
    void Enable_Mode(bool flag) { m_documentArea.Enable_Mode(flag); }
    void Format_Grid(std::int32_t type) override { m_documentArea.formatGrid(type); }
    void Update_Undistributed() { m_documentArea.Update_Undistributed(); }
    // The document whose number the editor over the keyed row holds (Select Mode off), searched
    // and shown in its row: its first open payment that no other row holds and other entries do
    // not pay off already. A number that names no open document of the customer, or a document
    // with nothing left to pay, is refused with a box (the row shows what it held, the editor the
    // number typed, to be corrected); false then. A document another row holds is refused with a
    // box too, the editor showing what the row holds. With `payment` (the finder's pick) that
    // payment of it is taken.
    bool Get_DocNumInfo(const std::optional<std::int64_t>& payment = std::nullopt);
    // The payment number typed in the current keyed row: that payment of the row's document,
    // searched and shown with its own figures, keeping the amounts typed for the row. Refused
    // with a box when it has none open (the editor keeps the number typed, to be corrected;
    // false then), or when another row holds it (the editor shows what the row holds).
    bool Get_PaymentInfo(const QString& typed);
    // A document or payment number a keyed row refused is still the clerk's pending edit.
    bool cellEditPending() const override { return m_documentArea.cellEditPending(); }
    void Hide_FloatEdit() override { m_documentArea.hideEditor(); }
    void Show_ApplyOptions() { m_documentArea.showApplyOptions(); }

    // -- Event handlers of the lower half's controls
    void chkMode_Click() { m_documentArea.chkMode_Click(); }
    void chkApply_Click() { m_documentArea.chkApply_Click(); }
    void cboApplyBy_Click();
    void cboDocType_Click() { m_documentArea.cboDocType_Click(); }
    void cboOrderBy_Click() { m_documentArea.cboOrderBy_Click(); }
    void twbOrderByDate_Click() { m_documentArea.twbOrderByDate_Click(); }
    void twbOrderByInfo_Click() { m_documentArea.twbOrderByInfo_Click(); }
    void twbApplyTo_Click();
    void twbTaxGroup_Click();
    void twbDocTax_Click();
    void twbAcctTax_Click();
    void twbAdvCrDetails_Click();
    void kqeTaxGroup_Change();
    void kqeTaxGroup_Validate(bool& Cancel);
    void msfgVQ_EnterCell() { m_documentArea.msfgVQ_EnterCell(); }
    void msfgVQ_LeaveCell() { m_documentArea.msfgVQ_LeaveCell(); }
    void msfgVQ_GotFocus() { m_documentArea.msfgVQ_GotFocus(); }
    void msfgVQ_KeyDown(int& KeyCode, int Shift) { m_documentArea.msfgVQ_KeyDown(KeyCode, Shift); }
    void msfgVQ_KeyPress(int& KeyAscii) { m_documentArea.msfgVQ_KeyPress(KeyAscii); }
    void msfgVQ_Scroll();
    void kqeFloat_GotFocus() { m_documentArea.kqeFloat_GotFocus(); }
    void kqeFloat_KeyDown(int& KeyCode, int Shift) { m_documentArea.kqeFloat_KeyDown(KeyCode, Shift); }
    void kqeFloat_KeyPress(int& KeyAscii) { m_documentArea.kqeFloat_KeyPress(KeyAscii); }
    void kqeFloat_KeyUp(int& KeyCode, int Shift) { m_documentArea.kqeFloat_KeyUp(KeyCode, Shift); }
    void picFloat_Click() { m_documentArea.picFloat_Click(); }

    // -- Commands (Save, Cancel, Print and the menus are the entry window's)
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
    // The lines changed: their taxes follow (receipts::followTaxes), and Receipt Undistributed
    // is shown with them.
    void recomputeTaxTotal();
    // The tax group chosen in the box or with its finder is the entry's (receipts::changeTaxGroup),
    // and the figures are shown with it.
    void takeTaxGroup(const QString& group);
    // The cell entry of a distribution line, adding a line at the end and deleting the current
    // one (Misc. Receipt).
    void Enter_LineCell() { m_documentArea.enterLineCell(m_bolBusy); }
    void Add_Line() { m_documentArea.addLine(m_bolBusy); }
    void Delete_Line() { m_documentArea.Delete_Line(); }
    // The commit of the distribution line cell being left: its code, account or amount.
    void Commit_LineCell() { m_documentArea.Commit_LineCell(); }
    // What Save checks on screen before it posts: the cell being edited committed, an entry date
    // in an active fiscal period. False (with the box saying why) when the entry is not posted.
    bool Check_EntryBeforeSave() override;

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

    // ---- The window's part of the shared procedures -------------------------------------------
    entryparts::BatchRowControls& batchRow() override { return m_batchBand; }
    entryparts::EntryHeaderControls& entryRow() override { return m_entryBand; }
    entryparts::DocumentGridControls& docs() override { return m_documentArea; }
    entryparts::CommandControls& commands() override { return m_commandBar; }
    entryparts::EntryMenus& menus() override { return m_commandBar; }
    controls::MonthView& calendar() override { return *mvwVQ; }
    bool listsDepositSequence() const override { return true; }
    void showBatchHeaderExtras(const core::BatchRecord& batch, bool locked) override;
    void clearBatchExtras() override;
    void layOutTransType() override { m_entryBand.layOutTransType(); }
    void showEntryExtras() override;
    void showFigureExtras() override;
    entryparts::DocumentLayout receiptLayout() const override;
    entryparts::DocumentLayout linesLayout() const override { return entryparts::DocumentLayout::Lines; }
    receipts::DocumentSearch documentSearch() const override;
    bool autoApplies() const override;
    void layOutSavedEntry() override;
    receipts::PostingResult postEntry(const receipts::ReceiptEntry& e) override;
    QString paymentCodeText(const core::PayCodeRecord& code) const override { return code.Code; }
    int defaultPaymentCode() const override;
    controls::EditBox& applyToBox() override { return *kqeTaxGroup; }
    receipts::ApplyBy applyBy() const override;
    QString applyToHint() const override
    {
        return QStringLiteral("Type the number of one of the customer's documents (or its PO or order number, as Apply "
                              "By says), or pick it with the Apply To finder.");
    }
    QString helpFile() const override { return QStringLiteral("Vequant 54 Help.chm"); }
    QAction& customStyleSeparator() override { return *m_commandBar.fh4; }
    bool unreadableStyleMarkRaises() const override { return true; }
    bool batchPrintReadsStyle() const override { return false; }
    bool takeCalendarDate(const QDate& date) override;
    void calendarOpened() override;

private:
    frmVQ54();
    void Create_UpperHalf();
    void Create_Menus();
    void Connect_UpperHalf();
    void Connect_Menus();
    // The open payments of document `number` as the search lists them (the first due first;
    // `payment`: that one only), as the keyed layout shows them in `row`.
    std::vector<receipts::ListedDocument> keyedPayments(const QString& number, const std::optional<std::int64_t>& payment,
                                                        int row);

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
