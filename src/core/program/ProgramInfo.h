#pragma once
#include <QString>

namespace vq {
// The program's name and version as it shows them.
QString programName();
QString programVersion();
}  // namespace vq
