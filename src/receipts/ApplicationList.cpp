#include "receipts/ApplicationList.h"

namespace vq::receipts {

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
    count(record, 1);
    if (const auto found = byRow_.find(record.Row); found != byRow_.end()) {
        Record& existing = records_[found->second];
        count(existing, -1);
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
    for (std::size_t i = index; i < records_.size(); ++i) byRow_[records_[i].Row] = i;
    count(taken, -1);
    return taken;
}

void ApplicationList::setPayment(std::int32_t row, const Decimal& payment)
{
    const auto found = byRow_.find(row);
    if (found == byRow_.end()) return;
    Record& r = records_[found->second];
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
}

const ApplicationList::Record* ApplicationList::firstOverApplying() const
{
    if (overApplying_ == 0) return nullptr;
    for (const Record& r : records_)
        if (overApplies(r)) return &r;
    return nullptr;
}

void ApplicationList::count(const Record& record, int sign)
{
    if (sign > 0) paid_ += record.Payment;
    else paid_ -= record.Payment;
    if (overApplies(record)) overApplying_ += sign;
}

bool overApplies(const core::ApplyAmountRecord& applied)
{
    const Decimal& balance = applied.PendingBalance;
    if (!applied.Payment.isZero() && applied.Payment.sign() != balance.sign()) return true;
    return (applied.Payment + applied.Discount).abs() > balance.abs();
}

}  // namespace vq::receipts
