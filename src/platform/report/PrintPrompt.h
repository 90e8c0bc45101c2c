#pragma once
// The question a print with a prompt asks first: which printer, how many copies, which pages.

#include "platform/report/Printers.h"

#include <optional>

namespace vq::report {

struct PrintChoice {
    PrinterInfo printer;
    int copies = 1;
    int fromPage = 1;  // 1-based, inclusive
    int toPage = 1;
};

// Shown modally; nothing when the user cancels.
std::optional<PrintChoice> askPrintOptions(const PrinterInfo& preselected, int pageCount, int copies);

}  // namespace vq::report
