#pragma once
// What the core's look-ups share: the open session, a view opened from it, trimmed field texts,
// and the one error handler of every look-up (the ERP's error box, then the failure result).

#include "core/errors/ErrorBoxes.h"
#include "platform/runtime/VbError.h"
#include "platform/xapi/Session.h"
#include "platform/xapi/View.h"

#include <QString>
#include <memory>

namespace vq::core::erp {

// The program's session; raises error 91 when there is none.
xapi::Session& session();
// A view opened from the program's session for one question; dropping it releases it.
std::shared_ptr<xapi::View> openView(const QString& viewId, const QString& module);
// The field's value as text, trimmed of blanks.
QString trimmedText(xapi::View& view, const QString& field);
// The ERP's refusal of `value` put into `field` of a fresh view `viewId` (with verification), in
// its own words; empty when it takes the value. The refusal is taken off the session's error
// list; any other error is raised.
QString refusalOfPut(const QString& viewId, const QString& field, const QString& value);
// "modGeneral." followed by the routine's name: the label of the core's error boxes.
QString label(const char* routine);

// Runs a look-up's body; an error shows the ERP's error box with the routine's label and the
// look-up answers `failure`.
template <class Result, class Body>
Result reportingFailure(const char* routine, Result failure, Body&& body)
{
    try {
        return body();
    } catch (const VbError& e) {
        ErrorACCPAC(e, label(routine));
        return failure;
    }
}

template <class Body>
void reportingFailure(const char* routine, Body&& body)
{
    try {
        body();
    } catch (const VbError& e) {
        ErrorACCPAC(e, label(routine));
    }
}

}  // namespace vq::core::erp
