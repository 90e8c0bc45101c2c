// The posting sequences: one helper per posting procedure, its ERP calls in its order.

#include "ReceiptSequences.h"

namespace vq::xapi::support {

namespace {

// One announced call.
struct Calls {
    // Reference to the caller's step counter. put and putRaw call it once before writing a field,
    // so each field write counts as one announced call, the same as the explicit c.step() calls
    // around views.
    Steps& step;
    // A verified write through View::put; putRaw below writes the same way through
    // putWithoutVerification, for fields the sequence sets without checking.
    void put(View& v, const char* field, const Value& value)
    {
        step();
        v.put(field, value);
    }
    void putRaw(View& v, const char* field, const Value& value)
    {
        step();
        v.putWithoutVerification(field, value);
    }
};

// Format_Decimals(value, 2).
QString formatted(const Decimal& value) { return value.format(2); }

// Return_Amount: the leading number of the trimmed text with every "," dropped, 0 when none.
Decimal returnAmount(const QString& text)
{
    // Trimming and removing commas first means the scan below sees a plain number. For example, "
    // 1,234.50 USD" becomes "1234.50 USD", the scan stops at the space after seven characters, and
    // "1234.50" is parsed.
    QString t = text.trimmed().remove(QLatin1Char(','));
    qsizetype n = 0;
    while (n < t.size() && (t.at(n).isDigit() || t.at(n) == QLatin1Char('.') || (n == 0 && t.at(n) == QLatin1Char('-')))) ++n;
    // Decimal::parse can fail, for example on an empty prefix or a lone "-"; the default Decimal
    // is then returned.
    auto d = Decimal::parse(t.left(n));
    return d ? *d : Decimal();
}

// Conversion applies only when the session is multicurrency and the customer's currency differs
// from the batch's; every currency branch in this file tests this.
bool converts(const Keyed& k) { return k.multicurrency && k.customerCurrency != k.batchCurrency; }

// The customer-currency amount of a prepayment or unapplied-cash line (currency step).
QString lineAmount(const Keyed& k)
{
    // The amount is divided by the rate to 10 places, rounding half away from zero, and then
    // formatted to 2 places. For example, 100 at rate 1.5 gives 66.6666666667 and then "66.67".
    return formatted(converts(k) ? k.amount.divide(k.rate, 10, Rounding::HalfAwayFromZero) : k.amount);
}

// Currency step of a receipt's header.
void receiptCurrency(Calls& c, View& header, const Keyed& k)
{
    // A converting receipt gets the rate and then the derived customer-currency amount as
    // formatted text. Otherwise AMTRMITTC takes the batch amount unchanged as a Decimal.
    if (converts(k)) {
        c.put(header, "RATEEXCHTC", k.rate);
        c.put(header, "AMTRMITTC", formatted(k.amount.divide(k.rate, 10, Rounding::HalfAwayFromZero)));
    } else {
        c.put(header, "AMTRMITTC", k.amount);
    }
}

// Frame step 3.
bool findBatch(Calls& c, View& batches, const Keyed& k)
{
    // The browse and the fetch are announced separately. A false result means the batch was not
    // found, and every caller then returns false before writing anything.
    c.step();
    batches.browse("CNTBTCH = " + k.batch, true);
    c.step();
    return batches.fetch();
}

// Frame steps 8 and 9.
void readBackAndLastEntry(Calls& c, ReceiptViews& v, Keyed& k)
{
    // The receipt number is read back from the entry only when the ERP assigns receipt numbers, so
    // this must run after the header insert.
    if (k.erpReceiptNumbers) {
        c.step();
        k.receiptNumber = text(*v.entries, "IDRMIT");
    }
    // The batch's last-entry counter is set to this entry and the batch is updated, which closes
    // every posting sequence that uses this helper.
    c.put(*v.batches, "CNTLASTITM", k.entry);
    c.step();
    v.batches->update();
}

// Announces the insert, marks it on the step counter and then inserts the entries header. Each
// posting inserts its header through this helper.
void insertHeader(Calls& c, View& entries)
{
    c.step();
    c.step.markInsert();
    entries.insert();
}

// Return_DefaultPaymentCode.
QString defaultPaymentCode(Session& s, Calls& c)
{
    // Opens AR0003 and reads its record. The result is the trimmed PAYMCODE, or an empty string
    // when the read fails.
    c.step();
    auto options = s.openView("AR0003", "AR");
    c.step();
    return options->read() ? options->get("PAYMCODE").toString().trimmed() : QString();
}

void fiscalPeriodFirst(Calls& c, View& header, const Keyed& k)
{
    // Version 55A sets the posting date; every other version sets the fiscal period and then the
    // year.
    if (k.version == "55A") {
        c.put(header, "DATEBUS", k.postingDate);
    } else {
        c.put(header, "FISCPER", k.period.trimmed());
        c.put(header, "FISCYR", k.year.trimmed());
    }
}

// PostReceipts and PostReceipts54, which differ in the window and in a few calls.
bool postReceipt(Session& s, Keyed& k, Steps& step, bool window54)
{
    Calls c{step};
    c.step();
    // Both open flags follow the window choice, so the older window opens its views differently
    // from the 54 window.
    ReceiptViews v = ReceiptViews::open(s, window54, window54);
    // No batch means no calls on the entry view and a false result.
    if (!findBatch(c, *v.batches, k)) return false;
    c.step();
    v.entries->init();
    c.put(*v.entries, "CNTITEM", k.entry);
    c.put(*v.entries, "TEXTRMIT", k.description.trimmed());
    c.put(*v.entries, "RMITTYPE", 1);
    c.put(*v.entries, "IDCUST", k.customer);
    c.put(*v.entries, "DATERMIT", k.entryDate);
    c.put(*v.entries, "IDRMIT", k.receiptNumber.trimmed());
    c.put(*v.entries, "AMTRMIT", k.amount);
    c.put(*v.entries, "FISCPER", k.period.trimmed());
    c.put(*v.entries, "FISCYR", k.year.trimmed());
    c.put(*v.entries, "TEXTPAYOR", k.payer.trimmed());
    QString code = k.paymentCode;
    // Only the 54 window replaces a blank payment code with the ledger default, and only there is
    // the written code trimmed.
    if (window54 && code.trimmed().isEmpty()) code = defaultPaymentCode(s, c);
    c.put(*v.entries, "CODEPAYM", window54 ? code.trimmed() : code);
    receiptCurrency(c, *v.entries, k);
    // The apply view is keyed by item "0" in the 54 window and by the entry number otherwise; the
    // context and every row below use this key.
    const QString item = window54 ? QStringLiteral("0") : k.entry;
    c.step();
    // Positions the apply view and sets its context without verification, then runs process before
    // any row is applied.
    v.apply->browse("", true);
    c.step();
    v.apply->fetch();
    c.putRaw(*v.apply, "PAYMTYPE", "CA");
    c.putRaw(*v.apply, "CNTBTCH", k.batch);
    c.putRaw(*v.apply, "CNTITEM", item);
    c.putRaw(*v.apply, "IDCUST", k.customer);
    c.putRaw(*v.apply, "AMTRMIT", k.amount);
    c.step();
    v.apply->process();
    // Each listed row is addressed by its negated number. For example, applyRows {3, 1} reads
    // CNTKEY -3 and then -1, marks each one applied and updates it, in list order.
    for (int row : k.applyRows) {
        c.putRaw(*v.apply, "PAYMTYPE", "CA");
        c.putRaw(*v.apply, "CNTBTCH", k.batch);
        c.putRaw(*v.apply, "CNTITEM", item);
        c.putRaw(*v.apply, "CNTKEY", QString::number(-row));
        c.putRaw(*v.apply, "AMTRMIT", k.amount);
        c.step();
        v.apply->read();
        c.put(*v.apply, "APPLY", "Y");
        c.step();
        v.apply->update();
    }
    // The header is inserted only after all rows are applied.
    insertHeader(c, *v.entries);
    readBackAndLastEntry(c, v, k);
    return true;
}

}  // namespace

bool postReceipts54(Session& s, Keyed& k, Steps& step) { return postReceipt(s, k, step, true); }
bool postReceipts(Session& s, Keyed& k, Steps& step) { return postReceipt(s, k, step, false); }

// Replays a fixed sequence whose trailing numbers label its frame steps. It does not check that
// the batch exists and returns nothing.
void postReceipts55(Session& s, Keyed& k, Steps& step)
{
    Calls c{step};
    c.step();
    ReceiptViews v = ReceiptViews::open(s, true, true);
    // Each of these helpers announces one step before its view call, so step counts stay in line
    // with the replayed sequence.
    auto exists = [&](View& view) {
        c.step();
        view.exists();
    };
    auto cancel = [&](View& view) {
        c.step();
        view.cancel();
    };
    auto call = [&](auto&& f) {
        c.step();
        f();
    };
    // Sets the apply context with verified writes, sets PROTYPE raw and processes. It runs at step
    // 21 before the rows and again at step 26 after the header insert.
    auto applyContext = [&] {
        c.put(*v.apply, "PAYMTYPE", "CA");
        c.put(*v.apply, "CNTBTCH", k.batch);
        c.put(*v.apply, "CNTITEM", k.entry);
        c.put(*v.apply, "IDCUST", k.customer);
        c.put(*v.apply, "AMTRMIT", k.amount);
        c.putRaw(*v.apply, "PROTYPE", "1");
        call([&] { v.apply->process(); });
    };
    exists(*v.batches);                                               // 2
    call([&] { v.batches->recordClear(); });
    // The cash payment type is written raw to all six views before the batch is read.
    c.putRaw(*v.batches, "CODEPYMTYP", "CA");                         // 3
    c.putRaw(*v.entries, "CODEPYMTYP", "CA");
    c.putRaw(*v.lines, "CODEPAYM", "CA");
    c.putRaw(*v.details, "CODEPAYM", "CA");
    c.putRaw(*v.adjustments, "CODEPAYM", "CA");
    c.putRaw(*v.apply, "PAYMTYPE", "CA");
    c.putRaw(*v.batches, "CNTBTCH", k.batch);                         // 4
    call([&] { v.batches->read(); });
    c.putRaw(*v.batches, "PROCESSCMD", "2");
    call([&] { v.batches->process(); });
    cancel(*v.apply);                                                 // 5
    exists(*v.entries);                                               // 6
    c.putRaw(*v.entries, "CNTITEM", k.entry);
    call([&] { v.entries->browse("", true); });
    call([&] { v.entries->fetch(); });
    exists(*v.entries);
    call([&] { v.batches->read(); });                                 // 7
    exists(*v.entries);                                               // 8
    call([&] { v.entries->init(); });
    cancel(*v.apply);                                                 // 9
    exists(*v.entries);                                               // 10
    call([&] { v.batches->browse("((CODEPYMTYP = \"CA\") AND ((BATCHSTAT = 1) OR (BATCHSTAT = 7)))", true); });  // 11
    call([&] { v.batches->read(); });
    exists(*v.entries);                                               // 12
    call([&] { v.entries->init(); });
    cancel(*v.apply);                                                 // 13
    exists(*v.entries);                                               // 14
    c.put(*v.entries, "IDCUST", k.customer);                          // 15
    c.put(*v.entries, "DATERMIT", k.entryDate);
    c.put(*v.entries, "DATEBUS", k.postingDate);
    c.put(*v.entries, "TEXTPAYOR", k.payer.trimmed());
    cancel(*v.details);                                               // 16
    c.putRaw(*v.entries, "PROCESSCMD", "0");                          // 17
    call([&] { v.entries->process(); });
    cancel(*v.apply);                                                 // 18
    c.put(*v.entries, "AMTRMIT", k.amount);                           // 19
    receiptCurrency(c, *v.entries, k);                                // 20
    applyContext();                                                   // 21
    // An index loop is used so that applyAmounts is matched to applyRows by position; the i-th
    // amount goes to the i-th row as PAYMAMT.
    for (size_t i = 0; i < k.applyRows.size(); ++i) {                 // 22
        c.putRaw(*v.apply, "CNTITEM", k.entry);
        c.putRaw(*v.apply, "CNTKEY", QString::number(-k.applyRows[i]));
        call([&] { v.apply->read(); });
        c.put(*v.apply, "APPLY", "Y");
        exists(*v.apply);
        exists(*v.apply);
        c.putRaw(*v.apply, "PAYMAMT", k.applyAmounts.value(int(i)));
        exists(*v.apply);
        call([&] { v.apply->update(); });
    }
    // The header insert comes after the rows. The apply view is then cancelled and re-processed,
    // and the entry is reinitialised.
    insertHeader(c, *v.entries);                                      // 23
    cancel(*v.apply);                                                 // 24
    exists(*v.entries);                                               // 25
    applyContext();                                                   // 26
    call([&] { v.batches->read(); });                                 // 27
    c.putRaw(*v.entries, "CNTITEM", k.entry);                         // 28
    exists(*v.entries);
    call([&] { v.entries->init(); });
    cancel(*v.apply);                                                 // 29
    exists(*v.entries);                                               // 30
}

namespace {

// Post_AdvanceCredit; `positioned` first finds the receipt just posted in the entry view.
bool advanceCredit(Session& s, Keyed& k, Steps& step, bool positioned)
{
    Calls c{step};
    c.step();
    ReceiptViews v = ReceiptViews::open(s, true, true);
    // When the batch is missing, the pending claims are dropped here as well as after a successful
    // post.
    if (!findBatch(c, *v.batches, k)) {
        k.claims.clear();
        return false;
    }
    // Positioned mode requires the entry (batch and item) to exist. If it does not, the result is
    // false and the claims are kept.
    if (positioned) {
        c.step();
        v.entries->browse("CNTBTCH = " + k.batch + " AND CNTITEM = " + k.entry, true);
        c.step();
        if (!v.entries->fetch()) return false;
    }
    c.step();
    // Each claim gets a freshly generated record, is filled in and is inserted, one insert per
    // claim.
    v.claims->recordClear();
    for (const Keyed::Claim& claim : k.claims) {
        c.step();
        v.claims->recordGenerate(false);
        // DOCNUM is written only for a named document; a blank value or the "***NEW***" marker
        // leaves it unset.
        if (!claim.document.trimmed().isEmpty() && claim.document != "***NEW***")
            c.put(*v.claims, "DOCNUM", claim.document);
        c.put(*v.claims, "AMTACCTC", claim.amount);
        c.putRaw(*v.claims, "TEXTDESC", claim.description.trimmed());
        c.putRaw(*v.claims, "TEXTREF", claim.reference.trimmed());
        c.step();
        v.claims->insert();
    }
    // Clearing the claims means that a repeat call with the same Keyed posts nothing.
    k.claims.clear();
    return true;
}

}  // namespace

bool postAdvanceCredit(Session& s, Keyed& k, Steps& step) { return advanceCredit(s, k, step, false); }
bool postAdvanceCreditToEntry(Session& s, Keyed& k, Steps& step) { return advanceCredit(s, k, step, true); }

namespace {

// Post_PrePay and Post_PrePay54.
bool prePay(Session& s, Keyed& k, Steps& step, bool window54)
{
    Calls c{step};
    c.step();
    ReceiptViews v = ReceiptViews::open(s, false, false);
    if (!findBatch(c, *v.batches, k)) return false;
    const Decimal amount = k.amount;  // Return_Amount of kqeAmount
    View& h = *v.entries;
    c.step();
    // The 54 window clears the header record and generates a new one; other windows call init
    // instead.
    if (window54) {
        h.recordClear();
        c.step();
        h.recordGenerate(false);
    } else {
        h.init();
    }
    c.put(h, "RMITTYPE", short(2));
    c.put(h, "CNTITEM", k.entry);
    c.put(h, "TEXTRMIT", k.description.trimmed());
    if (window54) c.put(h, "TXTRMITREF", k.reference.trimmed());
    c.put(h, "DATERMIT", k.entryDate);
    c.put(h, "IDCUST", k.customer);
    c.put(h, "IDRMIT", k.receiptNumber.trimmed());
    c.put(h, "AMTRMIT", formatted(amount));
    if (window54) {
        fiscalPeriodFirst(c, h, k);
        c.put(h, "DOCNBR", k.documentLabel.trimmed());
    } else {
        c.put(h, "FISCYR", k.year.trimmed());
        c.put(h, "FISCPER", k.period.trimmed());
        // Versions 52A and 53A take the apply-to document as IDINVCMTCH; other non-54 versions
        // take it as DOCNBR.
        c.put(h, k.version == "52A" || k.version == "53A" ? "IDINVCMTCH" : "DOCNBR", k.applyTo.trimmed());
    }
    c.put(h, "DOCTYPE", short(2));
    c.put(h, "TEXTPAYOR", k.payer.trimmed());
    c.put(h, "CODEPAYM", k.paymentCode.trimmed());
    // The 54 window inserts the header before the detail line and updates it afterwards. Other
    // windows insert the header after the detail.
    if (window54) {
        c.put(h, "IDINVCMTCH", k.applyTo.trimmed());
        insertHeader(c, h);
    }
    View& d = *v.details;
    c.step();
    // The detail record is generated for the 54 window and for version 53A, and initialised for
    // the rest.
    if (window54 || k.version == "53A") {
        d.recordClear();
        c.step();
        d.recordGenerate(false);
    } else {
        d.init();
    }
    c.put(d, "IDCUST", k.customer);
    c.put(d, "TRXTYPE", short(57));
    // AMTPAYM is the customer-currency amount, so a converting prepayment line holds the amount
    // divided by the rate.
    c.put(d, "AMTPAYM", lineAmount(k));
    c.put(d, "CDAPPLYTO", short(2));
    c.put(d, "IDDOCMTCH", k.applyTo.trimmed());
    c.step();
    d.insert();
    if (window54) {
        c.step();
        h.update();
    } else {
        insertHeader(c, h);
    }
    readBackAndLastEntry(c, v, k);
    return true;
}

// Post_UnappliedCash and Post_UnappliedCash54.
bool unappliedCash(Session& s, Keyed& k, Steps& step, bool window54)
{
    Calls c{step};
    c.step();
    ReceiptViews v = ReceiptViews::open(s, false, false);
    if (!findBatch(c, *v.batches, k)) return false;
    const Decimal amount = k.amount;  // CDbl(CCur(kqeAmount))
    View& h = *v.entries;
    c.step();
    h.init();
    c.put(h, "CODEPYMTYP", "CA");
    c.put(h, "CNTITEM", k.entry);
    c.put(h, "RMITTYPE", short(3));
    c.put(h, "TEXTRMIT", k.description.trimmed());
    c.put(h, "DATERMIT", k.entryDate);
    if (window54) {
        c.put(h, "TXTRMITREF", k.reference.trimmed());
        c.put(h, "IDCUST", k.customer);
        c.put(h, "TEXTPAYOR", k.payer.trimmed());
        c.put(h, "AMTRMIT", formatted(amount));
        c.put(h, "IDRMIT", k.receiptNumber.trimmed());
        fiscalPeriodFirst(c, h, k);
    } else {
        c.put(h, "IDCUST", k.customer);
        c.put(h, "TEXTPAYOR", k.payer.trimmed());
        c.put(h, "AMTRMIT", formatted(amount));
        c.put(h, "IDRMIT", k.receiptNumber.trimmed());
        c.put(h, "FISCYR", k.year.trimmed());
        c.put(h, "FISCPER", k.period.trimmed());
    }
    c.put(h, "CODEPAYM", k.paymentCode.trimmed());
    // As with prepayments, only the 54 window inserts the header before the detail line.
    if (window54) insertHeader(c, h);
    View& d = *v.details;
    c.step();
    if (window54 || k.version == "53A") {
        d.recordClear();
        c.step();
        d.recordGenerate(false);
    } else {
        d.init();
    }
    // The line counter is set raw to "0" before the line fields are written.
    c.putRaw(d, "CNTLINE", "0");
    c.put(d, "CNTITEM", k.entry);
    c.put(d, "CODEPAYM", "CA");
    c.put(d, "IDCUST", k.customer);
    c.put(d, "TRXTYPE", short(2));
    c.put(d, "AMTPAYM", lineAmount(k));
    c.step();
    d.insert();
    if (window54) {
        c.step();
        h.update();
    } else {
        insertHeader(c, h);
    }
    readBackAndLastEntry(c, v, k);
    return true;
}

// Post_MiscReceipts and Post_MiscReceipts54.
bool miscReceipt(Session& s, Keyed& k, Steps& step, bool window54)
{
    Calls c{step};
    c.step();
    // The first open flag follows the window, and the second is always true for miscellaneous
    // receipts.
    ReceiptViews v = ReceiptViews::open(s, window54, true);
    if (!findBatch(c, *v.batches, k)) return false;
    View& h = *v.entries;
    c.step();
    if (window54) {
        h.recordClear();
        c.step();
        h.recordGenerate(false);
    } else {
        h.init();
    }
    c.put(h, "CNTITEM", k.entry);
    c.put(h, "RMITTYPE", short(5));
    c.put(h, "TEXTRMIT", k.description.trimmed());
    c.put(h, "DATERMIT", k.entryDate);
    if (window54) {
        c.put(h, "TXTRMITREF", k.reference.trimmed());
        c.put(h, "IDCUST", k.customer);
        c.put(h, "AMTRMIT", k.amount);
        fiscalPeriodFirst(c, h, k);
    } else {
        c.put(h, "AMTRMIT", k.amount);
        c.put(h, "FISCYR", k.year.trimmed());
        c.put(h, "FISCPER", k.period.trimmed());
    }
    c.put(h, "TEXTPAYOR", k.payer.trimmed());
    c.put(h, "IDRMIT", k.receiptNumber.trimmed());
    c.put(h, "CODEPAYM", k.paymentCode.trimmed());
    if (window54) {
        c.put(h, "CODETAXGRP", k.taxGroup.trimmed());
        c.put(h, "TXTOTTC", k.totalTax.trimmed());
        c.put(h, "IDINVCMTCH", k.invoiceNumber.trimmed());
    }
    View& l = *v.lines;
    // Each grid row becomes one inserted line. QStringList::value returns an empty string for a
    // missing cell, so short rows still post.
    for (const QStringList& cell : k.grid) {
        c.step();
        if (window54) {
            l.recordClear();
            c.step();
            l.recordGenerate(false);
            // The 54 layout reads cells 0 to 3, 5 and 6 and skips cell 4. The older layout reads
            // cells 0 to 4.
            c.put(l, "CNTLINE", cell.value(0));
            c.put(l, "IDDISTCODE", cell.value(1));
            c.put(l, "GLDESC", cell.value(2));
            c.put(l, "IDACCT", cell.value(3));
            c.put(l, "AMTDISTTC", returnAmount(cell.value(5)));
            c.put(l, "GLREF", cell.value(6));
        } else {
            l.init();
            c.put(l, "IDDISTCODE", cell.value(0));
            c.put(l, "IDACCT", cell.value(1));
            c.put(l, "AMTDIST", returnAmount(cell.value(2)));
            c.put(l, "GLREF", cell.value(3));
            c.put(l, "GLDESC", cell.value(4));
        }
        c.step();
        l.insert();
    }
    // The header is inserted after all lines.
    insertHeader(c, h);
    readBackAndLastEntry(c, v, k);
    return true;
}

}  // namespace

// Each public entry point selects the window for its shared helper.
bool postPrePay54(Session& s, Keyed& k, Steps& step) { return prePay(s, k, step, true); }
bool postPrePay(Session& s, Keyed& k, Steps& step) { return prePay(s, k, step, false); }
bool postUnappliedCash54(Session& s, Keyed& k, Steps& step) { return unappliedCash(s, k, step, true); }
bool postUnappliedCash(Session& s, Keyed& k, Steps& step) { return unappliedCash(s, k, step, false); }
bool postMiscReceipts54(Session& s, Keyed& k, Steps& step) { return miscReceipt(s, k, step, true); }
bool postMiscReceipts(Session& s, Keyed& k, Steps& step) { return miscReceipt(s, k, step, false); }

}  // namespace vq::xapi::support
