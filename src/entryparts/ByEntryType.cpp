// The steps of Save and of a picked customer, by the entry's transaction type.

#include "entryparts/ByEntryType.h"

namespace vq::entryparts {

namespace {

// The transType values that both switches test; any other value falls to their default.
enum EntryType : std::int32_t { Receipt = 0, Prepayment = 1, UnappliedCash = 2, MiscReceipt = 3 };

// `post` is called unconditionally, so every Posting reached must have one. `afterSave` runs only
// when the post returned true and an afterSave is set.
bool postAndFollow(const Posting& posting)
{
    const bool saved = posting.post();
    if (saved && posting.afterSave) posting.afterSave();
    return saved;
}

}  // namespace

std::optional<bool> postByType(std::int32_t transType, const EntryPostings& postings)
{
    switch (transType) {
    case Receipt: return postAndFollow(postings.receipt);
    case Prepayment: return postAndFollow(postings.prepayment);
    case UnappliedCash: return postAndFollow(postings.unappliedCash);
    case MiscReceipt: return postAndFollow(postings.miscReceipt);
    default: return std::nullopt;
    }
}

// Order matters: a receipt shows first and then runs `receipt`, while a prepayment lists first and
// then shows. Only `miscReceipt` is checked for being set before it is called.
void showFoundCustomer(std::int32_t transType, const FoundCustomerSteps& steps)
{
    switch (transType) {
    case Receipt:
        steps.show();
        steps.receipt();
        break;
    case Prepayment:
        steps.listPrePayments();
        steps.show();
        break;
    case UnappliedCash: steps.show(); break;
    case MiscReceipt:
        if (steps.miscReceipt) steps.miscReceipt();
        break;
    default: break;
    }
}

}  // namespace vq::entryparts
