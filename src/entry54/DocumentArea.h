#pragma once
// The document area of the 5.4 window: the document selection row (Select Mode, Auto Apply,
// document type, order and starting value, Go), the document grid and its floating editor with
// the finder button, with the grid side's own state (the distribution lines' amounts, where a
// refused commit returns, the editor's key and finder flags). The window runs its procedures;
// the area owns what they work on.

#include "entrycontrol/EntryController.h"
#include "entryparts/EntryControls.h"
#include "platform/runtime/Decimal.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QWidget;

namespace vq::entryparts {
class GridTabWatch;
}

namespace vq::entry54 {

class frmVQ54;

class DocumentArea : public entryparts::DocumentGridControls {
public:
    // The area of `window`, whose procedures and state the area's procedures use besides its own.
    explicit DocumentArea(frmVQ54& window) : w_(window) {}

    // Creates the part's controls on the window's client area in their designed places (twips),
    // in the window's tab order.
    void build(QWidget& form);

    // The floating editor and its finder button hidden, the editor emptied.
    void hideEditor();
    // The cells scroll: the editor and its finder button are hidden (the editor keeps its text).
    void hideWhileScrolling();
    // The grid shows its grey look (caption text in the system grey): its cells take no input.
    bool gridIsGrey() const;
    // The grid's active look (enabled, window-text colours) or grey look (disabled, grey text).
    void setGridLook(bool active);
    // The data cells' look for transaction type `transType` (see entryparts::formatDataCells).
    void formatGrid(std::int32_t transType);
    // The document type and order choices, shown while Auto Apply is off (and set to their
    // first items).
    void showApplyOptions();
    // The floating editor laid over the distribution line cell being entered (Misc. Receipt);
    // `busy` (the window's) is raised while the line's own cells are filled.
    void enterLineCell(bool& busy);
    // A distribution line added after the last one, its code cell current.
    void addLine(bool& busy);

    // -- The document grid's layouts and selection row (GridLayouts.cpp, SelectionRow.cpp), its
    // cells and floating editor (CellEditor.cpp, CellCommit.cpp) and the distribution lines
    // (DistributionLines.cpp)
    void Clear_TheGrid();
    void Enable_Mode(bool flag);
    // The amount the lines and their tax leave undistributed shown, and the commands by the state.
    void Update_Undistributed();
    void chkMode_Click();
    void chkApply_Click();
    void cboDocType_Click();
    void cboOrderBy_Click();
    // The starting value's caption shows whole before its box: the box begins after the caption
    // (never before its place in the form) and keeps its right edge.
    void fitStartingValueCaption();
    void twbOrderByDate_Click();
    void twbOrderByInfo_Click();
    void msfgVQ_EnterCell();
    void msfgVQ_LeaveCell();
    void msfgVQ_GotFocus();
    // Starts telling how the grid gets the focus (by Tab or otherwise), once the grid is built.
    void watchTabbing();
    void msfgVQ_KeyDown(int& KeyCode, int Shift);
    void msfgVQ_KeyPress(int& KeyAscii);
    void kqeFloat_GotFocus();
    void kqeFloat_KeyDown(int& KeyCode, int Shift);
    void kqeFloat_KeyPress(int& KeyAscii);
    void kqeFloat_KeyUp(int& KeyCode, int Shift);
    void picFloat_Click();
    void Delete_Line();
    // The commit of the cell being left: a receipt's applied amount or discount (its cells those
    // of the layout of Select Mode on or off, `select`), a distribution line's code, account or
    // amount.
    void Commit_ReceiptCell(bool select);
    void Commit_LineCell();
    // A document or payment number a keyed row refused (told in a box) when a command took the
    // cell is held as the clerk's pending edit of it until the clerk corrects or empties it (or
    // leaves it for another cell, told again): every command meets it first, with the same box,
    // and the editor stays on that cell. Refused as the cell is left, the cell shows what the row
    // holds again.
    bool cellEditPending() const;
    // The editor laid over the refused cell again with the text it refused, when it is not there.
    void returnToRefusedCell();
    // The cell being edited taken as leaving it takes it (the refused cell first, when one is
    // pending); false when a box said why it was not taken.
    bool takeCellBeingEdited();

    QCheckBox* chkMode = nullptr;
    QCheckBox* chkApply = nullptr;
    QLabel* lblDocType = nullptr;
    QComboBox* cboDocType = nullptr;
    QLabel* lblOrderBy = nullptr;
    QComboBox* cboOrderBy = nullptr;
    QLabel* lblOrderByInfo = nullptr;
    controls::EditBox* kqeOrderByInfo = nullptr;
    controls::ArrowButton* twbOrderByDate = nullptr;
    controls::ArrowButton* twbOrderByInfo = nullptr;

    bool m_bolReturnToCol = false;
    bool m_bolSkipEnterCol0 = false;
    bool m_bolDeletingLine = false;
    // The floating editor's state as the batch box and batch buttons read it: a key is held
    // down in it; its Insert or Delete key adds or removes a distribution line; its finder
    // button was just clicked.
    bool m_bolFloatKeyDown = false;
    bool m_bolFloatLineEdit = false;
    bool m_bolFloatFinder = false;

private:
    // The cell being left committed, a receipt's as the layout of Select Mode on or off
    // (`selectMode`) shows it.
    void commitCell(bool selectMode);
    // Tab (or Shift+Tab, `back`) in the editor over a receipt's row: the next cell of the row
    // that takes input becomes current; false past the last one.
    bool tabToInputCell(bool back);
    // Escape in the editor: the edit is given up, the editor and the cell show what the entry
    // holds for the cell (a number the row refused goes with it).
    void giveUpEdit();
    // The list's choice (its item shown before: `shown`) replaces the listed documents, the one
    // rule asking first; false when the clerk keeps them (the choice is undone).
    bool replaceListing(QComboBox& list, int& shown);
    // The window's entry and its controller.
    receipts::ReceiptEntry& entry() const;
    entrycontrol::EntryController& ctl() const;

    // The document number typed, pasted or picked (with the payment picked) for keyed row
    // `row`: the row's document replaced (its amounts carried), or the number refused and held
    // as the cell's pending edit.
    void takeDocumentNumber(int row, const QString& number, const std::optional<std::int64_t>& payment);
    // The Document Number cell of keyed row `row` emptied: the document taken out of the receipt
    // when the clerk says so; kept, the cell shows it again.
    void documentNumberEmptied(int row);

    struct RefusedCell {
        int row = 0;
        int col = 0;
        QString text;
    };
    std::optional<RefusedCell> m_refusedCell;
    bool m_takingForCommand = false;  // a command takes the cell being edited
    // The number refused in `cell` held as its pending edit when a command took it; otherwise
    // the cell shows what the row holds again.
    void holdRefused(const RefusedCell& cell);
    QString m_textAtKeyDown;  // the editor's text when its last key went down

    frmVQ54& w_;
    std::int16_t m_intReturnCol = 0;  // the column a refused line commit returns to
    bool m_bolEnteringCell = false;   // a cell's entry is running (it may give the grid the focus)
    // The window sets the selection row's choices itself (not the clerk's choice).
    bool m_optionsByCode = false;
    int m_docTypeShown = 0;  // the document type and order the listing was made for
    int m_orderByShown = 0;
    entryparts::GridTabWatch* m_tabWatch = nullptr;  // how the grid gets the focus
};

}  // namespace vq::entry54
