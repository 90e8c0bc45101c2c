// Get_SavedEntry: a saved entry read from the receipt views (header, details, claims, lines) into
// the entry the window shows.

#include "receipts/SavedEntry.h"
#include "receipts/ReceiptViews.h"

#include "core/Globals.h"
#include "core/lookups/AccountLookups.h"
#include "core/lookups/CustomerLookups.h"
#include "core/lookups/ErpAccess.h"
#include "core/lookups/TaxLookups.h"
#include "platform/runtime/VbConvert.h"

namespace vq::receipts {

namespace {

QString text(xapi::View& view, const char* field) { return vb::Trim(view.get(QLatin1String(field)).toString()); }

// An amount of the entry as the window keys it: rounded to cents.
Decimal cents(xapi::View& view, const char* field)
{
    return view.get(QLatin1String(field)).toDecimal().rounded(2, Rounding::HalfAwayFromZero);
}

QString dateText(xapi::View& view, const char* field)
{
    const QDate date = view.get(QLatin1String(field)).toDate();
    return date.isValid() ? vb::ShortDate(date) : QString();
}

// The list index of a saved entry's RMITTYPE; -1 for a type the windows do not enter.
int typeOf(std::int64_t rmitType)
{
    switch (rmitType) {
    case 1: return Receipt;
    case 2: return Prepayment;
    case 3: return UnappliedCash;
    case 5: return MiscReceipt;
    default: return -1;
    }
}

// The authorities the entry's taxes were charged for, as stored with it; an entry stored without
// them has those of its group as the group is now.
void readTaxAuthorities(xapi::View& header, ReceiptEntry& e)
{
    e.taxAuthorities = core::TaxAuthorityArray();
    e.taxAuthorityCount = 0;
    for (int n = 1; n <= core::TaxAuthorityArray::Size; ++n) {
        const QString authority = vb::Trim(header.get(QStringLiteral("AUTHORITY%1").arg(n)).toString());
        if (authority.isEmpty()) continue;
        e.taxAuthorities[n].Authority = authority;
        e.taxAuthorities[n].Taxable = true;
        e.taxAuthorityCount = std::int16_t(n);
    }
    if (e.taxAuthorityCount == 0 && !e.taxGroup.isEmpty())
        core::Get_TaxAuthorities(e.taxGroup, e.taxAuthorities, e.taxAuthorityCount);
}

// Reads the header; false for an entry of a type the windows do not enter (an applied document),
// which keeps the type the window shows.
bool readHeader(xapi::View& header, ReceiptEntry& e)
{
    const int type = typeOf(header.get(QStringLiteral("RMITTYPE")).toInt());
    if (type >= 0) e.transType = type;
    e.description = text(header, "TEXTRMIT");
    e.payer = text(header, "TEXTPAYOR");
    e.reference = text(header, "TXTRMITREF");
    e.documentNumber = text(header, "DOCNBR");
    e.receiptAmount = cents(header, "AMTRMIT");
    e.storedCustomerAmount = cents(header, "AMTRMITTC");
    e.entryDate = dateText(header, "DATERMIT");
    e.postingDate = dateText(header, "DATEBUS");
    e.fiscalYear = text(header, "FISCYR");
    e.fiscalPeriod = text(header, "FISCPER");
    e.receiptNumber = text(header, "IDRMIT");
    // The payment code as the company's list of codes holds it.
    const QString paymentCode = text(header, "CODEPAYM");
    if (!paymentCode.isEmpty()) e.paymentCode = paymentCodeAt(paymentCodeIndex(paymentCode)).value_or(paymentCode);
    if (e.transType == MiscReceipt) {
        e.invoiceNumber = text(header, "IDINVCMTCH");
        e.taxGroup = text(header, "CODETAXGRP");
        e.taxGroupTaken = e.taxGroup;
        e.taxesCharged = true;  // the lines carry the taxes the receipt was saved with
        // The tax classes the receipt was saved with (0: the customer's own, as it was keyed).
        for (std::size_t i = 0; i < e.customerTaxClasses.size(); ++i) {
            const std::int64_t taxClass = header.get(QStringLiteral("TAXCLASS%1").arg(i + 1)).toInt();
            e.customerTaxClasses[i] = taxClass == 0 ? QString() : QString::number(taxClass);
        }
        readTaxAuthorities(header, e);
    } else if (e.transType == Prepayment) {
        e.applyTo = text(header, "IDINVCMTCH");
    }
    // The entry's own customer, also when that customer is no longer on file, at the rate the
    // entry was stored with.
    const QString customer = text(header, "IDCUST");
    const Decimal rate = header.get(QStringLiteral("RATEEXCHTC")).toDecimal();
    const QDate rateDate = header.get(QStringLiteral("RATEDATE")).toDate();
    if (!customer.isEmpty() && !core::Get_SavedCustomer(customer, rate, rateDate, e.customer)) {
        e.customer.strCustID = customer;
        e.customer.sngExchangeRate = rate;
        e.customer.rateDate = rateDate;
    }
    return type >= 0;
}

// A receipt's documents, one application each, from its details; a prepayment's or unapplied
// cash's one line names the document it applies to and its own document number.
void readDetails(xapi::View& details, SavedEntry& saved)
{
    ReceiptEntry& e = saved.entry;
    for (std::int32_t row = 1; details.fetch(); ++row) {
        if (e.transType != Receipt) {
            if (const QString matched = text(details, "IDDOCMTCH"); e.transType == Prepayment && !matched.isEmpty())
                e.applyTo = matched;
            if (e.documentNumber.isEmpty()) e.documentNumber = text(details, "IDINVC");
            return;
        }
        ListedDocument d;
        d.Row = row;
        d.DocumentNumber = text(details, "IDINVC");
        d.PaymentNumber = details.get(QStringLiteral("CNTPAYM")).toInt();
        d.PendingBalance = details.get(QStringLiteral("OBSNETBAL")).toDecimal();
        d.CurrentBalance = details.get(QStringLiteral("OBSPAYMAMT")).toDecimal();
        d.DiscountAvailable = details.get(QStringLiteral("OBSDISCAMT")).toDecimal();
        d.Adjustment = details.get(QStringLiteral("AMTADJTOT")).toDecimal();
        core::ApplyAmountRecord a;
        a.Row = row;
        a.DocumentNumber = d.DocumentNumber;
        a.PaymentNumber = d.PaymentNumber;
        a.PendingBalance = d.PendingBalance;
        a.DiscountAvailable = d.DiscountAvailable;
        a.Payment = details.get(QStringLiteral("AMTPAYM")).toDecimal();
        a.Discount = details.get(QStringLiteral("AMTERNDISC")).toDecimal();
        e.applications.push_back(a);
        saved.documents.push_back(d);
    }
}

void readClaims(const ReceiptEntry& shown, ReceiptEntry& e)
{
    auto view = core::erp::openView(QStringLiteral("AR0170"), QStringLiteral("AR"));
    xapi::View& claims = *view;
    claims.recordClear();
    claims.recordGenerate(false);
    claims.setOrder(0);
    claims.browse(QStringLiteral("CODEPAYM=CA AND ") + entryFilter(shown.batchNumber, shown.entryNumber), true);
    while (claims.fetch()) {
        core::AdvanceCreditRecord claim;
        claim.DocNumber = text(claims, "DOCNUM");
        claim.Reference = text(claims, "TEXTREF");
        claim.Description = text(claims, "TEXTDESC");
        // Each claim counts as its amount in cents.
        claim.ClaimAmount = cents(claims, "AMTACCTC");
        e.advanceCredits.push_back(claim);
    }
}

// The lines in the batch's currency (the amounts the clerk keyed), with their taxes.
void readLines(xapi::View& lines, const ReceiptEntry& shown, ReceiptEntry& e)
{
    const bool withTaxes = core::isAR54Version(core::g_strARVersion);
    lines.browse(entryFilter(shown.batchNumber, shown.entryNumber), true);
    e.lines.assign(1, core::MiscLineRecord{});
    while (lines.fetch()) {
        core::MiscLineRecord line;
        // The line's position, not its stored line number.
        line.LineNumber = std::int32_t(e.lines.size());
        line.DistCode = text(lines, "IDDISTCODE");
        line.Description = text(lines, "GLDESC");
        line.Account = text(lines, "IDACCT");
        line.AccountDesc = line.Account.isEmpty() ? QString() : core::Return_AccountDesc(line.Account);
        line.Amount = cents(lines, "AMTDIST");
        line.Reference = text(lines, "GLREF");
        if (withTaxes) {
            line.Taxes = bankTaxesOfLine(lines);
            line.CustomerTaxes = customerTaxesOfLine(lines);
        }
        e.lines.push_back(line);
    }
    e.lineCount = std::int32_t(e.lines.size()) - 1;
}

}  // namespace

std::optional<SavedEntry> Get_SavedEntry(const ReceiptEntry& shown)
{
    std::optional<SavedEntry> saved;
    core::erp::reportingFailure("Get_SavedEntry", [&] {
        const bool window54 = core::isAR54Version(core::g_strARVersion);
        ReceiptViews v = ReceiptViews::open(window54 ? ViewSet::Full : ViewSet::Short, false);
        v.batches->browse(shownBatchFilter(shown.batchNumber), true);
        if (!v.batches->fetch()) return;
        v.entries->browse(entryFilter(shown.batchNumber, shown.entryNumber), true);
        if (!v.entries->fetch()) return;

        SavedEntry s;
        ReceiptEntry& e = s.entry;
        e.life = ReceiptEntry::Life::Saved;
        e.batchNumber = shown.batchNumber;
        e.bankCode = shown.bankCode;
        e.batchCurrency = shown.batchCurrency;
        e.multicurrency = shown.multicurrency;
        e.entryNumber = shown.entryNumber;
        e.transType = shown.transType;
        // An entry of another type shows its header only: its details are no documents a receipt
        // applies, nor lines of one.
        if (readHeader(*v.entries, e)) {
            v.details->browse(entryFilter(shown.batchNumber, shown.entryNumber), true);
            readDetails(*v.details, s);
            // On AR versions before 54A other than 52A and 53A, which keep no apply-to document
            // with a saved prepayment, the box shows the prepayment's own document number.
            const QString version = core::g_strARVersion.trimmed();
            if (e.transType == Prepayment && !window54 && version != QLatin1String("52A") && version != QLatin1String("53A"))
                e.applyTo = text(*v.entries, "DOCNBR");
            if (e.transType == Receipt && window54) readClaims(shown, e);
            if (e.transType == MiscReceipt) readLines(*v.lines, shown, e);
        }
        saved = std::move(s);
    });
    return saved;
}

}  // namespace vq::receipts
