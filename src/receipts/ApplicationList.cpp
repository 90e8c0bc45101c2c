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
    paid_ += record.Payment;
    if (const auto found = byRow_.find(record.Row); found != byRow_.end()) {
        Record& existing = records_[found->second];
        paid_ -= existing.Payment;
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
    paid_ -= taken.Payment;
    return taken;
}

void ApplicationList::setPayment(std::int32_t row, const Decimal& payment)
{
    const auto found = byRow_.find(row);
    if (found == byRow_.end()) return;
    Record& r = records_[found->second];
    paid_ += payment - r.Payment;
    r.Payment = payment;
}

void ApplicationList::setDiscount(std::int32_t row, const Decimal& discount)
{
    if (const auto found = byRow_.find(row); found != byRow_.end()) records_[found->second].Discount = discount;
}

void ApplicationList::clear()
{
    records_.clear();
    byRow_.clear();
    paid_ = Decimal();
}

}  // namespace vq::receipts
