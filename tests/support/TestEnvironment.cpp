/*
 * A gtest listener gives each test a fresh process-wide state: a new temporary folder named in
 * VEQUANT_HOME, cleared message-box and shell records, modal scripting on, and exit and
 * password-wait hooks that record instead of acting. The accessors below return that same state.
 * After each test, the added hooks run again, the registry is closed and the folder is deleted.
 */
#include "support/TestEnvironment.h"

#include "platform/com/Install.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/WrongPasswords.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ProgramExit.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace vq::test {

namespace {

struct State {
    ui::ScriptedMessageBoxes boxes;
    shell::RecordingShell shell;
    std::vector<int> exits;
    std::vector<std::chrono::milliseconds> passwordWaits;
    std::unique_ptr<QTemporaryDir> home;
    std::vector<std::function<void()>> hooks;
};

State& state()
{
    // Built on first use, so the listener and the accessors share one instance whichever is called
    // first.
    static State s;
    return s;
}

class FreshMachine : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        State& s = state();
        // The folder exists before VEQUANT_HOME names it; the previous test's folder was already
        // removed in OnTestEnd.
        s.home = std::make_unique<QTemporaryDir>();
        qputenv("VEQUANT_HOME", s.home->path().toLocal8Bit());
        s.boxes.clear();
        s.exits.clear();
        ui::setMessageBoxService(&s.boxes);
        s.shell.clear();
        shell::setShell(&s.shell);
        ui::setModalScripting(true);
        ui::clearModalScripts();
        ui::resetProgramEnding();
        ui::setExitHook([](int code) { state().exits.push_back(code); });
        clock::reset();
        s.passwordWaits.clear();
        forgetWrongPasswords();
        setPasswordWait([](std::chrono::milliseconds wait) { state().passwordWaits.push_back(wait); });
        // Hooks run last, after the new folder and every service are in place.
        for (auto& hook : s.hooks) hook();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        State& s = state();
        ui::clearModalScripts();
        for (auto& hook : s.hooks) hook();
        // The registry is closed before its machine folder is deleted.
        reg::closeRegistry();
        s.home.reset();
    }
};

}  // namespace

ui::ScriptedMessageBoxes& messageBoxes() { return state().boxes; }
shell::RecordingShell& shellCalls() { return state().shell; }
const std::vector<int>& exitCalls() { return state().exits; }
const std::vector<std::chrono::milliseconds>& passwordWaits() { return state().passwordWaits; }
// Empty outside a test, since home is reset at each test's end.
QString machineHome() { return state().home ? state().home->path() : QString(); }
void installServerLibraries() { com::registerProgramLibraries(); }
void addFreshMachineHook(std::function<void()> hook) { state().hooks.push_back(std::move(hook)); }

::testing::TestEventListener* makeFreshMachineListener() { return new FreshMachine; }

}  // namespace vq::test
