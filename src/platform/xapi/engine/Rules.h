#pragma once
// The per-view rules that plug into the generic view engine. A view definition names a factory
// of its rules; one rules object serves one open view (and may keep state for it). Every
// operation defaults to the engine's generic behaviour (ViewImpl::default...), so a view
// overrides only what it does differently: numbering in init or before a write, checks of a
// verified put, counters kept in other records after a write, a process, or records that come
// from a process instead of a table.
//
// Writes run inside one SQLite transaction per Insert/Update/Delete. Details inserted while
// their composed header is not yet stored (LinkDef::holdUntilHeaderStored) are held on the
// header and written with the header's Insert in the same transaction; rules may also hold
// writes of a stored header's details, written with its Update. A refusal anywhere rolls the
// whole write back; the header's Cancel, RecordClear or Browse, and every move of it to another
// record (Init, RecordGenerate, a Read or Fetch that finds one, Delete) drop what it holds.

#include "platform/xapi/engine/Filter.h"
#include "platform/xapi/engine/SessionState.h"

#include <memory>

namespace vq::xapi::engine {

class ViewImpl;
class ViewRules;

enum class WriteKind { Insert, Update, Delete };

// One record being written, inside the write's transaction.
class WriteContext {
public:
    WriteContext(SessionState& session, const ViewDef& def, Record& record, std::vector<bool>& changed,
                 WriteKind kind, ViewImpl* view)
        : session_(session), def_(def), record_(record), changed_(changed), kind_(kind), view_(view)
    {
    }

    SessionState& session() { return session_; }
    sql::Database& db() { return session_.database(); }
    const ViewDef& def() const { return def_; }
    WriteKind kind() const { return kind_; }
    // The open view that writes, or nullptr for a held detail written with its header.
    ViewImpl* view() const { return view_; }

    Record& record() { return record_; }
    const Value& value(const QString& field) const;
    // Converts and sets a field (marks it changed, so an Update writes it).
    void set(const QString& field, const Value& value);
    bool changed(const QString& field) const;

    [[noreturn]] void refuse(const QString& message) { session_.refuse(message); }

private:
    int index(const QString& field) const;

    SessionState& session_;
    const ViewDef& def_;
    Record& record_;
    std::vector<bool>& changed_;
    WriteKind kind_;
    ViewImpl* view_;
};

// A detail record held until its header is written: inserted with a new header's Insert, or
// inserted, updated or deleted with a stored header's Update.
struct PendingRecord {
    const ViewDef* def = nullptr;
    std::shared_ptr<ViewRules> rules;
    Record record;  // the record to write (for a Delete, the stored record)
    const LinkDef* link = nullptr;
    std::weak_ptr<ViewImpl> origin;
    WriteKind kind = WriteKind::Insert;
    Record stored;  // for an Update, the stored record whose key it addresses
};

class ViewRules {
public:
    virtual ~ViewRules() = default;

    // Puts. `value` is already converted to the field's type.
    // Adjusts a value on every put (e.g. an account typed with segment separators).
    virtual void normalizePut(ViewImpl& view, int field, Value& value);
    // Checks a verified put beyond the field's reference; refuse to reject it.
    virtual void verifyPut(ViewImpl& view, int field, const Value& value);
    // After a put was stored (e.g. fields that follow another field).
    virtual void afterPut(ViewImpl& view, int field);

    // Record operations.
    virtual void init(ViewImpl& view);
    virtual void recordClear(ViewImpl& view);
    virtual void recordGenerate(ViewImpl& view);
    virtual bool read(ViewImpl& view);
    virtual void browse(ViewImpl& view, const QString& filter, bool ascending);
    virtual bool fetch(ViewImpl& view);
    virtual void insert(ViewImpl& view);
    virtual void update(ViewImpl& view);
    virtual void remove(ViewImpl& view);
    virtual void cancel(ViewImpl& view);
    virtual bool exists(ViewImpl& view);
    virtual void process(ViewImpl& view);

    // Inside the write transaction, before and after the record is written (numbering,
    // computed fields and checks before; counters in other records after).
    virtual void beforeWrite(WriteContext& write);
    virtual void afterWrite(WriteContext& write);
    // A held detail about to be written with this header's Insert or Update (after its link
    // fields were taken from the header).
    virtual void beforePendingWrite(WriteContext& header, WriteContext& detail);
    // After an Insert or Update of this header and the details it held were written, still in
    // the same transaction (totals kept on the header from its details).
    virtual void afterDetailsWritten(WriteContext& header);
};

}  // namespace vq::xapi::engine
