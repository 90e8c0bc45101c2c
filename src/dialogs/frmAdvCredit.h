#pragma once
// The Advance Credit dialog of the 5.4 entry window: the advance credits a receipt claims, one
// grid row per claim (document number, reference, description, claim amount) with their total,
// edited in place in the entry's advanceCredits (claim i on grid row i + 1). Insert in a cell
// adds a claim (numbered "***NEW***" until a number is typed), Delete removes a claim or empties a
// cell. The Document Number cell has a finder of the customer's advance credits (its picture
// or F5). A document number or amount that Save would refuse (another customer's document, one
// with no credit to claim, more than is left of the credit) is told in the ERP's words when its
// cell is left, and not taken.
//
// By keyboard: the dialog opens in the first claim's Document Number; the grid taken by Tab enters
// a cell (that one when no cell is current); Tab and Shift+Tab in a cell commit it and move to the next or previous cell, claim
// by claim, and leave the grid for Close past either end. A claim amount the editor could not
// read whole (a key was refused) is never taken: Tab keeps the editor on it, and a cell left
// otherwise keeps the amount it held; the status line of the opening window says why.
//
// Opening (the entry window's advance-credit details button):
//
//   frmAdvCredit dialog(entryWindow);                 // entryWindow: the DialogHost
//   dialog.Show();                                    // modal; returns when closed
//   ... entryWindow.entry().advanceCredits holds the claims ...
//
// Closing (its Close button, the window's close box or Escape) commits the cell being edited; a
// lone claim that holds nothing is dropped, and so is a claim the dialog refused that claims no
// amount: a refused claim leaves nothing, to keep or to save.

#include "core/SharedTypes.h"
#include "dialogs/DialogSupport.h"

#include <vector>

class QLabel;

namespace vq::controls {
class ArrowButton;
class EditBox;
class FlexGrid;
}  // namespace vq::controls

namespace vq::dialogs {

class DialogHost;

class frmAdvCredit : public ModalDialog {
    Q_OBJECT
public:
    explicit frmAdvCredit(DialogHost& host);

    controls::FlexGrid* flgAdvCredit = nullptr;
    controls::EditBox* kqeFloat = nullptr;
    FinderPicture* picFloat = nullptr;  // the Document Number's finder, "Advance Credit Finder"
    QLabel* lblAdvCredit = nullptr;
    QLabel* lblAdvCreditTotal = nullptr;
    controls::ArrowButton* twbClose = nullptr;

    bool m_bolBusy = false;          // the dialog moves the grid itself: cell events do nothing
    // After a blank number, or a number or amount Save would refuse: the next cell entered is
    // that one again.
    bool m_bolReturnToCell = false;
    int m_intReturnRow = 0;
    int m_intReturnCol = 0;
    bool m_bolReloadEditor = false;  // the editor takes the cell's text when it gets the focus

    void Hide_FloatEdit();
    void Total_AdvCredit();
    void Load_TheGrid();
    void Clear_TheGrid();

    void flgAdvCredit_EnterCell();
    void flgAdvCredit_LeaveCell();
    void kqeFloat_GotFocus();
    void kqeFloat_KeyDown(int& keyCode, int shift);
    void picFloat_Click();
    void twbClose_Click();

    // Grid columns.
    static constexpr int ColDocNumber = 0;
    static constexpr int ColReference = 1;
    static constexpr int ColDescription = 2;
    static constexpr int ColClaimAmount = 3;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Insert_Claim();
    void Delete_Claim();
    void warnBlankNumber(int row);
    // Whether Save would refuse the claim on grid row `row` as it now stands (another customer's
    // document, one that holds no credit, more than is left of it): the ERP's words are told and
    // the cell (`col`) is entered again. The caller puts back what the claim held.
    bool refuseAsSaveWould(int row, int col);
    // Tab (or Shift+Tab, `back`) in a cell: the next (previous) cell, or out of the grid to Close.
    void tabFromCell(bool back);
    // The grid taken by Tab or Shift+Tab: the current cell's editor, the first claim's Document
    // Number when no cell is current.
    void enterGridByKey();
    void selectEditorText();
    void applyFormat();
    // Grid rows for every claim, ten at least.
    void fitRows();
    // The claims of the entry being keyed.
    std::vector<core::AdvanceCreditRecord>& claims();
    // The dialog refused something of claim `index` (0 for the first); a claim it refused leaves
    // with the dialog unless it claims an amount (dropRefusedClaims).
    void markRefused(int index);
    void dropRefusedClaims();

    DialogHost& host_;
    bool gridTakenByKey_ = false;  // the grid's focus came by Tab or Shift+Tab
    // By claim (claim i at i): the dialog refused its number or amount as Save would, once or more.
    std::vector<bool> refused_;
};

}  // namespace vq::dialogs
