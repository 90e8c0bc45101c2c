#pragma once
// Helpers of the receipt tests: the receipt view set opened and composed as the program opens
// it, a step counter that makes a call sequence fail at a chosen call, a dump of every stored
// receipt record, and the check of what must hold after any sequence.

#include "XapiTestSupport.h"
#include "core/QStringPrinter.h"

#include <QString>
#include <memory>


namespace vq::xapi::support {

// The receipt views in the program's open order, composed as the program composes them: the
// full set adds AR0406 and AR0170; `detailWithApply` composes AR0044 with AR0061 as well.
struct ReceiptViews {
    std::shared_ptr<View> batches;      // AR0041
    std::shared_ptr<View> entries;      // AR0042
    std::shared_ptr<View> details;      // AR0044
    std::shared_ptr<View> adjustments;  // AR0045
    std::shared_ptr<View> lines;        // AR0043
    std::shared_ptr<View> apply;        // AR0061
    std::shared_ptr<View> optional;     // AR0406 (full set)
    std::shared_ptr<View> claims;       // AR0170 (full set)

    static ReceiptViews open(Session& session, bool fullSet, bool detailWithApply);
};

// Thrown by Steps at the chosen call.
struct InjectedFailure {
    int step = 0;
};

// A call sequence announces every ERP call with step(); the call numbered `failAt` (from 1)
// fails instead. markInsert() notes the step of the entry header's Insert.
class Steps {
public:
    explicit Steps(int failAt = 0) : failAt_(failAt) {}
    void operator()()
    {
        if (++count_ == failAt_) throw InjectedFailure{count_};
    }
    void markInsert() { insertStep_ = count_; }
    int count() const { return count_; }
    int insertStep() const { return insertStep_; }

private:
    int failAt_;
    int count_ = 0;
    int insertStep_ = 0;
};

// Every stored receipt record of the company (batches, entries, details, distributions,
// claims) and the document numbering counters, as text.
QString receiptTables(const demo::DemoSite& site, const QString& company);

// What must hold after any sequence: each batch's entry count and total are its entries', each
// entry's applied plus unapplied amount is its receipt amount and its applied total the sum of
// its lines, no document's unposted applications exceed its balance, and every advance-credit
// claim belongs to a stored entry.
void expectConsistent(const demo::DemoSite& site, const QString& company);

// The trimmed text of a field.
inline QString text(View& view, const char* field) { return view.get(field).toString().trimmed(); }
// An amount field as plain text with two decimals ("1234.50").
inline QString money(View& view, const char* field) { return view.get(field).toDecimal().toFixed(2); }

}  // namespace vq::xapi::support
