#pragma once
// What both receipt-entry windows do by the entry's transaction type (0 Receipt, 1 Prepayment,
// 2 Unapplied Cash, 3 Misc. Receipt): which posting Save runs and what follows a saved one, and
// what a customer picked in the finder shows. Each window passes its own procedures.

#include <cstdint>
#include <functional>
#include <optional>

namespace vq::entryparts {

// One type's posting: `post` posts the entry and says whether it was saved; `afterSave`, when
// given, runs once it was.
struct Posting {
    std::function<bool()> post;
    std::function<void()> afterSave;
};

// The window's postings of the four types.
struct EntryPostings {
    Posting receipt;
    Posting prepayment;
    Posting unappliedCash;
    Posting miscReceipt;
};

// Posts the entry by its type `transType`: whether it was saved, nothing when the type is none
// of the four (nothing is posted).
std::optional<bool> postByType(std::int32_t transType, const EntryPostings& postings);

// What a picked customer shows by type: `show` shows the customer, for a receipt followed by
// `receipt`, for a prepayment after `listPrePayments` listed the documents it can apply to. A
// misc. receipt runs `miscReceipt` (which shows the customer its own way) when given, else
// nothing.
struct FoundCustomerSteps {
    std::function<void()> show;
    std::function<void()> receipt;
    std::function<void()> listPrePayments;
    std::function<void()> miscReceipt;
};

void showFoundCustomer(std::int32_t transType, const FoundCustomerSteps& steps);

}  // namespace vq::entryparts
