#include "setup/SignOn.h"

#include "platform/com/CreateObject.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"
#include "platform/runtime/WrongPasswords.h"
#include "platform/xapi/SessionClass.h"

namespace vq::setup {

void proveSignOn(const QString& user, const QString& password, const QString& companyId)
{
    awaitPasswordTurn();
    auto session = com::CreateObjectAs<xapi::Session>(QString::fromLatin1(xapi::kSessionProgId));
    session->open(vb::Trim(user), vb::Trim(password), vb::Trim(companyId), clock::today(), 0);
    session->close();
}

bool refusesUserOrPassword(const QString& reason)
{
    return reason.trimmed() == QLatin1String("Invalid sign-on information.");
}

}  // namespace vq::setup
