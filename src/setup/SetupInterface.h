#pragma once
// The setup library's class Setup as its users see it: the class identity and the interface,
// in the order of its function table. The program creates the class by its identity anew for
// each command, calls one method and drops the object. The methods return when their windows
// have closed; everything they change is in the settings, which the caller reads again.
// No argument is ever written back.

#include <QString>
#include <cstdint>

namespace vq::setup {

inline constexpr const char* kClsidSetup = "{6E0D5A0B-3C41-4F6B-9A52-1D7B8C0E2F19}";
inline constexpr const char* kProgIdSetup = "VQDBSetupxAPI.Setup";

// The interface _Setup.
class SetupInterface {
public:
    static constexpr const char* IID = "{B7F2C9D4-8E13-4A60-A5C1-3F9E6D2B7A08}";

    virtual ~SetupInterface() = default;

    // The change-password dialog for user `pUser` of the company `pDatabase` in slot `pDB`.
    virtual void Change_Password(bool pWinXP, std::int16_t pDB, const QString& pDatabase, const QString& pUser) = 0;
    // The company setup wizard, behind the ADMIN gate once a company exists. `pConfigured` is
    // the caller's view; the library looks at the settings itself.
    virtual void Database_Setup(bool pWinXP, bool pConfigured) = 0;
};

}  // namespace vq::setup
