#pragma once
// The real shell of this system: processes through QProcess (never a command shell), addresses
// through the desktop's URL handler, the version from the running kernel.

#include "platform/shell/Shell.h"

namespace vq::shell {

class SystemShell final : public Shell {
public:
    std::shared_ptr<StartedProcess> startProgram(const QString& program, const QStringList& arguments) override;
    bool openAddress(const QUrl& address) override;
    bool queryVersion(OsVersionInfo& info) override;
    bool initCommonControls(const CommonControlsInit& init) override;
};

}  // namespace vq::shell
