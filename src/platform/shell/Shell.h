#pragma once
// What the program asks of the host system's shell: start a program and end it later, open a
// web address, tell the system's version, prepare the common controls. One replaceable service,
// so that tests record the calls (RecordingShell) instead of starting real programs.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstdint>
#include <memory>

namespace vq::shell {

// Platform identifiers of the version record.
namespace platform {
constexpr std::uint32_t Win32s = 0;
constexpr std::uint32_t Windows = 1;    // the Windows 95 family
constexpr std::uint32_t WindowsNT = 2;  // the Windows NT family
constexpr std::uint32_t Linux = 100;    // what this system honestly reports
}  // namespace platform

// The system's version record. The caller sets `size` (148, the size of the record the program
// was written for) before the query; a failed query leaves the rest as it was.
struct OsVersionInfo {
    std::uint32_t size = 0;
    std::uint32_t majorVersion = 0;
    std::uint32_t minorVersion = 0;
    std::uint32_t buildNumber = 0;
    std::uint32_t platformId = 0;
    QString servicePack;
};

// The record that prepares the common controls: its size and the control classes wanted.
struct CommonControlsInit {
    std::uint32_t size = 0;
    std::uint32_t classes = 0;
};

// A program started by the shell. Dropping the handle leaves the program running.
class StartedProcess {
public:
    virtual ~StartedProcess() = default;
    // Ends the program if it still runs; never waits and never fails.
    virtual void terminate() = 0;
};

class Shell {
public:
    virtual ~Shell() = default;
    // Starts `program` (an absolute path) with `arguments` as they are, without a command shell
    // and without waiting. Raises VbError 53 when the program is not an absolute path to an
    // executable file or cannot be started.
    virtual std::shared_ptr<StartedProcess> startProgram(const QString& program, const QStringList& arguments) = 0;
    // Opens the address in the user's browser; false when nothing could open it.
    virtual bool openAddress(const QUrl& address) = 0;
    // Fills the version record; false when the query failed.
    virtual bool queryVersion(OsVersionInfo& info) = 0;
    // Prepares the common controls; false when that failed.
    virtual bool initCommonControls(const CommonControlsInit& init) = 0;
};

// Installs the shell in use (nullptr: the real one). The caller keeps ownership.
void setShell(Shell* shell);
Shell& shell();

}  // namespace vq::shell
