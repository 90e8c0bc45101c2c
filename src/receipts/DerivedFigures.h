#pragma once
// The figures of a receipt derived from others, worked out again from the entry's inputs and the
// ERP's tables as they are now: the customer's rate and its date (the converted amounts follow
// it), the authorities of the tax group, and the lines' taxes in both currencies as the entry
// carries them (charged by the tables; taxes left at 0.00 with Calculate Tax off stay as they
// are, the authorities they belong to still read again). The Save does this inside the ERP's
// transaction and compares with what the window showed: a difference stores nothing.

#include "receipts/ReceiptEntry.h"

#include <QString>
#include <QStringList>

namespace vq::receipts {

// `shown` with its derived figures worked out again. A look-up the ERP refuses raises.
ReceiptEntry derivedAgain(const ReceiptEntry& shown);

// What differs between the derived figures of `shown` and of `now`, one line each, in the clerk's
// words with the figure before and after ("Exchange rate: 1.0000000 of ... is now 0.7326007 of
// ..."); empty when they are the same.
QStringList derivedChanges(const ReceiptEntry& shown, const ReceiptEntry& now);

// Takes the derived figures of `now` into `entry`: the rate and its date, the authorities, the
// classes given as they follow them, the lines' taxes and why they could not be worked out.
void takeDerivedFigures(ReceiptEntry& entry, const ReceiptEntry& now);

}  // namespace vq::receipts
