// Post_UnappliedCash (frmVQ) and Post_UnappliedCash54 (frmVQ54): an Unapplied Cash entry with
// its one detail line.

#include "receipts/General.h"
#include "receipts/PostingFrame.h"

#include "core/Globals.h"
#include "core/utilities/TextUtilities.h"
#include "platform/runtime/VbConvert.h"

namespace vq::receipts {

namespace {

constexpr short kUnappliedCash = 3;

// The amount box read as a currency value: digit grouping allowed, anything that is not a
// number (an empty box included) raises error 13.
Decimal currencyAmount(EntryWindowControls& w)
{
    const auto amount = Decimal::parse(w.kqeAmount().text());
    if (!amount) throw VbError::standard(err::TypeMismatch);
    return amount->rounded(4, Rounding::HalfEven);
}

// The header fields both windows put first, up to the receipt date.
void startHeader(xapi::View& h, EntryWindowControls& w)
{
    h.init();
    h.put(QStringLiteral("CODEPYMTYP"), QStringLiteral("CA"));
    h.put(QStringLiteral("CNTITEM"), core::g_strEntryNum);
    h.put(QStringLiteral("RMITTYPE"), kUnappliedCash);
    h.put(QStringLiteral("TEXTRMIT"), vb::Trim(w.txtEntDesc().text()));
    h.put(QStringLiteral("DATERMIT"), dateIn(w.kqeEnDate()));
}

// The detail line; held until its header is inserted.
void insertUnappliedLine(xapi::View& line, const Decimal& amount, const QString& batchCurrency)
{
    line.putWithoutVerification(QStringLiteral("CNTLINE"), QStringLiteral("0"));
    line.put(QStringLiteral("CNTITEM"), core::g_strEntryNum);
    line.put(QStringLiteral("CODEPAYM"), QStringLiteral("CA"));
    line.put(QStringLiteral("IDCUST"), core::g_strCustID);
    line.put(QStringLiteral("TRXTYPE"), short(2));
    line.put(QStringLiteral("AMTPAYM"), customerAmount(amount, batchCurrency));
    line.insert();
}

}  // namespace

bool Post_UnappliedCash(const QString& batchCurrency)
{
    return postEntry<frmVQControls>("Post_UnappliedCash", ViewSet::Short, false, [&](ReceiptViews& v, frmVQControls& w) {
        const Decimal amount = currencyAmount(w);
        xapi::View& h = *v.entries;
        startHeader(h, w);
        h.put(QStringLiteral("IDCUST"), core::g_strCustID);
        h.put(QStringLiteral("TEXTPAYOR"), vb::Trim(w.txtCustomerName().text()));
        h.put(QStringLiteral("AMTRMIT"), core::Format_Decimals(amount, 2));
        h.put(QStringLiteral("IDRMIT"), vb::Trim(w.txtReceiptNum().text()));
        h.put(QStringLiteral("FISCYR"), vb::Trim(w.cboYear().currentText()));
        h.put(QStringLiteral("FISCPER"), vb::Trim(w.cboPeriod().currentText()));
        h.put(QStringLiteral("CODEPAYM"), vb::Trim(chosenPaymentCode(w.cboPayType())));
        xapi::View& line = *v.details;
        if (core::g_strARVersion == QStringLiteral("53A")) {
            line.recordClear();
            line.recordGenerate(false);
        } else {
            line.init();
        }
        insertUnappliedLine(line, amount, batchCurrency);
        h.insert();
    });
}

bool Post_UnappliedCash54(const QString& batchCurrency)
{
    return postEntry<frmVQ54Controls>("Post_UnappliedCash54", ViewSet::Short, false, [&](ReceiptViews& v, frmVQ54Controls& w) {
        const Decimal amount = currencyAmount(w);
        xapi::View& h = *v.entries;
        startHeader(h, w);
        h.put(QStringLiteral("TXTRMITREF"), vb::Trim(w.kqeReference().text()));
        h.put(QStringLiteral("IDCUST"), core::g_strCustID);
        h.put(QStringLiteral("TEXTPAYOR"), vb::Trim(w.txtPayer().text()));
        h.put(QStringLiteral("AMTRMIT"), core::Format_Decimals(amount, 2));
        h.put(QStringLiteral("IDRMIT"), vb::Trim(w.txtReceiptNum().text()));
        putPeriodOrPostingDate(h, w);
        h.put(QStringLiteral("CODEPAYM"), vb::Trim(chosenPaymentCode(w.cboPayType())));
        // The line goes in with its header, so that a refused line leaves no header behind.
        v.details->recordClear();
        v.details->recordGenerate(false);
        insertUnappliedLine(*v.details, amount, batchCurrency);
        h.insert();
    });
}

}  // namespace vq::receipts
