#pragma once
// The generic view engine: one open view over a view definition, with its current record, its
// order, its browse (keyset paging over the order's key), its composed partners and the details
// it holds until it is written. Rules (Rules.h) call the default... operations to reuse the
// generic behaviour around their own.

#include "platform/xapi/View.h"
#include "platform/xapi/engine/Filter.h"
#include "platform/xapi/engine/Rules.h"
#include "platform/xapi/engine/SessionState.h"
#include "platform/xapi/engine/TextSearch.h"
#include "platform/xapi/engine/ViewDef.h"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace vq::xapi::engine {

class ViewImpl;

class FieldImpl final : public Field {
public:
    FieldImpl(ViewImpl& view, int index) : view_(view), index_(index) {}
    QString name() const override;
    QString description() const override;
    FieldType type() const override;
    int typeCode() const override;
    int width() const override;
    int scale() const override;
    const PresentationList& presentation() const override;
    Value value() const override;
    Value unpaddedValue() const override;
    void put(const Value& value, bool verify) override;

private:
    const FieldDef& def() const;
    ViewImpl& view_;
    int index_;
};

class ViewImpl final : public View, public std::enable_shared_from_this<ViewImpl> {
public:
    enum class State {
        Fresh,      // opened or cleared
        Generated,  // a new record from Init/RecordGenerate, not stored
        Stored,     // read, fetched or written: the stored record with its key
        Pending,    // inserted as a detail held by its header
    };

    ViewImpl(std::shared_ptr<SessionState> session, const ViewDef& def);
    ~ViewImpl() override;

    // View
    QString viewId() const override { return def_.id(); }
    QString description() const override { return def_.description(); }
    int fieldCount() const override { return def_.fieldCount(); }
    Field& field(int index) override;
    Field& field(const QString& name) override;
    bool hasField(const QString& name) const override { return def_.indexOf(name) >= 0; }
    int order() const override { return order_; }
    void setOrder(int order) override;
    QStringList orderFields() const override;
    void compose(const std::vector<View*>& partners) override;
    void init() override;
    void recordClear() override;
    void recordGenerate(bool insert) override;
    bool read() override;
    void browse(const QString& filter, bool ascending) override;
    bool fetch() override;
    void insert() override;
    void update() override;
    void remove() override;
    void cancel() override;
    bool exists() override;
    void process() override;
    void close() override;
    using View::compose;

    // For fields and rules.
    const ViewDef& def() const { return def_; }
    SessionState& session() { return *session_; }
    ViewRules& rules() { return *rules_; }
    const Record& record() const { return record_; }
    const Value& value(int field) const { return record_[size_t(field)]; }
    const Value& value(const QString& field) const;
    // Sets a canonical value, marking the field changed.
    void setValue(int field, const Value& canonical);
    // Converts and sets a field without any check (refuses a value that does not convert).
    void setValue(const QString& field, const Value& value);
    void putField(int field, const Value& value, bool verify);
    const std::vector<bool>& changed() const { return changed_; }
    State state() const { return state_; }
    // A number that changes whenever the current record, its changes or its state may have
    // changed: a rule that wrote the record can tell whether it still holds what it wrote.
    std::uint64_t revision() const { return revision_; }
    bool isStored() const { return state_ == State::Stored; }
    // Whether the record holds values worth following (generated, stored or held).
    bool holdsRecord() const { return state_ != State::Fresh; }
    const OrderDef& currentOrder() const;

    // The composed partner with that view ID, or nullptr.
    ViewImpl* composedView(const QString& viewId) const;
    std::vector<PendingRecord>& pending() { return pending_; }

    [[noreturn]] void refuse(const QString& message) { session_->refuse(message); }

    // Makes `record` current in `state` (Stored: the record as stored, its key the one Update
    // and Delete address).
    void setCurrent(Record record, State state);
    // The same for a record written in place over the current one: the caller sets the fields
    // that differ (a process view moving from one of its rows to another).
    Record& rewriteCurrent(State state);
    // Copies key fields from composed headers that hold a record.
    void takeLinkedKeys();
    // Takes these fields of the stored record anew from storage (values that other views'
    // writes keep, such as counters), keeping every other field and change as it is.
    void refreshStoredFields(const std::vector<int>& fields);

    // The generic behaviour of each operation.
    void defaultInit();
    void defaultClear();
    void defaultGenerate();
    bool defaultRead();
    void defaultBrowse(const QString& filter, bool ascending);
    bool defaultFetch();
    void defaultInsert();
    void defaultUpdate();
    void defaultRemove();
    void defaultCancel();
    bool defaultExists();

    // Browsing over records the rules supply (a process view): Fetch returns those meeting the
    // filter, in the given order (reversed when descending).
    void browseRecords(std::vector<Record> records, const QString& filter, bool ascending);

    // Writes one record inside an open transaction: rules, reference checks, the duplicate-key
    // check and the row itself (used for this view and for held details).
    static void writeInsert(WriteContext& write, ViewRules& rules);
    // Updates or deletes (by the write's kind) the stored record `key` addresses, inside an open
    // transaction, with the rules around it.
    static void writeStored(WriteContext& write, ViewRules& rules, const Record& key);

private:
    struct Browse {
        bool active = false;
        bool ascending = true;
        const OrderDef* order = nullptr;
        SqlCondition filter;
        SqlCondition extra;
        std::vector<SqlCondition> ranges;  // of the first order field not pinned
        std::optional<textsearch::Search> search;  // read through the text index
        // The filter, when the SQL selects more than it (each record read is checked).
        std::shared_ptr<const FilterNode> check;
        int pinnedLeading = 0;
        std::optional<Record> after;
        std::deque<Record> buffer;
        bool exhausted = false;
        int pageSize = 50;
        bool fromRules = false;
    };

    template <class Step>
    auto guarded(Step&& step) -> decltype(step());
    void requireStorage();
    void loadPage();
    void checkReferences(WriteContext& write, bool onlyChanged);
    void commitPending(WriteContext& header);
    // Drops the details held for the current record (it is left, cancelled or cleared).
    void dropHeld();
    // The record as read, fetched or generated: the current one with the changes since undone.
    Record original() const;
    void forgetChanges();
    SqlCondition linkRestriction(std::vector<int>* pinned);

    std::shared_ptr<SessionState> session_;
    const ViewDef& def_;
    std::shared_ptr<ViewRules> rules_;
    std::vector<std::unique_ptr<FieldImpl>> fields_;
    Record record_;
    std::vector<bool> changed_;
    // What each changed field held before its first change (for Cancel, and the key Update and
    // Delete address): a put copies one value, not the record.
    std::vector<std::pair<int, Value>> before_;
    State state_ = State::Fresh;
    std::uint64_t revision_ = 0;
    int order_ = 0;
    // The composed partners with their view IDs (a place left empty has none).
    struct Partner {
        std::weak_ptr<ViewImpl> view;
        ViewImpl* address = nullptr;  // of `view`, while it lives
        QString viewId;
    };
    std::vector<Partner> composed_;
    std::vector<PendingRecord> pending_;
    Browse browse_;
};

// Raises the refusal for a reference whose target does not exist (shared by puts and writes).
void checkReference(SessionState& session, const ViewDef& def, int field, const Record& record);

}  // namespace vq::xapi::engine
