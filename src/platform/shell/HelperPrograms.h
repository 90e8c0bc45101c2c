#pragma once
// The helper programs that the program starts and shutdown ends: the help viewer on one of the
// HTML help files in the program folder, and the calculator. Each start goes through the shell
// with an absolute program path and an argument list; each raises VbError 53 when the program
// cannot be found or started, for the caller's "cannot display" message.

#include "platform/shell/Shell.h"

#include <QString>
#include <QUrl>
#include <memory>

namespace vq::shell {

// The HTML file that stands for a help file name: "Vequant Help.chm" is "Vequant Help.html" in the
// program folder.
QString helpFilePath(const QString& helpFileName);

// The help viewer: the install setting "Programs/HelpViewer", else "vqhelp" beside the program.
QString helpViewerProgram();
// Starts the help viewer on the help file.
std::shared_ptr<StartedProcess> startHelpViewer(const QString& helpFileName);

// The calculator's absolute path: the install setting "Programs/Calculator" (an absolute path, or
// a name looked up on PATH), else the first of the usual desktop calculators found on PATH;
// empty when there is none.
QString calculatorProgram();
// Starts it; VbError 53 says which calculator was not found (the one set, or none of the usual
// ones).
std::shared_ptr<StartedProcess> startCalculator();
// What the user does about a calculator that cannot be started, in the user's words.
QString calculatorRemedy();

// Opens a web address in the user's browser; false when nothing could open it.
bool openWebAddress(const QString& address);

}  // namespace vq::shell
