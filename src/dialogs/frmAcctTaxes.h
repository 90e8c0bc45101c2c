#pragma once
// The Detail Accounts / Taxes dialog of the 5.4 entry window: the distribution lines of a
// miscellaneous receipt (the entry's lines, line n at position n, position 0 empty),
// edited one line at a time with First, Previous, Next, Last and New, Save and Delete. With a tax group the lower
// half shows the taxes of the shown line per authority of the group (the tax grid).
//
// Opening (the entry window's Account/Tax button):
//
//   frmAcctTaxes dialog(entryWindow);                 // entryWindow: the DialogHost
//   if (!vb::Trim(group).isEmpty()) dialog.m_strTaxGroup = vb::Trim(group);
//   dialog.Show();                                    // modal; returns when closed
//
// It edits the entry's lines in place (lineCount following them) and leaves them when it closes
// (every line saved, numbered by its position), each with the taxes it carries. The tax grid
// shows the taxes of the line shown as saved. The dialog computes while the Calculate Tax option
// is on, or while Distribute Taxes (Document Taxes) asked it to and its New button was not used:
// then the lines are charged when it opens and whenever a line is saved or deleted; otherwise a
// saved or deleted line takes the lines' taxes to 0.00 (receipts/TaxTotal.h). A line changes
// only where the clerk typed or picked something in it.

#include "dialogs/TaxDialog.h"
#include "receipts/TaxTotal.h"

#include <QString>
#include <cstdint>

namespace vq::controls {
class ArrowButton;
}

namespace vq::dialogs {

class DialogHost;

class frmAcctTaxes : public TaxDialog {
    Q_OBJECT
public:
    explicit frmAcctTaxes(DialogHost& host);

    // The receipt's tax group, set by the opener; blank: the dialog has no tax part.
    QString m_strTaxGroup;
    // The number last read from the Line Number box.
    std::int16_t m_intLine = 0;

    bool m_bolLineChanged = false;  // the shown line has changes not saved yet
    bool m_bolCalcTaxes = false;    // the Calculate Tax option as read when loading
    bool m_bolNewLine = false;      // New was used since the dialog opened
    bool m_bolSaveFailed = false;   // the last Save was refused or failed

    // ---- controls, in their tab order ---------------------------------------------------------
    QLabel* lblLine = nullptr;
    controls::ArrowButton* twbFirst = nullptr;
    controls::ArrowButton* twbPrevious = nullptr;
    controls::EditBox* kqeLine = nullptr;
    controls::ArrowButton* twbNext = nullptr;
    controls::ArrowButton* twbLast = nullptr;
    controls::ArrowButton* twbNew = nullptr;
    QLabel* lblDistCode = nullptr;
    controls::EditBox* kqeDistCode = nullptr;
    controls::ArrowButton* twbDistCode = nullptr;
    QLabel* lblDistCodeDesc = nullptr;
    QLabel* lblDescription = nullptr;
    controls::EditBox* kqeDescription = nullptr;
    QLabel* lblAccount = nullptr;
    controls::EditBox* kqeAccount = nullptr;
    controls::ArrowButton* twbAccount = nullptr;
    QLabel* lblAccountDesc = nullptr;
    QLabel* lblMCAmount = nullptr;
    controls::EditBox* kqeAmount = nullptr;
    QLabel* lblReference = nullptr;
    controls::EditBox* kqeReference = nullptr;
    controls::ArrowButton* twbSave = nullptr;
    controls::ArrowButton* twbDelete = nullptr;
    controls::ArrowButton* twbClose = nullptr;

    // ---- the lines ----------------------------------------------------------------------------
    void Load_ArrayInfo();
    void Clear_Form();
    void Enable_Controls(bool enabled);
    void Set_NavButtons();
    bool Is_LineEmpty() const;
    void Calculate_LineTaxes();

    void twbFirst_Click();
    void twbPrevious_Click();
    void twbNext_Click();
    void twbLast_Click();
    void twbNew_Click();
    void twbSave_Click();
    void twbDelete_Click();
    void twbClose_Click();

    // ---- keyboard and focus --------------------------------------------------------------------
    void kqeLine_GotFocus();
    void kqeLine_KeyDown(int& keyCode, int shift);
    void kqeLine_KeyPress(int& keyAscii);
    void kqeAmount_GotFocus();
    void kqeAmount_KeyPress(int& keyAscii);
    void twbSave_GotFocus();
    void twbSave_KeyDown(int& keyCode, int shift);
    void twbDelete_GotFocus();
    void twbDelete_KeyDown(int& keyCode, int shift);
    void twbClose_GotFocus();
    void twbClose_KeyDown(int& keyCode, int shift);

    // ---- distribution code and account ----------------------------------------------------------
    void kqeDistCode_KeyDown(int& keyCode, int shift);
    void kqeDistCode_Validate(bool& cancel);
    void kqeAccount_KeyDown(int& keyCode, int shift);
    void kqeAccount_Validate(bool& cancel);
    void twbDistCode_Click();
    void twbAccount_Click();

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    bool gridReady() const override;
    bool hasCellsToEdit() const override { return hasLines(); }
    void leaveGridForward() override;

private:
    enum class Move { First, Previous, Next, Last };
    void createControls();
    void connectHandlers();
    void moveToLine(Move move);
    bool showLineOfBox();
    bool hasLines() const;
    int upperBound() const;
    std::int16_t lineBoxValue() const;
    bool hasTaxGroup() const;
    const core::MiscLineRecord* shownLine() const;
    bool computesTaxes() const;
    // The lines charged as the dialog computes them: with the option off, as the clerk asked.
    void chargeLines();
    void followLines();
    receipts::ReceiptTaxes currentTaxes() const override;
    Decimal currentTaxBase() const override;
    void showNoLines();
    void dropUnsavedLines();
    void focusTaxGridOrReference();
    void Apply_DistCode(bool moveOn);
    void Check_Account();
    // Change tracking of the boxes.
    void codeChanged();
    void boxChanged();

    DialogHost& host_;
    // The position of the line the boxes show (0: none); Save and Delete act on it.
    int m_intShownLine = 0;
};

}  // namespace vq::dialogs
