#pragma once
// The rules of the receipt views, plugged into the view engine by the definitions in
// views/ReceiptViews.cpp. See ReceiptData.h for what they keep true in the stored records.

#include "platform/xapi/engine/Rules.h"

#include <memory>

namespace vq::xapi::receipts {

std::shared_ptr<engine::ViewRules> batchRules();         // AR0041
std::shared_ptr<engine::ViewRules> entryRules();         // AR0042
std::shared_ptr<engine::ViewRules> distributionRules();  // AR0043
std::shared_ptr<engine::ViewRules> detailRules();        // AR0044
std::shared_ptr<engine::ViewRules> claimRules();         // AR0170
std::shared_ptr<engine::ViewRules> applyProcessRules();  // AR0061
// A view that only composes and takes puts (AR0045, AR0406): it keeps no records.
std::shared_ptr<engine::ViewRules> emptyViewRules();

}  // namespace vq::xapi::receipts
