#pragma once
// The documents a receipt applies, in the order they were applied: one application per grid row,
// found by its row at once, and the payments added up (and the applications that pay beyond their
// document counted) as they change, so that applying the 70,000th document costs what applying
// the first did.

#include "core/SharedTypes.h"
#include "platform/runtime/Decimal.h"

#include <cstdint>
#include <initializer_list>
#include <QString>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vq::receipts {

class ApplicationList {
public:
    using Record = core::ApplyAmountRecord;

    ApplicationList() = default;
    ApplicationList(std::initializer_list<Record> records);

    std::int32_t size() const { return std::int32_t(records_.size()); }
    bool empty() const { return records_.empty(); }
    std::vector<Record>::const_iterator begin() const { return records_.begin(); }
    std::vector<Record>::const_iterator end() const { return records_.end(); }
    const Record& operator[](std::size_t index) const { return records_[index]; }

    // The application of grid row `row`, or nullptr.
    const Record* at(std::int32_t row) const;
    // The application of its row: added at the end, or in place of the one the row has.
    const Record& push_back(const Record& record);
    // Takes the application of grid row `row` away and answers it (none when the row has none);
    // the others keep their order.
    std::optional<Record> take(std::int32_t row);
    // The payment or discount of the row's application; nothing for a row without one.
    void setPayment(std::int32_t row, const Decimal& payment);
    void setDiscount(std::int32_t row, const Decimal& discount);
    void clear();

    // The payments added up.
    const Decimal& paymentTotal() const { return paid_; }
    // The first application, in the order applied, that pays its document beyond what is left of
    // it (overApplies); nullptr when none does. Counted as they change: without one the answer
    // costs nothing.
    const Record* firstOverApplying() const;
    // The first application, in the order applied, whose document and payment number another
    // application applies too; nullptr when none does. Counted as they change.
    const Record* firstRepeated() const;
    // The first application, in the order applied, that pays nothing on its document without
    // closing it by its discount (paysNothing); nullptr when none does. Counted as they change.
    const Record* firstPayingNothing() const;
    // The applications of that record's document and payment number, in the order applied.
    std::vector<const Record*> applicationsOf(const Record& record) const;

private:
    void count(const Record& record, int sign);
    void countDocument(const Record& record, int sign);

    std::vector<Record> records_;
    std::unordered_map<std::int32_t, std::size_t> byRow_;
    // How many applications each document and payment number has, and how many have more than one.
    std::unordered_map<QString, std::int32_t> byDocument_;
    std::int32_t repeated_ = 0;
    Decimal paid_;
    std::int32_t overApplying_ = 0;
    std::int32_t payingNothing_ = 0;
};

// The application pays its document beyond what is left of it: a payment of the other sign than
// the document's pending balance (a negative payment of an invoice), or a payment and discount
// that together go past that balance.
bool overApplies(const core::ApplyAmountRecord& applied);

// The application pays nothing on its document, and its discount does not close it: a discount
// alone closes a document only when it is all that is left of it (a row closed by its discount
// whose discount a later receipt date ended pays nothing and takes nothing). The ERP takes no
// such line.
bool paysNothing(const core::ApplyAmountRecord& applied);

// The two applications are of one document and payment number.
bool sameDocument(const core::ApplyAmountRecord& a, const core::ApplyAmountRecord& b);

}  // namespace vq::receipts
