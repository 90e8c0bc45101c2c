#pragma once
// The definition of one ERP view: its fields (type, width, scale, description, presentation
// list, default, storage column, reference to another view), its keys and their orders, the
// header views it takes key fields from when composed, the table that stores its records and
// the rules that plug into the generic engine.

#include "platform/xapi/Field.h"
#include "platform/xapi/engine/FieldNames.h"
#include "platform/xapi/Value.h"

#include <QHash>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vq::xapi::engine {

class ViewRules;

// A code that must exist in another view: the target view's key fields, each taken from a field
// of this view (empty: the field being put). A blank code passes when `allowBlank`.
struct Reference {
    QString viewId;
    std::vector<std::pair<QString, QString>> keys;  // target field <- this view's field
    bool allowBlank = true;
};

struct FieldDef {
    QString name;
    QString column;  // storage column; several fields may share one
    FieldType type = FieldType::Text;
    int width = 0;
    int scale = 0;
    QString description;
    PresentationList presentation;
    Value defaultValue;  // canonical for the type; blank/zero when not set
    std::optional<Reference> reference;
    bool searchable = false;    // "contains" searches find it through a text index
    bool inPrimaryKey = false;  // computed
    bool inAnyOrder = false;    // computed

    // Builder helpers.
    FieldDef& list(std::vector<PresentationList::Entry> entries);
    FieldDef& defaults(const Value& value);
    FieldDef& references(const QString& viewId, std::vector<std::pair<QString, QString>> keys = {},
                         bool allowBlank = true);
    FieldDef& storedIn(const QString& columnName);
    FieldDef& searchIndexed();
};

struct OrderDef {
    int number = 0;
    std::vector<int> declared;  // the key's own fields
    std::vector<int> fields;    // declared, then the primary key's other fields (unique)
};

// Key fields taken from a composed header view: detail field <- header field.
struct LinkDef {
    QString headerViewId;
    std::vector<std::pair<QString, QString>> fields;
    // Browse only the header's records while the header holds a stored record.
    bool restrictBrowse = true;
    // An Insert while the composed header is not yet stored is held and written with the
    // header's Insert, in the same transaction.
    bool holdUntilHeaderStored = false;
};

class ViewDef {
public:
    using RulesFactory = std::function<std::shared_ptr<ViewRules>()>;

    ViewDef(QString id, QString description, QString table);

    const QString& id() const { return id_; }
    // The application the view belongs to ("AR" for "AR0024").
    QString module() const { return id_.left(2); }
    const QString& description() const { return description_; }
    // Empty for a view whose records the rules keep (a process view).
    const QString& table() const { return table_; }
    bool singleRecord() const { return singleRecord_; }

    // Field builders; each returns the new field for further settings.
    FieldDef& text(const QString& name, int width, const QString& description);
    FieldDef& integer(const QString& name, const QString& description);  // 16-bit
    FieldDef& longInt(const QString& name, const QString& description);  // 32-bit
    FieldDef& amount(const QString& name, const QString& description);   // 17 digits, scale 3
    FieldDef& rate(const QString& name, const QString& description);     // scale 7
    FieldDef& decimal(const QString& name, int scale, const QString& description);
    FieldDef& date(const QString& name, const QString& description);
    FieldDef& flag(const QString& name, const QString& description);
    // A flag shown as "No"/"Yes"-style texts (entry 0 false, entry 1 true).
    FieldDef& flag(const QString& name, const QString& description, const QString& falseText,
                   const QString& trueText);

    void order(int number, const std::vector<QString>& fields);
    void setSingleRecord() { singleRecord_ = true; }
    LinkDef& link(const QString& headerViewId, std::vector<std::pair<QString, QString>> fields);
    void setRules(RulesFactory factory) { rules_ = std::move(factory); }

    // Completes the orders (tie-breakers) and the lookup tables; called once when the
    // definition is added to the catalogue.
    void finish();

    int fieldCount() const { return int(fields_.size()); }
    const FieldDef& field(int index) const { return fields_[size_t(index)]; }
    const std::vector<FieldDef>& fields() const { return fields_; }
    // -1 when the view has no such field; names are not case-sensitive.
    int indexOf(const QString& name) const;
    const std::map<int, OrderDef>& orders() const { return orders_; }
    const OrderDef* findOrder(int number) const;
    const OrderDef& primaryKey() const;
    const std::vector<LinkDef>& links() const { return links_; }
    std::shared_ptr<ViewRules> makeRules() const;

    // Distinct storage columns, in field order; columnOf(field) indexes this list.
    const std::vector<QString>& columns() const { return columns_; }
    int columnOf(int field) const { return fieldColumn_[size_t(field)]; }
    // The first field stored in a column (the one whose value an insert writes).
    int columnOwner(int column) const { return columnOwner_[size_t(column)]; }
    const FieldDef& columnField(int column) const { return fields_[size_t(columnOwner_[size_t(column)])]; }
    // SQL texts of the stored view: the quoted column list and the INSERT statement.
    const std::string& selectList() const { return selectList_; }
    const std::string& insertSql() const { return insertSql_; }

private:
    FieldDef& add(const QString& name, FieldType type, int width, int scale, const QString& description);

    QString id_;
    QString description_;
    QString table_;
    bool singleRecord_ = false;
    std::vector<FieldDef> fields_;
    FieldNames byName_;
    std::map<int, OrderDef> orders_;
    std::map<int, std::vector<QString>> declaredOrders_;
    std::vector<LinkDef> links_;
    RulesFactory rules_;
    std::vector<QString> columns_;
    std::vector<int> fieldColumn_;
    std::vector<int> columnOwner_;
    std::string selectList_;
    std::string insertSql_;
};

// The blank value of a field: "" / 0 / no date / false.
Value blankValue(const FieldDef& field);

}  // namespace vq::xapi::engine
