#pragma once
// The in-memory table the receipt printing fills and hands to a report: columns are appended
// (text or money) before the table is opened, then rows are added one by one and their values
// set by column name or by 0-based position. Money is kept as currency: exact, four decimals.
//
// A report takes a snapshot of the table when it is bound (copying is cheap: the rows are
// shared until one side changes), so the table may be closed right after binding while a
// preview still shows the rows.

#include "platform/runtime/Decimal.h"

#include <QList>
#include <QString>
#include <variant>

namespace vq::report {

// Column type codes the table accepts.
constexpr int adVarChar = 200;  // text, with a defined size
constexpr int adCurrency = 6;   // money, fixed point with four decimals

enum class ColumnKind { Text, Money };

struct Column {
    QString name;
    ColumnKind kind = ColumnKind::Text;
    int definedSize = 0;
};

// A cell: empty until set, then text or money (money always at four decimals).
using CellValue = std::variant<std::monostate, QString, Decimal>;

// The columns and rows of a table; what a report keeps of the table bound to it.
struct TableData {
    QList<Column> columns;
    QList<QList<CellValue>> rows;

    // Position of the column with this name (names compare without regard to case), or -1.
    int columnIndex(const QString& name) const;
};

class Recordset {
public:
    // Appends a column before the table is opened: type adVarChar with its size (1 or more),
    // or adCurrency (size ignored). `attributes` is accepted and not used.
    void appendField(const QString& name, int type, int definedSize, int attributes = -1);
    // Opens the table with no source: it starts empty.
    void open();
    // Closes the table; its rows are dropped. Reports bound to it keep their snapshot.
    void close();
    bool isOpen() const { return open_; }

    // Adds an empty row at the end and makes it the current row.
    void addNew();
    // Sets a value of the current row; text is converted for a money column (a number text,
    // grouping allowed) and money for a text column. A text longer than its column's size, or
    // a text that is no number for a money column, is refused.
    void setValue(const QString& column, const QString& text);
    void setValue(const QString& column, const Decimal& amount);
    void setValue(int position, const QString& text);
    void setValue(int position, const Decimal& amount);
    // Saves the current row (the values are kept as they are set; this ends the edit).
    void update();

    // Reading: row count, current-row moves, values of the current row.
    int recordCount() const;
    void moveFirst();
    void moveNext();
    bool eof() const;
    CellValue value(const QString& column) const;
    CellValue value(int position) const;

    int fieldCount() const { return int(data_.columns.size()); }
    const Column& field(int position) const;

    // The table as it stands, for binding to a report.
    const TableData& data() const;

private:
    int positionOf(const QString& column) const;
    void requireOpen() const;
    void setCell(int position, CellValue value);

    TableData data_;
    bool open_ = false;
    int current_ = -1;
};

}  // namespace vq::report
