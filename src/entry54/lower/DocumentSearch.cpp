// The customer's documents read into the grid from the apply-document process: the open
// documents a search lists (Select Mode), one document looked up by its number (Select Mode
// off), and the documents a saved receipt applied. The process lists its n-th document under
// the key -n, and the grid shows it in row n.

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/lookups/ErpAccess.h"
#include "entry54/frmVQ54.h"
#include "entry54/lower/LowerSupport.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/runtime/VbConvert.h"
#include "platform/xapi/FilterText.h"
#include "receipts/General.h"
#include "receipts/ReceiptViews.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace vq::entry54 {

using namespace lower;
using receipts::RowValues;

namespace {

// The open cash batches: a search needs one to run the process in.
const QString kOpenCashBatches = QStringLiteral("CODEPYMTYP = \"CA\" AND (BATCHSTAT < 3 OR BATCHSTAT >= 6)");

// The starting-value field of each order of the Order By list.
const char* const kStartFields[] = {"STDOCSTR", "CUSTPO", "STDOCDTE", "ORDRNBR", "STDOCDTE", "STDOCAMT"};

QString field(xapi::View& view, const char* name) { return view.get(QLatin1String(name)).toString(); }
Decimal number(xapi::View& view, const char* name) { return view.get(QLatin1String(name)).toDecimal(); }
QString moneyField(xapi::View& view, const char* name) { return money(number(view, name)); }

// A payment number as a row shows it ("#,##0"); the usual small ones from texts made once.
QString paymentText(const xapi::Value& payment)
{
    static const std::vector<QString> small = [] {
        std::vector<QString> texts;
        for (int n = 0; n < 100; ++n) texts.push_back(QString::number(n));
        return texts;
    }();
    if (payment.kind() == xapi::Value::Kind::Integer) {
        const std::int64_t n = payment.toInt();
        if (n >= 0 && n < std::int64_t(small.size())) return small[std::size_t(n)];
    }
    return core::Format_Decimals(payment.toDecimal(), 0);
}

// The payment number of the document the process has just read, as the composed entry detail
// shows it.
QString paymentNumber(receipts::ReceiptViews& v) { return paymentText(v.details->get(QStringLiteral("CNTPAYM"))); }

// The fields a listing row shows, looked up by name once per listing: the process's and the
// composed entry detail's payment number.
struct ListingFields {
    ListingFields(xapi::View& process, xapi::View& details)
        : apply(process.field(QStringLiteral("APPLY"))),
          type(process.field(QStringLiteral("TRXTYPE"))),
          document(process.field(QStringLiteral("IDINVC"))),
          payment(details.field(QStringLiteral("CNTPAYM"))),
          pending(process.field(QStringLiteral("PENDNGBAL"))),
          pendingAdjustments(process.field(QStringLiteral("PNDADJTOT"))),
          key(process.field(QStringLiteral("CNTKEY")))
    {
        const char* const figureNames[] = {"AMTDISC", "DISCAMT", "ADJAMT", "AMTNET", "AMTDUE", "ORGDOCAMT", "PNDPAYTOT",
                                           "PNDDSCTOT"};
        for (std::size_t i = 0; i < std::size(figures); ++i) figures[i] = &process.field(QLatin1String(figureNames[i]));
        const char* const textNames[] = {"CUSTPO", "ORDRNBR", "DATEINVC", "DATEDUE", "DATEDISC"};
        for (std::size_t i = 0; i < std::size(texts); ++i) texts[i] = &process.field(QLatin1String(textNames[i]));
    }
    xapi::Field& apply;
    xapi::Field& type;
    xapi::Field& document;
    xapi::Field& payment;
    xapi::Field& pending;
    xapi::Field& pendingAdjustments;
    xapi::Field& key;
    xapi::Field* figures[8] = {};  // grid columns 6 to 13
    xapi::Field* texts[5] = {};    // PO number, order number, the three dates
};

}  // namespace

