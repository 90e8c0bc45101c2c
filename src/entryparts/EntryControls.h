#pragma once
// The controls both receipt-entry windows have, by the names the windows, their procedures,
// dialogs and tests address them by, in the groups the windows are made of: the batch row and
// header, the entry row and header, the document grid with its floating editor, and the command
// buttons. Each window adds the controls of its own version.

#include <QString>
#include <array>

class QComboBox;
class QLabel;

namespace vq::controls {
class ArrowButton;
class EditBox;
class FlexGrid;
}  // namespace vq::controls

namespace vq::entryparts {

// The batch row (number, moves, finder, New Batch, description) and the batch header (date,
// bank, currency).
struct BatchRowControls {
    QLabel* lblBatch = nullptr;
    std::array<controls::ArrowButton*, 4> twbBaMove{};  // first, previous, next, last
    controls::EditBox* txtBatch = nullptr;
    controls::ArrowButton* twbBaSearch = nullptr;
    controls::ArrowButton* twbBaNew = nullptr;
    controls::EditBox* txtBaDesc = nullptr;
    // The batch's status as the ERP holds it (BatchRecord::StatusText).
    QLabel* lblBaStatus = nullptr;
    QLabel* lblBaDate = nullptr;
    controls::EditBox* kqeBaDate = nullptr;
    QLabel* lblLockBaDate = nullptr;
    controls::ArrowButton* twbBaDate = nullptr;
    controls::EditBox* txtBaBankCode = nullptr;
    QLabel* lblBankCode = nullptr;
    controls::ArrowButton* twbBankCode = nullptr;
    QLabel* lblCurrency = nullptr;
    controls::EditBox* txtCurrency = nullptr;
    QLabel* lblCurrCode = nullptr;
    controls::ArrowButton* twbCurrency = nullptr;
};

// The entry row (number, moves, finder, New Entry, description) and the entry header: type,
// date with fiscal year and period, customer or payer, payment code, receipt number, amount and
// what is left of it.
struct EntryHeaderControls {
    QLabel* lblEntry = nullptr;
    std::array<controls::ArrowButton*, 4> twbEnMove{};  // first, previous, next, last
    controls::EditBox* txtEntry = nullptr;
    controls::ArrowButton* twbEnSearch = nullptr;
    controls::ArrowButton* twbEnNew = nullptr;
    controls::EditBox* txtEntDesc = nullptr;
    QLabel* lblTransType = nullptr;
    QComboBox* cboTransType = nullptr;
    QLabel* lblDate = nullptr;
    controls::EditBox* kqeEnDate = nullptr;
    controls::ArrowButton* twbEnDate = nullptr;
    QLabel* lblYear = nullptr;
    QComboBox* cboYear = nullptr;
    QLabel* lblPeriod = nullptr;
    QComboBox* cboPeriod = nullptr;
    QLabel* lblCustomers = nullptr;
    controls::EditBox* txtCustomer = nullptr;
    controls::ArrowButton* twbFind = nullptr;
    controls::ArrowButton* twbDetails = nullptr;
    QLabel* lblPayer = nullptr;
    controls::EditBox* txtPayer = nullptr;
    QLabel* lblPayType = nullptr;
    QComboBox* cboPayType = nullptr;
    QLabel* lblReceiptNum = nullptr;
    controls::EditBox* txtReceiptNum = nullptr;
    QLabel* lblAmount = nullptr;
    controls::EditBox* kqeAmount = nullptr;
    QLabel* lblUnapplied = nullptr;
    QLabel* lblDistributionInfo = nullptr;
    QLabel* lblDistribution = nullptr;
    QLabel* lblCustUnappl = nullptr;
    QLabel* lblCustUnapplied = nullptr;
    // The customer's currency beside Customer Unapplied.
    QLabel* lblCustUnappliedCurrency = nullptr;
};

// The document grid, Go (the document search) and the floating editor with its finder button.
struct DocumentGridControls {
    controls::ArrowButton* twbGo = nullptr;
    controls::FlexGrid* msfgVQ = nullptr;
    controls::EditBox* kqeFloat = nullptr;
    controls::ArrowButton* picFloat = nullptr;
};

// The command buttons under the grid.
struct CommandControls {
    controls::ArrowButton* twbSave = nullptr;
    controls::ArrowButton* twbCancel = nullptr;
    controls::ArrowButton* twbPrint = nullptr;
    controls::ArrowButton* twbExit = nullptr;
};

}  // namespace vq::entryparts
