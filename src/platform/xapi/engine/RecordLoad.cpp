/*
 * Writes records of stored views into one transaction while the connection fires no triggers, and
 * keeps each table's text index itself. RecordLoad turns the triggers off before it begins its
 * transaction. view() hands out one RecordWriter per view and one IndexWriter per table, shared by
 * every view of that table. A writer fills its record with set(), then insert() writes the table
 * row, adds the row to the index and starts the next record. A failed index write sets the load's
 * indexFailed_ flag, after which every insert and the commit refuse.
 */
#include "platform/xapi/engine/RecordLoad.h"

#include "platform/xapi/engine/Convert.h"

#include <algorithm>
#include <sqlite3.h>
#include <stdexcept>

namespace vq::xapi::engine {

namespace {

// A catalog entry with an empty table is not stored, so it is refused like an unknown id.
const ViewDef& requireStoredView(const QString& viewId)
{
    const ViewDef* def = Catalog::instance().find(viewId);
    if (!def || def->table().isEmpty()) throw std::invalid_argument("no stored view " + viewId.toStdString());
    return *def;
}

// The view's column of each of `names`; a view that lacks one cannot keep the table's index.
std::vector<int> columnsOf(const ViewDef& def, const std::vector<QString>& names)
{
    std::vector<int> out;
    for (const QString& name : names) {
        const auto it = std::find(def.columns().begin(), def.columns().end(), name);
        if (it == def.columns().end())
            throw std::invalid_argument(def.id().toStdString() + " cannot be loaded: it has no column " + name.toStdString()
                                        + " of the text index of " + def.table().toStdString());
        out.push_back(int(it - def.columns().begin()));
    }
    return out;
}

// An integer becomes its decimal digits, e.g. 42 gives "42"; any value neither integer nor bytes
// makes std::get throw std::bad_variant_access.
QByteArray textOf(const SqlValue& v)
{
    if (const auto* i = std::get_if<std::int64_t>(&v)) return QByteArray::number(qlonglong(*i));
    return std::get<QByteArray>(v);
}

}  // namespace

RecordWriter::RecordWriter(RecordLoad& load, const ViewDef& def, textsearch::IndexWriter* index)
    : load_(load), def_(def), record_(storage::defaultRecord(def)), index_(index)
{
    // Without an index both column lists stay empty; columnsOf throws when the view lacks a key or
    // searchable column of the index.
    if (!index_) return;
    keyColumns_ = columnsOf(def_, index_->layout().key);
    textColumns_ = columnsOf(def_, index_->layout().columns);
}

RecordWriter& RecordWriter::set(const QString& field, const Value& value)
{
    int i = def_.indexOf(field);
    if (i < 0) throw std::invalid_argument(def_.id().toStdString() + " has no field " + field.toStdString());
    auto v = convertToField(def_.field(i), value);
    // A refused value leaves record_ unchanged.
    if (!v || (def_.field(i).type == FieldType::Text && v->toString().size() > def_.field(i).width))
        throw std::invalid_argument(def_.id().toStdString() + "." + field.toStdString() + ": invalid value "
                                    + value.toString().toStdString());
    record_[size_t(i)] = *v;
    return *this;
}

SqlValue RecordWriter::stored(int column) const
{
    // Takes the value of the field that owns the column and converts it as storage stores it.
    return storage::sqlValue(def_.columnField(column), record_[size_t(def_.columnOwner(column))]);
}

void RecordWriter::insert()
{
    if (load_.indexFailed_) throw sql::Error("the load ended when the text index could not be written");
    storage::insertRecord(load_.db_, def_, record_);
    if (index_) {
        std::vector<SqlValue> key;
        for (int c : keyColumns_) key.push_back(stored(c));
        std::vector<QByteArray> texts;
        for (int c : textColumns_) texts.push_back(textOf(stored(c)));
        try {
            index_->add(key, texts);
        } catch (...) {
            load_.indexFailed_ = true;  // the record is in the table without its index
            throw;
        }
    }
    // Reached only when both writes succeeded; after a throw the record keeps its values.
    record_ = storage::defaultRecord(def_);
}

RecordLoad::TriggersOff::TriggersOff(sql::Database& db) : db_(db)
{
    // The -1 only reads the current setting into before_, so the destructor can restore it.
    sqlite3_db_config(db_.handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, -1, &before_);
    if (sqlite3_db_config(db_.handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr) != SQLITE_OK)
        throw sql::Error("the connection's triggers cannot be turned off for a load");
}

RecordLoad::TriggersOff::~TriggersOff()
{
    if (db_.handle()) sqlite3_db_config(db_.handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, before_, nullptr);
}

// Members are destroyed in reverse order, so the transaction rolls back while the triggers are
// still off.
RecordLoad::RecordLoad(sql::Database& db) : db_(db), triggersOff_(db), transaction_(db) {}

RecordLoad::~RecordLoad() = default;

RecordWriter& RecordLoad::view(const QString& viewId)
{
    // operator[] leaves an empty slot when requireStoredView throws; the next call finds it null
    // and tries again.
    auto& writer = writers_[viewId];
    if (writer) return *writer;
    const ViewDef& def = requireStoredView(viewId);
    textsearch::IndexWriter* index = nullptr;
    const textsearch::Layout layout = textsearch::layoutOf(Catalog::instance(), def.table());
    if (!layout.columns.empty()) {
        auto& kept = indexes_[def.table()];
        if (!kept) kept = std::make_unique<textsearch::IndexWriter>(db_, def.table(), layout);
        index = kept.get();
    }
    writer.reset(new RecordWriter(*this, def, index));
    return *writer;
}

void RecordLoad::commit()
{
    if (indexFailed_) throw sql::Error("the load ended when the text index could not be written; nothing was kept");
    transaction_.commit();
}

}  // namespace vq::xapi::engine
