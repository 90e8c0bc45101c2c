#pragma once
// One field of an open ERP view: its metadata (name, description, type, width, scale,
// presentation list) and its value in the view's current record.

#include "platform/xapi/Value.h"

#include <QString>
#include <vector>

namespace vq::xapi {

enum class FieldType {
    Text,     // fixed width; read back blank-padded to the width
    Integer,  // 16-bit whole number
    Long,     // 32-bit whole number (counters, batch and entry numbers)
    Decimal,  // exact decimal with a fixed scale (amounts 3, rates 7)
    Date,     // a date, or the "no date" zero date
    Bool,     // a flag
};

// Type codes as the ERP reports them; a field shown through its presentation list reports
// TypeCodePresented instead of its own type's code.
namespace typecode {
constexpr int Text = 1;
constexpr int Date = 3;
constexpr int Decimal = 6;
constexpr int Integer = 7;
constexpr int Long = 8;
constexpr int Bool = 9;
constexpr int Presented = 76;
}  // namespace typecode

// The display texts of a coded field: entries from 0, each a stored value and its text. A flag
// has entry 0 for false and entry 1 for true; a one-letter text code uses the letter's character
// code as its value ("B" = 66).
class PresentationList {
public:
    struct Entry {
        int value = 0;
        QString text;
    };

    PresentationList() = default;
    PresentationList(std::vector<Entry> entries) : entries_(std::move(entries)) {}  // NOLINT

    int count() const { return static_cast<int>(entries_.size()); }
    // Entry `index` (0 .. count() - 1); any other index raises error 9.
    int value(int index) const;
    QString text(int index) const;
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

class Field {
public:
    virtual ~Field() = default;

    virtual QString name() const = 0;
    // Readable English; the finders use it as the column heading and the search-field name.
    virtual QString description() const = 0;
    virtual FieldType type() const = 0;
    // typecode::Presented when the field has a presentation list, else its type's code.
    virtual int typeCode() const = 0;
    // Characters of a text field; digits of a number.
    virtual int width() const = 0;
    // Decimals of a Decimal field; 0 for every other type.
    virtual int scale() const = 0;
    virtual const PresentationList& presentation() const = 0;

    // The value in the current record, typed by the field: text blank-padded to the width,
    // Long for Integer and Long fields, Decimal at the field's scale, Date (or no date), Bool.
    virtual Value value() const = 0;
    // The same value with a text field's text as held, without the blanks that pad it to the
    // width: for readers that trim the text anyway (a listing reads thousands of them).
    virtual Value unpaddedValue() const = 0;
    // Converts `value` to the field's type and stores it in the current record. With
    // verification the ERP also checks it (existence of a code, a valid date, a text that fits)
    // and refuses a wrong value by raising ErpRefusal; without, only the conversion must succeed
    // (text is cut to the width). A text that is no number or date put into a numeric or date
    // key field is taken as that type's highest value (paging puts "ZZZZZZZZZZZZ" there).
    virtual void put(const Value& value, bool verify = true) = 0;
    void putWithoutVerification(const Value& value) { put(value, false); }
};

}  // namespace vq::xapi
