#pragma once
// Where the customer finder starts when the clerk asks for it from the keyboard (F5) in either
// receipt-entry window: at the customer number typed (mode 1), else at the name typed beside it
// (mode 2); asked for otherwise it starts at the beginning (mode 0).

#include "platform/runtime/VbConvert.h"

#include <QString>
#include <cstdint>

namespace vq::entryparts {

struct CustomerFinderSeed {
    QString text;
    std::int16_t mode = 0;
};

inline CustomerFinderSeed customerFinderSeed(bool fromKey, const QString& number, const QString& name)
{
    if (fromKey && !vb::Trim(number).isEmpty()) return {vb::Trim(number), 1};
    if (fromKey && !vb::Trim(name).isEmpty()) return {vb::Trim(name), 2};
    return {};
}

}  // namespace vq::entryparts