// The process run for the current customer, batch and receipt amount with the selection row's
// document type, order and (without Auto Apply) starting value; `documentNumber` narrows it to
// one document when given.
static void startProcess(frmVQ54& w, xapi::View& process, const QString* documentNumber)
{
    process.putWithoutVerification(QStringLiteral("CNTITEM"), QStringLiteral("0"));
    process.putWithoutVerification(QStringLiteral("CNTKEY"), QStringLiteral("-1"));
    process.putWithoutVerification(QStringLiteral("IDCUST"), w.entry().customer.strCustID);
    process.put(QStringLiteral("PAYMTYPE"), QStringLiteral("CA"));
    process.put(QStringLiteral("CNTBTCH"), w.entry().batchNumber);
    process.put(QStringLiteral("CNTITEM"), QStringLiteral("0"));
    process.put(QStringLiteral("IDCUST"), w.entry().customer.strCustID);
    if (documentNumber) process.put(QStringLiteral("IDINVC"), *documentNumber);
    process.put(QStringLiteral("AMTRMIT"), w.entry().receiptAmount);
    process.put(QStringLiteral("SHOWTYPE"), std::int16_t(w.cboDocType->currentIndex() + 1));
    const int order = w.cboOrderBy->currentIndex();
    process.put(QStringLiteral("ORDERBY"), std::int16_t(order + 1));
    if (!w.chkApply->isChecked() && order >= 0 && order <= 5)
        process.put(QLatin1String(kStartFields[order]), w.kqeOrderByInfo->text());
    process.putWithoutVerification(QStringLiteral("PROTYPE"), QStringLiteral("1"));
    process.process();
    process.setOrder(0);
    process.putWithoutVerification(QStringLiteral("CNTKEY"), QStringLiteral("-1"));
}

// The current cell after a listing of `listed` rows: on the last row, in the column where
// writing its cells and applying it leave it (a Receipt's row is written up to its last column,
// then applied from the first).
static void placeListingCell(frmVQ54& w, int listed, int transType, int columns)
{
    if (listed == 0) return;
    controls::FlexGridModel& grid = w.msfgVQ->grid();
    grid.setRow(listed);
    if (w.m_intTransType == Receipt) grid.setCol(0);
    else if (transType == receipts::GridReceipt && columns > 0) grid.setCol(columns - 1);
}

void frmVQ54::Get_ReceiptInfo()
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    const int transType = cboTransType->currentIndex();
    const auto columns = std::int16_t(grid.Cols());
    int listed = 0;  // the rows written
    try {
        // The rows are about to show other documents: what was applied to the old ones is taken
        // back first, so that the lists never name a row that shows another document.
        Drop_Applications();
        auto v = receipts::ReceiptViews::open(receipts::ViewSet::Full, true);
        // The rows are drawn once the listing ends.
        controls::FlexGridModel::Fill fill(grid);
        grid.setRows(2);
        v.batches->browse(kOpenCashBatches, true);
        if (!v.batches->fetch()) return;
        xapi::View& process = *v.apply;
        startProcess(*this, process, nullptr);
        const ListingFields f(process, *v.details);

        // One row of values for the whole listing: an Apply text the process does not give keeps
        // what the document before it left there. The cells are written where they stand; the
        // current cell moves once, after the last row (see placeListingCell).
        RowValues values(21);
        const QString pending = QStringLiteral("Pend"), yes = QStringLiteral("Yes"), no = QStringLiteral("No");
        const QString nothingApplied = QStringLiteral("0.00");
        bool shownApplied = false;  // the row's Apply shows "Yes"
        // Texts are read without their padding where the cells trim them anyway.
        const auto read = [transType](const xapi::Field& field) { return receipts::cellValue(field, transType); };
        for (int k = 1; process.read(); ++k) {
            // Apply "X": applied by another entry, "Y": by this one, "N": by none; any other
            // code keeps what the row before showed.
            const QString apply = f.apply.unpaddedValue().toString();
            const char16_t code = apply.size() == 1 ? apply.front().unicode() : u'\0';
            if (code == u'X' || code == u'Y' || code == u'N') {
                values[1] = code == u'X' ? pending : (code == u'Y' ? yes : no);
                if (code != u'Y') v.entries->cancel();
                shownApplied = code == u'Y';
            }
            values[2] = receipts::documentTypeText(f.type.value().toInt());
            values[3] = read(f.document);
            values[4] = paymentText(f.payment.value());
            values[5] = f.pending.value();
            // A receipt's row that Apply_Listed would only show with nothing applied is written so.
            const bool applyListed = m_intTransType == Receipt && (shownApplied || chkApply->isChecked());
            values[6] = m_intTransType == Receipt && !applyListed ? nothingApplied : QString();
            for (std::size_t i = 0; i < std::size(f.figures); ++i) values[7 + i] = f.figures[i]->value();
            const Decimal adjustments = f.pendingAdjustments.value().toDecimal();
            values[15] = adjustments.isZero() ? nothingApplied : money(adjustments);
            for (std::size_t i = 0; i < std::size(f.texts); ++i) values[16 + i] = read(*f.texts[i]);
            if (k >= grid.Rows()) grid.setRows(k + 1);
            receipts::writeGridCells(grid, transType, values, k, columns, receipts::DocumentListLayout, true);
            listed = k;
            f.key.putWithoutVerification(qint64(-(k + 1)));
            if (applyListed) Apply_Listed(k);
        }
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("frmVQ54.Get_ReceiptInfo"));
    }
    placeListingCell(*this, listed, transType, columns);
}

