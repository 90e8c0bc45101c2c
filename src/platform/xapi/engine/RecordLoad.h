#pragma once
// Records written straight into a company database by field name, in one transaction (the admin
// tool's demo data and bulk loads); values convert as puts do, without the views' rules.
//
// While the load lasts, its connection fires no triggers: the load keeps the text index of every
// table it writes (SearchIndex.h) itself, by the triggers' rules (IndexWriter.h), so that each
// record costs what it adds to its table and the index, however many records they hold. Other
// writes through the connection meanwhile keep no text index. Nothing is kept unless commit() is
// called; a load whose index could not be written refuses its commit.

#include "platform/xapi/engine/IndexWriter.h"
#include "platform/xapi/engine/Storage.h"

#include <map>
#include <memory>

namespace vq::xapi::engine {

class RecordLoad;

// Writes the records of one view of a load, field by field.
class RecordWriter {
public:
    // Raises std::invalid_argument when the field is unknown or the value does not convert.
    RecordWriter& set(const QString& field, const Value& value);
    // Writes the record and starts the next one from the view's defaults.
    void insert();
    const ViewDef& def() const { return def_; }

private:
    friend class RecordLoad;
    RecordWriter(RecordLoad& load, const ViewDef& def, textsearch::IndexWriter* index);
    // The stored value of the view's column `column` in the record being written.
    SqlValue stored(int column) const;

    RecordLoad& load_;
    const ViewDef& def_;
    Record record_;
    // The table's index, and the view's column of each of its key and searchable columns.
    textsearch::IndexWriter* index_;
    std::vector<int> keyColumns_;
    std::vector<int> textColumns_;
};

class RecordLoad {
public:
    // Begins the load's transaction (a savepoint inside one already begun).
    explicit RecordLoad(sql::Database& db);
    // Rolls back what was not committed; the connection fires triggers again.
    ~RecordLoad();
    RecordLoad(const RecordLoad&) = delete;
    RecordLoad& operator=(const RecordLoad&) = delete;

    sql::Database& db() { return db_; }
    // The writer of a stored view (std::invalid_argument for another).
    RecordWriter& view(const QString& viewId);
    void commit();

private:
    friend class RecordWriter;
    // Turns the connection's triggers off while it lives (as they were before, after).
    class TriggersOff {
    public:
        explicit TriggersOff(sql::Database& db);
        ~TriggersOff();
        TriggersOff(const TriggersOff&) = delete;
        TriggersOff& operator=(const TriggersOff&) = delete;

    private:
        sql::Database& db_;
        int before_ = 1;
    };

    sql::Database& db_;
    TriggersOff triggersOff_;  // outlives the transaction
    sql::Transaction transaction_;
    bool indexFailed_ = false;
    std::map<QString, std::unique_ptr<textsearch::IndexWriter>> indexes_;  // by table
    std::map<QString, std::unique_ptr<RecordWriter>> writers_;            // by view
};

}  // namespace vq::xapi::engine
