#pragma once
// What must hold in a company's stored receipts after any save, whoever made it (the posting
// procedures, the entry windows, several clerks at once): each batch's entry count and total are
// its entries', its last entry number is not below its highest entry, each entry's applied plus
// unapplied amount is its receipt amount and its applied total the sum of its lines, no
// document's unposted applications exceed its balance, and every advance-credit claim belongs to
// a stored entry.

#include "support/DemoSite.h"

#include <QString>

namespace vq::test {

void expectStoredReceiptsConsistent(const xapi::demo::DemoSite& site, const QString& company);

}  // namespace vq::test