// A listed document with Auto Apply: applied while the receipt has money left, else shown with
// nothing applied. A document the process shows applied is taken back when this receipt's lists
// hold it; one they do not hold is left as shown.
void frmVQ54::Apply_Listed(int row)
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    if (grid.TextMatrix(row, selectcol::Apply) == QStringLiteral("Yes")) {
        if (!entry().applicationAt(row)) return;
        Unapply_Document(row);
        showCommands();
    } else if (chkApply->isChecked() && vb::Val(lblUnapplied->text()) > Decimal(0) && Has_AmountToApply(row)) {
        Record_Application(row);
        showCommands();
    } else {
        grid.setTextMatrix(row, selectcol::AppliedAmount, QStringLiteral("0.00"));
    }
}

void frmVQ54::Get_DocNumInfo()
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    try {
        auto v = receipts::ReceiptViews::open(receipts::ViewSet::Full, true);
        grid.setRows(2);
        v.batches->browse(kOpenCashBatches, true);
        if (!v.batches->fetch()) return;
        xapi::View& process = *v.apply;
        const QString wanted = kqeFloat->text();
        startProcess(*this, process, &wanted);

        bool found = false;
        for (int k = 1; process.read(); ++k) {
            if (vb::Trim(field(process, "IDINVC")) == wanted) {
                const Decimal original = number(process, "ORGDOCAMT");
                RowValues values(21);
                values[1] = wanted;
                values[2] = paymentNumber(v);
                values[3] = money(original);
                values[4] = money(original - number(process, "AMTRMIT") - number(process, "PNDPAYTOT"));
                values[5] = moneyField(process, "OBSDISC");
                values[6] = moneyField(process, "AMTRMIT");
                values[7] = moneyField(process, "DISCAMT");
                values[8] = moneyField(process, "ADJAMT");
                values[9] = moneyField(process, "PNDPAYTOT");
                values[10] = moneyField(process, "PNDDSCTOT");
                values[11] = moneyField(process, "PNDADJTOT");
                const QString discount = moneyField(process, "DISCAMT");
                if (discount != QStringLiteral("0.00")) m_dblDocDiscount = amountOf(discount);
                Raised busy(m_bolBusy);
                receipts::Fill_GridRow54(grid, cboTransType->currentIndex(), values, 1, std::int16_t(grid.Cols()),
                                         receipts::DocumentListLayout, false);
                found = true;
            }
            process.putWithoutVerification(QStringLiteral("CNTKEY"), QString::number(-(k + 1)));
        }
        if (found) {
            // Row 1 shows another document now: an amount applied to the one it showed before
            // goes, and the unapplied amount follows the row's Applied Amount.
            Record_AppliedAmount(1, QString());
            Recalc_Unapplied();
        }
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("frmVQ54.Get_DocNumInfo"));
    }
}

