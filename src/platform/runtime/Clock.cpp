/*
 * now() and today() read the system clock unless setFixed stored a moment in a function-local
 * static, which reset() clears again.
 */
#include "platform/runtime/Clock.h"

#include <optional>

namespace vq::clock {

namespace {
std::optional<QDateTime>& fixedMoment()
{
    static std::optional<QDateTime> moment;
    return moment;
}
}  // namespace

QDate today() { return now().date(); }

QDateTime now() { return fixedMoment() ? *fixedMoment() : QDateTime::currentDateTime(); }

void setFixed(const QDateTime& moment) { fixedMoment() = moment; }

void reset() { fixedMoment().reset(); }

}  // namespace vq::clock
