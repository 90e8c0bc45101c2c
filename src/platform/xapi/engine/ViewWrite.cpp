// Writes of the generic engine: Insert and Update (each with the details held until its header
// is written) and Delete, each in one transaction with the view's rules.

#include "platform/xapi/engine/Convert.h"
#include "platform/xapi/engine/Storage.h"
#include "platform/xapi/engine/ViewImpl.h"

#include <algorithm>
#include <sqlite3.h>
#include <string_view>

namespace vq::xapi::engine {

namespace {

// The link under which this view's inserts are held while its header is not stored.
const LinkDef* holdingLink(const ViewDef& def)
{
    // Returns the first link marked to hold inserts until the header is stored; with none
    // (nullptr), every insert of this view is written at once.
    for (const LinkDef& l : def.links())
        if (l.holdUntilHeaderStored) return &l;
    return nullptr;
}

// Compares only the primary-key fields, so a change to any other field still counts as the same
// key.
bool sameKey(const ViewDef& def, const Record& a, const Record& b)
{
    for (int f : def.primaryKey().fields)
        if (!(a[size_t(f)] == b[size_t(f)])) return false;
    return true;
}

// Gives a held detail the linked fields of the header's written record, so values the header's
// rules set during its write reach the detail before the detail is written.
void copyLinkFields(const PendingRecord& p, const ViewDef& headerDef, const Record& header, Record& detail)
{
    // A detail held without a link keeps its own values.
    if (!p.link) return;
    for (const auto& [detailField, headerField] : p.link->fields) {
        int d = p.def->indexOf(detailField);
        int h = headerDef.indexOf(headerField);
        // A link field missing from either definition is skipped, and a header value that does not
        // convert leaves the detail's field as it was.
        if (d < 0 || h < 0) continue;
        if (auto v = convertToField(p.def->field(d), header[size_t(h)])) detail[size_t(d)] = *v;
    }
}

}  // namespace

// Runs beforeWrite first, so fields the rules set are covered by the reference checks, the
// duplicate check and the row written. Any refusal throws before the row is inserted.
void ViewImpl::writeInsert(WriteContext& write, ViewRules& rules)
{
    const ViewDef& def = write.def();
    rules.beforeWrite(write);
    for (int i = 0; i < def.fieldCount(); ++i) checkReference(write.session(), def, i, write.record());
    storage::Conditions key;
    // A single-record view checks with no key conditions; other views look for a stored row with
    // the same primary key.
    if (!def.singleRecord()) key = storage::keyConditions(def, def.primaryKey(), write.record());
    if (storage::anyRecord(write.db(), def, key))
        write.refuse(QStringLiteral("%1: the record already exists.").arg(def.description()));
    storage::insertRecord(write.db(), def, write.record());
    rules.afterWrite(write);
}

// Writes the details held for the header inside the header's transaction, after the header's own
// row. Inserts and updates mark every field changed, and deletes mark none. An update addresses
// the stored copy it was held with, and a delete addresses the held record itself.
void ViewImpl::commitPending(WriteContext& header)
{
    for (PendingRecord& p : pending_) {
        Record detail = p.record;
        copyLinkFields(p, def_, header.record(), detail);
        std::vector<bool> changed(detail.size(), p.kind != WriteKind::Delete);
        WriteContext d(*session_, *p.def, detail, changed, p.kind, nullptr);
        rules_->beforePendingWrite(header, d);
        if (p.kind == WriteKind::Insert) writeInsert(d, *p.rules);
        else writeStored(d, *p.rules, p.kind == WriteKind::Update ? p.stored : p.record);
        // Keeps the record as written, so defaultInsert can make it current in the view it came
        // from.
        p.record = std::move(detail);
    }
}

// A delete checks no references, and an update writes every field, not only the changed ones. When
// no row matches `key`, the refusal throws before afterWrite runs.
void ViewImpl::writeStored(WriteContext& write, ViewRules& rules, const Record& key)
{
    const ViewDef& def = write.def();
    rules.beforeWrite(write);
    bool found = false;
    if (write.kind() == WriteKind::Delete) {
        found = storage::deleteRecord(write.db(), def, key);
    } else {
        for (int i = 0; i < def.fieldCount(); ++i) checkReference(write.session(), def, i, write.record());
        found = storage::updateRecord(write.db(), def, key, write.record(), std::vector<bool>(write.record().size(), true));
    }
    if (!found) write.refuse(QStringLiteral("%1: the record no longer exists.").arg(def.description()));
    rules.afterWrite(write);
}

// Rules and checks work on a copy of the record and its changes, and the held details stay in
// pending_ until the commit succeeds. A refusal therefore throws with the current record and the
// held details untouched, ready for another try.
void ViewImpl::defaultInsert()
{
    requireStorage();
    session_->requireIntactWork();
    // Header keys are copied first, so the holding test, the checks and the held copy all see
    // them.
    takeLinkedKeys();
    if (const LinkDef* link = holdingLink(def_)) {
        ViewImpl* header = composedView(link->headerViewId);
        // Held only while the composed header has no stored record; when the header is stored, or
        // is not composed, the detail is written at once.
        if (header && !header->isStored()) {
            // Held details belong to the header's new record; without one they would go nowhere.
            if (!header->holdsRecord())
                refuse(QStringLiteral("%1: there is no %2 record to add this record to.")
                           .arg(def_.description(), header->def_.description()));
            // References are checked now, because the held record is only written later with the
            // header, and a bad one should be refused at this Insert.
            for (int i = 0; i < def_.fieldCount(); ++i) checkReference(*session_, def_, i, record_);
            // The weak origin lets the header make this view current after its own write, without
            // keeping the view alive.
            header->pending_.push_back(PendingRecord{&def_, rules_, record_, link, weak_from_this(), WriteKind::Insert, {}});
            setCurrent(record_, State::Pending);
            return;
        }
    }
    Record written = record_;
    std::vector<bool> changed(written.size(), true);
    {
        const auto tx = session_->beginWrite();
        WriteContext write(*session_, def_, written, changed, WriteKind::Insert, this);
        writeInsert(write, *rules_);
        commitPending(write);
        rules_->afterDetailsWritten(write);
        tx->commit();
    }
    // A view that inserted held details now holds the last of them as stored.
    std::vector<ViewImpl*> updated;
    // The first held entry of an origin updates that view only while it is still Pending; later
    // entries of the same origin overwrite it. For example, details d1 and d2 held by view D leave
    // D holding d2 as Stored. A view that has since been cleared is skipped for all of its
    // entries.
    for (PendingRecord& p : pending_) {
        auto origin = p.origin.lock();
        if (!origin) continue;
        bool seen = std::find(updated.begin(), updated.end(), origin.get()) != updated.end();
        if (!seen && origin->state_ != State::Pending) continue;
        origin->setCurrent(p.record, State::Stored);
        if (!seen) updated.push_back(origin.get());
    }
    pending_.clear();
    setCurrent(std::move(written), State::Stored);
}

void ViewImpl::defaultUpdate()
{
    requireStorage();
    session_->requireIntactWork();
    if (state_ != State::Stored)
        refuse(QStringLiteral("%1: the record to update has not been read.").arg(def_.description()));
    // The record with its changes undone: its key addresses the stored row, even when a put
    // changed a key field.
    const Record stored = original();
    // A single-record view is exempt, because its one row has no key to keep.
    if (!def_.singleRecord() && !sameKey(def_, record_, stored))
        refuse(QStringLiteral("%1: the key of a stored record cannot be changed.").arg(def_.description()));
    Record written = record_;
    // Only the changed fields are checked for references and written by updateRecord.
    std::vector<bool> changed = changed_;
    {
        const auto tx = session_->beginWrite();
        WriteContext write(*session_, def_, written, changed, WriteKind::Update, this);
        rules_->beforeWrite(write);
        for (int i = 0; i < def_.fieldCount(); ++i)
            if (changed[size_t(i)]) checkReference(*session_, def_, i, written);
        // updateRecord returns false when no row matches the key as read, for example after
        // another session deleted the row.
        if (!storage::updateRecord(session_->database(), def_, stored, written, changed))
            refuse(QStringLiteral("%1: the record no longer exists.").arg(def_.description()));
        rules_->afterWrite(write);
        commitPending(write);
        rules_->afterDetailsWritten(write);
        tx->commit();
    }
    pending_.clear();
    setCurrent(std::move(written), State::Stored);
}

void ViewImpl::defaultRemove()
{
    requireStorage();
    session_->requireIntactWork();
    if (state_ != State::Stored)
        refuse(QStringLiteral("%1: the record to delete has not been read.").arg(def_.description()));
    // Deletes the record as read, so changes not yet written, to the key included, do not move the
    // row that is addressed.
    Record removed = original();
    std::vector<bool> changed(removed.size(), false);
    {
        const auto tx = session_->beginWrite();
        WriteContext write(*session_, def_, removed, changed, WriteKind::Delete, this);
        rules_->beforeWrite(write);
        if (!storage::deleteRecord(session_->database(), def_, removed))
            refuse(QStringLiteral("%1: the record no longer exists.").arg(def_.description()));
        rules_->afterWrite(write);
        tx->commit();
    }
    // Details held for this record are never written by a delete; they are dropped with it.
    dropHeld();
    state_ = State::Fresh;
    forgetChanges();
}

// ---- WriteContext ------------------------------------------------------------------------------

int WriteContext::index(const QString& field) const
{
    // Refuses an unknown field, so value, set and changed never index with -1.
    int i = def_.indexOf(field);
    if (i < 0) session_.refuse(QStringLiteral("View %1 has no field %2.").arg(def_.id(), field));
    return i;
}

const Value& WriteContext::value(const QString& field) const { return record_[size_t(index(field))]; }

void WriteContext::set(const QString& field, const Value& value)
{
    int i = index(field);
    auto v = convertToField(def_.field(i), value);
    // Converts, checks the width and marks the field changed; a value that fails either check
    // throws before the record is touched.
    if (!v) session_.refuse(QStringLiteral("%1: \"%2\" is not a valid value.").arg(def_.field(i).description, value.toString()));
    if (!fitsWidth(def_.field(i), *v)) session_.refuse(beyondWidthMessage(def_.field(i), *v));
    record_[size_t(i)] = *v;
    changed_[size_t(i)] = true;
}

bool WriteContext::changed(const QString& field) const { return changed_[size_t(index(field))]; }

// ---- Default rules -----------------------------------------------------------------------------

void ViewRules::normalizePut(ViewImpl&, int, Value&) {}
void ViewRules::verifyPut(ViewImpl&, int, const Value&) {}
void ViewRules::afterPut(ViewImpl&, int) {}
// Each default operation calls the view's generic behaviour, so a rule that overrides one can
// still call view.default... around its own steps.
void ViewRules::init(ViewImpl& view) { view.defaultInit(); }
void ViewRules::recordClear(ViewImpl& view) { view.defaultClear(); }
void ViewRules::recordGenerate(ViewImpl& view) { view.defaultGenerate(); }
bool ViewRules::read(ViewImpl& view) { return view.defaultRead(); }
void ViewRules::browse(ViewImpl& view, const QString& filter, bool ascending) { view.defaultBrowse(filter, ascending); }
bool ViewRules::fetch(ViewImpl& view) { return view.defaultFetch(); }
void ViewRules::insert(ViewImpl& view) { view.defaultInsert(); }
void ViewRules::update(ViewImpl& view) { view.defaultUpdate(); }
void ViewRules::remove(ViewImpl& view) { view.defaultRemove(); }
void ViewRules::cancel(ViewImpl& view) { view.defaultCancel(); }
bool ViewRules::exists(ViewImpl& view) { return view.defaultExists(); }
void ViewRules::process(ViewImpl& view)
{
    view.refuse(QStringLiteral("%1 has no process.").arg(view.def().description()));
}
void ViewRules::beforeWrite(WriteContext&) {}
void ViewRules::afterWrite(WriteContext&) {}
void ViewRules::beforePendingWrite(WriteContext&, WriteContext&) {}
void ViewRules::afterDetailsWritten(WriteContext&) {}

// ---- Session state -----------------------------------------------------------------------------

ErrorEntry ErrorList::item(int index) const
{
    // An index outside 0..count()-1 raises the standard subscript error instead of reading past
    // the list.
    if (index < 0 || index >= count()) throw VbError::standard(err::SubscriptOutOfRange);
    return entries_[size_t(index)];
}

void ErrorList::add(Priority priority, const QString& description)
{
    entries_.push_back(ErrorEntry{static_cast<int>(priority), description});
}

void SessionState::requireOpen()
{
    if (!db) refuse(QStringLiteral("The session is not signed on to a company."));
}

sql::Database& SessionState::database()
{
    requireOpen();
    return *db;
}

bool SessionState::runs(const QString& programId) const
{
    for (const Application& a : applications)
        if (a.programId == programId) return true;
    return false;
}

void SessionState::refuse(const QString& message, long number)
{
    // The message is added to the error list before the throw, so it is still there after the
    // VbError has been caught.
    errors.add(Priority::Error, message);
    throw VbError(number, message);
}

namespace {

// What the clerk can do about a full disk, after its failure: "" for any other failure.
QString roomToMake(const sql::Error& error)
{
    // Matches the text SQLite gives for a full database or disk; for any other failure the empty
    // result leaves the message unchanged.
    if (std::string_view(error.what()).find("database or disk is full") == std::string_view::npos) return {};
    return QStringLiteral(" The disk holding it is full: room must be made on it (by you, or by whoever looks after "
                          "that disk) before anything more can be saved.");
}

}  // namespace

void SessionState::refuseDatabaseFailure(const sql::Error& error, const QString& what)
{
    // Checked in order: a replaced file, a commit with an unknown fate, a read failure, then any
    // other failure. Each refuse throws, so only the first match applies. A replaced file is
    // reported as SaveFateUnknown only when its commit's fate is unknown.
    if (const auto* replaced = dynamic_cast<const sql::FileReplaced*>(&error))
        refuse(fileTroubleText(*replaced),
               replaced->commit() == sql::FileReplaced::Commit::FateUnknown ? SaveFateUnknown : ErpRefusal);
    if (dynamic_cast<const sql::CommitFateUnknown*>(&error))
        refuse(QStringLiteral("%1: the database of company %2 failed while the save was being written (%3): the save "
                              "may have been kept in it or not.%4")
                   .arg(what, companyId, QString::fromStdString(error.what()), roomToMake(error)),
               SaveFateUnknown);
    // The disk failing to read says nothing of the file: the session keeps it.
    if (dynamic_cast<const sql::ReadFailed*>(&error))
        refuse(QStringLiteral("%1: the disk failed to read the database of company %2 (%3); nothing was changed by "
                              "it. Try again.")
                   .arg(what, companyId, QString::fromStdString(error.what())));
    refuse(QStringLiteral("%1: the database refused the operation (%2).%3")
               .arg(what, QString::fromStdString(error.what()), roomToMake(error)));
}

void SessionState::requireIntactWork()
{
    // sqlite3_get_autocommit returns nonzero when no transaction is open, so open work on a
    // connection with no transaction means the save's transaction has already ended.
    if (!work || !db || sqlite3_get_autocommit(db->handle()) == 0) return;
    refuse(QStringLiteral("The save was ended by an earlier failure; nothing of it was kept. Save again."));
}

}  // namespace vq::xapi::engine
