#pragma once
// The setup library's string table: the texts of the wizard's success and failure pages.

#include <QString>

namespace vq::setup {

namespace text {
constexpr int CompanyAdded = 110;
constexpr int UserAdded = 111;
constexpr int CompanyRemoved = 112;
constexpr int UserRemoved = 113;
constexpr int ClickFinish = 114;
constexpr int ClickDoAgain = 115;
constexpr int ProgramPasswordSet = 116;
constexpr int AdminPasswordTaken = 117;
constexpr int CompanyNotAdded = 120;
constexpr int UserNotAdded = 121;
constexpr int CompanyNotRemoved = 122;
constexpr int UserNotRemoved = 123;
constexpr int ErrorLabel = 124;
constexpr int ClickTryAgain = 125;
constexpr int ContactSorbex = 126;
constexpr int ProgramPasswordNotSet = 127;
}  // namespace text

// The text with the number `id`; "" for a number the table does not hold.
QString LoadResString(int id);

}  // namespace vq::setup
