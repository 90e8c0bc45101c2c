#pragma once
// The Advance Credit dialog of the 5.4 entry window: the advance credits a receipt claims, one
// grid row per claim (document number, reference, description, claim amount) with their total,
// edited in place in the entry's arrAdvanceCredits (claim i on grid row i + 1). Insert in a cell
// adds a claim (numbered "***NEW***" until a number is typed), Delete removes a claim or empties a
// cell.
//
// Opening (the entry window's advance-credit details button):
//
//   frmAdvCredit dialog(entryWindow);                 // entryWindow: the DialogHost
//   dialog.Show();                                    // modal; returns when closed
//   ... entryWindow.entry().arrAdvanceCredits holds the claims ...
//
// Closing (its Close button or the window's close box) commits the cell being edited.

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
    QLabel* lblAdvCredit = nullptr;
    QLabel* lblAdvCreditTotal = nullptr;
    controls::ArrowButton* twbClose = nullptr;

    bool m_bolBusy = false;          // the dialog moves the grid itself: cell events do nothing
    bool m_bolReturnToCell = false;  // after a blank number: the next cell entered is that row's number
    int m_intReturnRow = 0;
    bool m_bolReloadEditor = false;  // the editor takes the cell's text when it gets the focus

    void Hide_FloatEdit();
    void Total_AdvCredit();
    void Load_TheGrid();
    void Clear_TheGrid();

    void flgAdvCredit_EnterCell();
    void flgAdvCredit_LeaveCell();
    void kqeFloat_GotFocus();
    void kqeFloat_KeyDown(int& keyCode, int shift);
    void twbClose_Click();

    // Grid columns.
    static constexpr int ColDocNumber = 0;
    static constexpr int ColReference = 1;
    static constexpr int ColDescription = 2;
    static constexpr int ColClaimAmount = 3;

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;

private:
    void Insert_Claim();
    void Delete_Claim();
    void warnBlankNumber(int row);
    // Grid rows for every claim, ten at least.
    void fitRows();
    // The claims of the entry being keyed.
    std::vector<core::AdvanceCreditRecord>& claims();

    DialogHost& host_;
};

}  // namespace vq::dialogs
