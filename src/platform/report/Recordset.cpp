/*
 * An in-memory table with text and money columns, worked like a recordset: columns are appended
 * while it is closed, open starts with no rows, addNew adds a row and makes it current, setValue
 * writes cells of the current row, and moveFirst, moveNext and eof walk the rows. The current row
 * is an index, -1 when there is none, which is also what eof reports. Every method that touches
 * rows first requires the table to be open, and close drops all rows while keeping the columns.
 */
#include "platform/report/Recordset.h"

#include "platform/report/ReportErrors.h"

namespace vq::report {

namespace {

VbError tableError(long number, const QString& description)
{
    return VbError(number, description, QStringLiteral("Recordset"));
}

Decimal toCurrency(const Decimal& amount)
{
    // Money is kept at four decimals, rounded half to even: 1.00025 becomes 1.0002 and 1.00035
    // becomes 1.0004.
    return amount.rescaled(4, Rounding::HalfEven);
}

}  // namespace

int TableData::columnIndex(const QString& name) const
{
    // Names match without regard to letter case, and the result is -1 when no column has the name.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void Recordset::appendField(const QString& name, int type, int definedSize, int)
{
    if (open_)
        throw tableError(err::NotAllowedNow, QStringLiteral("Operation is not allowed in this context."));
    // Only text columns of at least one character and money columns are accepted; the last
    // argument is not used, and money columns record a size of 0.
    if (name.isEmpty() || (type != adVarChar && type != adCurrency) || (type == adVarChar && definedSize < 1))
        throw tableError(err::WrongArguments,
                         QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are in "
                                        "conflict with one another."));
    // The check ignores case, so "Amount" cannot sit beside "AMOUNT".
    if (data_.columnIndex(name) >= 0)
        throw tableError(err::DuplicateColumn,
                         QStringLiteral("Cannot append the column \"%1\": the table has a column of that name.").arg(name));
    data_.columns.append(Column{name, type == adCurrency ? ColumnKind::Money : ColumnKind::Text,
                                type == adCurrency ? 0 : definedSize});
}

void Recordset::open()
{
    if (open_) throw tableError(err::TableOpen, QStringLiteral("Operation is not allowed when the object is open."));
    open_ = true;
    // Rows are cleared here as well, so opening always starts from an empty table.
    data_.rows.clear();
    current_ = -1;
}

void Recordset::close()
{
    requireOpen();
    open_ = false;
    data_.rows.clear();
    current_ = -1;
}

void Recordset::requireOpen() const
{
    if (!open_)
        throw tableError(err::TableClosed, QStringLiteral("Operation is not allowed when the object is closed."));
}

void Recordset::addNew()
{
    requireOpen();
    // The new row holds one default cell per column, so every position can be written by setCell.
    data_.rows.append(QList<CellValue>(data_.columns.size()));
    current_ = int(data_.rows.size()) - 1;
}

void Recordset::update()
{
    requireOpen();
    // Cells are stored as each value is set, so update has only the current row to check.
    if (current_ < 0) throw tableError(err::NoCurrentRecord, QStringLiteral("There is no current row to update."));
}

int Recordset::positionOf(const QString& column) const
{
    int i = data_.columnIndex(column);
    if (i < 0)
        throw tableError(err::ItemNotFound,
                         QStringLiteral("The table has no column \"%1\".").arg(column));
    return i;
}

void Recordset::setCell(int position, CellValue value)
{
    requireOpen();
    if (position < 0 || position >= data_.columns.size())
        throw tableError(err::ItemNotFound, QStringLiteral("The table has no column at position %1.").arg(position));
    if (current_ < 0 || current_ >= data_.rows.size())
        throw tableError(err::NoCurrentRecord,
                         QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested "
                                        "operation requires a current record."));
    const Column& col = data_.columns[position];
    if (col.kind == ColumnKind::Money) {
        // Text for a money column must parse as an amount; otherwise it is rejected and the cell
        // keeps its old value.
        if (const QString* text = std::get_if<QString>(&value)) {
            auto amount = Decimal::parse(*text);
            if (!amount)
                throw tableError(err::ValueTooLong,
                                 QStringLiteral("The text \"%1\" is not an amount for the column \"%2\".")
                                     .arg(*text, col.name));
            value = *amount;
        }
        value = toCurrency(std::get<Decimal>(value));
    } else {
        // An amount written to a text column is stored as its normalized text, and the length
        // limit then applies to that text.
        if (const Decimal* amount = std::get_if<Decimal>(&value)) value = amount->normalized().toString();
        const QString& text = std::get<QString>(value);
        if (text.size() > col.definedSize)
            throw tableError(err::ValueTooLong,
                             QStringLiteral("The text for the column \"%1\" is longer than its %2 characters.")
                                 .arg(col.name)
                                 .arg(col.definedSize));
    }
    data_.rows[current_][position] = std::move(value);
}

void Recordset::setValue(const QString& column, const QString& text) { setCell(positionOf(column), text); }
void Recordset::setValue(const QString& column, const Decimal& amount) { setCell(positionOf(column), amount); }
void Recordset::setValue(int position, const QString& text) { setCell(position, text); }
void Recordset::setValue(int position, const Decimal& amount) { setCell(position, amount); }

int Recordset::recordCount() const
{
    requireOpen();
    return int(data_.rows.size());
}

void Recordset::moveFirst()
{
    requireOpen();
    current_ = data_.rows.isEmpty() ? -1 : 0;
}

void Recordset::moveNext()
{
    requireOpen();
    if (current_ < 0) throw tableError(err::NoCurrentRecord, QStringLiteral("There is no current row."));
    ++current_;
    // Stepping past the last row leaves no current row, so eof turns true and a further moveNext
    // throws.
    if (current_ >= data_.rows.size()) current_ = -1;
}

bool Recordset::eof() const
{
    requireOpen();
    return current_ < 0;
}

CellValue Recordset::value(const QString& column) const { return value(positionOf(column)); }

CellValue Recordset::value(int position) const
{
    requireOpen();
    if (position < 0 || position >= data_.columns.size())
        throw tableError(err::ItemNotFound, QStringLiteral("The table has no column at position %1.").arg(position));
    if (current_ < 0) throw tableError(err::NoCurrentRecord, QStringLiteral("There is no current row."));
    return data_.rows[current_][position];
}

const Column& Recordset::field(int position) const
{
    // Unlike the other accessors, this one works on a closed table, since the columns outlive
    // close.
    if (position < 0 || position >= data_.columns.size())
        throw tableError(err::ItemNotFound, QStringLiteral("The table has no column at position %1.").arg(position));
    return data_.columns[position];
}

const TableData& Recordset::data() const
{
    requireOpen();
    return data_;
}

}  // namespace vq::report
