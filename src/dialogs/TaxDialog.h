#pragma once
// The tax grid of the two tax dialogs: one row per authority of the current tax group (at most
// five) with its description, the customer's tax class and its description, the tax base and the
// tax, and the Total Tax label below. The document taxes dialog computes on one base for the whole
// receipt; the distribution lines dialog on the amount of the line it shows, with an extra
// Included column. The amounts are what the receipt's lines carry (receipts/TaxTotal.h): the
// document dialog shows the receipt's taxes (its lines' added up), the line dialog the taxes of the
// line shown. Each row shows the class its authority is charged at. In the document grid the Tax
// Class cell is edited in a floating editor with a class finder: a customer class accepted there
// becomes the entry's class for that authority and the taxes follow it; however the cell is left
// (Tab, Enter, the mouse, another control, closing), the class typed is taken or, blank or
// refused, the cell shows the class charged again. The line grid's Tax Class cell is read only:
// a line is taxed at the customer's class and item class 1.
//
// While the grid (or the dialog's Close button) has the focus the dialog is in grid keyboard
// mode (KeyPreview): no control is a tab stop, so Tab and Enter move through the cells.

#include "dialogs/DialogSupport.h"
#include "platform/runtime/Decimal.h"

#include <QString>

class QLabel;

namespace vq::receipts {
struct ReceiptEntry;
struct ReceiptTaxes;
}
namespace vq::controls {
class EditBox;
class FlexGrid;
class FocusController;
}  // namespace vq::controls

namespace vq::dialogs {

class TaxDialog : public ModalDialog {
    Q_OBJECT
public:
    // ---- controls of the tax part -----------------------------------------------------------
    controls::FlexGrid* flgTax = nullptr;
    controls::EditBox* kqeFloat = nullptr;  // the floating editor over the Tax Class cell
    FinderPicture* picFloat = nullptr;      // its class finder, "Tax Class Finder"
    QLabel* lblTotal = nullptr;
    QLabel* lblTotalTax = nullptr;

    // ---- state ------------------------------------------------------------------------------
    bool m_bolBusy = false;         // the dialog moves the grid itself: cell events do nothing
    bool m_bolTextChanged = false;  // something was typed since the box or cell was entered
    bool m_bolClassValid = false;   // the last class check accepted the editor's text
    bool KeyPreview = false;        // grid keyboard mode

    // Tab stops of every input control of the dialog.
    void Set_TabStops(bool on);
    // Leaves grid keyboard mode (tab stops back, editor hidden); nothing outside the mode.
    void End_GridEdit();
    void Hide_FloatEdit();

    // ---- handlers -----------------------------------------------------------------------------
    void flgTax_GotFocus();
    void flgTax_EnterCell();
    void flgTax_LeaveCell();
    void flgTax_KeyDown(int& keyCode, int shift);
    void kqeFloat_GotFocus();
    void kqeFloat_KeyPress(int& keyAscii);
    void kqeFloat_KeyDown(int& keyCode, int shift);
    void kqeFloat_Validate(bool& cancel);
    void picFloat_Click();

    // Grid columns.
    static constexpr int ColAuthority = 0;
    static constexpr int ColAuthorityDesc = 1;
    static constexpr int ColClass = 2;
    static constexpr int ColClassDesc = 3;
    int colTaxBase() const;
    int colTaxAmount() const;

protected:
    enum class Kind { Document, Line };
    // A dialog over `entry`: its tax group's authorities, its customer's tax classes.
    TaxDialog(QWidget* owner, receipts::ReceiptEntry& entry, Kind kind, const char* formName);

    // Creates the grid with its floating editor and class finder (in the dialog's tab order).
    void createTaxGrid(int left, int top, int width, int height);
    // Refills the grid from the current authorities, the classes `taxes` were charged at, each
    // authority's tax (shown on `base`) and the Total Tax label.
    void Fill_TaxGrid(const receipts::ReceiptTaxes& taxes, const Decimal& base);
    // The taxes the dialog shows and the base they are shown on, worked out afresh.
    virtual receipts::ReceiptTaxes currentTaxes() const = 0;
    virtual Decimal currentTaxBase() const = 0;

    // Cell editing happens only while the grid is ready (the line dialog: shown) and, after the
    // editor is hidden, only while there is something to edit (the line dialog: a line exists).
    virtual bool gridReady() const { return true; }
    virtual bool hasCellsToEdit() const { return true; }
    // Tab in the grid's last cell: where the focus goes.
    virtual void leaveGridForward() = 0;
    // A class typed or picked in the editor and not yet taken: taken or refused now (the dialog
    // closing takes it as leaving the cell would).
    void commitEditedClass();

    QString label(const char* procedure) const { return formName_ + QLatin1Char('.') + QLatin1String(procedure); }
    bool eventFilter(QObject* watched, QEvent* event) override;

    controls::FocusController* focus_ = nullptr;
    receipts::ReceiptEntry& entry_;

private:
    enum class ClassCheck { Blank, Rejected, Accepted };
    ClassCheck Check_Class();
    int classAxis() const { return kind_ == Kind::Document ? 1 : 2; }
    void showTaxAmounts(const receipts::ReceiptTaxes& taxes, const Decimal& base);
    // Row `row`'s class and its description, as `taxes` are charged.
    void showCharged(int row, const receipts::ReceiptTaxes& taxes);
    void takeClass(int row, const QString& taxClass);
    // The editor's class on the current row, taken (true) or refused; classEdited: the editor
    // holds another class than its cell shows.
    bool commitClass();
    bool classEdited() const;
    bool isAuthorityRow(int row) const;
    void applyFormat();
    void moveCol(int delta);

    Kind kind_;
    QString formName_;
    bool suppressValidate_ = false;
};

}  // namespace vq::dialogs
