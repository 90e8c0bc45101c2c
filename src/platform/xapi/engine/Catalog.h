#pragma once
// Every view the emulated ERP knows, by view ID. Built once, on first use, from the view
// definitions of each application (views/*.cpp); tests may add definitions of their own.

#include "platform/xapi/engine/ViewDef.h"

#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace vq::xapi::engine {

class Catalog {
public:
    static Catalog& instance();

    // Completes and adds a definition; a definition with the same ID is replaced.
    const ViewDef& add(ViewDef def);
    // nullptr when no view has that ID (IDs are not case-sensitive).
    const ViewDef* find(const QString& viewId) const;
    std::vector<const ViewDef*> all() const;

    // Changes whenever a stored table, column or order changes; company databases remember it
    // and bring their tables up to date when it differs.
    std::uint32_t schemaStamp() const;

private:
    std::map<QString, std::unique_ptr<ViewDef>> views_;
};

// Adds the views of every application (defined in views/).
void addAllViews(Catalog& catalog);

}  // namespace vq::xapi::engine
