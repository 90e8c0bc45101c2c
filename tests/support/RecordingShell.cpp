/*
 * Records each shell call a test makes in public lists it reads afterwards, and answers as public
 * flags and version say: starts throw, address and common-control calls report failure, and
 * version queries fail while no version is set.
 */
#include "support/RecordingShell.h"

#include "platform/runtime/VbError.h"

namespace vq::shell {

std::shared_ptr<StartedProcess> RecordingShell::startProgram(const QString& program, const QStringList& arguments)
{
    if (failStarts) throw VbError::standard(err::FileNotFound, program);
    auto process = std::make_shared<RecordedProcess>();
    starts.push_back({program, arguments, process});
    return process;
}

bool RecordingShell::openAddress(const QUrl& address)
{
    addresses.push_back(address);
    return !failAddresses;
}

bool RecordingShell::queryVersion(OsVersionInfo& info)
{
    versionQuerySizes.push_back(info.size);
    if (!version) return false;
    // The caller's size field survives the copy, and is also recorded in versionQuerySizes.
    const std::uint32_t size = info.size;
    info = *version;
    info.size = size;
    return true;
}

bool RecordingShell::initCommonControls(const CommonControlsInit& init)
{
    controlInits.push_back(init);
    return !failCommonControls;
}

// Assigning a freshly constructed object resets lists, flags and version to their initial values.
void RecordingShell::clear() { *this = RecordingShell(); }

OsVersionInfo RecordingShell::linuxVersion()
{
    OsVersionInfo v;
    v.platformId = platform::Linux;
    v.majorVersion = 6;
    v.minorVersion = 1;
    v.servicePack = QStringLiteral("Linux");
    return v;
}

OsVersionInfo RecordingShell::windowsVersion(std::uint32_t platformId, std::uint32_t major, std::uint32_t minor)
{
    OsVersionInfo v;
    v.platformId = platformId;
    v.majorVersion = major;
    v.minorVersion = minor;
    return v;
}

}  // namespace vq::shell
