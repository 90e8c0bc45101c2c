#pragma once
// The class Setup of the setup library.

#include "platform/com/Com.h"
#include "setup/SetupInterface.h"

namespace vq::setup {

class Setup final : public com::Unknown, public SetupInterface {
public:
    void* QueryInterface(const QString& iid) override;

    void Change_Password(bool pWinXP, std::int16_t pDB, const QString& pDatabase, const QString& pUser) override;
    void Database_Setup(bool pWinXP, bool pConfigured) override;

    // Whether the wizard must be guarded by the ADMIN gate: a company is configured, or the
    // settings say so.
    static bool gateNeeded();
};

}  // namespace vq::setup
