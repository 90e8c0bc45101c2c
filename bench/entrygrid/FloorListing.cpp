/*
 * Builds the floor's listing. FloorDatabase runs one read-only select of a customer's scheduled
 * payments with a nonzero balance and turns each row into Columns display texts, and FloorModel
 * hands those texts to a view. The helpers format stored thousandths as amounts, yyyymmdd numbers
 * as short dates and type codes as names. take swaps a whole listing in with a model reset.
 */
#include "FloorListing.h"

#include "platform/runtime/VbConvert.h"

#include <QDate>
#include <sqlite3.h>

#include <stdexcept>

namespace vq::bench {

namespace {

// An amount stored in thousandths as "#,###,##0.00".
QString amountText(sqlite3_int64 thousandths)
{
    const bool negative = thousandths < 0;
    sqlite3_uint64 cents = sqlite3_uint64(negative ? -thousandths : thousandths);
    // Rounds thousandths to cents half away from zero, then writes digits from the right: -1234567
    // gives 123457 cents, then "1,234.57", then "-1,234.57". A value that rounds to 0.00, such as
    // -3, gets no minus sign.
    cents = (cents + 5) / 10;
    char16_t text[32];
    int at = 32;
    text[--at] = char16_t(u'0' + cents % 10);
    text[--at] = char16_t(u'0' + cents / 10 % 10);
    text[--at] = u'.';
    sqlite3_uint64 whole = cents / 100;
    int digits = 0;
    do {
        // A comma goes before every third whole digit counted from the point; the do loop still
        // writes a 0 when the whole part is zero.
        if (digits > 0 && digits % 3 == 0) text[--at] = u',';
        text[--at] = char16_t(u'0' + whole % 10);
        whole /= 10;
        ++digits;
    } while (whole > 0);
    if (negative && cents > 0) text[--at] = u'-';
    return QString(reinterpret_cast<const QChar*>(text + at), 32 - at);
}

// A date stored as yyyymmdd as the windows show it; empty for none.
QString dateText(sqlite3_int64 stored)
{
    // Zero or negative means no date and gives an empty cell; 20260316 splits into 2026, 3 and 16.
    if (stored <= 0) return {};
    return vb::ShortDate(QDate(int(stored / 10000), int(stored / 100 % 100), int(stored % 100)));
}

QString columnText(sqlite3_stmt* q, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q, column));
    // The byte count is asked after the text so that it counts the UTF-8 form; trimming drops
    // surrounding spaces.
    return QString::fromUtf8(text, sqlite3_column_bytes(q, column)).trimmed();
}

QString documentType(sqlite3_int64 type)
{
    switch (type) {
    case 1: return QStringLiteral("Invoice");
    case 2: return QStringLiteral("Debit Note");
    case 3: return QStringLiteral("Credit Note");
    case 4: return QStringLiteral("Interest");
    default: return {};
    }
}

}  // namespace

// The row count is the size of cells_ divided by Columns; a valid parent has no children, as a
// flat table needs.
int FloorModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(cells_.size() / Columns); }
int FloorModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Columns; }

QVariant FloorModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return cell(index.row(), index.column());
}

QVariant FloorModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    // Built once; value gives an empty string for a section past the last caption.
    static const QStringList captions = floorCaptions();
    return captions.value(section);
}

void FloorModel::take(std::vector<QString>&& cells)
{
    // The reset makes attached views drop and reread every row and column.
    beginResetModel();
    cells_ = std::move(cells);
    endResetModel();
}

FloorDatabase::FloorDatabase(const QString& path)
{
    // Read-only: the floor never writes to the company.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path.toStdString());
}

FloorDatabase::~FloorDatabase() { sqlite3_close(db_); }

std::vector<QString> FloorDatabase::listing(const QString& customer) const
{
    static const char* const sql =
        "SELECT IDINVC, CNTPAYM, TXTTRXTYPE, IDCUSTPO, IDORDRNBR, DATEINVC, DATEDUE, DATEDISC, AMTDUETC, AMTDSCRMTC, "
        "AMTPYMRMTC FROM ar_scheduled_payments WHERE IDCUST = ? AND AMTPYMRMTC <> 0 ORDER BY IDINVC, CNTPAYM";
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &q, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
    const QByteArray id = customer.toUtf8();
    // SQLITE_STATIC lets SQLite use id's bytes without copying, so id must stay alive until the
    // statement is finalized below.
    sqlite3_bind_text(q, 1, id.constData(), int(id.size()), SQLITE_STATIC);
    std::vector<QString> cells;
    const QString zero = QStringLiteral("0.00");
    while (sqlite3_step(q) == SQLITE_ROW) {
        const sqlite3_int64 balance = sqlite3_column_int64(q, 10);
        // Discount available shows only for a positive balance; otherwise the cell is 0.00.
        const sqlite3_int64 discount = balance > 0 ? sqlite3_column_int64(q, 9) : 0;
        const QString balanceText = amountText(balance);
        // Twenty pushes make a row, in the caption order of floorCaptions, so cell(r, c) reads
        // index r * Columns + c.
        cells.push_back(QStringLiteral("No"));
        cells.push_back(documentType(sqlite3_column_int64(q, 2)));
        cells.push_back(columnText(q, 0));
        cells.push_back(QString::number(sqlite3_column_int64(q, 1)));
        cells.push_back(balanceText);                          // pending balance
        cells.push_back(zero);                                 // applied
        cells.push_back(amountText(discount));                 // discount available
        cells.push_back(zero);                                 // discount taken
        cells.push_back(zero);                                 // adjustment
        cells.push_back(balanceText);                          // net balance
        cells.push_back(balanceText);                          // current balance
        cells.push_back(amountText(sqlite3_column_int64(q, 8)));  // original amount
        cells.push_back(zero);                                 // pending payment
        cells.push_back(zero);                                 // pending discount
        cells.push_back(zero);                                 // pending adjustment
        cells.push_back(columnText(q, 3));
        cells.push_back(columnText(q, 4));
        for (int c = 5; c <= 7; ++c) cells.push_back(dateText(sqlite3_column_int64(q, c)));
    }
    sqlite3_finalize(q);
    return cells;
}

QStringList floorCaptions()
{
    return {"Apply", "Document Type", "Document Number", "Payment Number", "Pending Balance", "Applied Amount",
            "Discount Available", "Discount Taken", "Adjustment Amount", "Net Balance", "Current Balance",
            "Original Amount", "Pending Payment Total", "Pending Discount Amount", "Pending Adjustment Total",
            "PO Number", "Order Number", "Document Date", "Due Date", "Discount Date"};
}

}  // namespace vq::bench
