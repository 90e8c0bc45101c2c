/*
 * Keeps the applications in records_ in the order applied, with byRow_ giving each grid row's
 * index there, and keeps paid_, overApplying_, payingNothing_ and the document counts
 * (byDocument_, repeated_) current through count and countDocument: each change takes the old
 * record's share away and adds the new one's. So firstOverApplying, firstRepeated and
 * firstPayingNothing answer nullptr at once when their counter is zero, and scan records_ only
 * otherwise.
 */
#include "receipts/ApplicationList.h"

namespace vq::receipts {

namespace {

// The trimmed document number, a separator, then the payment number or nothing: "INV1" with
// payment 2 gives "INV1\x1f2", and applications without a payment number of one document share a
// key, as sameDocument treats them.
QString documentKey(const core::ApplyAmountRecord& r)
{
    return r.DocumentNumber.trimmed() + QLatin1Char('\x1f') + (r.PaymentNumber ? QString::number(*r.PaymentNumber) : QString());
}

}  // namespace

ApplicationList::ApplicationList(std::initializer_list<Record> records)
{
    for (const Record& r : records) push_back(r);
}

const ApplicationList::Record* ApplicationList::at(std::int32_t row) const
{
    const auto found = byRow_.find(row);
    return found == byRow_.end() ? nullptr : &records_[found->second];
}

const ApplicationList::Record& ApplicationList::push_back(const Record& record)
{
    // When the row's old record has the same key, that key's count goes from 1 to 2 and back to 1,
    // so repeated_ ends as it was.
    count(record, 1);
    countDocument(record, 1);
    if (const auto found = byRow_.find(record.Row); found != byRow_.end()) {
        Record& existing = records_[found->second];
        count(existing, -1);
        countDocument(existing, -1);
        existing = record;
        return existing;
    }
    byRow_.emplace(record.Row, records_.size());
    records_.push_back(record);
    return records_.back();
}

std::optional<ApplicationList::Record> ApplicationList::take(std::int32_t row)
{
    const auto found = byRow_.find(row);
    if (found == byRow_.end()) return std::nullopt;
    const std::size_t index = found->second;
    Record taken = std::move(records_[index]);
    byRow_.erase(found);
    records_.erase(records_.begin() + std::ptrdiff_t(index));
    // Every later record moved down one place, so each of their rows is pointed at its new index.
    for (std::size_t i = index; i < records_.size(); ++i) byRow_[records_[i].Row] = i;
    count(taken, -1);
    countDocument(taken, -1);
    return taken;
}

void ApplicationList::setPayment(std::int32_t row, const Decimal& payment)
{
    const auto found = byRow_.find(row);
    if (found == byRow_.end()) return;
    Record& r = records_[found->second];
    // Uncounted before the change and counted again after, since overApplies and paysNothing judge
    // the current figures; the document key does not change, so countDocument is not needed.
    count(r, -1);
    r.Payment = payment;
    count(r, 1);
}

void ApplicationList::setDiscount(std::int32_t row, const Decimal& discount)
{
    const auto found = byRow_.find(row);
    if (found == byRow_.end()) return;
    Record& r = records_[found->second];
    count(r, -1);
    r.Discount = discount;
    count(r, 1);
}

void ApplicationList::clear()
{
    records_.clear();
    byRow_.clear();
    paid_ = Decimal();
    overApplying_ = 0;
    payingNothing_ = 0;
    byDocument_.clear();
    repeated_ = 0;
}

const ApplicationList::Record* ApplicationList::firstOverApplying() const
{
    if (overApplying_ == 0) return nullptr;
    for (const Record& r : records_)
        if (overApplies(r)) return &r;
    return nullptr;
}

const ApplicationList::Record* ApplicationList::firstRepeated() const
{
    if (repeated_ == 0) return nullptr;
    for (const Record& r : records_)
        if (byDocument_.at(documentKey(r)) > 1) return &r;
    return nullptr;
}

const ApplicationList::Record* ApplicationList::firstPayingNothing() const
{
    if (payingNothing_ == 0) return nullptr;
    for (const Record& r : records_)
        if (paysNothing(r)) return &r;
    return nullptr;
}

std::vector<const ApplicationList::Record*> ApplicationList::applicationsOf(const Record& record) const
{
    std::vector<const Record*> found;
    for (const Record& r : records_)
        if (sameDocument(r, record)) found.push_back(&r);
    return found;
}

void ApplicationList::countDocument(const Record& record, int sign)
{
    std::int32_t& n = byDocument_[documentKey(record)];
    // repeated_ moves only when a count crosses between 1 and 2, so it counts keys with several
    // applications; a third one (2 to 3) leaves it alone, and keys that fall to zero stay in the
    // map until clear.
    if (sign > 0 && ++n == 2) ++repeated_;
    if (sign < 0 && n-- == 2) --repeated_;
}

void ApplicationList::count(const Record& record, int sign)
{
    if (sign > 0) paid_ += record.Payment;
    else paid_ -= record.Payment;
    if (overApplies(record)) overApplying_ += sign;
    if (paysNothing(record)) payingNothing_ += sign;
}

bool overApplies(const core::ApplyAmountRecord& applied)
{
    const Decimal& balance = applied.PendingBalance;
    // For example a payment of -5 on a balance of 100, or any payment on a zero balance; otherwise
    // a payment of 80 and a discount of 30 on 100 give 110 > 100.
    if (!applied.Payment.isZero() && applied.Payment.sign() != balance.sign()) return true;
    return (applied.Payment + applied.Discount).abs() > balance.abs();
}

bool paysNothing(const core::ApplyAmountRecord& applied)
{
    if (!applied.Payment.isZero()) return false;
    // Payment 0 with discount 25 on a balance of 25 closes the document; a discount of 0, or a
    // negative one, pays nothing.
    return !(applied.Discount.sign() > 0 && applied.Discount == applied.PendingBalance);
}

bool sameDocument(const core::ApplyAmountRecord& a, const core::ApplyAmountRecord& b)
{
    return a.PaymentNumber == b.PaymentNumber && a.DocumentNumber.trimmed() == b.DocumentNumber.trimmed();
}

}  // namespace vq::receipts
