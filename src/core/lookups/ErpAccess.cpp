#include "core/lookups/ErpAccess.h"

#include "core/Globals.h"
#include "platform/runtime/VbConvert.h"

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

QString label(const char* routine)
{
    return QStringLiteral("modGeneral.") + QLatin1String(routine);
}

}  // namespace vq::core::erp
