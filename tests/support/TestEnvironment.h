#pragma once
// What every test gets from the harness: a fresh temporary machine folder ($VEQUANT_HOME),
// scripted message boxes, a recording shell, scripted modal windows and a recorded program exit.

#include "support/RecordingShell.h"
#include "support/ScriptedMessageBoxes.h"

#include <QString>
#include <chrono>
#include <functional>
#include <vector>

namespace vq::test {

// The message boxes shown during the current test, and their script.
ui::ScriptedMessageBoxes& messageBoxes();
// The shell of the current test: it records started programs, opened addresses and version
// queries, and starts nothing.
shell::RecordingShell& shellCalls();
// Exit codes of every endProgram call during the current test.
const std::vector<int>& exitCalls();
// The waits after wrong passwords during the current test (recorded, not slept).
const std::vector<std::chrono::milliseconds>& passwordWaits();
// The current test's machine folder.
QString machineHome();
// The install step for tests that create classes by identity: registers every server library
// of the program folder in the current test's machine folder.
void installServerLibraries();
// Runs `hook` at the start of every test, after the fresh machine folder is set (areas use it to
// drop caches that belong to the previous machine folder).
void addFreshMachineHook(std::function<void()> hook);

}  // namespace vq::test
