#pragma once
// The floor the entry windows' listings are held to: one customer's open documents read by one
// bare SQLite select, each row's cell texts formatted as the 5.4 window's Select Mode grid shows
// them, moved into a plain table model behind a QTableView.

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <vector>

struct sqlite3;

namespace vq::bench {

// Row-major cell texts under a caption row; nothing else.
class FloorModel : public QAbstractTableModel {
public:
    static constexpr int Columns = 20;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The model shows `cells` (Columns texts a row) from now on.
    void take(std::vector<QString>&& cells);
    const QString& cell(int row, int col) const { return cells_[std::size_t(row) * Columns + std::size_t(col)]; }

private:
    std::vector<QString> cells_;
};

// A connection to a company's database, for the floor's select.
class FloorDatabase {
public:
    explicit FloorDatabase(const QString& path);
    ~FloorDatabase();
    FloorDatabase(const FloorDatabase&) = delete;
    FloorDatabase& operator=(const FloorDatabase&) = delete;

    // The cell texts of `customer`'s open documents in document-number order, Columns a row.
    std::vector<QString> listing(const QString& customer) const;

private:
    sqlite3* db_ = nullptr;
};

// The captions of the 5.4 window's Select Mode grid.
QStringList floorCaptions();

}  // namespace vq::bench
