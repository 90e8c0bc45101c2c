/*
 * Builds view definitions in two stages. The FieldDef setters and the ViewDef field builders fill
 * in one field or order per call, and each returns the field so that settings can be chained.
 * finish() then turns what was declared into lookup tables and SQL texts: it resolves order and
 * link field names, adds the primary key's fields to every order as tie-breakers, and marks key
 * fields. It must run after the last field, order and link has been added, because it reads all of
 * them and throws on a duplicate or unknown name.
 */
#include "platform/xapi/engine/ViewDef.h"

#include "platform/xapi/engine/Rules.h"

#include <algorithm>
#include <stdexcept>

namespace vq::xapi::engine {

FieldDef& FieldDef::list(std::vector<PresentationList::Entry> entries)
{
    presentation = PresentationList(std::move(entries));
    return *this;
}

FieldDef& FieldDef::defaults(const Value& value)
{
    defaultValue = value;
    return *this;
}

FieldDef& FieldDef::references(const QString& viewId, std::vector<std::pair<QString, QString>> keys,
                               bool allowBlank)
{
    reference = Reference{viewId, std::move(keys), allowBlank};
    return *this;
}

FieldDef& FieldDef::storedIn(const QString& columnName)
{
    column = columnName;
    return *this;
}

FieldDef& FieldDef::searchIndexed()
{
    searchable = true;
    return *this;
}

// Zero keeps the field's scale, so an amount's blank is 0 with scale 3. The return after the
// switch is reached only for a value outside the enum.
Value blankValue(const FieldDef& field)
{
    switch (field.type) {
    case FieldType::Text: return Value(QString());
    case FieldType::Integer:
    case FieldType::Long: return Value(0LL);
    case FieldType::Decimal: return Value(Decimal::fromUnits(0, field.scale));
    case FieldType::Date: return Value::noDate();
    case FieldType::Bool: return Value(false);
    }
    return {};
}

ViewDef::ViewDef(QString id, QString description, QString table)
    : id_(std::move(id)), description_(std::move(description)), table_(std::move(table))
{
}

// The column defaults to the field's name until storedIn changes it. The returned reference points
// into fields_ and is valid only until the next field is added, since push_back may reallocate.
FieldDef& ViewDef::add(const QString& name, FieldType type, int width, int scale, const QString& description)
{
    FieldDef f;
    f.name = name;
    f.column = name;
    f.type = type;
    f.width = width;
    f.scale = scale;
    f.description = description;
    fields_.push_back(std::move(f));
    return fields_.back();
}

FieldDef& ViewDef::text(const QString& name, int width, const QString& description)
{
    return add(name, FieldType::Text, width, 0, description);
}
FieldDef& ViewDef::integer(const QString& name, const QString& description)
{
    return add(name, FieldType::Integer, 5, 0, description);
}
FieldDef& ViewDef::longInt(const QString& name, const QString& description)
{
    return add(name, FieldType::Long, 10, 0, description);
}
FieldDef& ViewDef::amount(const QString& name, const QString& description)
{
    // 14 digits before the decimal point: what every holder of money in the program holds exactly
    // (a printed receipt's money among them), the batch totals included.
    return add(name, FieldType::Decimal, 17, 3, description);
}
FieldDef& ViewDef::rate(const QString& name, const QString& description)
{
    return add(name, FieldType::Decimal, 15, 7, description);
}
FieldDef& ViewDef::decimal(const QString& name, int scale, const QString& description)
{
    return add(name, FieldType::Decimal, 19, scale, description);
}
FieldDef& ViewDef::date(const QString& name, const QString& description)
{
    return add(name, FieldType::Date, 10, 0, description);
}
FieldDef& ViewDef::flag(const QString& name, const QString& description)
{
    return add(name, FieldType::Bool, 1, 0, description);
}
FieldDef& ViewDef::flag(const QString& name, const QString& description, const QString& falseText,
                        const QString& trueText)
{
    return flag(name, description).list({{0, falseText}, {1, trueText}});
}

// Declaring a number again replaces its field list. Number 0 is the one finish() treats as the
// primary key.
void ViewDef::order(int number, const std::vector<QString>& fields)
{
    declaredOrders_[number] = fields;
}

LinkDef& ViewDef::link(const QString& headerViewId, std::vector<std::pair<QString, QString>> fields)
{
    links_.push_back(LinkDef{headerViewId, std::move(fields)});
    return links_.back();
}

int ViewDef::indexOf(const QString& name) const
{
    return byName_.find(name);
}

const OrderDef* ViewDef::findOrder(int number) const
{
    auto it = orders_.find(number);
    return it == orders_.end() ? nullptr : &it->second;
}

const OrderDef& ViewDef::primaryKey() const
{
    static const OrderDef none;
    const OrderDef* o = findOrder(0);
    return o ? *o : none;
}

std::shared_ptr<ViewRules> ViewDef::makeRules() const
{
    return rules_ ? rules_() : std::make_shared<ViewRules>();
}

// Each lookup table is cleared first, so a second call rebuilds the tables instead of appending to
// them.
void ViewDef::finish()
{
    byName_.clear();
    columns_.clear();
    fieldColumn_.clear();
    columnOwner_.clear();
    QHash<QString, int> columnIndex;
    for (int i = 0; i < fieldCount(); ++i) {
        FieldDef& f = fields_[size_t(i)];
        if (f.defaultValue.isEmpty()) f.defaultValue = blankValue(f);
        if (!byName_.add(f.name, i)) throw std::logic_error("duplicate field " + f.name.toStdString());
        // The first field stored in a column owns it, and later fields map to the same index.
        // Fields A (column X), B (Y) and C (X) give columns_ [X, Y], fieldColumn_ [0, 1, 0] and
        // columnOwner_ [0, 1].
        auto it = columnIndex.find(f.column);
        if (it == columnIndex.end()) {
            it = columnIndex.insert(f.column, int(columns_.size()));
            columns_.push_back(f.column);
            columnOwner_.push_back(i);
        }
        fieldColumn_.push_back(*it);
    }
    auto resolve = [&](const QString& name) {
        int i = indexOf(name);
        if (i < 0) throw std::logic_error(id_.toStdString() + ": unknown field " + name.toStdString());
        return i;
    };
    orders_.clear();
    // The primary key is resolved before the loop so that every order, order 0 included, can take
    // its fields as tie-breakers.
    std::vector<int> primary;
    if (auto it = declaredOrders_.find(0); it != declaredOrders_.end())
        for (const QString& n : it->second) primary.push_back(resolve(n));
    // Without a declared order 0, an empty primary key still exists, so findOrder(0) always finds
    // one.
    if (!declaredOrders_.count(0)) orders_[0] = OrderDef{0, {}, {}};
    for (const auto& [number, names] : declaredOrders_) {
        OrderDef o;
        o.number = number;
        for (const QString& n : names) o.declared.push_back(resolve(n));
        o.fields = o.declared;
        // Example: order 1 declared [Name] with primary key [Company, Code] becomes [Name,
        // Company, Code]. Order 0 gains nothing, since its fields are already present.
        for (int p : primary)
            if (std::find(o.fields.begin(), o.fields.end(), p) == o.fields.end()) o.fields.push_back(p);
        // Tie-breaker fields are marked as well as declared ones, so every primary-key field in
        // any order counts as inAnyOrder.
        for (int f : o.fields) fields_[size_t(f)].inAnyOrder = true;
        orders_[number] = std::move(o);
    }
    for (int p : primary) fields_[size_t(p)].inPrimaryKey = true;
    // The detail names are resolved only so that an unknown one throws; the indexes are discarded.
    for (const LinkDef& l : links_)
        for (const auto& [detail, header] : l.fields) resolve(detail);
    // A single-record view or a view with no table may go without a key; a stored view with
    // several records may not.
    if (!table_.isEmpty() && !singleRecord_ && primaryKey().fields.empty())
        throw std::logic_error(id_.toStdString() + ": a stored view needs a primary key");

    // Example: columns [X, Y] give the list "X", "Y" (each quoted) and VALUES (?, ?). There is one
    // placeholder per distinct column, not per field.
    selectList_.clear();
    std::string params;
    for (size_t c = 0; c < columns_.size(); ++c) {
        if (c) {
            selectList_ += ", ";
            params += ", ";
        }
        selectList_ += '"' + columns_[c].toStdString() + '"';
        params += '?';
    }
    insertSql_ = "INSERT INTO \"" + table_.toStdString() + "\" (" + selectList_ + ") VALUES (" + params + ")";
}

}  // namespace vq::xapi::engine
