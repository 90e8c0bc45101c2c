#pragma once
// The test sessions of the setup library: before a company, a user or an ERP password is
// stored, the ERP must accept it.

#include <QString>

namespace vq::setup {

// Signs on to the ERP as `user` with `password` on the company `companyId` (each trimmed) for
// today, and signs off again. Raises the refusal as a VbError (the ERP's E_FAIL, or the failure
// to create its session).
void proveSignOn(const QString& user, const QString& password, const QString& companyId);

}  // namespace vq::setup
