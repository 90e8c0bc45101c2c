// The four receipt reports: each one's report table (columns and rows) on the common frame.

#include "core/Globals.h"
#include "core/lookups/ErpAccess.h"
#include "platform/runtime/VbConvert.h"
#include "platform/xapi/FilterText.h"
#include "platform/xapi/Session.h"
#include "printing/Printing.h"
#include "printing/ReportFrame.h"
#include "receipts/ReceiptViews.h"

#include <algorithm>

namespace vq::printing {

using frame::Columns;
using frame::EntryPrint;
using frame::ReceiptKind;
using frame::ReportType;
using frame::Row;
using xapi::View;

namespace {

const QStringList kCustomerColumns = {
    QStringLiteral("Customer Name"),     QStringLiteral("Customer Address1"), QStringLiteral("Customer Address2"),
    QStringLiteral("Customer Address3"), QStringLiteral("Customer Address4"), QStringLiteral("Customer City"),
    QStringLiteral("Customer State"),    QStringLiteral("Customer Postal")};
const QStringList kCompanyColumns = {QStringLiteral("Company Name"), QStringLiteral("Company Address"),
                                     QStringLiteral("Company City"), QStringLiteral("Company State"),
                                     QStringLiteral("Company Postal")};

QString text(View& view, const char* field)
{
    return view.get(QLatin1String(field)).toString();
}

Decimal money(View& view, const char* field)
{
    return view.get(QLatin1String(field)).toDecimal();
}

// A batch or entry number as decimal text: the digits alone, or with the blank that stands
// for the sign of a number that is not negative (" 12").
QString digits(std::int32_t number)
{
    return vb::CStr(static_cast<long long>(number));
}

QString blankAndDigits(std::int32_t number)
{
    return vb::Str(static_cast<long long>(number));
}

// The trimmed description of an invoice found by its document number; "" when there is none.
QString invoiceDescription(EntryPrint& p, const QString& documentNumber)
{
    View& invoices = *p.views.invoices;
    invoices.browse(xapi::FilterText::condition(QStringLiteral("IDINVC"), QStringLiteral("="), documentNumber), true);
    const QString description = invoices.fetch() ? vb::Trim(text(invoices, "INVCDESC")) : QString();
    invoices.cancel();
    return description;
}

// The facts of a customer's receipt, in the order its row carries them: receipt number and
// date, the customer's name and address, the company's, and the payer.
Row& withReceiptFacts(Row& row, const EntryPrint& p)
{
    return row.text(p.facts.receiptNumber)
        .text(p.facts.receiptDate)
        .texts(p.facts.customer)
        .texts(p.facts.company)
        .text(p.facts.payorName);
}

// What was received and in which currencies, the same for every row: the columns every type ends
// with (a receipt adds what stays on account between them), and their values.
Columns& withReceivedColumns(Columns& c)
{
    return c.text(QStringLiteral("Customer Currency"))
        .text(QStringLiteral("Receipt Currency"))
        .money(QStringLiteral("Amount Received"))
        .text(QStringLiteral("Customer Amount Received"));
}

Row& withReceivedValues(Row& row, const EntryPrint& p)
{
    return row.text(p.facts.customerCurrency)
        .text(p.facts.receiptCurrency)
        .money(p.facts.amountReceived)
        .text(p.facts.customerAmountText);
}

// ---- receipt: one row per applied document, with the customer's running balance --------------------

Columns receiptColumns()
{
    Columns c;
    c.text(QStringLiteral("Invoice Number"))
        .text(QStringLiteral("Invoice Description"))
        .money(QStringLiteral("Receipt Amount"))
        .money(QStringLiteral("Discount Taken"))
        .money(QStringLiteral("Total Amount Remitted"))
        .money(QStringLiteral("Total Amount Applied"))
        .money(QStringLiteral("Total Discount Amount"))
        .text(QStringLiteral("Receipt Number"))
        .text(QStringLiteral("Receipt Date"))
        .texts(kCustomerColumns)
        .texts(kCompanyColumns)
        .text(QStringLiteral("Payor Name"))
        .text(QStringLiteral("Customer ID"))
        .text(QStringLiteral("Payment Type"))
        .money(QStringLiteral("Net Balance"))
        .text(QStringLiteral("User ID"))
        .text(QStringLiteral("Batch Number"))
        .text(QStringLiteral("Entry Number"));
    withReceivedColumns(c)
        .money(QStringLiteral("Unapplied Amount"))
        .text(QStringLiteral("Advance Credit Claims"))
        .text(QStringLiteral("Payment Kind"));
    return c;
}

// What kind of payment the receipt was, by what it did with the money: applied in full to
// documents, kept on account in full, or applied in part with the rest kept on account.
QString paymentKind(View& entry)
{
    const bool keptOnAccount = !money(entry, "REMUNAPLTC").isZero();
    const bool applied = !money(entry, "AMTPAYMTC").isZero();
    if (!keptOnAccount) return QStringLiteral("Payment applied to invoices");
    if (!applied) return QStringLiteral("Payment on account");
    return QStringLiteral("Payment applied to invoices, the rest on account");
}

// One row of a receipt: a document it applies (or its amount kept on account), with the entry's
// totals and facts and the customer's account balance after that payment.
Row receiptRow(EntryPrint& p, const QString& customerId, const QString& document, const QString& description,
               const Decimal& applied, const Decimal& discount, const Decimal& balance)
{
    View& entry = *p.views.entries;
    Row row;
    row.text(document)
        .text(description)
        .money(applied)
        .money(discount)
        .money(money(entry, "AMTRMITTC"))
        .money(money(entry, "AMTPAYMTC"))
        .money(money(entry, "AMTDISCTC"));
    withReceiptFacts(row, p)
        .text(customerId)
        .text(p.facts.paymentType)
        .money(balance)
        .text(p.facts.userId)
        .text(blankAndDigits(p.batch))
        .text(blankAndDigits(p.entry));
    withReceivedValues(row, p).money(money(entry, "REMUNAPLTC")).text(p.facts.claims).text(paymentKind(entry));
    return row;
}

// What the customer's receipts of the batch take off the account (amount and discounts, in the
// customer's currency): those saved before the entry printed, or (`fromEntry`) the entry and
// those saved after it. Miscellaneous receipts take nothing off it.
Decimal takenByBatchReceipts(EntryPrint& p, bool fromEntry)
{
    using xapi::FilterText::condition;
    auto entries = core::erp::openView(QStringLiteral("AR0042"), QStringLiteral("AR"));
    entries->browse(condition(QStringLiteral("CNTBTCH"), QStringLiteral("="), digits(p.batch)) + QStringLiteral(" AND ")
                        + condition(QStringLiteral("IDCUST"), QStringLiteral("="), p.customer) + QStringLiteral(" AND ")
                        + condition(QStringLiteral("CNTITEM"), fromEntry ? QStringLiteral(">=") : QStringLiteral("<"),
                                    digits(p.entry))
                        + QStringLiteral(" AND RMITTYPE <> 5"),
                    true);
    Decimal taken;
    while (entries->fetch()) taken += money(*entries, "AMTRMITTC") + money(*entries, "AMTDISCTC");
    return taken;
}

// The customer's account balance before the entry printed: the balance the customer record holds
// less the customer's receipts saved before it in the batch. Once the batch is posted its receipts
// are in that balance already: the entry's own and those after it are added back, so that a
// reprint shows what the first print showed.
Decimal balanceBeforeEntry(EntryPrint& p)
{
    const Decimal held = money(*p.views.customers, "AMTBALDUET");
    if (p.views.batches->get(QStringLiteral("BATCHSTAT")).toInt() == 3) return held + takenByBatchReceipts(p, true);
    return held - takenByBatchReceipts(p, false);
}

// The applied documents, each with the balance the customer's account has after it (its payment
// and its discount both come off), then what stays on account: a line of its own, with no amount
// applied, whose balance is the one after the whole receipt.
void receiptRows(EntryPrint& p)
{
    View& details = *p.views.details;
    Decimal balance = balanceBeforeEntry(p);
    details.browse(p.detailFilter(), true);
    while (details.fetch()) {
        balance -= money(details, "AMTPAYM") + money(details, "AMTERNDISC");
        const QString document = text(details, "IDINVC");
        p.addRow(receiptRow(p, text(details, "IDCUST"), document, p.withDescriptions ? invoiceDescription(p, document) : QString(),
                            money(details, "AMTPAYM"), money(details, "AMTERNDISC"), balance));
    }
    const Decimal onAccount = money(*p.views.entries, "REMUNAPLTC");
    if (onAccount != Decimal() || p.table.recordCount() == 0) {
        balance -= onAccount;
        p.addRow(receiptRow(p, text(*p.views.entries, "IDCUST"), QStringLiteral("On account"),
                            QStringLiteral("Not applied to a document"), Decimal(), Decimal(), balance));
    }
}

// ---- prepayment: the first detail line, with the description of the document it applies to ---------

Columns prepaymentColumns()
{
    Columns c;
    c.text(QStringLiteral("Apply Prepayment To"))
        .text(QStringLiteral("Description"))
        .text(QStringLiteral("Prepayment Number"))
        .money(QStringLiteral("Amount Applied"))
        .text(QStringLiteral("Receipt Number"))
        .text(QStringLiteral("Receipt Date"))
        .texts(kCustomerColumns)
        .texts(kCompanyColumns)
        .text(QStringLiteral("Payor Name"))
        .text(QStringLiteral("Customer ID"))
        .text(QStringLiteral("Payment Type"))
        .text(QStringLiteral("User ID"))
        .text(QStringLiteral("Batch Number"))
        .text(QStringLiteral("Entry Number"));
    withReceivedColumns(c).text(QStringLiteral("Advance Credit Claims"));
    return c;
}

void prepaymentRows(EntryPrint& p)
{
    View& details = *p.views.details;
    details.browse(p.detailFilter(), true);
    if (!details.fetch()) return;
    const QString applyTo = text(details, "IDDOCMTCH");
    Row row;
    row.text(applyTo)
        .text(p.withDescriptions ? invoiceDescription(p, applyTo) : QString())
        .text(text(details, "IDINVC"))
        .money(money(details, "AMTPAYM"));
    withReceiptFacts(row, p)
        .text(text(details, "IDCUST"))
        .text(p.facts.paymentType)
        .text(p.facts.userId)
        .text(blankAndDigits(p.batch))
        .text(digits(p.entry));
    withReceivedValues(row, p).text(p.facts.claims);
    p.addRow(row);
}

// ---- unapplied cash: the first detail line -------------------------------------------------------------

Columns unappliedCashColumns()
{
    Columns c;
    c.text(QStringLiteral("Unapplied Cash Doc Num"))
        .money(QStringLiteral("Amount Applied"))
        .text(QStringLiteral("Receipt Number"))
        .text(QStringLiteral("Receipt Date"))
        .texts(kCustomerColumns)
        .texts(kCompanyColumns)
        .text(QStringLiteral("Payor Name"))
        .text(QStringLiteral("Customer ID"))
        .text(QStringLiteral("Payment Type"))
        .text(QStringLiteral("Description"))
        .text(QStringLiteral("User ID"))
        .text(QStringLiteral("Batch Number"))
        .text(QStringLiteral("Entry Number"));
    withReceivedColumns(c).text(QStringLiteral("Advance Credit Claims"));
    return c;
}

void unappliedCashRows(EntryPrint& p)
{
    View& entry = *p.views.entries;
    View& details = *p.views.details;
    details.browse(p.detailFilter(), true);
    if (!details.fetch()) return;
    Row row;
    row.text(text(details, "IDINVC"))
        .money(money(entry, "AMTRMIT"));
    withReceiptFacts(row, p)
        .text(text(details, "IDCUST"))
        .text(p.facts.paymentType)
        .text(text(entry, "TEXTRMIT"))
        .text(p.facts.userId)
        .text(digits(p.batch))
        .text(digits(p.entry));
    withReceivedValues(row, p).text(p.facts.claims);
    p.addRow(row);
}

// ---- miscellaneous receipt: one row per distribution line ------------------------------------------------
// Every amount in the batch's currency, the receipt's: the lines and their taxes add up to the
// amount received.

Columns miscColumns(bool withTaxes)
{
    Columns c;
    c.text(QStringLiteral("Distribution Code"))
        .text(QStringLiteral("Account Number"))
        .text(QStringLiteral("GL Description"))
        .money(QStringLiteral("Distribution Amount"))
        .money(QStringLiteral("Receipt Amount"))
        .text(QStringLiteral("Receipt Number"))
        .text(QStringLiteral("Receipt Date"))
        .texts(kCompanyColumns)
        .text(QStringLiteral("Payor Name"))
        .text(QStringLiteral("Payment Type"))
        .text(QStringLiteral("User ID"))
        .text(QStringLiteral("Batch Number"))
        .text(QStringLiteral("Entry Number"))
        .text(QStringLiteral("Receipt Currency"));
    if (withTaxes) {
        for (int n = 1; n <= 5; ++n) c.text(QStringLiteral("Tax Authority %1").arg(n));
        for (int n = 1; n <= 5; ++n) c.money(QStringLiteral("Tax Amount %1").arg(n));
    }
    return c;
}

// The authority each tax of the entry was charged for, by position 1 to 5, as stored with the
// entry; an entry stored without them has those of its group (sales) as the group is now. Empty
// texts where there is none, or when the entry has no group.
QStringList entryTaxAuthorities(EntryPrint& p)
{
    QStringList authorities(5);
    for (int n = 1; n <= 5; ++n)
        authorities[n - 1] = vb::Trim(p.views.entries->get(QStringLiteral("AUTHORITY%1").arg(n)).toString());
    if (std::any_of(authorities.begin(), authorities.end(), [](const QString& a) { return !a.isEmpty(); }))
        return authorities;
    const QString group = vb::Trim(text(*p.views.entries, "CODETAXGRP"));
    if (group.isEmpty()) return authorities;
    auto groups = core::vqSession->openView(QStringLiteral("TX0003"), QStringLiteral("TX"));
    groups->put(QStringLiteral("GROUPID"), group);
    groups->put(QStringLiteral("TTYPE"), 1);
    if (groups->read()) {
        for (int n = 1; n <= 5; ++n)
            authorities[n - 1] = vb::Trim(groups->get(QStringLiteral("AUTHORITY%1").arg(n)).toString());
    }
    return authorities;
}

void miscRows(EntryPrint& p)
{
    View& entry = *p.views.entries;
    View& lines = *p.views.lines;
    const bool withTaxes = frame::fullViewSet();
    const QStringList authorities = withTaxes ? entryTaxAuthorities(p) : QStringList();
    lines.browse(QStringLiteral("CNTBTCH =") + QString::number(p.batch) + QStringLiteral(" AND CNTITEM =") +
                     QString::number(p.entry),
                 true);
    while (lines.fetch()) {
        Row row;
        row.text(text(lines, "IDDISTCODE"))
            .text(text(lines, "IDACCT"))
            .text(text(lines, "GLDESC"))
            .money(money(lines, "AMTDIST"))
            .money(money(entry, "AMTRMIT"))
            .text(p.facts.receiptNumber)
            .text(p.facts.receiptDate)
            .texts(p.facts.company)
            .text(p.facts.payorName)
            .text(p.facts.paymentType)
            .text(p.facts.userId)
            .text(digits(p.batch))
            .text(digits(p.entry))
            .text(p.facts.receiptCurrency);
        if (withTaxes) {
            row.texts(authorities);
            for (const Decimal& tax : receipts::bankTaxesOfLine(lines)) row.money(tax);
        }
        p.addRow(row);
    }
}

}  // namespace

namespace frame {

std::optional<ReportType> reportTypeOf(std::int64_t entryType, bool withInvoiceDescription)
{
    switch (entryType) {
    case 1:
        return ReportType{ReceiptKind::Receipt, 1, QStringLiteral("modPrinting.Print_Receipt"),
                          QStringLiteral("Vequant - Receipt Preview"), true, withInvoiceDescription, receiptColumns(),
                          receiptRows};
    case 2:
        return ReportType{ReceiptKind::Prepayment, 2, QStringLiteral("modPrinting.Print_Prepayment"),
                          QStringLiteral("Vequant - PrePayment Receipt Preview"), true, withInvoiceDescription,
                          prepaymentColumns(), prepaymentRows};
    case 3:
        return ReportType{ReceiptKind::UnappliedCash, 3, QStringLiteral("modPrinting.Print_UnappliedCash"),
                          QStringLiteral("Vequant - Unapplied Cash Receipt Preview"), true, false,
                          unappliedCashColumns(), unappliedCashRows};
    case 5:
        return ReportType{ReceiptKind::Misc, 5, QStringLiteral("modPrinting.Print_Misc"),
                          QStringLiteral("Vequant - Misc. Receipt Preview"), false, false,
                          miscColumns(fullViewSet()), miscRows};
    default: return std::nullopt;
    }
}

}  // namespace frame

void Print_Receipt(std::int32_t batchNumber, std::int32_t entryNumber, const QString& companySlot, bool preview,
                   bool withInvoiceDescription)
{
    Print_EntryOfType(1, batchNumber, entryNumber, companySlot, preview, withInvoiceDescription);
}

void Print_Prepayment(std::int32_t batchNumber, std::int32_t entryNumber, const QString& companySlot, bool preview,
                      bool withInvoiceDescription)
{
    Print_EntryOfType(2, batchNumber, entryNumber, companySlot, preview, withInvoiceDescription);
}

void Print_UnappliedCash(std::int32_t batchNumber, std::int32_t entryNumber, const QString& companySlot, bool preview)
{
    Print_EntryOfType(3, batchNumber, entryNumber, companySlot, preview, false);
}

void Print_Misc(std::int32_t batchNumber, std::int32_t entryNumber, const QString& companySlot, bool preview)
{
    Print_EntryOfType(5, batchNumber, entryNumber, companySlot, preview, false);
}

void Print_EntryOfType(std::int64_t entryType, std::int32_t batchNumber, std::int32_t entryNumber,
                       const QString& companySlot, bool preview, bool withInvoiceDescription)
{
    if (const auto type = frame::reportTypeOf(entryType, withInvoiceDescription))
        frame::printEntry(*type, batchNumber, entryNumber, companySlot, preview);
}

}  // namespace vq::printing
