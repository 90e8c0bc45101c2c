#pragma once
// The receipt program's ERP call sequences, one helper per sequence, in the order the program
// makes the calls: posting an entry of each transaction type from either entry window and AR
// version, and reading entries, lines and documents back. `Keyed` stands for what the clerk
// keyed into the entry window and for the entry and company state the sequences read. A refused call
// raises; each helper announces every ERP call to `step` so that a test can make any call fail.

#include "ReceiptSupport.h"

#include <QStringList>
#include <vector>

namespace vq::xapi::support {

struct Keyed {
    QString version = "54A";         // g_strARVersion, the company's AR version
    QString batch;                   // the entry's batch number (strBatchNum)
    QString entry;                   // the entry number (strEntryNum)
    QString customer;                // the customer's ID
    QString customerCurrency;        // the customer's currency
    QString batchCurrency;           // the current batch's currency
    bool multicurrency = false;      // the company's multicurrency flag
    Decimal rate = Decimal(1);       // the customer's exchange rate
    Decimal amount;                  // the entry's amount (dblReceiptAmount), as in kqeAmount
    QDate entryDate;                 // kqeEnDate (as converted to a date)
    QDate postingDate;               // kqePostDate
    QString year, period;            // cboYear, cboPeriod
    QString description;             // txtEntDesc
    QString reference;               // kqeReference
    QString receiptNumber;           // txtReceiptNum (the read-back writes it)
    QString payer;                   // txtPayer (txtCustomerName in the older window)
    QString paymentCode;             // the chosen PayCodeRecord's Code
    std::vector<int> applyRows;      // the grid rows of the applied documents
    QStringList applyAmounts;        // what is applied to each (arrApplyAmounts)
    QString applyTo;                 // txtPrePay / kqeTaxGroup in the Prepayment layout
    QString documentLabel;           // lblDocNum
    QString taxGroup, totalTax, invoiceNumber;  // kqeTaxGroup, lblTotTax, kqeInvoiceNum
    std::vector<QStringList> grid;   // msfgVQ rows 1 .. intDistCount
    struct Claim {
        QString document, reference, description, amount;
    };
    std::vector<Claim> claims;       // the claims (arrAdvanceCredits)
    bool erpReceiptNumbers = false;  // ConnectInfo "ReceiptNumber" is "False"
    bool openBatchesOnly = true;     // BatchInfo "Open"
};

// Posting (the procedures' own error handlers are the callers' business: a refusal raises).
// Each returns false when the batch was not found and nothing was written.
bool postReceipts54(Session& session, Keyed& k, Steps& step);  // frmVQ54 on "54A"
bool postReceipts(Session& session, Keyed& k, Steps& step);    // frmVQ
void postReceipts55(Session& session, Keyed& k, Steps& step);  // frmVQ54 on "55A"
bool postAdvanceCredit(Session& session, Keyed& k, Steps& step);
// The claims of the receipt just posted, with the entry header positioned on that receipt.
bool postAdvanceCreditToEntry(Session& session, Keyed& k, Steps& step);
bool postPrePay54(Session& session, Keyed& k, Steps& step);
bool postPrePay(Session& session, Keyed& k, Steps& step);
bool postUnappliedCash54(Session& session, Keyed& k, Steps& step);
bool postUnappliedCash(Session& session, Keyed& k, Steps& step);
bool postMiscReceipts54(Session& session, Keyed& k, Steps& step);
bool postMiscReceipts(Session& session, Keyed& k, Steps& step);

// Read-backs: the rows the program writes into its grid, each row's cells joined by "|".
// The document list of the receipt search (element order of the Select Mode row).
struct Search {
    int documentType = 0;  // cboDocType index
    int orderBy = 0;       // cboOrderBy index
    QString start;         // kqeOrderByInfo
    bool autoApply = false;
};
QStringList receiptSearch(Session& session, const Keyed& k, const Search& search);
QStringList savedReceiptDocuments(Session& session, const Keyed& k);  // frmVQ54.Get_ReceiptInfo2
QString advanceCreditTotal(Session& session, const Keyed& k);         // frmVQ54.Return_AdvCredAmt
QStringList showReceipts(Session& session, const Keyed& k);           // Show_Receipts
QStringList showMiscReceipts(Session& session, const Keyed& k, bool window54);  // Show_MiscReceipts(54)
QString prePayDocumentNumber(Session& session, const Keyed& k);       // Get_PrePayDocNum
QStringList unappliedCashNumbers(Session& session, const Keyed& k);   // Get_UnapplCashDocNum, ...RecNum
// The report rows of a saved entry (Print_Receipt and Print_Misc): applied documents or lines.
QStringList receiptReportRows(Session& session, const Keyed& k);
QStringList miscReportRows(Session& session, const Keyed& k);

}  // namespace vq::xapi::support
