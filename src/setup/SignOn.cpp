#include "setup/SignOn.h"

#include "platform/runtime/VbConvert.h"
#include "platform/runtime/VbError.h"

namespace vq::setup {

namespace {
SignOnFunction& replacement()
{
    static SignOnFunction f;
    return f;
}
}  // namespace

void proveSignOn(const QString& user, const QString& password, const QString& companyId)
{
    if (replacement()) {
        replacement()(vb::Trim(user), vb::Trim(password), vb::Trim(companyId));
        return;
    }
    throw VbError::standard(err::CannotCreateObject);
}

void setSignOnForTesting(SignOnFunction signOn) { replacement() = std::move(signOn); }

}  // namespace vq::setup
