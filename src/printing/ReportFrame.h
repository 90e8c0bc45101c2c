#pragma once
// The one frame that every receipt report runs: open the report file of the transaction type and
// receipt style, open and compose the receipt views, find the batch and the entry, let the
// transaction type make the rows of the report table, bind the table to the report and to every
// subreport in it, choose the printer, then print or preview. Inside the printing module only.

#include "platform/report/Recordset.h"
#include "platform/report/Report.h"
#include "platform/runtime/Decimal.h"
#include "platform/xapi/Session.h"
#include "platform/xapi/View.h"
#include "receipts/ReceiptViews.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace vq::printing::frame {

enum class ReceiptKind { Receipt, Prepayment, UnappliedCash, Misc };

// The report file of a transaction type and receipt style (0 to 5) under the program's folder:
// programFolder() + "\Reports\Receipt_3P.rpt" and so on; error 9 for a style out of range.
QString reportFile(ReceiptKind kind, int style);

// The columns of a report table, in the order they are appended.
struct ColumnDef {
    QString name;
    report::ColumnKind kind;
};

class Columns {
public:
    Columns& text(const QString& name);
    Columns& texts(const QStringList& names);
    Columns& money(const QString& name);
    const std::vector<ColumnDef>& defs() const { return defs_; }

private:
    std::vector<ColumnDef> defs_;
};

// One row of a report table, its values in column order.
class Row {
public:
    Row& text(const QString& value);
    Row& texts(const QStringList& values);
    Row& money(const Decimal& value);

private:
    friend class EntryPrint;
    std::vector<std::variant<QString, Decimal>> cells_;
};

// The receipt views of one print, opened from the program's session: the receipt view set as
// the receipt procedures open it (the full set on AR 5.4A and 5.5A), and beside it the customer
// and, with the invoice-description flag only, the invoice views.
struct ReceiptViews : receipts::ReceiptViews {
    std::shared_ptr<xapi::View> customers;         // AR0024 (not for a miscellaneous receipt)
    std::shared_ptr<xapi::View> invoiceBatches;    // AR0031
    std::shared_ptr<xapi::View> invoices;          // AR0032
    std::shared_ptr<xapi::View> invoiceLines;      // AR0033
    std::shared_ptr<xapi::View> invoiceSchedules;  // AR0034
};

// The values every row of one printed entry carries.
struct EntryFacts {
    QString receiptNumber;  // IDRMIT as stored
    QString receiptDate;    // DATERMIT as "mmmm dd, yyyy"
    QStringList customer;   // name, address 1 to 4, city, state, postal code, as stored
    QStringList company;    // name, address, city, state, postal code, trimmed
    QString payorName;      // TEXTPAYOR as stored
    QString paymentType;    // the payment code's description
    QString userId;
    // What was received: the amount in the currency received (the batch's bank currency) and in
    // the customer's currency; a blank currency is the company's functional one.
    QString receiptCurrency;
    QString customerCurrency;  // the receipt currency when there is no customer
    Decimal amountReceived;          // AMTRMIT
    Decimal customerAmountReceived;  // AMTRMITTC
    // "1,025.64 USD" where the two currencies differ, else empty.
    QString customerAmountText;
    // The entry's advance-credit claims, "CN000001 150.00 USD" each, joined by "; ".
    QString claims;
};

// A money amount as the receipts print it, with its currency: "1,025.64 USD".
QString moneyText(const Decimal& amount, const QString& currency);

// One print of one entry, as the transaction type's row maker sees it: the views positioned on
// the batch and the entry (and the customer view on the entry's customer), the entry's values,
// and the report table to add rows to.
class EntryPrint {
public:
    std::int32_t batch = 0;
    std::int32_t entry = 0;
    QString customer;  // the entry's customer ("IDCUST" of the entry), trimmed
    bool withDescriptions = false;
    ReceiptViews views;
    EntryFacts facts;

    // The filter of the entry's detail lines in AR0044 (applied documents, the prepayment or
    // unapplied-cash line).
    QString detailFilter() const;
    // Adds a row; its values must match the table's columns in number and kind.
    void addRow(const Row& row);

    report::Recordset table;
};

// Whether the company's AR version has the full receipt view set (5.4A and 5.5A).
bool fullViewSet();

// What one transaction type brings to the frame: its report files, labels, views and rows.
struct ReportType {
    ReceiptKind kind;
    std::int64_t entryType;  // the entry type (RMITTYPE) it prints: an entry of another is not printed
    QString label;         // the error label, "modPrinting.Print_Receipt"
    QString previewTitle;  // the preview window's caption
    bool customerView = true;
    bool invoiceViews = false;  // open the invoice views (the invoice-description flag)
    Columns columns;
    std::function<void(EntryPrint&)> makeRows;
};

// What one print (or preview) of an entry came to.
struct PrintOutcome {
    bool done = false;   // printed (the printer took the job), or shown in a preview
    bool found = true;   // the batch and the entry were there
    long number = 0;     // the error that stopped it; 0 when none did
    QString description;
    QString receipt;     // the receipt as the clerk knows it (receiptName); its print job's title after the company
    // Why the entry found was not printed: it is of another type than the report prints (an
    // applied document is no receipt); empty when it is of that type.
    QString refusal;
    report::Report::Delivery delivery;  // where a print went
};

// "Receipt R (entry N of batch B)", or "Entry N of batch B" while the receipt number is blank
// or not read yet.
QString receiptName(std::int32_t batchNumber, std::int32_t entryNumber, const QString& receiptNumber);

// The title of a receipt's print job, and so the start of its PDF file's name: the company's ID,
// then the receipt as the clerk knows it ("SAMLTD Receipt R (entry N of batch B)").
QString jobTitle(const xapi::CompanyInfo& company, const QString& receipt);

// Prints or previews the entry as its transaction type says and shows nothing: the caller tells
// the clerk where a print went (the outcome's delivery; printedMessage says only a failure).
PrintOutcome runEntry(const ReportType& type, std::int32_t batchNumber, std::int32_t entryNumber,
                      const QString& companySlot, bool preview);
// runEntry, then where the print went on the status line (printedMessage; a printer's queue is
// asked what it did with the job), and every failure shown with type.label; a print that failed
// names the receipt. Nothing while another print runs (printRunning).
void printEntry(const ReportType& type, std::int32_t batchNumber, std::int32_t entryNumber, const QString& companySlot,
                bool preview);

// The report type of an entry type (RMITTYPE): 1 a receipt, 2 a prepayment, 3 unapplied cash,
// 5 a miscellaneous receipt; nothing for any other.
std::optional<ReportType> reportTypeOf(std::int64_t entryType, bool withInvoiceDescription);

// Set while a print, a preview or Print Batch runs: another asked for meanwhile (a second press
// of Print that a box or a wait of the first lets through) is ignored (ui::CommandRun).
bool& printRunning();

// Replaces what printedMessage() says.
void setPrintedMessage(const QString& text);

// The ERP session's pending errors as one text ("priority: description" a line), then cleared;
// empty when there are none.
QString takeSessionErrors();

}  // namespace vq::printing::frame
