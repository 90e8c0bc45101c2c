#pragma once
// The ERP session's error list and the numbers that the ERP's refusals carry.
//
// Every refusal raises vq::VbError and first adds one or more entries to the session's error
// list, which keeps them until the caller clears it. Calls that succeed, and Read or Fetch that
// find nothing, leave the list untouched.
//   - A refused sign-on (Session::open) raises vq::err::EFail (0x80004005).
//   - Every other refusal (a put, insert, update, delete or process the ERP refuses, an unknown
//     view or field, a filter that does not parse, a call on a closed session) raises
//     vq::xapi::ErpRefusal.
//   - A commit whose fate is unknown (Session::commitWork, or a write outside a unit of work):
//     written into the company's file, which was found changed right after, or failed once it
//     may have been written (a failed write or sync of the log, a full disk), raises
//     vq::xapi::SaveFateUnknown: the save may have been kept, or not; the file says which.

#include "platform/runtime/VbError.h"

#include <QString>

namespace vq::xapi {

constexpr long ErpRefusal = -2147220992;  // 0x80040200
constexpr long SaveFateUnknown = -2147220991;  // 0x80040201

// How serious an entry is; shown by the program as "<priority>: <description>".
enum class Priority : int {
    Message = 0,
    Warning = 1,
    Error = 2,
    Severe = 3,
};

struct ErrorEntry {
    int priority = static_cast<int>(Priority::Error);
    QString description;
};

class Errors {
public:
    virtual ~Errors() = default;
    virtual int count() const = 0;
    // Entry `index`, 0 .. count() - 1, oldest first; any other index raises error 9.
    virtual ErrorEntry item(int index) const = 0;
    virtual void clear() = 0;
};

}  // namespace vq::xapi
