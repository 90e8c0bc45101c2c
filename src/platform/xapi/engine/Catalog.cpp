/*
 * Keeps one process-wide catalog of view definitions keyed by upper-cased view ID, filled by
 * addAllViews the first time instance() is called. add finishes a definition, takes ownership of
 * it and clears the cached schema stamp. schemaStamp then hashes every view that has a table (its
 * table name, each column's name, type and searchable flag, and each order's number and fields)
 * and keeps the result until the next add.
 */
#include "platform/xapi/engine/Catalog.h"

#include <QCryptographicHash>

namespace vq::xapi::engine {

Catalog& Catalog::instance()
{
    // The lambda runs once, even when several threads reach this first use together, and the
    // catalog is never freed.
    static Catalog* catalog = [] {
        auto* c = new Catalog;
        addAllViews(*c);
        return c;
    }();
    return *catalog;
}

const ViewDef& Catalog::add(ViewDef def)
{
    def.finish();
    auto owned = std::make_unique<ViewDef>(std::move(def));
    const ViewDef& ref = *owned;
    // The key is upper-cased so that find, which trims and upper-cases the ID asked for, matches
    // it in any case.
    views_[ref.id().toUpper()] = std::move(owned);
    stamp_ = 0;
    return ref;
}

const ViewDef* Catalog::find(const QString& viewId) const
{
    auto it = views_.find(viewId.trimmed().toUpper());
    return it == views_.end() ? nullptr : it->second.get();
}

std::vector<const ViewDef*> Catalog::all() const
{
    std::vector<const ViewDef*> out;
    for (const auto& [id, def] : views_) out.push_back(def.get());
    return out;
}

std::uint32_t Catalog::schemaStamp() const
{
    if (stamp_ != 0) return stamp_;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const auto& [id, def] : views_) {
        if (def->table().isEmpty()) continue;
        hash.addData(def->table().toUtf8());
        for (int c = 0; c < int(def->columns().size()); ++c) {
            hash.addData(def->columns()[size_t(c)].toUtf8());
            hash.addData(QByteArray::number(int(def->columnField(c).type)));
            if (def->columnField(c).searchable) hash.addData("searchable");
        }
        for (const auto& [number, order] : def->orders()) {
            hash.addData(QByteArray::number(number));
            for (int f : order.fields) hash.addData(def->field(f).column.toUtf8());
        }
    }
    const QByteArray r = hash.result();
    std::uint32_t stamp = 0;
    for (int i = 0; i < 4; ++i) stamp = (stamp << 8) | static_cast<std::uint8_t>(r.at(i));
    // Top bit cleared and lowest bit set, so the stamp is positive and never 0, the value that
    // marks it as not yet worked out.
    stamp_ = (stamp & 0x7fffffffu) | 1u;
    return stamp_;
}

}  // namespace vq::xapi::engine
