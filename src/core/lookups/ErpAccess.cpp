/*
 * Gives every look-up its access to the global session vqSession, and turns an ERP refusal of a
 * value into plain text.
 */
#include "core/lookups/ErpAccess.h"

#include "core/Globals.h"
#include "platform/runtime/VbConvert.h"
#include "platform/xapi/Errors.h"

namespace vq::core::erp {

xapi::Session& session()
{
    if (!vqSession) throw VbError::standard(err::ObjectNotSet);
    return *vqSession;
}

std::shared_ptr<xapi::View> openView(const QString& viewId, const QString& module)
{
    return session().openView(viewId, module);
}

QString trimmedText(xapi::View& view, const QString& field)
{
    return vb::Trim(view.get(field).toString());
}

QString refusalOfPut(const QString& viewId, const QString& field, const QString& value)
{
    // The module is the view id's first two letters: AR0042 opens under AR.
    auto view = openView(viewId, viewId.left(2));
    try {
        view->put(field, value);
    } catch (const VbError& e) {
        if (e.number() != xapi::ErpRefusal) throw;
        // Clearing the session's error list stops the refusal from appearing again in a later
        // error box.
        session().errors().clear();
        return e.description();
    }
    return {};
}

QString label(const char* routine)
{
    return QStringLiteral("modGeneral.") + QLatin1String(routine);
}

}  // namespace vq::core::erp
