// Post_MiscReceipts (frmVQ) and Post_MiscReceipts54 (frmVQ54): a Misc. Receipt entry with its
// distribution lines 1 .. lineCount, the lines inserted before their header. The 5.4 entry
// stores the taxes its lines carry (receipts/TaxTotal.h): each line's per authority, the
// header's Total Tax their sum, and the entry's tax classes; the ERP is told not to charge its
// own. A customer in another currency than the batch's gets the rate and every amount and tax
// in its currency beside the batch's, as the other types store theirs.

#include "receipts/General.h"
#include "receipts/PostingFrame.h"

#include "core/utilities/TextUtilities.h"
#include "platform/runtime/VbConvert.h"

namespace vq::receipts {

namespace {

constexpr short kMiscReceipt = 5;

// Each distribution line of the entry, started by `start` and completed by `putLine(view, line)`;
// a line the list does not hold raises error 9.
template <class Start, class PutLine>
void insertLines(xapi::View& lines, const ReceiptEntry& e, Start&& start, PutLine&& putLine)
{
    for (int n = 1; n <= e.lineCount; ++n) {
        if (n >= static_cast<int>(e.lines.size())) throw VbError::standard(err::SubscriptOutOfRange);
        start(lines);
        putLine(lines, e.lines[static_cast<std::size_t>(n)]);
        lines.insert();
    }
}

constexpr int kPositions = 5;

// A line's amount and taxes in the customer's currency.
struct LineFigures {
    Decimal amount;
    std::array<Decimal, kPositions> taxes;
};

// The lines' amounts and taxes in the customer's currency. The taxes are the ones the lines
// carry in that currency, as the ERP's computation converted them (a tax capped at a maximum held
// in the customer's currency is that maximum to the cent). Each line's amount takes the rest of
// what the running total up to the line (its amount and taxes included) comes to at the rate:
// the lines and their taxes add up to the receipt's customer amount to the cent, as the batch's
// figures add up to its amount.
std::vector<LineFigures> inCustomerCurrency(const ReceiptEntry& e)
{
    std::vector<LineFigures> figures;
    Decimal running, converted;
    for (int n = 1; n <= e.lineCount && n < static_cast<int>(e.lines.size()); ++n) {
        const core::MiscLineRecord& line = e.lines[static_cast<std::size_t>(n)];
        LineFigures f;
        if (!e.convertsCurrency()) {
            f.amount = line.Amount;
            f.taxes = line.Taxes;
            figures.push_back(f);
            continue;
        }
        running += line.Amount;
        Decimal taxes;
        for (int t = 0; t < kPositions; ++t) {
            running += line.Taxes[std::size_t(t)];
            f.taxes[std::size_t(t)] = line.CustomerTaxes[std::size_t(t)];
            taxes += f.taxes[std::size_t(t)];
        }
        const Decimal upTo = running.divide(e.customer.sngExchangeRate, 2, Rounding::HalfAwayFromZero);
        f.amount = upTo - converted - taxes;
        converted = upTo;
        figures.push_back(f);
    }
    return figures;
}

}  // namespace

PostingResult Post_MiscReceipts(const ReceiptEntry& keyed, const PostingContext&)
{
    return postEntry("Post_MiscReceipts", keyed, ViewSet::Short, true, [](Saving& s) {
        const ReceiptEntry& e = s.entry;
        ReceiptViews& v = s.views;
        xapi::View& h = *v.entries;
        h.init();
        h.put(QStringLiteral("CNTITEM"), e.entryNumber);
        h.put(QStringLiteral("RMITTYPE"), kMiscReceipt);
        h.put(QStringLiteral("TEXTRMIT"), vb::Trim(e.description));
        h.put(QStringLiteral("DATERMIT"), dateIn(e.entryDate));
        h.put(QStringLiteral("AMTRMIT"), e.receiptAmount);
        h.put(QStringLiteral("FISCYR"), vb::Trim(e.fiscalYear));
        h.put(QStringLiteral("FISCPER"), vb::Trim(e.fiscalPeriod));
        h.put(QStringLiteral("TEXTPAYOR"), vb::Trim(e.payer));
        h.put(QStringLiteral("IDRMIT"), vb::Trim(e.receiptNumber));
        h.put(QStringLiteral("CODEPAYM"), vb::Trim(chosenPaymentCode(e.paymentCode)));
        insertLines(*v.lines, e, [](xapi::View& line) { line.init(); },
                    [&](xapi::View& line, const core::MiscLineRecord& l) {
                        line.put(QStringLiteral("IDDISTCODE"), l.DistCode);
                        line.put(QStringLiteral("IDACCT"), l.Account);
                        line.put(QStringLiteral("AMTDIST"), l.Amount);
                        line.put(QStringLiteral("GLREF"), l.Reference);
                        line.put(QStringLiteral("GLDESC"), l.Description);
                    });
        h.insert();
    });
}

PostingResult Post_MiscReceipts54(const ReceiptEntry& keyed, const PostingContext& context)
{
    return postEntry("Post_MiscReceipts54", keyed, ViewSet::Full, true, [&context](Saving& s) {
        const ReceiptEntry& e = s.entry;
        ReceiptViews& v = s.views;
        xapi::View& h = *v.entries;
        h.recordClear();
        h.recordGenerate(false);
        h.put(QStringLiteral("CNTITEM"), e.entryNumber);
        h.put(QStringLiteral("RMITTYPE"), kMiscReceipt);
        h.put(QStringLiteral("TEXTRMIT"), vb::Trim(e.description));
        h.put(QStringLiteral("DATERMIT"), dateIn(e.entryDate));
        h.put(QStringLiteral("TXTRMITREF"), vb::Trim(e.reference));
        h.put(QStringLiteral("IDCUST"), e.customer.strCustID);
        h.put(QStringLiteral("AMTRMIT"), e.receiptAmount);
        putReceiptCurrency(h, e);
        putPeriodOrPostingDate(h, e, context.arVersion);
        h.put(QStringLiteral("TEXTPAYOR"), vb::Trim(e.payer));
        h.put(QStringLiteral("IDRMIT"), vb::Trim(e.receiptNumber));
        h.put(QStringLiteral("CODEPAYM"), vb::Trim(chosenPaymentCode(e.paymentCode)));
        // The taxes are the ones the lines carry: each line its own, the header their sum.
        const std::vector<LineFigures> customer = inCustomerCurrency(e);
        Decimal customerTax;
        for (const LineFigures& line : customer)
            for (const Decimal& tax : line.taxes) customerTax += tax;
        h.put(QStringLiteral("SWCALCTX"), false);
        h.put(QStringLiteral("CODETAXGRP"), vb::Trim(e.taxGroup));
        for (int n = 1; n <= kPositions; ++n) {
            h.put(QStringLiteral("TAXCLASS%1").arg(n),
                  int(vb::Val(e.customerTaxClasses[std::size_t(n - 1)]).toInt64(Rounding::HalfEven)));
            // The authority each position's taxes were charged for.
            h.put(QStringLiteral("AUTHORITY%1").arg(n),
                  n <= e.taxAuthorityCount ? e.taxAuthorities[n].Authority : QString());
        }
        h.put(QStringLiteral("TXTOTTC"), customerTax);
        // The box's "***NEW***" is no invoice number.
        const QString invoice = vb::Trim(e.invoiceNumber);
        h.put(QStringLiteral("IDINVCMTCH"), invoice == core::kNumberNotTyped ? QString() : invoice);
        std::size_t index = 0;
        insertLines(*v.lines, e,
                    [](xapi::View& line) {
                        line.recordClear();
                        line.recordGenerate(false);
                    },
                    [&](xapi::View& line, const core::MiscLineRecord& l) {
                        const LineFigures& inCustomers = customer.at(index++);
                        line.put(QStringLiteral("CNTLINE"), l.LineNumber);
                        line.put(QStringLiteral("IDDISTCODE"), l.DistCode);
                        line.put(QStringLiteral("GLDESC"), l.Description);
                        line.put(QStringLiteral("IDACCT"), l.Account);
                        line.put(QStringLiteral("AMTDIST"), l.Amount);
                        line.put(QStringLiteral("AMTDISTTC"), inCustomers.amount);
                        line.put(QStringLiteral("GLREF"), l.Reference);
                        for (int n = 1; n <= kPositions; ++n) {
                            line.put(QStringLiteral("TXAMT%1").arg(n), l.Taxes[std::size_t(n - 1)]);
                            line.put(QStringLiteral("TXAMT%1TC").arg(n), inCustomers.taxes[std::size_t(n - 1)]);
                        }
                    });
        h.insert();
    });
}

}  // namespace vq::receipts
