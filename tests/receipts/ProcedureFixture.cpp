/*
 * Provides a test fixture for the receipt procedures. It signs on to a company of a demo site,
 * keys a new entry into a demo batch, and lays out a grid model the way the entry windows lay
 * theirs out for each transaction type. SetUp creates the site, and signOn must run before
 * keyEntry, which reads the session, the `window54` flag and the payment codes that signOn loads.
 * record() combines the keyed entry with the grid's applied rows and distribution lines into the
 * entry the procedures take; for rows applied without an amount it asks the AR0061 view for the
 * amounts. The other helpers read stored batches, entries and rates back through session views.
 */
#include "ProcedureFixture.h"

#include "core/lookups/CustomerLookups.h"
#include "core/settings/RegistryHelpers.h"
#include "core/utilities/TextUtilities.h"
#include "platform/runtime/VbConvert.h"
#include "vqadmin/demo/DemoLoader.h"

namespace vq::test {

using xapi::support::text;

namespace {

// In each layout, captions are separated by "|" and carry a FlexGrid alignment mark ("<" left, "^"
// centre, ">" right). The prepayment layout has 13 captions, which is the column count layOutGrid
// passes with it.
const QString kPrepaymentLayout = QStringLiteral(
    "<Document Number      |<Check/Receipt No. |<Sales Order No     |<PO Number       |<Due Date  |<Transaction Type "
    "          |<Document Type   |<Document Date   |<Discount Date  |>Cust. Currency Amount Due  |>Cust. Currency "
    "Discount Amount  |<Fully Paid|<Prepayment Number");

// Both receipt layouts have 20 columns, but Payment Number is fourth here and last in the older
// layout. That is why record() and showInGrid find columns by caption rather than by index.
const QString kReceiptLayout54 = QStringLiteral(
    "^Apply |<Document Type |<Document Number     |>Payment Number|>Pending Balance |>Applied Amount |>Discount "
    "Available|>Discount Taken |>Adjustment Amount|>Net Balance |>Current Balance |>Original Amount|>Pending Payment "
    "Total|>Pending Discount Amount|>Pending Adjustment Total|<PO Number |<Order Number|<Document Date |<Due Date      "
    "|<Discount Date ");

const QString kReceiptLayoutVQ = QStringLiteral(
    "^Apply |<Document Type |<Document Number     |>Pending Balance |>Applied Amount |>Discount Available|>Discount "
    "Taken |>Adjustment Amount|>Net Balance |>Current Balance |>Original Amount|>Pending Payment Total|>Pending "
    "Discount Amount|>Pending Adjustment Total|<PO Number |<Sales Order Number|<Document Date |<Due Date      "
    "|<Discount Date |<Payment Number");

// The two misc layouts have 7 and 5 columns in different orders, and record() reads distribution
// lines by the column indexes of these exact orders.
const QString kMiscLayout54 = QStringLiteral("Line Number |<Distribution Code       |<Description |<Account                    "
                                             "|<Account Description |>Amount        |<Reference ");
const QString kMiscLayoutVQ = QStringLiteral("<Distribution Code       |<Account                    |>Amount        |<Reference "
                                             "                     |<Description ");

}  // namespace

void layOutGrid(controls::FlexGridModel& grid, TransType type, bool window54)
{
    // Clears the grid first so that cells and columns from an earlier type don't survive.
    // `columns` must equal the number of captions in `format`.
    auto layOut = [&](int columns, const QString& format) {
        grid.Clear();
        grid.setRows(10);
        grid.setCols(columns);
        grid.setFormatString(format);
    };
    switch (type) {
    case Receipt: layOut(20, window54 ? kReceiptLayout54 : kReceiptLayoutVQ); break;
    case Prepayment: layOut(13, kPrepaymentLayout); break;
    case MiscReceipt: window54 ? layOut(7, kMiscLayout54) : layOut(5, kMiscLayoutVQ); break;
    // UnappliedCash, and any other type, gets a cleared 10-row grid with no layout.
    default:
        grid.Clear();
        grid.setRows(10);
        break;
    }
}

QString gridRow(const controls::FlexGridModel& grid, int row)
{
    QStringList cells;
    // Reads as many cells as the grid currently has columns, so a row of the 5-column misc layout
    // gives five cells joined by four separators.
    for (int c = 0; c < grid.Cols(); ++c) cells << grid.TextMatrix(row, c);
    return cells.join(QLatin1Char('|'));
}

void ReceiptProcedureTest::SetUp()
{
    // Resets globals before creating the site so a previous test's session and AR version don't
    // carry over.
    core::resetGlobals();
    site.emplace(xapi::demo::DemoSite::create());
}

void ReceiptProcedureTest::TearDown()
{
    // Checks all three demo companies whichever one the test signed on to, so this relies on SetUp
    // having emplaced `site`.
    for (const char* c : {"SAMLTD", "SAMINC", "OLDLTD"}) xapi::support::expectConsistent(*site, c);
    core::resetGlobals();
}

void ReceiptProcedureTest::signOn(const QString& companyId)
{
    company = companyId;
    core::vqSession = site->open(companyId);
    // If the session lists no AR application, g_strARVersion keeps the value resetGlobals left,
    // and `window54` ends up false unless that value is "54A" or "55A".
    for (const xapi::Application& a : core::vqSession->applications())
        if (a.programId == QStringLiteral("AR")) core::g_strARVersion = a.version;
    window54 = core::g_strARVersion == QStringLiteral("54A") || core::g_strARVersion == QStringLiteral("55A");
    // Drops any entry and applications from an earlier sign-on in the same test.
    entry = receipts::ReceiptEntry();
    appliedRows.clear();
    appliedAmounts.clear();
    layOut(Receipt);
    core::g_arrPaymentCodes.clear();
    auto codes = core::vqSession->openView("AR0012", "AR");
    // Only active payment codes (ACTVSW = 1) are loaded; paymentCode later searches this list by
    // description.
    codes->browse("(ACTVSW = 1)", true);
    while (codes->fetch())
        core::g_arrPaymentCodes.push_back({codes->get("PAYMCODE").toString(), text(*codes, "TEXTDESC"), 0});
}

QString ReceiptProcedureTest::demoBatch(const QString& description)
{
    auto b = core::vqSession->openView("AR0041", "AR");
    b->browse("BATCHDESC = \"" + description + "\"", true);
    // Returns an empty string when no batch has that description.
    return b->fetch() ? text(*b, "CNTBTCH") : QString();
}

void ReceiptProcedureTest::keyEntry(const QString& customer, const QString& amount, TransType type)
{
    // The batch must be found and taken before the customer is read, because the customer lookup
    // uses the batch's currency.
    const QString batch = demoBatch("Receipts - new");
    entry = receipts::ReceiptEntry();
    appliedRows.clear();
    appliedAmounts.clear();
    takeBatch(batch);
    const QString currency = entry.batchCurrency;
    // The customer and amount as the lookup and the amount box leave them.
    if (!customer.isEmpty()) core::Get_SelectedCustomer(customer, currency, entry.customer);
    // `amount` must be text that readAmount accepts, since its result is dereferenced.
    entry.receiptAmount = *core::readAmount(amount);
    entry.transType = type;
    const QDate today = site->today();
    const int periods = core::vqSession->company().fiscalPeriods;
    entry.description = "Test entry";
    entry.entryDate = vb::ShortDate(today);
    entry.fiscalYear = QString::number(today.year());
    // Pads the period to two digits: period 3 becomes "03" and 12 stays "12".
    entry.fiscalPeriod = QString("%1").arg(xapi::demo::fiscalPeriodOf(today, periods), 2, 10, QLatin1Char('0'));
    // Holds nullopt when no active payment code is described as "Check".
    entry.paymentCode = paymentCode("Check");
    entry.payer = entry.customer.strCustName;
    // Only the newer window has a posting date and reference to key.
    if (window54) {
        entry.postingDate = vb::ShortDate(today);
        entry.reference = "REF-1";
    } else {
        entry.payer = entry.customer.strCustName;
    }
    // Lays the grid out last so it matches `type` for the listings that follow.
    layOut(type);
}

void ReceiptProcedureTest::layOut(TransType type)
{
    // Stores the type because the listing and fill helpers pass it on with the grid.
    transType = type;
    layOutGrid(grid, type, window54);
}

void ReceiptProcedureTest::applyRows(const std::vector<int>& rows, const QStringList& amounts)
{
    // Only stores the rows and amounts; record() reads the document numbers from the grid, so the
    // grid must already hold them.
    appliedRows = rows;
    appliedAmounts = amounts;
}

std::optional<QString> ReceiptProcedureTest::paymentCode(const QString& description)
{
    for (const core::PayCodeRecord& code : core::g_arrPaymentCodes)
        if (code.Description == description) return code.Code;
    return std::nullopt;
}

bool ReceiptProcedureTest::listOpenDocuments()
{
    receipts::GridListing listing(grid, transType, receipts::DocumentListLayout);
    receipts::RowValues values(21);
    // The listing starts on the first callback and writes each document's row as it is read;
    // finish() runs whether or not the listing started.
    const bool started = receipts::Get_Invoices(
        record(), {}, {[&] { listing.start(); }, [&](const receipts::SearchFields& f, const receipts::ListedDocument& d) {
            receipts::openDocumentRow(f, d, values);
            listing.row(d.Row, values);
        }});
    listing.finish();
    return started;
}

void ReceiptProcedureTest::listInGrid(const std::optional<receipts::GridRowValues>& rows)
{
    // A nullopt result leaves the grid untouched; the same holds for the two helpers below.
    if (rows) receipts::listGridRows(grid, transType, *rows, receipts::DocumentListLayout);
}

void ReceiptProcedureTest::showAppliedInGrid(const std::optional<receipts::GridRowValues>& rows)
{
    if (rows) receipts::showAppliedDocuments(grid, transType, *rows);
}

void ReceiptProcedureTest::showLinesInGrid(const std::optional<receipts::GridRowValues>& rows)
{
    const std::int16_t columns = window54 ? receipts::MiscReceiptColumns54 : receipts::MiscReceiptColumns;
    if (rows) receipts::Fill_GridRows(grid, transType, *rows, columns, receipts::DocumentListLayout);
}

int ReceiptProcedureTest::gridColumn(const QString& caption) const
{
    // Captions are compared trimmed because the layouts pad them with spaces; the first match
    // wins.
    for (int c = 0; c < grid.Cols(); ++c)
        if (grid.TextMatrix(0, c).trimmed() == caption) return c;
    return -1;
}

receipts::ReceiptEntry ReceiptProcedureTest::record() const
{
    receipts::ReceiptEntry keyed = entry;
    keyed.multicurrency = core::vqSession->company().multicurrency;  // as the window's controller sets it
    keyed.applications.clear();
    // The applications as the window keeps them: the document its row shows, and the amount the
    // clerk applied; without one, what the window applies by a double click (the document paid
    // off with its discount while the amount lasts, else the rest of the amount).
    const int number = gridColumn("Document Number"), payment = gridColumn("Payment Number");
    const int discount = gridColumn("Discount Taken");
    // Tracks the part of the receipt not yet applied; rows are applied in order, so earlier rows
    // take the amount first.
    Decimal left = entry.receiptAmount;
    for (std::size_t i = 0; i < appliedRows.size(); ++i) {
        core::ApplyAmountRecord a;
        a.Row = appliedRows[i];
        if (number >= 0 && a.Row < grid.Rows()) a.DocumentNumber = grid.TextMatrix(a.Row, number).trimmed();
        if (payment >= 0 && a.Row < grid.Rows() && !grid.TextMatrix(a.Row, payment).trimmed().isEmpty())
            a.PaymentNumber = grid.TextMatrix(a.Row, payment).trimmed().toLongLong();
        if (int(i) < appliedAmounts.size()) {
            a.Payment = *core::readAmount(appliedAmounts[int(i)]);
            // The discount is the grid's Discount Taken cell, or 0 when that cell doesn't read as
            // an amount.
            if (discount >= 0 && a.Row < grid.Rows()) a.Discount = core::readAmount(grid.TextMatrix(a.Row, discount)).value_or(Decimal());
        } else {
            // Opens the apply-document process for the customer and batch, then reads the document
            // listed under key -Row. This matches the grid only if the grid row equals the
            // process's listing position.
            auto process = core::vqSession->openView("AR0061", "AR");
            process->put("IDCUST", entry.customer.strCustID);
            process->put("CNTBTCH", entry.batchNumber);
            process->put("CNTITEM", "0");
            process->process();
            process->putWithoutVerification("CNTKEY", QString::number(-a.Row));
            if (process->read()) {
                const Decimal pending = process->get("PENDNGBAL").toDecimal();
                const Decimal available = process->get("AMTDISC").toDecimal();
                // Pays the document off less its discount while `left` covers that, else applies
                // what remains. For example, pending 100, available 2 and left 150 gives payment
                // 98 and discount 2; with left 50 it gives payment 50 and no discount.
                a.Payment = left >= pending - available ? pending - available : left;
                if (left >= pending - available) a.Discount = available;
            }
        }
        left -= a.Payment;
        keyed.applications.push_back(a);
    }
    // The distribution lines as the window's grid holds them.
    keyed.lines.assign(1, core::MiscLineRecord{});
    // Returns an empty cell for a column the current layout lacks.
    const auto cell = [&](int row, int col) { return col < grid.Cols() ? grid.TextMatrix(row, col) : QString(); };
    for (int row = 1; row <= entry.lineCount && row < grid.Rows(); ++row) {
        core::MiscLineRecord line;
        // The indexes follow kMiscLayout54 and kMiscLayoutVQ. The older layout has no Line Number
        // or Account Description column, so the row number stands in for the line number and
        // AccountDesc stays empty.
        if (window54) {
            line.LineNumber = std::int16_t(cell(row, 0).toInt());
            line.DistCode = cell(row, 1);
            line.Description = cell(row, 2);
            line.Account = cell(row, 3);
            line.AccountDesc = cell(row, 4);
            line.Amount = core::readAmount(cell(row, 5)).value_or(Decimal());
            line.Reference = cell(row, 6);
        } else {
            line.LineNumber = std::int16_t(row);
            line.DistCode = cell(row, 0);
            line.Account = cell(row, 1);
            line.Amount = core::readAmount(cell(row, 2)).value_or(Decimal());
            line.Reference = cell(row, 3);
            line.Description = cell(row, 4);
        }
        keyed.lines.push_back(line);
    }
    return keyed;
}

QString ReceiptProcedureTest::shownReceiptNumber(const receipts::PostingResult& result) const
{
    // Uses the receipt number from the posting result when there is one, else the entry's own.
    return result.receiptNumber.value_or(entry.receiptNumber);
}

QStringList ReceiptProcedureTest::processListing(const QString& customer, int order) const
{
    auto process = core::vqSession->openView("AR0061", "AR");
    process->put("IDCUST", customer);
    process->put("CNTBTCH", entry.batchNumber);
    process->put("CNTITEM", "0");
    // ORDERBY is set only for a nonzero `order`, which leaves the process's own order in place
    // otherwise.
    if (order) process->put("ORDERBY", std::int16_t(order));
    process->process();
    QStringList documents;
    // Reads keys -1, -2, … until the first failed read, so the list holds exactly the documents
    // the process listed.
    for (int k = 1;; ++k) {
        process->putWithoutVerification("CNTKEY", QString::number(-k));
        if (!process->read()) return documents;
        documents << text(*process, "IDINVC") + "|" + text(*process, "CNTPAYM");
    }
}

void ReceiptProcedureTest::showInGrid(const QStringList& documents)
{
    auto column = [&](const QString& caption) {
        for (int c = 0; c < grid.Cols(); ++c)
            if (grid.TextMatrix(0, c).trimmed() == caption) return c;
        // A missing caption records a non-fatal gtest failure and falls back to column 0, so the
        // test can continue.
        ADD_FAILURE() << "no column " << caption.toStdString();
        return 0;
    };
    const int number = column("Document Number"), payment = column("Payment Number");
    for (int row = 1; row <= documents.size(); ++row) {
        // Grows the grid as needed; with 10 rows, the tenth document needs row 10, so the grid
        // becomes 11 rows.
        if (row >= grid.Rows()) grid.setRows(row + 1);
        grid.setTextMatrix(row, number, documents[row - 1].section('|', 0, 0));
        grid.setTextMatrix(row, payment, documents[row - 1].section('|', 1, 1));
    }
}

QString ReceiptProcedureTest::batchCurrency() { return text(*storedBatch(), "CODECURN"); }

void ReceiptProcedureTest::rateAsShown()
{
    const QString home = entry.batchCurrency.trimmed();
    const QString source = entry.customer.strCustCurrency.trimmed();
    // When the customer's currency is the batch's, no rate applies and nothing is changed.
    if (home == source) return;
    auto rates = core::vqSession->openView("CS0006", "CS");
    rates->browse(QStringLiteral("HOMECUR = %1 AND SOURCECUR = %2").arg(home, source), true);
    while (rates->fetch()) rates->remove();
    // Clears the rate date first so that a rate of 0 or less leaves the pair with no rate and the
    // entry with no date.
    entry.customer.rateDate = QDate();
    if (entry.customer.sngExchangeRate.sign() <= 0) return;
    rates->init();
    rates->put("HOMECUR", home);
    rates->put("RATETYPE", core::vqSession->company().rateType.trimmed());
    rates->put("SOURCECUR", source);
    rates->put("RATEDATE", site->today());
    rates->put("RATE", entry.customer.sngExchangeRate);
    rates->insert();
    entry.customer.rateDate = site->today();
}

void ReceiptProcedureTest::takeBatch(const QString& batch)
{
    entry.batchNumber = batch;
    auto b = storedBatch();
    entry.bankCode = text(*b, "IDBANK");
    entry.batchCurrency = text(*b, "CODECURN");
    // New Entry proposes the batch's last entry number plus 1, so a CNTLASTITM of 4 gives "5".
    entry.entryNumber = QString::number(b->get("CNTLASTITM").toInt() + 1);
}

std::shared_ptr<xapi::View> ReceiptProcedureTest::storedBatch()
{
    auto b = core::vqSession->openView("AR0041", "AR");
    b->browse("CNTBTCH = " + entry.batchNumber, true);
    // Returns nullptr when no batch has the entry's batch number.
    return b->fetch() ? b : nullptr;
}

std::shared_ptr<xapi::View> ReceiptProcedureTest::storedEntry()
{
    auto e = core::vqSession->openView("AR0042", "AR");
    // An entry header is keyed by both its batch and its entry number.
    e->browse("CNTBTCH = " + entry.batchNumber + " AND CNTITEM = " + entry.entryNumber, true);
    return e->fetch() ? e : nullptr;
}

QStringList ReceiptProcedureTest::entryColumn(const char* viewId, const char* field)
{
    auto v = core::vqSession->openView(viewId, "AR");
    return xapi::support::fetchAll(*v, field, "CNTBTCH = " + entry.batchNumber + " AND CNTITEM = " + entry.entryNumber);
}

QString ReceiptProcedureTest::receiptRecords() { return xapi::support::receiptTables(*site, company); }

QStringList ReceiptProcedureTest::shownTitles()
{
    QStringList titles;
    for (const ui::MessageBoxRequest& box : messageBoxes().shown) titles << box.title;
    // Clearing after reading means each call returns only the titles of boxes shown since the
    // previous call.
    messageBoxes().clear();
    return titles;
}

void ReceiptProcedureTest::setSetting(const QString& section, const QString& name, const QString& value)
{
    // Writes the value under HKEY_LOCAL_MACHINE in the key that settingsSection gives for
    // `section`.
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsSection(section), name, value);
}

}  // namespace vq::test
