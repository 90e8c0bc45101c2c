#pragma once
// An open ERP view: one record buffer over one kind of ERP record (customers, banks, tax
// groups ...), with keyed reads, filtered browsing in the order of a key, writes and the
// view's process. A view is opened from a Session and released by dropping the last reference.
//
//   auto customers = session.openView("AR0024", "AR");
//   customers->put("IDCUST", "1200");
//   if (customers->read()) name = customers->get("NAMECUST").toString();
//
//   customers->browse("NAMECUST LIKE \"%Smith%\"", true);
//   while (customers->fetch()) ...
//
// Refusals raise vq::VbError with ErpRefusal after adding their messages to the session's
// error list (see Errors.h). Read and Fetch answer false when nothing is found, without raising
// and without touching the error list.

#include "platform/xapi/Field.h"
#include "platform/xapi/Value.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

namespace vq::xapi {

class View;

// A place in a Compose list: a view or an empty place.
class ViewRef {
public:
    ViewRef(std::nullptr_t) {}                                      // NOLINT
    ViewRef(View* view) : view_(view) {}                            // NOLINT
    ViewRef(const std::shared_ptr<View>& view) : view_(view.get()) {}  // NOLINT
    View* get() const { return view_; }

private:
    View* view_ = nullptr;
};

class View {
public:
    virtual ~View() = default;

    // The view ID it was opened with ("AR0024").
    virtual QString viewId() const = 0;
    virtual QString description() const = 0;

    // Fields, by position (0 .. fieldCount() - 1) or by name (case-insensitive). An unknown
    // name or position raises ErpRefusal.
    virtual int fieldCount() const = 0;
    virtual Field& field(int index) = 0;
    virtual Field& field(const QString& name) = 0;
    virtual bool hasField(const QString& name) const = 0;

    Value get(const QString& name) { return field(name).value(); }
    void put(const QString& name, const Value& value, bool verify = true)
    {
        field(name).put(value, verify);
    }
    void putWithoutVerification(const QString& name, const Value& value)
    {
        field(name).put(value, false);
    }

    // The key that Read uses and Browse/Fetch follow: 0 = the primary key. Orders that the
    // view does not have are refused.
    virtual int order() const = 0;
    virtual void setOrder(int order) = 0;
    // The fields that place a record in the current order: the order's key fields, leading field
    // first, followed by the primary key's other fields, so that together they are unique.
    virtual QStringList orderFields() const { return {}; }

    // Links this view with its companions (a header with its details ...), in the view's own
    // partner order; empty places are allowed: v->compose({batches, nullptr, nullptr}).
    virtual void compose(const std::vector<View*>& partners) = 0;
    void compose(std::initializer_list<ViewRef> partners)
    {
        std::vector<View*> list;
        list.reserve(partners.size());
        for (const ViewRef& p : partners) list.push_back(p.get());
        compose(list);
    }

    // A new record with the ERP's defaults (keys from composed headers; some views number a
    // new record here).
    virtual void init() = 0;
    // Every field, keys included, blank or zero.
    virtual void recordClear() = 0;
    // A new record with generated keys and defaults; with `insert` it is also inserted.
    virtual void recordGenerate(bool insert = false) = 0;

    // Reads the record whose key fields (of the current order) were put; true when found. A
    // view holding one record only needs no key.
    virtual bool read() = 0;
    // Sets the record set of the following Fetch calls: every record matching `filter` ("" =
    // all), in the order of the current key, ascending or descending. It does not change the
    // current record. A filter that does not parse is refused.
    virtual void browse(const QString& filter, bool ascending = true) = 0;
    // Makes the next record of the browse current; false after the last (and afterwards).
    virtual bool fetch() = 0;

    virtual void insert() = 0;
    virtual void update() = 0;
    virtual void remove() = 0;  // the ERP's Delete
    // Drops the changes put since the record was read, fetched or generated.
    virtual void cancel() = 0;
    // Whether the current record's key is stored.
    virtual bool exists() = 0;
    // Runs the view's process on the fields put before it.
    virtual void process() = 0;
    // Ends browsing; the view stays usable.
    virtual void close() = 0;
};

}  // namespace vq::xapi