void frmVQ54::Get_ReceiptInfo2()
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    Raised busy(m_bolBusy);
    try {
        auto v = receipts::ReceiptViews::open(receipts::ViewSet::Full, true);
        grid.setRows(2);
        controls::FlexGridModel::Fill fill(grid);
        v.batches->browse(kOpenCashBatches + QStringLiteral(" And ") + receipts::batchCondition(entry().batchNumber), true);
        if (!v.batches->fetch()) return;
        v.entries->browse(receipts::entryFilter(entry().batchNumber, entry().entryNumber), true);
        if (!v.entries->fetch()) return;
        v.details->browse(receipts::entryFilter(entry().batchNumber, entry().entryNumber), true);

        xapi::View& process = *v.apply;
        process.putWithoutVerification(QStringLiteral("CNTITEM"), QStringLiteral("0"));
        process.putWithoutVerification(QStringLiteral("CNTKEY"), QStringLiteral("-1"));
        process.putWithoutVerification(QStringLiteral("IDCUST"), entry().customer.strCustID);
        process.put(QStringLiteral("PAYMTYPE"), QStringLiteral("CA"));
        process.put(QStringLiteral("CNTBTCH"), entry().batchNumber);
        process.put(QStringLiteral("CNTITEM"), entry().entryNumber);
        process.put(QStringLiteral("IDCUST"), entry().customer.strCustID);
        process.putWithoutVerification(QStringLiteral("PROTYPE"), QStringLiteral("1"));
        process.process();
        process.setOrder(0);
        process.putWithoutVerification(QStringLiteral("CNTKEY"), QStringLiteral("-1"));

        // The documents the entry applied fill the rows one after another: a saved entry's grid is
        // only shown, never applied from, so its rows need not follow the process's keys.
        int row = 0;
        for (int n = 1; process.read(); ++n) {
            const QString document = vb::Trim(field(process, "IDINVC"));
            if (v.details->read() && vb::Trim(field(*v.details, "IDINVC")) == document) {
                RowValues values(12);
                values[1] = document;
                values[2] = paymentNumber(v);
                // The balances stand where the row writer keeps plain text: handed over formatted.
                values[3] = moneyField(process, "AMTDUE");
                values[4] = moneyField(process, "AMTNET");
                values[5] = process.get(QStringLiteral("AMTDISC"));
                values[6] = v.details->get(QStringLiteral("AMTPAYM"));
                values[7] = process.get(QStringLiteral("DISCAMT"));
                values[8] = process.get(QStringLiteral("ADJAMT"));
                values[9] = process.get(QStringLiteral("PNDPAYTOT"));
                values[10] = process.get(QStringLiteral("PNDDSCTOT"));
                values[11] = moneyField(process, "PNDADJTOT");
                receipts::Fill_GridRow54(grid, cboTransType->currentIndex(), values, ++row, std::int16_t(grid.Cols()),
                                         receipts::DocumentListLayout, true);
            }
            process.putWithoutVerification(QStringLiteral("CNTKEY"), QString::number(-(n + 1)));
        }
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("frmVQ54.Get_ReceiptInfo2"));
    }
}

QString frmVQ54::Return_AdvCredAmt()
{
    try {
        auto claims = core::erp::openView(QStringLiteral("AR0170"), QStringLiteral("AR"));
        claims->recordClear();
        claims->recordGenerate(false);
        claims->setOrder(0);
        claims->browse(QStringLiteral("CODEPAYM=CA AND ") + receipts::entryFilter(entry().batchNumber, entry().entryNumber), true);
        // Each claim counts as its two-decimal amount.
        Decimal total;
        while (claims->fetch()) total += amountOf(moneyField(*claims, "AMTACCTC"));
        return money(total);
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("frmVQ54.Return_AdvCredAmt"));
        return {};
    }
}

}  // namespace vq::entry54
