#pragma once
// The positions of a view's fields by name. A name is found as the ERP finds it, whatever its
// case and with blanks around it, by one hash lookup over the name as given: nothing is copied,
// trimmed or upper-cased per call (callers of a listing ask for a dozen fields a row).

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace vq::xapi::engine {

class FieldNames {
public:
    // Adds a field's name (as defined: upper case); false when the view has that name already.
    bool add(const QString& name, int position);
    void clear();
    // The field's position, or -1.
    int find(QStringView name) const;

private:
    struct Slot {
        QString name;  // empty: a free slot
        std::uint32_t hash = 0;
        int position = -1;
    };
    // The position of the name hashed as `hash` (letters folded to upper case).
    int lookUp(QStringView name, std::uint32_t hash) const;
    void grow();

    std::vector<Slot> slots_;  // open addressing, a power of two in size, at most half full
    int count_ = 0;
};

}  // namespace vq::xapi::engine
