/*
 * Runs one open view of a session: its current record, the values fields held before their first
 * change, a revision number, its composition partners and its browse state. Public operations pass
 * through guarded, which checks that the session is open and turns database and filter errors into
 * refusals, and then call the view's rules. The default* methods are the table-backed behaviour
 * those rules can use. A put converts, checks, cuts or refuses a value and saves the old one so
 * that Cancel can restore it. A browse builds the SQL filter, link restrictions, prefix ranges and
 * text-search plan once, and Fetch loads pages into a buffer as it drains.
 */
#include "platform/xapi/engine/ViewImpl.h"

#include "platform/xapi/engine/Convert.h"
#include "platform/xapi/engine/Storage.h"
#include "platform/xapi/engine/TextSearch.h"

#include <algorithm>
#include <atomic>

namespace vq::xapi::engine {

namespace {

// Revisions are unique among every view's: a view made where another was never shows one of the
// other's.
std::uint64_t nextRevision()
{
    // Only uniqueness is needed, so relaxed ordering is enough. The +1 means the first revision
    // handed out is 1.
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

// ---- Fields ---------------------------------------------------------------------------------

const FieldDef& FieldImpl::def() const { return view_.def().field(index_); }
QString FieldImpl::name() const { return def().name; }
QString FieldImpl::description() const { return def().description; }
FieldType FieldImpl::type() const { return def().type; }
int FieldImpl::width() const { return def().width; }
int FieldImpl::scale() const { return def().scale; }
const PresentationList& FieldImpl::presentation() const { return def().presentation; }

// A presentation list takes precedence over the type, so a flag with texts reports Presented
// rather than Bool.
int FieldImpl::typeCode() const
{
    if (def().presentation.count() > 0) return typecode::Presented;
    switch (def().type) {
    case FieldType::Text: return typecode::Text;
    case FieldType::Integer: return typecode::Integer;
    case FieldType::Long: return typecode::Long;
    case FieldType::Decimal: return typecode::Decimal;
    case FieldType::Date: return typecode::Date;
    case FieldType::Bool: return typecode::Bool;
    }
    return typecode::Text;
}

// The value goes through presented() with the field's definition; unpaddedValue returns the held
// value as it is.
Value FieldImpl::value() const
{
    view_.session().requireOpen();
    return presented(def(), view_.value(index_));
}

Value FieldImpl::unpaddedValue() const
{
    view_.session().requireOpen();
    return view_.value(index_);
}

void FieldImpl::put(const Value& value, bool verify) { view_.putField(index_, value, verify); }

// ---- View: construction, fields, order, compose ----------------------------------------------

ViewImpl::ViewImpl(std::shared_ptr<SessionState> session, const ViewDef& def)
    : session_(std::move(session)), def_(def), rules_(def.makeRules())
{
    fields_.reserve(size_t(def_.fieldCount()));
    for (int i = 0; i < def_.fieldCount(); ++i) fields_.push_back(std::make_unique<FieldImpl>(*this, i));
    record_ = storage::defaultRecord(def_);
    changed_.assign(size_t(def_.fieldCount()), false);
    revision_ = nextRevision();
}

ViewImpl::~ViewImpl() = default;

// The catch handlers return nothing, so for a step that yields a value the refusal calls must
// leave by throwing.
template <class Step>
auto ViewImpl::guarded(Step&& step) -> decltype(step())
{
    session_->requireOpen();
    try {
        return step();
    } catch (const sql::Error& e) {
        session_->refuseDatabaseFailure(e, def_.description());
    } catch (const FilterError& e) {
        refuse(e.message());
    }
}

Field& ViewImpl::field(int index)
{
    if (index < 0 || index >= def_.fieldCount())
        refuse(QStringLiteral("View %1 has no field number %2.").arg(def_.id()).arg(index));
    return *fields_[size_t(index)];
}

Field& ViewImpl::field(const QString& name)
{
    int i = def_.indexOf(name);
    if (i < 0) refuse(QStringLiteral("View %1 has no field %2.").arg(def_.id(), name.trimmed()));
    return *fields_[size_t(i)];
}

const Value& ViewImpl::value(const QString& name) const
{
    int i = def_.indexOf(name);
    if (i < 0) session_->refuse(QStringLiteral("View %1 has no field %2.").arg(def_.id(), name));
    return record_[size_t(i)];
}

// The held record with each changed field set back to the value it had before its first change.
Record ViewImpl::original() const
{
    Record r = record_;
    for (const auto& [field, value] : before_) r[size_t(field)] = value;
    return r;
}

// Only fields listed in before_ are reset, which leaves every changed_ flag false. The new
// revision marks that the held state changed.
void ViewImpl::forgetChanges()
{
    // A field is marked changed exactly when before_ holds what it held.
    for (const auto& [field, value] : before_) changed_[size_t(field)] = false;
    before_.clear();
    revision_ = nextRevision();
}

// Only the first change saves the old value. Putting 5 and then 7 on a field holding 3 leaves 3 in
// before_, so Cancel restores 3.
void ViewImpl::setValue(int field, const Value& canonical)
{
    if (!changed_[size_t(field)]) {
        before_.emplace_back(field, std::move(record_[size_t(field)]));
        changed_[size_t(field)] = true;
    }
    record_[size_t(field)] = canonical;
    revision_ = nextRevision();
}

// Converts the value but applies no rules, width check or reference check, unlike putField.
void ViewImpl::setValue(const QString& name, const Value& value)
{
    int i = def_.indexOf(name);
    if (i < 0) refuse(QStringLiteral("View %1 has no field %2.").arg(def_.id(), name));
    auto v = convertToField(def_.field(i), value);
    if (!v) refuse(QStringLiteral("%1: \"%2\" is not a valid value.").arg(def_.field(i).description, value.toString()));
    setValue(i, *v);
}

// Falls back to the primary key when order_ names no order.
const OrderDef& ViewImpl::currentOrder() const
{
    const OrderDef* o = def_.findOrder(order_);
    return o ? *o : def_.primaryKey();
}

QStringList ViewImpl::orderFields() const
{
    QStringList names;
    for (int f : currentOrder().fields) names << def_.field(f).name;
    return names;
}

void ViewImpl::setOrder(int order)
{
    session_->requireOpen();
    if (!def_.findOrder(order)) refuse(QStringLiteral("View %1 has no order %2.").arg(def_.id()).arg(order));
    order_ = order;
}

// A null partner is kept as an empty entry. Each call replaces the whole partner list.
void ViewImpl::compose(const std::vector<View*>& partners)
{
    session_->requireOpen();
    std::vector<Partner> list;
    for (View* p : partners) {
        if (!p) {
            list.emplace_back();
            continue;
        }
        auto* impl = dynamic_cast<ViewImpl*>(p);
        if (!impl || impl->session_ != session_)
            refuse(QStringLiteral("View %1 cannot be composed with a view of another session.").arg(def_.id()));
        // The weak pointer lets composedView tell whether the partner still lives before it hands
        // out the raw address.
        list.push_back({impl->weak_from_this(), impl, impl->def_.id()});
    }
    composed_ = std::move(list);
}

ViewImpl* ViewImpl::composedView(const QString& viewId) const
{
    // Asked for on every listed row: only the partner with that ID is looked at, and only
    // whether it still lives (views live on one thread).
    const auto named = [&viewId](const QString& id) {
        // The comparison is exact and case-sensitive: sizes first, then characters.
        return id.size() == viewId.size() && std::equal(id.cbegin(), id.cend(), viewId.cbegin());
    };
    for (const Partner& p : composed_)
        if (named(p.viewId) && !p.view.expired()) return p.address;
    return nullptr;
}

// ---- Puts -------------------------------------------------------------------------------------

void checkReference(SessionState& session, const ViewDef& def, int field, const Record& record)
{
    const FieldDef& f = def.field(field);
    if (!f.reference) return;
    const Reference& ref = *f.reference;
    const Value& v = record[size_t(field)];
    if (ref.allowBlank && v == blankValue(f)) return;
    const ViewDef* target = session.catalog().find(ref.viewId);
    if (!target || target->table().isEmpty()) return;
    storage::Conditions where;
    if (ref.keys.empty()) {
        const OrderDef& pk = target->primaryKey();
        if (pk.declared.empty()) return;
        where.emplace_back(pk.declared.front(), v);
    } else {
        for (const auto& [targetField, sourceField] : ref.keys) {
            int t = target->indexOf(targetField);
            int s = sourceField.isEmpty() ? field : def.indexOf(sourceField);
            if (t < 0 || s < 0) continue;
            auto converted = convertToField(target->field(t), record[size_t(s)]);
            if (!converted) session.refuse(QStringLiteral("%1 %2 does not exist.").arg(f.description, v.toString()));
            where.emplace_back(t, *converted);
        }
    }
    if (!storage::anyRecord(session.database(), *target, where))
        session.refuse(QStringLiteral("%1 %2 does not exist.").arg(f.description, v.toString()));
}

// Steps in order: convert, check digits, fall back to the highest value for key texts, let the
// rules normalize, check or cut the text length, verify the reference and rules on a probe record,
// then store the value and let the rules react.
void ViewImpl::putField(int field, const Value& value, bool verify)
{
    guarded([&] {
        const FieldDef& f = def_.field(field);
        auto converted = convertToField(f, value);
        // A number with more digits than its field is refused, checked or not: stored, it would
        // be another number (or none).
        if (converted && !fitsWidth(f, *converted)) refuse(beyondWidthMessage(f, *converted));
        if (!converted) {
            // A key field takes a text that is no number or date as the type's highest value:
            // paging puts its highest key text there before a backward browse.
            if (f.inAnyOrder && value.isText() && f.type != FieldType::Text)
                converted = highestValue(f);
            else
                refuse(QStringLiteral("%1: \"%2\" is not a valid value.").arg(f.description, value.toString()));
        }
        Value v = *converted;
        rules_->normalizePut(*this, field, v);
        if (f.type == FieldType::Text && v.toString().size() > f.width) {
            // Checked, a text longer than its field is refused, in a key as anywhere: cut, it
            // would name another record. Unchecked puts are cut (paging puts its highest key
            // text, longer than most keys, that way).
            if (verify)
                refuse(QStringLiteral("%1: \"%2\" is longer than %3 characters.")
                           .arg(f.description, v.toString())
                           .arg(f.width));
            // Example: width 5 and "ABCD EF" cut to "ABCD ", which the trailing-space loop reduces
            // to "ABCD".
            QString cut = v.toString().left(f.width);
            while (cut.endsWith(QLatin1Char(' '))) cut.chop(1);
            v = Value(cut);
        }
        if (verify) {
            // The checks see the new value alongside the record's other fields, while record_
            // stays unchanged until they pass.
            Record probe = record_;
            probe[size_t(field)] = v;
            checkReference(*session_, def_, field, probe);
            rules_->verifyPut(*this, field, v);
        }
        setValue(field, v);
        rules_->afterPut(*this, field);
    });
}

// ---- Record operations -------------------------------------------------------------------------

void ViewImpl::setCurrent(Record record, State state)
{
    record_ = std::move(record);
    forgetChanges();
    state_ = state;
}

// Change tracking is reset before the caller gets the record to rewrite in place.
Record& ViewImpl::rewriteCurrent(State state)
{
    forgetChanges();
    state_ = state;
    return record_;
}

// Only a header that holds a record supplies keys, and values that do not convert are skipped. The
// keys go through setValue, so they count as changes unless forgetChanges follows.
void ViewImpl::takeLinkedKeys()
{
    for (const LinkDef& link : def_.links()) {
        ViewImpl* header = composedView(link.headerViewId);
        if (!header || !header->holdsRecord()) continue;
        for (const auto& [detailField, headerField] : link.fields) {
            int d = def_.indexOf(detailField);
            int h = header->def_.indexOf(headerField);
            if (d < 0 || h < 0) continue;
            if (auto v = convertToField(def_.field(d), header->record_[size_t(h)])) setValue(d, *v);
        }
    }
}

// The stored record is looked up by original(), so a key field changed by a put does not redirect
// the lookup. An unchanged field takes the stored value. A changed field keeps its put value, but
// its saved old value becomes the stored one, so Cancel then restores what is stored.
void ViewImpl::refreshStoredFields(const std::vector<int>& fields)
{
    if (state_ != State::Stored || def_.table().isEmpty()) return;
    storage::Conditions where;
    if (!def_.singleRecord()) where = storage::keyConditions(def_, def_.primaryKey(), original());
    auto stored = storage::findFirst(session_->database(), def_, where);
    if (!stored) return;
    for (int f : fields) {
        if (!changed_[size_t(f)]) {
            record_[size_t(f)] = (*stored)[size_t(f)];
            revision_ = nextRevision();
            continue;
        }
        for (auto& [field, value] : before_)
            if (field == f) value = (*stored)[size_t(f)];
    }
}

void ViewImpl::init() { guarded([&] { rules_->init(*this); }); }
void ViewImpl::recordClear() { guarded([&] { rules_->recordClear(*this); }); }

// The insert runs after the guarded generate, through its own guarded call.
void ViewImpl::recordGenerate(bool insertToo)
{
    guarded([&] { rules_->recordGenerate(*this); });
    if (insertToo) insert();
}

bool ViewImpl::read() { return guarded([&] { return rules_->read(*this); }); }
void ViewImpl::browse(const QString& filter, bool ascending)
{
    guarded([&] { rules_->browse(*this, filter, ascending); });
}
bool ViewImpl::fetch() { return guarded([&] { return rules_->fetch(*this); }); }
void ViewImpl::insert() { guarded([&] { rules_->insert(*this); }); }
void ViewImpl::update() { guarded([&] { rules_->update(*this); }); }
void ViewImpl::remove() { guarded([&] { rules_->remove(*this); }); }
void ViewImpl::cancel() { guarded([&] { rules_->cancel(*this); }); }
bool ViewImpl::exists() { return guarded([&] { return rules_->exists(*this); }); }
void ViewImpl::process() { guarded([&] { rules_->process(*this); }); }

// Only the browse is reset; the held record stays.
void ViewImpl::close()
{
    browse_ = Browse();
}

// Details are held for the record the view holds: every move to another record (Init,
// RecordGenerate, a Read or Fetch that finds one, RecordClear, Delete) drops them, as Cancel and
// a new Browse do, so that none is written with a record it was not held for. A Read or Fetch
// that finds nothing leaves the record, and what it holds, as it was.
void ViewImpl::dropHeld() { pending_.clear(); }

void ViewImpl::defaultInit()
{
    dropHeld();
    setCurrent(storage::defaultRecord(def_), State::Generated);
    takeLinkedKeys();
    // The linked keys belong to the new record, not to changes made to it.
    forgetChanges();
}

void ViewImpl::defaultGenerate() { defaultInit(); }

void ViewImpl::defaultClear()
{
    dropHeld();
    setCurrent(storage::blankRecord(def_), State::Fresh);
}

void ViewImpl::defaultCancel()
{
    dropHeld();
    for (auto& [field, value] : before_) record_[size_t(field)] = std::move(value);
    forgetChanges();
}

void ViewImpl::requireStorage()
{
    if (def_.table().isEmpty()) refuse(QStringLiteral("%1 does not support this operation.").arg(def_.description()));
}

// Linked keys are taken first, so the key lookup uses the header's values. A single-record view
// reads with no condition. When nothing is found, the record and the held details stay as they
// were.
bool ViewImpl::defaultRead()
{
    requireStorage();
    takeLinkedKeys();
    storage::Conditions where;
    if (!def_.singleRecord()) where = storage::keyConditions(def_, currentOrder(), record_);
    auto found = storage::findFirst(session_->database(), def_, where);
    if (!found) return false;
    dropHeld();
    setCurrent(std::move(*found), State::Stored);
    return true;
}

bool ViewImpl::defaultExists()
{
    if (def_.table().isEmpty()) return false;
    storage::Conditions where;
    if (!def_.singleRecord()) where = storage::keyConditions(def_, def_.primaryKey(), record_);
    return storage::anyRecord(session_->database(), def_, where);
}

// ---- Browse and fetch ------------------------------------------------------------------------

SqlCondition ViewImpl::linkRestriction(std::vector<int>* pinned)
{
    SqlCondition out;
    for (const LinkDef& link : def_.links()) {
        if (!link.restrictBrowse) continue;
        ViewImpl* header = composedView(link.headerViewId);
        if (!header || !header->isStored()) continue;
        for (const auto& [detailField, headerField] : link.fields) {
            int d = def_.indexOf(detailField);
            int h = header->def_.indexOf(headerField);
            if (d < 0 || h < 0) continue;
            auto v = convertToField(def_.field(d), header->record_[size_t(h)]);
            if (!v) continue;
            if (!out.sql.empty()) out.sql += " AND ";
            out.sql += "(\"" + def_.field(d).column.toStdString() + "\" = ?)";
            out.binds.push_back(storage::sqlValue(def_.field(d), *v));
            pinned->push_back(d);
        }
    }
    return out;
}

void ViewImpl::defaultBrowse(const QString& filter, bool ascending)
{
    requireStorage();
    dropHeld();
    auto tree = parseFilter(filter, def_);
    Browse b;
    b.active = true;
    b.ascending = ascending;
    b.order = &currentOrder();
    b.filter = toSql(tree.get(), def_);
    std::vector<int> pinned = pinnedFields(tree.get());
    b.extra = linkRestriction(&pinned);
    // Example: order fields [Company, Customer, Number] with Company and Customer pinned give
    // pinnedLeading 2 and next = Number. When every field is pinned, next is -1 and no ranges are
    // built.
    for (int f : b.order->fields) {
        if (std::find(pinned.begin(), pinned.end(), f) == pinned.end()) break;
        ++b.pinnedLeading;
    }
    // A "starts with" on the order's next field reads only the ranges of the field it can match;
    // else a search on an indexed text reads what the text index finds.
    const int next = b.pinnedLeading < int(b.order->fields.size()) ? b.order->fields[size_t(b.pinnedLeading)] : -1;
    if (next >= 0) b.ranges = prefixRanges(tree.get(), def_, next);
    // The ranged field is passed only when prefix ranges were found, so another field's search may
    // still narrow them.
    b.search = textsearch::plan(session_->database(), session_->catalog(), def_, tree.get(), *b.order,
                                b.ranges.empty() ? -1 : next);
    if (b.search && b.search->narrowing) {
        // The narrowing's binds are appended after the existing ones, matching the order of their
        // SQL.
        b.extra.sql += (b.extra.sql.empty() ? "" : " AND ") + b.search->narrowing->sql;
        b.extra.binds.insert(b.extra.binds.end(), b.search->narrowing->binds.begin(), b.search->narrowing->binds.end());
    }
    // The parsed tree is kept only when the SQL cannot express the whole filter, and loadPage then
    // applies it to each record.
    if (b.filter.checkInMemory) b.check = std::move(tree);
    browse_ = std::move(b);
}

// The records come from the rules. They are reversed for a descending browse and filtered once,
// and the browse is marked exhausted, so Fetch never loads a page.
void ViewImpl::browseRecords(std::vector<Record> records, const QString& filter, bool ascending)
{
    auto tree = parseFilter(filter, def_);
    Browse b;
    b.active = true;
    b.ascending = ascending;
    b.fromRules = true;
    b.exhausted = true;
    if (!ascending) std::reverse(records.begin(), records.end());
    for (Record& r : records)
        if (matches(tree.get(), def_, r)) b.buffer.push_back(std::move(r));
    browse_ = std::move(b);
}

// Each page continues after the last record of the previous page. An order without fields reads up
// to 1000000 records in one page and is then exhausted.
void ViewImpl::loadPage()
{
    storage::PageRequest request;
    request.filter = &browse_.filter;
    request.extra = &browse_.extra;
    request.ranges = &browse_.ranges;
    request.order = browse_.order;
    request.ascending = browse_.ascending;
    request.after = browse_.after ? &*browse_.after : nullptr;
    request.pinnedLeading = browse_.pinnedLeading;
    const bool keyed = browse_.order && !browse_.order->fields.empty();
    request.limit = keyed ? browse_.pageSize : 1000000;
    std::vector<Record> page = browse_.search && browse_.search->byKeyNumber
        ? textsearch::readPage(session_->database(), def_, request, *browse_.search)
        : storage::readPage(session_->database(), def_, request);
    // A short page ends the browse. A full page that was the last one costs one more, empty, read.
    if (!keyed || int(page.size()) < request.limit) browse_.exhausted = true;
    // The position comes from the unfiltered page, so records the in-memory check rejects still
    // move the browse forward.
    if (!page.empty()) browse_.after = page.back();
    // Pages grow fourfold up to 800: 10 becomes 40, 160, 640, then 800.
    browse_.pageSize = std::min(browse_.pageSize * 4, 800);
    for (Record& r : page)
        if (!browse_.check || matches(browse_.check.get(), def_, r)) browse_.buffer.push_back(std::move(r));
}

bool ViewImpl::defaultFetch()
{
    if (!browse_.active) return false;
    // The loop repeats because the in-memory check may reject every record of a page.
    while (browse_.buffer.empty()) {  // a page may hold none the filter selects
        if (browse_.exhausted) return false;
        loadPage();
    }
    dropHeld();
    setCurrent(std::move(browse_.buffer.front()), State::Stored);
    browse_.buffer.pop_front();
    return true;
}

}  // namespace vq::xapi::engine
