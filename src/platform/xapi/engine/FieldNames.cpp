#include "platform/xapi/engine/FieldNames.h"

namespace vq::xapi::engine {

namespace {

constexpr std::uint32_t kHashStart = 2166136261u;  // FNV-1a
constexpr std::uint32_t kHashStep = 16777619u;

// An ASCII letter in upper case; any other character as it is.
char16_t folded(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c; }

// The hash of a name, its letters folded to upper case.
std::uint32_t hashOf(QStringView name)
{
    std::uint32_t h = kHashStart;
    for (QChar c : name) h = (h ^ folded(c.unicode())) * kHashStep;
    return h;
}

bool isBlank(QChar c) { return c.isSpace(); }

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
    // The usual name: ASCII, no blanks around; hashed as it is read.
    std::uint32_t h = kHashStart;
    bool ascii = true;
    for (QChar c : name) {
        ascii = ascii && c.unicode() <= 0x7f;
        h = (h ^ folded(c.unicode())) * kHashStep;
    }
    if (ascii && !name.isEmpty() && !isBlank(name.front()) && !isBlank(name.back())) return lookUp(name, h);
    // Blanks around, or letters beyond ASCII, whose upper case follows Unicode (a few of them
    // become ASCII letters).
    const QString defined = name.trimmed().toString().toUpper();
    return lookUp(defined, hashOf(defined));
}

int FieldNames::lookUp(QStringView name, std::uint32_t hash) const
{
    if (slots_.empty()) return -1;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask; !slots_[at].name.isEmpty(); at = (at + 1) & mask) {
        const Slot& s = slots_[at];
        if (s.hash != hash || s.name.size() != name.size()) continue;
        const QChar* defined = s.name.constData();
        qsizetype i = 0;
        while (i < name.size() && folded(name[i].unicode()) == defined[i].unicode()) ++i;
        if (i == name.size()) return s.position;
    }
    return -1;
}

}  // namespace vq::xapi::engine
