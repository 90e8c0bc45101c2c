#pragma once
// The entry band of the 5.4 window: the entry row (number, moves, finder, New Entry, description)
// and the entry header (type, dates with fiscal year and period, customer and payer, payment
// code, receipt number, reference, amounts, document and invoice numbers, advance credit, taxes
// and Apply By), with the current batch's entries and the header's own state. The window runs
// its procedures; the band owns what they work on.

#include "entrycontrol/EntryController.h"
#include "entryparts/EntryControls.h"
#include "platform/runtime/Decimal.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class QComboBox;
class QLabel;
class QWidget;

namespace vq::entry54 {

class frmVQ54;

class EntryBand : public entryparts::EntryHeaderControls {
public:
    // The band of `window`, whose procedures and state the band's procedures use besides its own.
    explicit EntryBand(frmVQ54& window) : w_(window) {}

    // Creates the part's controls on the window's client area in their designed places (twips),
    // in the window's tab order.
    void build(QWidget& form);

    // -- The entry list, moves, the entry box and finder, new and cancelled entries (Entries.cpp);
    // transaction types (TransType.cpp); fiscal periods (FiscalDates.cpp); payment codes
    // (PaymentCodes.cpp)
    void Load_Entries(const QString& count);
    std::int32_t Next_AvailableEntry(const QString& batch);
    void Show_Entry();
    void Clear_Entry();
    // The entry on screen holds work that is not saved: documents applied or changed
    // (m_bolEntryChanged), or a new entry that Save would post.
    bool Has_UnsavedEntry() const;
    // Asks whether to save an entry with unsaved work and saves on Yes. False when the entry
    // still has unsaved work after a Yes (the save failed): the caller then leaves its action
    // undone, so the entry is not dropped. Every command that leaves or empties the entry asks
    // this first.
    bool Check_UnsavedEntry();
    void Cancel_Receipt(std::int16_t kind);
    void twbEnMove_Click(int Index);
    void twbEnNew_Click();
    void twbEnSearch_Click();
    void txtEntry_GotFocus();
    void txtEntry_KeyUp(int& KeyCode, int Shift);
    void txtEntry_Validate(bool& Cancel);
    // The current entry is new (flagged in the controller's bolNewEntry at its strEntryIndex).
    bool currentEntryIsNew() const;
    void cboTransType_Click();
    // Selects a type by code and runs the layout switch (also for the type already selected).
    void Select_TransType(int index);
    // The clerk's choice of a type (the Transaction menu and its keys): the type already chosen
    // changes nothing; another one asks about unsaved work first.
    void Choose_TransType(int index);
    void Get_InvNum();
    void Load_FiscalYears();
    // Selects the fiscal year and period of today's date; a date in no active fiscal period ends
    // the program (the company's calendar does not cover today).
    void Set_FiscalInfo(const QDate& date);
    // Selects the fiscal year and period of an entry date the clerk typed or picked; a date in no
    // active fiscal period is refused with a box and false.
    bool Accept_EntryDate(const QDate& date);
    bool Select_FiscalPeriod(const QDate& date);
    void Get_PaymentTypes();
    void Load_PaymentTypes();

    QLabel* lblPostDate = nullptr;
    controls::EditBox* kqePostDate = nullptr;
    controls::ArrowButton* twbPostDate = nullptr;
    QLabel* lblReference = nullptr;
    controls::EditBox* kqeReference = nullptr;
    // Currency codes: 0 beside the amount, 1 beside the unapplied amount, 2 beside the customer's
    // unapplied amount, 3 beside the customer amount, 4 beside the advance credit.
    std::array<QLabel*, 5> lblAmtCurr{};
    QLabel* lblCustAmount = nullptr;
    QLabel* lblCustAmt = nullptr;
    QLabel* lblDocumentNum = nullptr;
    QLabel* lblDocNum = nullptr;
    QLabel* lblInvoiceNum = nullptr;
    controls::EditBox* kqeInvoiceNum = nullptr;
    QLabel* lblAdvanceCredit = nullptr;
    QLabel* lblAdvCredit = nullptr;
    QLabel* lblTotTax = nullptr;
    QComboBox* cboApplyBy = nullptr;
    QLabel* lblApplyTo = nullptr;
    controls::ArrowButton* twbAdvCrDetails = nullptr;
    QLabel* lblTaxGroup = nullptr;
    controls::EditBox* kqeTaxGroup = nullptr;
    controls::ArrowButton* twbTaxGroup = nullptr;
    controls::ArrowButton* twbApplyTo = nullptr;
    controls::ArrowButton* twbDocTax = nullptr;
    controls::ArrowButton* twbAcctTax = nullptr;

    // The current batch's entry numbers in list order; a new entry is the last.
    std::vector<QString> m_Entries;
    bool m_bolCustRequired = false;    // the entry needs a customer and none is entered
    Decimal m_dblOldAmount;            // the receipt amount when the amount box got the focus
    bool m_bolFindFromKey = false;     // the customer finder was asked for with F5
    bool m_bolKeepPayCode = false;     // a loaded entry's payment code survives one reload

private:
    // The window's entry and its controller.
    receipts::ReceiptEntry& entry() const;
    entrycontrol::EntryController& ctl() const;

    frmVQ54& w_;
    std::int32_t m_intOldEntry = 0;    // the entry number the entry box held when focused
    bool m_bolCancelConfirmed = false; // the last "Cancel Current Receipt" was answered Yes

    // Moves from the receipt being keyed to another entry only once the clerk has cancelled it;
    // true when the move may go on.
    bool leaveNewEntry(const QString& target);
};

}  // namespace vq::entry54
