#pragma once
// A shell for tests: it records every call and starts nothing. Programs "start" unless told to
// fail; the version record it reports can be set (by default what this system reports: a Linux
// kernel, which has no Windows name).

#include "platform/shell/Shell.h"

#include <optional>
#include <vector>

namespace vq::shell {

class RecordedProcess final : public StartedProcess {
public:
    void terminate() override { ++terminateCalls; }
    int terminateCalls = 0;
};

class RecordingShell final : public Shell {
public:
    struct Start {
        QString program;
        QStringList arguments;
        std::shared_ptr<RecordedProcess> process;
    };

    std::shared_ptr<StartedProcess> startProgram(const QString& program, const QStringList& arguments) override;
    bool openAddress(const QUrl& address) override;
    bool queryVersion(OsVersionInfo& info) override;
    bool initCommonControls(const CommonControlsInit& init) override;

    // Forgets every call and restores the defaults.
    void clear();

    std::vector<Start> starts;
    std::vector<QUrl> addresses;
    std::vector<CommonControlsInit> controlInits;
    std::vector<std::uint32_t> versionQuerySizes;  // the size field of each version query

    // What the next calls answer.
    bool failStarts = false;
    bool failAddresses = false;  // no browser to open an address with
    bool failCommonControls = false;
    std::optional<OsVersionInfo> version = linuxVersion();  // nullopt: the query fails

    static OsVersionInfo linuxVersion();
    static OsVersionInfo windowsVersion(std::uint32_t platformId, std::uint32_t major, std::uint32_t minor);
};

}  // namespace vq::shell
