#include "platform/xapi/engine/FieldNames.h"

namespace vq::xapi::engine {

namespace {

// An ASCII letter in upper case; any other character as it is.
char16_t folded(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c; }

// FNV-1a over the name's characters, letters folded to upper case.
std::uint32_t hashOf(QStringView name)
{
    std::uint32_t h = 2166136261u;
    for (QChar c : name) {
        h ^= folded(c.unicode());
        h *= 16777619u;
    }
    return h;
}

bool isAscii(QStringView name)
{
    for (QChar c : name)
        if (c.unicode() > 0x7f) return false;
    return true;
}

}  // namespace

void FieldNames::clear()
{
    slots_.clear();
    count_ = 0;
}

bool FieldNames::add(const QString& name, int position)
{
    if (find(name) >= 0) return false;
    if (2 * (count_ + 1) > int(slots_.size())) grow();
    const std::uint32_t h = hashOf(name);
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = h & mask;
    while (!slots_[at].name.isEmpty()) at = (at + 1) & mask;
    slots_[at] = {name, h, position};
    ++count_;
    return true;
}

void FieldNames::grow()
{
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (Slot& s : old) {
        if (s.name.isEmpty()) continue;
        std::size_t at = s.hash & mask;
        while (!slots_[at].name.isEmpty()) at = (at + 1) & mask;
        slots_[at] = std::move(s);
    }
}

int FieldNames::find(QStringView name) const
{
    const QStringView trimmed = name.trimmed();
    if (isAscii(trimmed)) return findFolded(trimmed);
    // Beyond ASCII, upper case follows Unicode (a few such letters become ASCII ones).
    return findFolded(trimmed.toString().toUpper());
}

int FieldNames::findFolded(QStringView name) const
{
    if (slots_.empty()) return -1;
    const std::uint32_t h = hashOf(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = h & mask; !slots_[at].name.isEmpty(); at = (at + 1) & mask) {
        const Slot& s = slots_[at];
        if (s.hash != h || s.name.size() != name.size()) continue;
        bool same = true;
        for (qsizetype i = 0; same && i < name.size(); ++i) same = folded(name[i].unicode()) == s.name[i].unicode();
        if (same) return s.position;
    }
    return -1;
}

}  // namespace vq::xapi::engine
