#pragma once
// What both entry windows check on screen before Save posts an entry, with the box that says
// why an entry is not posted.

#include <QString>

namespace vq::receipts {

// A Misc. Receipt's lines add up to its amount: `undistributed` (the Receipt Undistributed
// text) is zero. Otherwise a box says so and the answer is false.
bool distributionBalanced(const QString& undistributed);

}  // namespace vq::receipts
