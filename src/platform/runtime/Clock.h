#pragma once
// Today's date and the current time as the program sees them. Production reads the system
// clock; tests fix the clock so that "today" is the same on every run.

#include <QDate>
#include <QDateTime>

namespace vq::clock {

QDate today();
QDateTime now();
// Fixes the clock at `moment` until reset() (tests and demos).
void setFixed(const QDateTime& moment);
void reset();

}  // namespace vq::clock
